// Bitmaps on Linux. This host's images are its own pixel buffers, not
// bitmaps a GDI+ image can be made from (ImageBitmap gives null), so no
// handle names a bitmap here and images reach the library only on Win32.
#include "host/bitmap.h"

namespace ornavell {

std::int32_t MeasureBitmap(void*, std::int32_t*, std::int32_t*) {
    return 0;
}

} // namespace ornavell
