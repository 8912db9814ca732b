/*
 * Loads the GDI+ module once and keeps a table of function pointers into it. Extras fills the
 * table on the first call that succeeds and afterwards returns the same static table. CloseExtras
 * empties it, so a pointer obtained earlier then leads to null entries until Extras runs again.
 */
#include "host/linux/gdiplus_extras.h"
#include "host/linux/gdiplus_module.h"
#include "host/linux/module_entry.h"

#include <dlfcn.h>

namespace ornavell {

namespace {

void* module;
GdiPlusExtras entries;
bool resolved;

} // namespace

const GdiPlusExtras* Extras() {
    if (resolved)
        return &entries;
    // An empty name means no module may be loaded, and glibc's dlopen would take it for the main
    // program. RTLD_NODELETE keeps the code mapped after dlclose.
    if (module == nullptr && *GdiPlusModuleName() != 0)
        module = dlopen(GdiPlusModuleName(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (module == nullptr)
        return nullptr;
    // The chain stops at the first entry not found, leaving later ones unset.
    bool all =
        ResolveEntry(module, entries.GdipCreateBitmapFromScan0, "GdipCreateBitmapFromScan0") &&
        ResolveEntry(module, entries.GdipBitmapSetResolution, "GdipBitmapSetResolution") &&
        ResolveEntry(module, entries.GdipGetImageGraphicsContext, "GdipGetImageGraphicsContext") &&
        ResolveEntry(module, entries.GdipDeleteGraphics, "GdipDeleteGraphics") &&
        ResolveEntry(module, entries.GdipDisposeImage, "GdipDisposeImage") &&
        ResolveEntry(module, entries.GdipGetImageWidth, "GdipGetImageWidth") &&
        ResolveEntry(module, entries.GdipGetImageHeight, "GdipGetImageHeight") &&
        ResolveEntry(module, entries.GdipSaveImageToFile, "GdipSaveImageToFile") &&
        ResolveEntry(module, entries.GdipCreatePageDocument, "GdipCreatePageDocument") &&
        ResolveEntry(module, entries.GdipBeginDocumentPage, "GdipBeginDocumentPage") &&
        ResolveEntry(module, entries.GdipGetPageDocumentStatus, "GdipGetPageDocumentStatus") &&
        ResolveEntry(module, entries.GdipDeletePageDocument, "GdipDeletePageDocument") &&
        ResolveEntry(module, entries.GdipSetImagePalette, "GdipSetImagePalette") &&
        ResolveEntry(module, entries.GdipCreateBitmapFromFile, "GdipCreateBitmapFromFile") &&
        ResolveEntry(module, entries.GdipCloneBitmapAreaI, "GdipCloneBitmapAreaI");
    if (!all) {
        // Clears the partly filled table and the handle, so the next call starts afresh with
        // dlopen.
        CloseExtras();
        return nullptr;
    }
    resolved = true;
    return &entries;
}

void CloseExtras() {
    if (module != nullptr)
        dlclose(module);
    module = nullptr;
    // Callers' pointers stay valid, since the table is emptied in place.
    entries = {};
    resolved = false;
}

} // namespace ornavell
