#include "host/image.h"
#include "host/shared/bmp_file.h"
#include "host/shared/host_supplies.h"
#include "host/win32/runtime_parts.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace ornavell {

struct HostImage {
    HBITMAP bitmap;
    unsigned char* bits;
    int stride;
    DrawingOutput output;
};

namespace {
// Every live image, so the runtime can free what the program did not.
std::vector<HostImage*> images;
} // namespace

HostImage* CreateImage(int width, int height, int bitsPerPixel) {
    // The same largest image as on Linux (host/image.h).
    if (!ImageSizeAllowed(width, height) || bitsPerPixel != 24)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // A fresh DIB section is zero-filled: black.
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        return nullptr;
    auto* image =
        new HostImage{bitmap, static_cast<unsigned char*>(bits), ((width * 3) + 3) & ~3, 0};
    image->output = RegisterImageOutput(bitmap);
    images.push_back(image);
    return image;
}

DrawingOutput ImageOutput(HostImage* image) {
    return image ? image->output : 0;
}
void* ImageBitmap(HostImage* image) {
    return image ? image->bitmap : nullptr;
}
const unsigned char* ImagePixels(HostImage* image) {
    return image ? image->bits : nullptr;
}
unsigned char* WritablePixels(HostImage* image) {
    GdiFlush(); // nothing of GDI's may still be drawing into the bits
    return image ? image->bits : nullptr;
}
unsigned char* WritableImagePixels(HostImage* image) {
    if (std::find(images.begin(), images.end(), image) == images.end() ||
        ImageOpenForDrawing(image->bitmap))
        return nullptr;
    return WritablePixels(image);
}
int ImageStride(HostImage* image) {
    return image ? image->stride : 0;
}

void FreeImage(HostImage* image) {
    auto it = std::find(images.begin(), images.end(), image);
    if (it == images.end())
        return; // null, or freed already
    images.erase(it);
    UnregisterOutput(image->output);
    // A control still showing the bitmap would paint a deleted object.
    ForgetControlsShowing(image->bitmap);
    DeleteObject(image->bitmap);
    delete image;
}

void FreeAllImages() {
    while (!images.empty())
        FreeImage(images.back());
}

} // namespace ornavell
