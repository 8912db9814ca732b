// Off-screen images on Linux and their drawing outputs (image_record.h).
#include "host/image.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/image_bitmaps.h"
#include "host/linux/image_controls.h"
#include "host/linux/image_record.h"
#include "host/linux/runtime_parts.h"
#include "host/shared/bmp_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace ornavell {

namespace {

std::vector<HostImage*> images;

void TakeBgr(HostImage* image);

DeviceContext OpenImage(void* target) {
    auto* image = static_cast<HostImage*>(target);
    GpImage* bitmap = BitmapOfImage(image);
    if (bitmap == nullptr ||
        Extras()->GdipGetImageGraphicsContext(bitmap, &image->graphics) != Ok ||
        image->graphics == nullptr) {
        image->graphics = nullptr;
        return nullptr;
    }
    return image->graphics;
}

// The library has deleted the graphics it made from ours by now; ours goes
// next, and the drawing is in the pixels.
void CloseImage(void* target) {
    auto* image = static_cast<HostImage*>(target);
    Extras()->GdipDeleteGraphics(image->graphics);
    image->graphics = nullptr;
    image->newer = HostImage::Newer::Bgrx;
    // The view a program writes through shows the drawing at once.
    if (image->writable) {
        TakeBgr(image);
        image->newer = HostImage::Newer::Bgr;
    }
    RefreshControlsShowing(image->bitmap);
}

// Rows of B, G, R from rows of B, G, R, x.
void TakeBgr(HostImage* image) {
    for (int y = 0; y < image->height; ++y) {
        const unsigned char* from =
            image->bgrx.data() + static_cast<std::size_t>(y) * image->width * 4;
        unsigned char* to = image->bgr.data() + static_cast<std::size_t>(y) * image->stride;
        for (int x = 0; x < image->width; ++x, from += 4, to += 3)
            to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
}

// The 24-bit rows, made or brought up to date; null without the memory.
unsigned char* BgrRows(HostImage* image) {
    if (image->bgr.empty()) {
        try {
            image->bgr.assign(static_cast<std::size_t>(image->stride) * image->height, 0);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        if (image->newer == HostImage::Newer::Neither)
            image->newer = HostImage::Newer::Bgrx;
    }
    // Not while a canvas is open: the drawing is not finished.
    if (image->newer == HostImage::Newer::Bgrx && image->graphics == nullptr) {
        TakeBgr(image);
        image->newer = HostImage::Newer::Neither;
    }
    return image->bgr.data();
}

} // namespace

bool LiveImage(const HostImage* image) {
    return image != nullptr && std::find(images.begin(), images.end(), image) != images.end();
}

bool ShownPixels(void* bitmap, const unsigned char** rows, int* width, int* height) {
    auto it = std::find_if(images.begin(), images.end(), [bitmap](HostImage* i) {
        return bitmap != nullptr && i->bitmap == bitmap;
    });
    if (it == images.end())
        return false;
    *rows = CurrentBgrxRows(*it);
    *width = (*it)->width;
    *height = (*it)->height;
    return true;
}

void BringWrittenPixelsIn(void* bitmap) {
    auto it = std::find_if(images.begin(), images.end(), [bitmap](HostImage* i) {
        return bitmap != nullptr && i->bitmap == bitmap;
    });
    if (it != images.end() && (*it)->graphics == nullptr)
        CurrentBgrxRows(*it);
}

bool IsImageBitmap(void* bitmap) {
    return bitmap != nullptr && std::any_of(images.begin(), images.end(),
                                            [bitmap](HostImage* i) { return i->bitmap == bitmap; });
}

HostImage* CreateImage(int width, int height, int bitsPerPixel) {
    // Within what every operation on it can handle (host/image.h), and small
    // enough that no size overflows.
    if (!ImageSizeAllowed(width, height) || bitsPerPixel != 24)
        return nullptr;
    int stride = ((width * 3) + 3) & ~3;
    auto* image = new (std::nothrow)
        HostImage{width, height, stride, {},      {},      HostImage::Newer::Neither,
                  false, 96.0f,  96.0f,  nullptr, nullptr, 0};
    if (image == nullptr)
        return nullptr;
    try {
        // Black, and opaque for the PNG it may be saved as: the first row
        // made pixel by pixel, the others copied from it.
        std::size_t row = static_cast<std::size_t>(width) * 4;
        image->bgrx.resize(row * height);
        unsigned char* rows = image->bgrx.data();
        for (std::size_t i = 3; i < row; i += 4)
            rows[i] = 0xFF;
        for (int y = 1; y < height; ++y)
            std::memcpy(rows + row * y, rows, row);
    } catch (const std::bad_alloc&) {
        delete image;
        return nullptr;
    }
    image->output = RegisterOutput({OpenImage, CloseImage, image});
    images.push_back(image);
    return image;
}

DrawingOutput ImageOutput(HostImage* image) {
    return image ? image->output : 0;
}

const unsigned char* ImagePixels(HostImage* image) {
    return image ? BgrRows(image) : nullptr;
}

// Filled by the .bmp reader while no bitmap is made of them yet.
unsigned char* WritablePixels(HostImage* image) {
    unsigned char* rows = image ? BgrRows(image) : nullptr;
    if (rows != nullptr)
        image->newer = HostImage::Newer::Bgr;
    return rows;
}

unsigned char* WritableImagePixels(HostImage* image) {
    // Not while a canvas is open on it: the drawing would replace them.
    if (!LiveImage(image) || image->graphics != nullptr)
        return nullptr;
    unsigned char* rows = BgrRows(image);
    if (rows != nullptr) {
        image->writable = true;
        image->newer = HostImage::Newer::Bgr;
    }
    return rows;
}

int ImageStride(HostImage* image) {
    return image ? image->stride : 0;
}

void FreeImage(HostImage* image) {
    auto it = std::find(images.begin(), images.end(), image);
    if (it == images.end())
        return;                      // null, or freed already
    UnregisterOutput(image->output); // closes it first if it is open
    images.erase(it);
    if (image->bitmap != nullptr)
        ForgetControlsShowing(image->bitmap);
    // libgdiplus disposes a bitmap even once it is shut down (measured:
    // Ok, and nothing left for LeakSanitizer), as at the runtime's end.
    DisposeBitmapOfImage(image);
    delete image;
}

void FreeAllImages() {
    while (!images.empty())
        FreeImage(images.back());
}

} // namespace ornavell
