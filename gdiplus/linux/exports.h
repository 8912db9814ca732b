// The flat-API functions this GDI+ exports, with C linkage and the
// signatures the library binds them by: expanded from the library's own
// entry lists, so that a definition that departs from them does not
// compile. The Linux host's own entries follow (host/linux/gdiplus_extras.h).
#pragma once

#include "gdiplus/linux/objects.h"
#include "gdiplus/stream.h"
#include "host/linux/gdiplus_extras.h"

#include <type_traits>

#define ORNAVELL_EXPORT __attribute__((visibility("default")))

namespace ornavell {

extern "C" {
#define GDIPLUS_ENTRY(use, result, name, parameters) ORNAVELL_EXPORT result name parameters;
#include "drawing/internal/gdiplus_entries.h"
#include "drawing/internal/gdiplus_optional_entries.h"
#undef GDIPLUS_ENTRY

#define HOST_ENTRY(name) ORNAVELL_EXPORT std::remove_pointer_t<decltype(GdiPlusExtras::name)> name;
HOST_ENTRY(GdipBitmapSetResolution)
HOST_ENTRY(GdipSaveImageToFile)
HOST_ENTRY(GdipCreatePageDocument)
HOST_ENTRY(GdipBeginDocumentPage)
HOST_ENTRY(GdipGetPageDocumentStatus)
HOST_ENTRY(GdipDeletePageDocument)
HOST_ENTRY(GdipSetImagePalette)
HOST_ENTRY(GdipCloneBitmapAreaI)
HOST_ENTRY(GdipCreateBitmapFromFile)
#undef HOST_ENTRY
// Read back by the pixel tests.
ORNAVELL_EXPORT GpStatus GdipBitmapGetPixel(GpImage* bitmap, std::int32_t x, std::int32_t y,
                                            ARGB* color);
ORNAVELL_EXPORT GpStatus GdipGetSmoothingMode(GpGraphics* graphics, std::int32_t* mode);
ORNAVELL_EXPORT GpStatus GdipGetCompositingMode(GpGraphics* graphics, std::int32_t* mode);
ORNAVELL_EXPORT GpStatus GdipGetCompositingQuality(GpGraphics* graphics, std::int32_t* quality);
ORNAVELL_EXPORT GpStatus GdipGetInterpolationMode(GpGraphics* graphics, std::int32_t* mode);
ORNAVELL_EXPORT GpStatus GdipGetPixelOffsetMode(GpGraphics* graphics, std::int32_t* mode);
ORNAVELL_EXPORT GpStatus GdipGetTextRenderingHint(GpGraphics* graphics, std::int32_t* hint);
}

} // namespace ornavell
