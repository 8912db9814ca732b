#include "host/linux/png_file.h"
#include "host/linux/module_entry.h"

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

Cairo cairo;

// Kept once found: the GDI+ module, and the libcairo it loads, stay loaded.
bool Find() {
    if (cairo.create != nullptr)
        return true;
    constexpr const char* library = "libcairo.so.2";
    bool all = ResolveLoadedEntry(library, cairo.create, "cairo_image_surface_create_for_data") &&
               ResolveLoadedEntry(library, cairo.write, "cairo_surface_write_to_png") &&
               ResolveLoadedEntry(library, cairo.destroy, "cairo_surface_destroy");
    if (!all)
        cairo = {};
    return all;
}

// On little-endian machines cairo's RGB24 pixel is B, G, R, x in memory:
// the image's own rows, read without a copy.
bool Write(const SavedPixels& pixels, const HostPath& fileName) {
    if (pixels.bytesPerPixel != 4)
        return false;
    void* surface = cairo.create(const_cast<unsigned char*>(pixels.rows), FormatRgb24, pixels.width,
                                 pixels.height, pixels.stride);
    if (surface == nullptr)
        return false;
    bool written = cairo.write(surface, fileName.c_str()) == StatusSuccess;
    cairo.destroy(surface);
    return written;
}

} // namespace

PngWriter CairoPngWriter() {
    bool littleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    return littleEndian && Find() ? Write : nullptr;
}

} // namespace ornavell
