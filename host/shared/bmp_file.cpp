/*
 * Turns the bytes of an uncompressed 24- or 32-bit .bmp into a new 24-bit host image. The header
 * fields are read and checked first, then the extent of the pixel rows, and only then is an image
 * made, so a refused file leaves nothing to release. Rows are then copied top row first, whichever
 * order the file stores.
 */
#include "host/shared/bmp_file.h"
#include "host/image.h"
#include "host/shared/host_supplies.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace ornavell {

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40; // BITMAPINFOHEADER; later ones are longer

std::uint32_t Read32(const std::vector<unsigned char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Copied rather than cast, since fields such as the one at 10 are not aligned.
    std::memcpy(&value, bytes.data() + at, 4); // little-endian, as both hosts
    return value;
}
std::uint16_t Read16(const std::vector<unsigned char>& bytes, std::size_t at) {
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

} // namespace

HostImage* ImageFromBmpBytes(const std::vector<unsigned char>& bytes) {
    // The size test comes first: it keeps every header read below, up to byte 34, in bounds.
    if (bytes.size() < FileHeaderSize + InfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return nullptr;
    std::uint32_t pixelsAt = Read32(bytes, 10);
    std::uint32_t headerSize = Read32(bytes, 14);
    auto width = static_cast<std::int32_t>(Read32(bytes, 18));
    auto height = static_cast<std::int32_t>(Read32(bytes, 22));
    std::uint16_t planes = Read16(bytes, 26);
    std::uint16_t depth = Read16(bytes, 28);
    std::uint32_t compression = Read32(bytes, 30);
    constexpr std::uint32_t Uncompressed = 0; // BI_RGB
    if (headerSize < InfoHeaderSize || planes != 1 || (depth != 24 && depth != 32) ||
        compression != Uncompressed || width <= 0 || height == 0 || height == INT_MIN)
        return nullptr;
    // A negative height stores the top row first.
    bool topDown = height < 0;
    // Negating is defined here because INT_MIN was refused above.
    std::int32_t rows = topDown ? -height : height;
    // Rows are padded to 4 bytes: 3 pixels at 24 bits give (72 + 31) / 32 * 4 = 12. In 64 bits,
    // stride times rows cannot wrap.
    std::uint64_t stride = (static_cast<std::uint64_t>(width) * depth + 31) / 32 * 4;
    // Every row must be in the file: a truncated one is not read past its end.
    if (pixelsAt < FileHeaderSize + headerSize || pixelsAt > bytes.size() ||
        stride * static_cast<std::uint64_t>(rows) > bytes.size() - pixelsAt)
        return nullptr;

    HostImage* image = CreateImage(width, rows, 24);
    if (image == nullptr)
        return nullptr;
    unsigned char* out = WritablePixels(image);
    int outStride = ImageStride(image);
    std::size_t step = depth / 8;
    for (std::int32_t row = 0; row < rows; ++row) {
        // Bottom-up with 3 rows, output row 0 takes file row 2.
        std::int32_t fileRow = topDown ? row : rows - 1 - row;
        const unsigned char* in = bytes.data() + pixelsAt + stride * fileRow;
        unsigned char* to = out + static_cast<std::size_t>(outStride) * row;
        for (std::int32_t x = 0; x < width; ++x)
            std::memcpy(to + 3 * x, in + step * x, 3); // B, G, R; alpha dropped
    }
    return image;
}

} // namespace ornavell
