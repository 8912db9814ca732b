// A picture file's bytes as LoadImageFile checks them before GDI+ decodes
// them (image_file.cpp): reads in bounds only, and the checks of the two
// formats whose pictures only their data can show covered.
#pragma once

#include <cstdint>

namespace ornavell {

// The file's bytes, read in bounds only.
struct PictureBytes {
    unsigned char* data;
    std::int64_t size;

    bool Has(std::int64_t at, std::int64_t count) const {
        return at >= 0 && count >= 0 && at <= size && count <= size - at;
    }
};

// A picture's size as its file gives it; -1 when the file is refused.
struct PictureSize {
    std::int64_t width = -1;
    std::int64_t height = -1;
};

inline std::uint32_t Big16(const unsigned char* b) {
    return static_cast<std::uint32_t>(b[0]) << 8 | b[1];
}
inline std::uint32_t Big32(const unsigned char* b) {
    return Big16(b) << 16 | Big16(b + 2);
}
inline std::uint32_t Little16(const unsigned char* b) {
    return static_cast<std::uint32_t>(b[1]) << 8 | b[0];
}
inline std::uint32_t Little32(const unsigned char* b) {
    return Little16(b + 2) << 16 | Little16(b);
}

// A JPEG's size (jpeg_coverage.cpp): the frame header's, when every
// segment is whole, the file ends with the end marker, and the
// Huffman-coded scans cover every block of every component (for a
// progressive file, the scans of its first DC values). A size beyond
// pixelLimit comes back unchecked, for the caller to refuse.
PictureSize JpegSize(const PictureBytes& file, std::int64_t pixelLimit);

// A TIFF's first page's size (tiff_first_page.cpp), when its strips or
// tiles cover the page and lie in the file; the bytes are then changed to
// end the chain of pages after the first, so that GDI+ decodes only it.
PictureSize TiffFirstPage(PictureBytes& file);

} // namespace ornavell
