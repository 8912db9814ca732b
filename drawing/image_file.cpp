// Picture files read into images. The size is read from the file's own
// header first, so that a picture too large to hold is refused before GDI+
// allocates for it; GDI+ then decodes the file, and the library keeps a copy
// of the decoded bitmap: GDI+'s file-based bitmap holds its file open (and,
// on Windows, locked) for as long as it lives.
#include "internal/image_table.h"
#include "internal/ornavell_internal.h"
#include "internal/status.h"

#include "host/image.h"
#include "host/internal/file_part.h"
#include "host/shared/utf_path.h"

#include <cstring>
#include <string>

namespace ornavell {

namespace {

// One read of the file's start serves PNG, GIF and BMP headers and most
// JPEG and TIFF ones; the rest are read where their header says.
constexpr std::int32_t HeadBytes = 4096;
// A JPEG's size comes after its other header segments, and a TIFF's first
// directory can sit anywhere: a bounded number of further reads, so that a
// file made of nothing but tiny segments cannot keep the call busy.
constexpr int LargestSegmentWalk = 256;
constexpr std::uint32_t LargestTiffEntries = 4096;

// The start of the file, and more of it on request.
struct PictureFile {
    const char16_t* path;
    unsigned char head[HeadBytes];
    std::int32_t headLength;
    std::int64_t length; // of the whole file

    // count bytes at offset into out; false when the file ends first.
    bool Read(std::int64_t offset, unsigned char* out, std::int32_t count) const {
        if (offset < 0 || count < 0 || offset > length - count)
            return false;
        if (offset + count <= headLength) {
            std::memcpy(out, head + offset, static_cast<std::size_t>(count));
            return true;
        }
        std::int32_t got = 0;
        std::int64_t now = 0;
        return ReadFilePart(path, offset, out, count, &got, &now) == 1 && got == count;
    }
};

std::uint32_t Big16(const unsigned char* b) {
    return static_cast<std::uint32_t>(b[0]) << 8 | b[1];
}
std::uint32_t Big32(const unsigned char* b) {
    return Big16(b) << 16 | Big16(b + 2);
}
std::uint32_t Little16(const unsigned char* b) {
    return static_cast<std::uint32_t>(b[1]) << 8 | b[0];
}
std::uint32_t Little32(const unsigned char* b) {
    return Little16(b + 2) << 16 | Little16(b);
}

bool EndsWithEndOfImage(const PictureFile& file);

struct Size {
    std::int64_t width = -1; // -1: no size found, the header is broken
    std::int64_t height = -1;
};

// Whether the last bytes, zero padding aside, are JPEG's end-of-image
// marker.
bool EndsWithEndOfImage(const PictureFile& file) {
    unsigned char tail[64];
    std::int32_t n = file.length < 64 ? static_cast<std::int32_t>(file.length) : 64;
    if (!file.Read(file.length - n, tail, n))
        return false;
    while (n > 0 && tail[n - 1] == 0)
        --n;
    return n >= 2 && tail[n - 2] == 0xFF && tail[n - 1] == 0xD9;
}

// The header chunk's size, in a file that ends with the end chunk: a PNG cut
// short makes libgdiplus leak its decoder's memory.
Size PngSize(const PictureFile& file) {
    static const unsigned char chunk[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    static const unsigned char end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    unsigned char b[24];
    if (!file.Read(0, b, 24) || std::memcmp(b + 8, chunk, 8) != 0 ||
        !file.Read(file.length - 12, b, 12) || std::memcmp(b, end, 12) != 0)
        return {};
    return {Big32(b + 16), Big32(b + 20)};
}

Size GifSize(const PictureFile& file) {
    unsigned char b[10];
    if (!file.Read(0, b, 10))
        return {};
    return {Little16(b + 6), Little16(b + 8)};
}

// The size, from a header of a depth and packing GDI+ decodes and a file
// long enough for its pixels where they are uncompressed: Wine's GDI+ keeps
// the file of a failed .bmp decode open for good.
Size BmpSize(const PictureFile& file) {
    unsigned char b[34];
    if (!file.Read(0, b, 18))
        return {};
    std::int64_t pixels = Little32(b + 10);
    std::uint32_t headerSize = Little32(b + 14);
    std::int64_t width = 0, rows = 0, bits = 0, compression = 0;
    if (headerSize == 12 && file.Read(0, b, 26)) { // the old core header
        width = Little16(b + 18), rows = Little16(b + 20), bits = Little16(b + 24);
    } else if (headerSize >= 40 && file.Read(0, b, 34)) {
        width = static_cast<std::int32_t>(Little32(b + 18));
        auto height = static_cast<std::int32_t>(Little32(b + 22)); // negative: top-down rows
        rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
        bits = Little16(b + 28), compression = Little32(b + 30);
    } else {
        return {};
    }
    constexpr std::int64_t Uncompressed = 0, Rle8 = 1, Rle4 = 2, BitFields = 3;
    bool depth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    bool packing = compression == Uncompressed || (compression == Rle8 && bits == 8) ||
                   (compression == Rle4 && bits == 4) ||
                   (compression == BitFields && (bits == 16 || bits == 32));
    bool whole = depth && packing && pixels <= file.length;
    if ((compression == Uncompressed || compression == BitFields) && width > 0 && rows > 0 &&
        width <= LargestImageSide && rows <= LargestImageSide)
        whole = whole && pixels + (width * bits + 31) / 32 * 4 * rows <= file.length;
    return whole ? Size{width, rows} : Size{};
}

// The frame header (any SOF marker) among the segments before the scan,
// each of which must be whole, and the end-of-image marker last (before any
// zero padding): libjpeg decodes a file cut short into a grey-filled picture
// and reports success, and libgdiplus leaks its decoder's memory when a
// header segment is cut.
Size JpegSize(const PictureFile& file) {
    Size size;
    std::int64_t at = 2;
    for (int segment = 0; segment < LargestSegmentWalk; ++segment) {
        unsigned char b[9];
        if (!file.Read(at, b, 2) || b[0] != 0xFF)
            return {};
        unsigned char marker = b[1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9)
            return {};
        if (!file.Read(at, b, 4) || Big16(b + 2) < 2 || !file.Read(at + 1 + Big16(b + 2), b + 4, 1))
            return {}; // the segment does not fit in the file
        if (marker == 0xDA)
            return EndsWithEndOfImage(file) ? size : Size{};
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (size.width >= 0 || !file.Read(at, b, 9))
                return {};
            size = {Big16(b + 7), Big16(b + 5)};
        }
        at += 2 + Big16(b + 2);
    }
    return {};
}

// ImageWidth (256) and ImageLength (257) of the first directory.
Size TiffSize(const PictureFile& file, bool big) {
    auto u16 = [big](const unsigned char* b) { return big ? Big16(b) : Little16(b); };
    auto u32 = [big](const unsigned char* b) { return big ? Big32(b) : Little32(b); };
    unsigned char b[12];
    if (!file.Read(4, b, 4))
        return {};
    std::int64_t directory = u32(b);
    if (!file.Read(directory, b, 2) || u16(b) > LargestTiffEntries)
        return {};
    std::uint32_t entries = u16(b);
    Size size;
    for (std::uint32_t i = 0; i < entries && (size.width < 0 || size.height < 0); ++i) {
        if (!file.Read(directory + 2 + 12 * static_cast<std::int64_t>(i), b, 12))
            return {};
        std::uint32_t tag = u16(b), type = u16(b + 2);
        std::int64_t value = type == 3 ? u16(b + 8) : type == 4 ? u32(b + 8) : -1;
        if (tag == 256)
            size.width = value;
        else if (tag == 257)
            size.height = value;
    }
    return size;
}

// What the header says, or UnknownImageFormat; Ok when the size is within
// the largest image.
GpStatus CheckHeader(const PictureFile& file) {
    const unsigned char* h = file.head;
    std::int32_t n = file.headLength;
    auto starts = [h, n](const char* magic, std::int32_t length) {
        return n >= length && std::memcmp(h, magic, static_cast<std::size_t>(length)) == 0;
    };
    Size size;
    if (starts("\x89PNG\r\n\x1A\n", 8))
        size = PngSize(file);
    else if (starts("GIF87a", 6) || starts("GIF89a", 6))
        size = GifSize(file);
    else if (starts("BM", 2))
        size = BmpSize(file);
    else if (starts("\xFF\xD8\xFF", 3))
        size = JpegSize(file);
    else if (starts("II*\0", 4) || starts("MM\0*", 4))
        size = TiffSize(file, h[0] == 'M');
    if (size.width <= 0 || size.height <= 0)
        return UnknownImageFormat;
    if (size.width > LargestImageSide || size.height > LargestImageSide ||
        size.width * size.height > LargestImagePixels)
        return OutOfMemory;
    return Ok;
}

// Decodes the file and hands back GDI+'s copy of its bitmap, with the
// file-based one already gone; null on failure, its status kept.
GpImage* DecodeCopy(const char16_t* path) {
    GpImage* decoded = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCreateBitmapFromFile(path, &decoded)) != Ok ||
        decoded == nullptr)
        return nullptr;
    GpImage* copy = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCloneImage(decoded, &copy)) != Ok)
        copy = nullptr;
    KeepFailure(GdiPlusApi.GdipDisposeImage(decoded)); // closes the file
    return copy;
}

} // namespace

ImageHandle LoadImageFile(const char16_t* path) {
    if (!Bound() || !HaveEntry(GdiPlusApi.GdipCreateBitmapFromFile) ||
        !HaveEntry(GdiPlusApi.GdipCloneImage) || !HaveEntry(GdiPlusApi.GdipGetImageWidth) ||
        !HaveEntry(GdiPlusApi.GdipGetImageHeight))
        return 0;
    if (path == nullptr || path[0] == 0) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    PictureFile file{path, {}, 0, 0};
    if (ReadFilePart(path, 0, file.head, HeadBytes, &file.headLength, &file.length) == 0) {
        KeepFailure(FileNotFound);
        return 0;
    }
    if (KeepFailure(CheckHeader(file)) != Ok)
        return 0;
    GpImage* image = DecodeCopy(path);
    if (image == nullptr)
        return 0;
    // Measured again as decoded: the header's word is not GDI+'s.
    std::uint32_t width = 0, height = 0;
    bool measured = KeepFailure(GdiPlusApi.GdipGetImageWidth(image, &width)) == Ok &&
                    KeepFailure(GdiPlusApi.GdipGetImageHeight(image, &height)) == Ok;
    if (measured && (width > LargestImageSide || height > LargestImageSide ||
                     !ImageSizeAllowed(static_cast<int>(width), static_cast<int>(height)))) {
        KeepFailure(OutOfMemory);
        measured = false;
    }
    if (!measured) {
        GdiPlusApi.GdipDisposeImage(image);
        return 0;
    }
    ImageHandle handle = ++CanvasState.lastImage;
    CanvasState.images.push_back(
        {handle, image, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)});
    return handle;
}

ImageHandle LoadImageFile(const char* path) {
    if (!Bound())
        return 0;
    std::u16string wide;
    if (!PathToUtf16(path, wide)) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    return LoadImageFile(wide.c_str());
}

#ifdef _WIN32
ImageHandle LoadImageFile(const wchar_t* path) {
    return LoadImageFile(reinterpret_cast<const char16_t*>(path));
}
#endif

} // namespace ornavell
