// Off-screen images on Linux. The pixels live in the runtime's own 24-bit
// buffer, so an image needs no GDI+ to exist. While a canvas is open on it
// they are copied into a libgdiplus bitmap of 32-bit B, G, R, x pixels over
// memory of the runtime's, and copied back when the output closes.
// (libgdiplus takes a 24-bit bitmap over the caller's memory but then fails
// every drawing call on it; its 32-bit RGB bitmaps draw into the memory.)
//
// The handle ImageBitmap gives is a libgdiplus bitmap of the runtime's, the
// "HBITMAP" libgdiplus's GdipCreateBitmapFromHBITMAP takes (it copies the
// pixels). It is made on first asking, over a 32-bit copy of the pixels that
// each close of the image's output brings up to date, so the one handle
// shows the image as last drawn, as a DIB section does on Win32.
#include "host/image.h"
#include "host/linux/files.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/image_bitmaps.h"
#include "host/linux/runtime_parts.h"
#include "host/shared/bmp_file.h"
#include "host/shared/image_save.h"
#include "host/shared/utf_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace ornavell {

struct HostImage {
    int width;
    int height;
    int stride;
    std::vector<unsigned char> pixels; // rows of B, G, R, top row first
    float dpiX;
    float dpiY;
    std::vector<unsigned char> drawn;       // B, G, R, x while a bitmap is made
    GpImage* bitmap;                        // over drawn, while made
    GpGraphics* graphics;                   // the bitmap's own graphics, while open
    std::vector<unsigned char> shownPixels; // B, G, R, x behind shown
    GpImage* shown;                         // ImageBitmap's bitmap, once asked
    DrawingOutput output;
};

namespace {

std::vector<HostImage*> images;

void DisposeBitmap(HostImage* image) {
    Extras()->GdipDisposeImage(image->bitmap);
    image->bitmap = nullptr;
    image->drawn = {};
}

// Copies the image's pixels into bgrx as rows of width B, G, R, x pixels.
void CopyPixelsOut(const HostImage* image, unsigned char* bgrx) {
    const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t x = i % image->width, y = i / image->width;
        const unsigned char* from = image->pixels.data() + y * image->stride + x * 3;
        unsigned char* to = bgrx + i * 4;
        to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 0xFF;
    }
}

// A libgdiplus bitmap over memory, which is made a 32-bit copy of the image's
// pixels first; null, with memory emptied again, when none can be made.
GpImage* BitmapOverCopy(HostImage* image, std::vector<unsigned char>& memory) {
    const GdiPlusExtras* gdip = Extras();
    if (gdip == nullptr)
        return nullptr;
    try {
        memory.resize(static_cast<std::size_t>(image->width) * image->height * 4);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    CopyPixelsOut(image, memory.data());
    GpImage* bitmap = nullptr;
    if (gdip->GdipCreateBitmapFromScan0(image->width, image->height, image->width * 4,
                                        PixelFormat32bppRgb, memory.data(), &bitmap) != Ok ||
        bitmap == nullptr) {
        memory = {};
        return nullptr;
    }
    return bitmap;
}

// A libgdiplus bitmap over a 32-bit copy of the image's pixels, at its
// resolution.
GpImage* MakeBitmap(HostImage* image) {
    GpImage* bitmap = BitmapOverCopy(image, image->drawn);
    if (bitmap == nullptr)
        return nullptr;
    const GdiPlusExtras* gdip = Extras();
    image->bitmap = bitmap;
    if (gdip->GdipBitmapSetResolution(bitmap, image->dpiX, image->dpiY) != Ok) {
        DisposeBitmap(image);
        return nullptr;
    }
    return bitmap;
}

// Copies what was drawn back into the image's pixels.
void TakeDrawnPixels(HostImage* image) {
    const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t x = i % image->width, y = i / image->width;
        const unsigned char* from = image->drawn.data() + i * 4;
        unsigned char* to = image->pixels.data() + y * image->stride + x * 3;
        to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
}

DeviceContext OpenImage(void* target) {
    auto* image = static_cast<HostImage*>(target);
    if (MakeBitmap(image) == nullptr)
        return nullptr;
    if (Extras()->GdipGetImageGraphicsContext(image->bitmap, &image->graphics) != Ok ||
        image->graphics == nullptr) {
        image->graphics = nullptr;
        DisposeBitmap(image);
        return nullptr;
    }
    return image->graphics;
}

// The library has deleted the graphics it made from ours by now; ours goes
// next, then the drawing is read back.
void CloseImage(void* target) {
    auto* image = static_cast<HostImage*>(target);
    Extras()->GdipDeleteGraphics(image->graphics);
    image->graphics = nullptr;
    TakeDrawnPixels(image);
    DisposeBitmap(image);
    if (image->shown != nullptr) // it shows what was just drawn
        CopyPixelsOut(image, image->shownPixels.data());
}

// Whether path names nothing yet or a regular file. libgdiplus opens the
// path with fopen, which on a FIFO waits for a reader for ever, and a device
// or directory is no place for a picture.
bool WritableAsFile(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
}

bool Live(const HostImage* image) {
    return std::find(images.begin(), images.end(), image) != images.end();
}

} // namespace

HostImage* CreateImage(int width, int height, int bitsPerPixel) {
    // Within what every operation on it can handle (host/image.h), and small
    // enough that no size overflows.
    if (!ImageSizeAllowed(width, height) || bitsPerPixel != 24)
        return nullptr;
    int stride = ((width * 3) + 3) & ~3;
    auto* image = new (std::nothrow)
        HostImage{width, height, stride, {}, 96.0f, 96.0f, {}, nullptr, nullptr, {}, nullptr, 0};
    if (image == nullptr)
        return nullptr;
    try {
        image->pixels.assign(static_cast<std::size_t>(stride) * height, 0); // black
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

void* ImageBitmap(HostImage* image) {
    if (!Live(image))
        return nullptr;
    if (image->shown == nullptr)
        image->shown = BitmapOverCopy(image, image->shownPixels); // null before GDI+ starts
    return image->shown;
}

bool IsImageBitmap(void* bitmap) {
    return bitmap != nullptr && std::any_of(images.begin(), images.end(),
                                            [bitmap](HostImage* i) { return i->shown == bitmap; });
}

const unsigned char* ImagePixels(HostImage* image) {
    return image ? image->pixels.data() : nullptr;
}

// Filled by the .bmp reader while no bitmap is made of them yet.
unsigned char* WritablePixels(HostImage* image) {
    return image ? image->pixels.data() : nullptr;
}

int ImageStride(HostImage* image) {
    return image ? image->stride : 0;
}

void SetImageResolution(HostImage* image, float dpiX, float dpiY) {
    if (image == nullptr || !(dpiX > 0.0f) || !(dpiY > 0.0f) || !std::isfinite(dpiX) ||
        !std::isfinite(dpiY))
        return;
    image->dpiX = dpiX;
    image->dpiY = dpiY;
}

std::int32_t SaveImage(HostImage* image, const char16_t* path) {
    const GdiPlusExtras* gdip = Extras();
    // Open for drawing, its pixels are not back yet.
    if (!Live(image) || image->bitmap != nullptr || gdip == nullptr)
        return 0;
    SaveCalls calls{gdip->GdipCreateBitmapFromScan0, gdip->GdipSetImagePalette,
                    gdip->GdipBitmapSetResolution,   gdip->GdipSaveImageToFile,
                    gdip->GdipCreateBitmapFromFile,  gdip->GdipGetImageWidth,
                    gdip->GdipGetImageHeight,        gdip->GdipDisposeImage,
                    gdip->GdipCloneBitmapAreaI};
    return SavePixels(calls,
                      {image->pixels.data(), image->stride, image->width, image->height,
                       image->dpiX, image->dpiY},
                      path);
}

std::int32_t SaveImage(HostImage* image, const char* path) {
    std::u16string wide;
    return PathToUtf16(path, wide) ? SaveImage(image, wide.c_str()) : 0;
}

// The file operations of a save, on names made UTF-8 again.
bool TargetIsFileOrNothing(const std::u16string& target) {
    std::string name;
    return PathToUtf8(target.c_str(), name) && WritableAsFile(name.c_str());
}

bool MakeTemporaryBeside(const std::u16string& target, std::u16string& temporary) {
    std::string name;
    if (!PathToUtf8(target.c_str(), name))
        return false;
    std::size_t slash = name.rfind('/');
    std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (slash == std::string::npos)
        directory += '/';
    std::string pattern = directory + "." + base + ".XXXXXX";
    int file = mkstemp(pattern.data());
    if (file < 0)
        return false;
    // Readable as a new file of the user's would be, not only by its owner.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(file, 0666 & ~mask);
    close(file);
    return PathToUtf16(pattern.c_str(), temporary);
}

bool MoveIntoPlace(const std::u16string& temporary, const std::u16string& target) {
    std::string from, to;
    return PathToUtf8(temporary.c_str(), from) && PathToUtf8(target.c_str(), to) &&
           std::rename(from.c_str(), to.c_str()) == 0;
}

void RemoveFile(const std::u16string& path) {
    std::string name;
    if (PathToUtf8(path.c_str(), name))
        unlink(name.c_str());
}

void FreeImage(HostImage* image) {
    auto it = std::find(images.begin(), images.end(), image);
    if (it == images.end())
        return;                      // null, or freed already
    UnregisterOutput(image->output); // closes it first if it is open
    images.erase(it);
    // libgdiplus disposes a bitmap even once it is shut down (measured:
    // Ok, and nothing left for LeakSanitizer), as at the runtime's end.
    if (image->shown != nullptr)
        Extras()->GdipDisposeImage(image->shown);
    delete image;
}

void FreeAllImages() {
    while (!images.empty())
        FreeImage(images.back());
}

} // namespace ornavell
