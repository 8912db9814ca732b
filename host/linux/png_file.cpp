#include "host/linux/png_file.h"
#include "host/shared/utf_path.h"

#include <dlfcn.h>

#include <string>

namespace ornavell {

namespace {

// cairo's declarations, its surface left opaque.
using CreateForData = void* (*)(unsigned char* data, int format, int width, int height, int stride);
using WriteToPng = int (*)(void* surface, const char* fileName);
using Destroy = void (*)(void* surface);
constexpr int FormatRgb24 = 1; // 32 bits a pixel, the top byte unused
constexpr int StatusSuccess = 0;

struct Cairo {
    CreateForData create;
    WriteToPng write;
    Destroy destroy;
};

Cairo Find() {
    Cairo found{};
    void* cairo = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (cairo == nullptr)
        return found;
    found.create =
        reinterpret_cast<CreateForData>(dlsym(cairo, "cairo_image_surface_create_for_data"));
    found.write = reinterpret_cast<WriteToPng>(dlsym(cairo, "cairo_surface_write_to_png"));
    found.destroy = reinterpret_cast<Destroy>(dlsym(cairo, "cairo_surface_destroy"));
    dlclose(cairo); // RTLD_NOLOAD took one more reference; libgdiplus holds its own
    return found;
}

Cairo cairo;

// On little-endian machines cairo's RGB24 pixel is B, G, R, x in memory:
// the image's own rows, read without a copy.
bool Write(const SavedPixels& pixels, const char16_t* fileName) {
    std::string name;
    if (pixels.bytesPerPixel != 4 || !PathToUtf8(fileName, name))
        return false;
    void* surface = cairo.create(const_cast<unsigned char*>(pixels.rows), FormatRgb24, pixels.width,
                                 pixels.height, pixels.stride);
    if (surface == nullptr)
        return false;
    bool written = cairo.write(surface, name.c_str()) == StatusSuccess;
    cairo.destroy(surface);
    return written;
}

} // namespace

PngWriter CairoPngWriter() {
    cairo = Find();
    bool littleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    return littleEndian && cairo.create != nullptr && cairo.write != nullptr &&
                   cairo.destroy != nullptr
               ? Write
               : nullptr;
}

} // namespace ornavell
