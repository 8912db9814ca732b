// The few entries of the GDI+ module the Linux runtime calls for its own bitmaps
// and pages, to measure the bitmaps it hands out and to save pictures. They are the
// runtime's business, not the library's: they are resolved here, from a handle of the
// runtime's own, and never enter the library's entry table.
#pragma once

#include "gdiplus/entry_types.h"
#include "host/shared/image_save.h"

namespace ornavell {

#define ORNAVELL_LINUX_RUNTIME_ENTRIES(X)                                                          \
    ORNAVELL_SAVE_ENTRIES(X)                                                                       \
    X(GdipGetImageGraphicsContext)                                                                 \
    X(GdipDeleteGraphics)                                                                          \
    X(GdipCreatePageDocument)                                                                      \
    X(GdipBeginDocumentPage)                                                                       \
    X(GdipGetPageDocumentStatus)                                                                   \
    X(GdipDeletePageDocument)

struct GdiPlusExtras {
    ORNAVELL_LINUX_RUNTIME_ENTRIES(GDIPLUS_MEMBER)
};

// The entries, resolved on first use; null when the GDI+ module cannot be loaded
// or lacks one of them.
const GdiPlusExtras* Extras();

// Drops the runtime's own handle on the GDI+ module.
void CloseExtras();

} // namespace ornavell
