#include "host/linux/gdiplus_extras.h"

#include <dlfcn.h>

namespace ornavell {

namespace {

void* module;
GdiPlusExtras entries;
bool resolved;

template <typename Function> bool Resolve(Function& entry, const char* name) {
    entry = reinterpret_cast<Function>(dlsym(module, name));
    return entry != nullptr;
}

} // namespace

const GdiPlusExtras* Extras() {
    if (resolved)
        return &entries;
    if (module == nullptr)
        module = dlopen("libgdiplus.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (module == nullptr)
        return nullptr;
    bool all =
        Resolve(entries.GdipCreateBitmapFromScan0, "GdipCreateBitmapFromScan0") &&
        Resolve(entries.GdipBitmapSetResolution, "GdipBitmapSetResolution") &&
        Resolve(entries.GdipGetImageGraphicsContext, "GdipGetImageGraphicsContext") &&
        Resolve(entries.GdipDeleteGraphics, "GdipDeleteGraphics") &&
        Resolve(entries.GdipDisposeImage, "GdipDisposeImage") &&
        Resolve(entries.GdipGetImageWidth, "GdipGetImageWidth") &&
        Resolve(entries.GdipGetImageHeight, "GdipGetImageHeight") &&
        Resolve(entries.GdipSaveImageToFile, "GdipSaveImageToFile") &&
        Resolve(entries.GdipGetPostScriptGraphicsContext, "GdipGetPostScriptGraphicsContext") &&
        Resolve(entries.GdipSetImagePalette, "GdipSetImagePalette") &&
        Resolve(entries.GdipCreateBitmapFromFile, "GdipCreateBitmapFromFile") &&
        Resolve(entries.GdipCloneBitmapAreaI, "GdipCloneBitmapAreaI");
    if (!all) {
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
    entries = {};
    resolved = false;
}

} // namespace ornavell
