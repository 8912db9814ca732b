// Picture files read into images. The file is read whole into memory
// through one open of it (host/internal/file_part.h), so nothing can be
// swapped in between a check and the decode, and GDI+ decodes those bytes
// from a stream of the library's own: it never opens the file, and a failed
// decode cannot leave it open or locked. Before GDI+ sees them, the bytes
// are checked for what GDI+'s decoders take on trust: a size beyond the
// limit, chunks, segments, strips or tiles that reach past the end or do
// not cover the picture, and a picture with no frame at all.
#include "internal/image_table.h"
#include "internal/memory_stream.h"
#include "internal/ornavell_internal.h"
#include "internal/picture_bytes.h"
#include "internal/status.h"

#include "common/utf_path.h"
#include "host/image.h"
#include "host/internal/file_part.h"

#include <cstring>
#include <string>
#include <vector>

namespace ornavell {

namespace {

// The header chunk's size, in a file whose chunks each fit in it, one of
// them image data, ending with the end chunk: a chunk length of 2^31 - 1
// in a small file has the decoder allocate that much, and a PNG cut short
// makes libgdiplus leak its decoder's memory.
PictureSize PngSize(const PictureBytes& file) {
    static const unsigned char header[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (!file.Has(8, 25) || std::memcmp(file.data + 8, header, 8) != 0)
        return {};
    bool data = false;
    for (std::int64_t at = 8; file.Has(at, 12);) {
        const unsigned char* chunk = file.data + at;
        std::int64_t length = Big32(chunk);
        if (length > 0x7FFFFFFF || !file.Has(at, 12 + length))
            return {};
        data = data || std::memcmp(chunk + 4, "IDAT", 4) == 0;
        at += 12 + length;
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) {
            if (at != file.size || !data)
                return {};
            return {Big32(file.data + 16), Big32(file.data + 20)};
        }
    }
    return {};
}

// The logical screen's size, in a file whose blocks each fit in it up to
// the first frame, which is whole.
PictureSize GifSize(const PictureBytes& file) {
    if (!file.Has(0, 13))
        return {};
    const unsigned char* b = file.data;
    std::int64_t at = 13;
    if (b[10] & 0x80)
        at += 3LL << ((b[10] & 7) + 1); // the global colour table
    // Sub-blocks, each a length byte and that many bytes, to a zero length.
    auto skipBlocks = [&file, &at] {
        while (file.Has(at, 1) && file.data[at] != 0)
            at += 1 + file.data[at];
        return file.Has(at, 1) ? (++at, true) : false;
    };
    while (file.Has(at, 1)) {
        unsigned char introducer = file.data[at];
        if (introducer == 0x21) { // an extension: its label, then sub-blocks
            at += 2;
            if (!skipBlocks())
                return {};
        } else if (introducer == 0x2C) { // the first frame
            if (!file.Has(at, 11))
                return {};
            unsigned char flags = file.data[at + 9];
            at += 10;
            if (flags & 0x80)
                at += 3LL << ((flags & 7) + 1); // its colour table
            at += 1;                            // the code size
            if (!file.Has(at, 1) || !skipBlocks())
                return {};
            return {Little16(b + 6), Little16(b + 8)};
        } else {
            return {}; // the trailer before any frame, or no GIF block
        }
    }
    return {};
}

// The size, from a header of a depth and packing GDI+ decodes and a file
// long enough for its pixels where they are uncompressed.
PictureSize BmpSize(const PictureBytes& file) {
    if (!file.Has(0, 18))
        return {};
    const unsigned char* b = file.data;
    std::int64_t pixels = Little32(b + 10);
    std::uint32_t headerSize = Little32(b + 14);
    std::int64_t width = 0, rows = 0, bits = 0, compression = 0;
    if (headerSize == 12 && file.Has(0, 26)) { // the old core header
        width = Little16(b + 18), rows = Little16(b + 20), bits = Little16(b + 24);
    } else if (headerSize >= 40 && file.Has(0, 34)) {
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
    bool whole = depth && packing && pixels <= file.size;
    if ((compression == Uncompressed || compression == BitFields) && width > 0 && rows > 0 &&
        width <= LargestImageSide && rows <= LargestImageSide)
        whole = whole && pixels + (width * bits + 31) / 32 * 4 * rows <= file.size;
    return whole ? PictureSize{width, rows} : PictureSize{};
}

// The picture's size in the five formats.
PictureSize SizeOf(std::vector<unsigned char>& bytes, std::int64_t pixelLimit) {
    PictureBytes file{bytes.data(), static_cast<std::int64_t>(bytes.size())};
    auto starts = [&file](const char* magic, std::int64_t length) {
        return file.Has(0, length) && std::memcmp(file.data, magic, length) == 0;
    };
    PictureSize size;
    if (starts("\x89PNG\r\n\x1A\n", 8))
        size = PngSize(file);
    else if (starts("GIF87a", 6) || starts("GIF89a", 6))
        size = GifSize(file);
    else if (starts("BM", 2))
        size = BmpSize(file);
    else if (starts("\xFF\xD8\xFF", 3))
        size = JpegSize(file, pixelLimit);
    else if (starts("II*\0", 4) || starts("MM\0*", 4))
        size = TiffFirstPage(file);
    return size;
}

// What the pixel count and sides allow: Ok, or OutOfMemory beyond them.
GpStatus CheckSize(std::int64_t width, std::int64_t height, std::int64_t pixelLimit) {
    if (width > LargestImageSide || height > LargestImageSide || width * height > pixelLimit)
        return OutOfMemory;
    return Ok;
}

// The longest file read for a picture of at most pixels: four bytes a pixel
// (an uncompressed 32-bit BMP) and a megabyte for headers and metadata.
std::int64_t ImageFileBytes(std::int64_t pixels) {
    return 4 * pixels + (1 << 20);
}

std::int64_t PixelLimit() {
    return CanvasState.imageFilePixels > 0 ? CanvasState.imageFilePixels : DefaultImageFilePixels;
}

// GDI+'s image of the bytes, decoded from a stream over them; null on
// failure, its status kept. GDI+ may keep the stream for as long as the
// image lives; the bytes go with its last reference.
GpImage* DecodeFromMemory(std::vector<unsigned char>&& bytes) {
    ComStream* stream = MakeMemoryStream(std::move(bytes));
    if (stream == nullptr) {
        KeepFailure(OutOfMemory);
        return nullptr;
    }
    GpImage* image = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCreateBitmapFromStream(stream, &image)) != Ok)
        image = nullptr;
    stream->calls->Release(stream);
    return image;
}

} // namespace

std::int32_t SetImageFileLimit(std::int64_t pixels) {
    if (pixels < 1 || pixels > LargestImagePixels)
        return KeepFailure(InvalidParameter);
    CanvasState.imageFilePixels = pixels;
    return Ok;
}

ImageHandle LoadImageFile(const char16_t* path) {
    if (!Bound() || !HaveEntry(GdiPlusApi.GdipCreateBitmapFromStream) ||
        !HaveEntry(GdiPlusApi.GdipGetImageWidth) || !HaveEntry(GdiPlusApi.GdipGetImageHeight))
        return 0;
    if (path == nullptr || path[0] == 0) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    const std::int64_t pixels = PixelLimit();
    std::vector<unsigned char> bytes;
    std::int32_t read = ReadWholeFile(path, ImageFileBytes(pixels), bytes);
    if (read != 1) {
        KeepFailure(read == 0 ? FileNotFound : OutOfMemory);
        return 0;
    }
    PictureSize size = SizeOf(bytes, pixels);
    if (size.width <= 0 || size.height <= 0) {
        KeepFailure(UnknownImageFormat);
        return 0;
    }
    if (KeepFailure(CheckSize(size.width, size.height, pixels)) != Ok)
        return 0;
    GpImage* image = DecodeFromMemory(std::move(bytes));
    if (image == nullptr)
        return 0;
    // Measured again as decoded: the header's word is not GDI+'s.
    std::uint32_t width = 0, height = 0;
    bool measured = KeepFailure(GdiPlusApi.GdipGetImageWidth(image, &width)) == Ok &&
                    KeepFailure(GdiPlusApi.GdipGetImageHeight(image, &height)) == Ok;
    if (measured && (width == 0 || height == 0)) {
        KeepFailure(UnknownImageFormat);
        measured = false;
    }
    if (measured && KeepFailure(CheckSize(width, height, pixels)) != Ok)
        measured = false;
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
