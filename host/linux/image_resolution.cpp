// An image's resolution on Linux: kept with the image, and given to its
// bitmap once made, so that GDI+ reports it to a canvas on the image.
#include "host/linux/gdiplus_extras.h"
#include "host/linux/image_record.h"

#include <cmath>

namespace ornavell {

void SetImageResolution(HostImage* image, float dpiX, float dpiY) {
    if (image == nullptr || !(dpiX > 0.0f) || !(dpiY > 0.0f) || !std::isfinite(dpiX) ||
        !std::isfinite(dpiY))
        return;
    image->dpiX = dpiX;
    image->dpiY = dpiY;
    if (image->bitmap != nullptr)
        Extras()->GdipBitmapSetResolution(image->bitmap, dpiX, dpiY);
}

} // namespace ornavell
