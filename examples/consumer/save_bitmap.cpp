#include "save_bitmap.h"

#include <cstdint>
#include <cstdio>

namespace {

unsigned char* Put(unsigned char* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        *at++ = static_cast<unsigned char>(value >> (8 * i));
    return at;
}

} // namespace

bool SaveBitmap(ornavell::HostImage* image, int width, int height, const char* fileName) {
    const unsigned char* pixels = ornavell::ImagePixels(image);
    if (pixels == nullptr)
        return false;
    // The image's rows are already a bitmap file's: B, G, R triples, each
    // row padded to four bytes; a negative height says top row first.
    auto stride = static_cast<std::uint32_t>(ornavell::ImageStride(image));
    std::uint32_t size = stride * static_cast<std::uint32_t>(height);
    unsigned char header[54] = {'B', 'M'};
    unsigned char* at = Put(header + 2, 54 + size, 4);
    at = Put(at + 4, 54, 4); // where the pixels start
    at = Put(at, 40, 4);     // the info header's size
    at = Put(at, static_cast<std::uint32_t>(width), 4);
    at = Put(at, static_cast<std::uint32_t>(-height), 4);
    at = Put(at, 1, 2);   // one plane
    at = Put(at, 24, 2);  // bits per pixel
    Put(at + 4, size, 4); // uncompressed
    std::FILE* file = std::fopen(fileName, "wb");
    if (file == nullptr)
        return false;
    bool written = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
                   std::fwrite(pixels, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}
