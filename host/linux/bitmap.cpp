// Bitmaps on Linux: the handles the runtime's images give out (ImageBitmap)
// are libgdiplus bitmaps, measured by libgdiplus itself. Any other handle is
// unknown here and never dereferenced. .bmp files are read on Win32 only.
#include "host/bitmap.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/image_bitmaps.h"

namespace ornavell {

std::int32_t MeasureBitmap(void* bitmap, std::int32_t* width, std::int32_t* height) {
    const GdiPlusExtras* gdip = IsImageBitmap(bitmap) ? Extras() : nullptr;
    std::uint32_t w = 0, h = 0;
    if (gdip == nullptr || gdip->GdipGetImageWidth(static_cast<GpImage*>(bitmap), &w) != Ok ||
        gdip->GdipGetImageHeight(static_cast<GpImage*>(bitmap), &h) != Ok)
        return 0;
    *width = static_cast<std::int32_t>(w);
    *height = static_cast<std::int32_t>(h);
    return 1;
}

} // namespace ornavell
