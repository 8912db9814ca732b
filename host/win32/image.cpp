#include "host/image.h"
#include "host/win32/output_registry.h"

#include <windows.h>

struct HostImage {
    HBITMAP bitmap;
    unsigned char* bits;
    int stride;
    DrawingOutput output;
};

HostImage* CreateImage(int width, int height, int bitsPerPixel) {
    if (width <= 0 || height <= 0 || bitsPerPixel != 24)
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
    auto* image = new HostImage{bitmap, static_cast<unsigned char*>(bits),
                                ((width * 3) + 3) & ~3, 0};
    image->output = RegisterOutput({bitmap, nullptr});
    return image;
}

DrawingOutput ImageOutput(HostImage* image) { return image ? image->output : 0; }
void* ImageBitmap(HostImage* image) { return image ? image->bitmap : nullptr; }
const unsigned char* ImagePixels(HostImage* image) { return image ? image->bits : nullptr; }
int ImageStride(HostImage* image) { return image ? image->stride : 0; }

void FreeImage(HostImage* image) {
    if (image == nullptr)
        return;
    UnregisterOutput(image->output);
    DeleteObject(image->bitmap);
    delete image;
}
