// The decoders and encoders of codecs.h. Every decoder works on bytes in
// memory, checks the picture's size against the limits before it allocates
// anything for the pixels, and fails rather than hand back a picture it did
// not decode whole.
#include "gdiplus/linux/codecs.h"

#include <dlfcn.h>

#include <algorithm>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <vector>

namespace ornavell {

namespace {

// Turns picture files held in memory into GpImage bitmaps, and bitmaps back into files.
// DecodePicture chooses a decoder by the leading bytes; the decoder fills a Bgra, and ToImage
// premultiplies that into a new cairo-backed image. The writers go the other way: FromImage
// unpacks the surface into a Bgra, which goes row by row or whole to the format's library, except
// that WriteGif takes a bitmap's own indices when it has them. GIF and TIFF input is read through
// one shared cursor, MemoryReader, and both TIFF roads must first get libtiff's functions from
// Tiff(). A recognised picture that is refused or does not decode gives OutOfMemory.
constexpr std::int32_t Format32bppArgb = 0x0026200A;

// Refuses empty pictures as well as large ones. Each side is tested before the product, so only
// two already bounded numbers are multiplied. Decoders call this before casting sizes to int and
// before Allocate.
bool WithinLimits(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width <= DecodedSideLimit && height <= DecodedSideLimit &&
           width * height <= DecodedPixelLimit;
}

// Straight (not premultiplied) B, G, R, A rows, width * 4 bytes each.
struct Bgra {
    int width = 0, height = 0;
    std::vector<unsigned char> bytes;
    // Zeroes every byte, so a fresh picture is fully transparent; DecodeGif relies on that for the
    // pixels it skips. The size fields are set even when the memory cannot be had, so a false
    // result means the picture must not be used.
    bool Allocate(int w, int h) {
        width = w, height = h;
        try {
            bytes.assign(static_cast<std::size_t>(w) * h * 4, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    // The cast comes first so that the whole product is computed in size_t and not in int.
    unsigned char* Row(int y) { return bytes.data() + static_cast<std::size_t>(y) * width * 4; }
};

// The picture as a 32-bit ARGB bitmap (cairo's premultiplied rows).
GpStatus ToImage(Bgra& picture, GpImage** image) {
    // On failure *image is left untouched; it is written only once the pixels are complete.
    GpImage* out = NewImage(picture.width, picture.height, Format32bppArgb);
    if (out == nullptr)
        return OutOfMemory;
    unsigned char* data = cairo_image_surface_get_data(out->surface);
    // Cairo chooses its own row length, so the destination advances by stride while the source
    // rows are packed at width * 4.
    int stride = cairo_image_surface_get_stride(out->surface);
    for (int y = 0; y < picture.height; ++y) {
        const unsigned char* from = picture.Row(y);
        unsigned char* to = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < picture.width; ++x, from += 4, to += 4) {
            unsigned a = from[3];
            // Multiplies each colour by alpha, rounding to nearest: 200 at alpha 128 gives (25600
            // + 127) / 255 = 100. Alpha itself is copied unchanged.
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<unsigned char>((from[c] * a + 127) / 255);
            to[3] = static_cast<unsigned char>(a);
        }
    }
    // Cairo must be told that its pixels were changed behind its back, or it may go on drawing
    // from a stale copy.
    cairo_surface_mark_dirty(out->surface);
    *image = out;
    return Ok;
}

// The bitmap's pixels as straight B, G, R, A rows, alpha 255 where it has
// none.
bool FromImage(GpImage* image, Bgra& picture) {
    // Finishes any drawing cairo still holds back, so that the bytes read below are current.
    cairo_surface_flush(image->surface);
    int w = cairo_image_surface_get_width(image->surface);
    int h = cairo_image_surface_get_height(image->surface);
    if (!picture.Allocate(w, h))
        return false;
    // In a surface without alpha the fourth byte of a pixel is unused and may hold anything, so it
    // is not read and 255 stands in for it.
    bool alpha = cairo_image_surface_get_format(image->surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(image->surface);
    int stride = cairo_image_surface_get_stride(image->surface);
    for (int y = 0; y < h; ++y) {
        const unsigned char* from = data + static_cast<std::size_t>(y) * stride;
        unsigned char* to = picture.Row(y);
        for (int x = 0; x < w; ++x, from += 4, to += 4) {
            unsigned a = alpha ? from[3] : 255;
            // Undoes the premultiplication. Alpha 0 has no colour to recover and would divide by
            // zero, so it becomes black. Rounding loses a little: 200 at alpha 128 was stored as
            // 100 and returns as (25500 + 64) / 128 = 199. The cap at 255 holds a colour byte
            // larger than its alpha within range.
            for (int c = 0; c < 3; ++c)
                to[c] =
                    a == 0
                        ? 0
                        : static_cast<unsigned char>(std::min(255u, (from[c] * 255 + a / 2) / a));
            to[3] = static_cast<unsigned char>(a);
        }
    }
    return true;
}

// Looks at the alpha bytes alone, which sit at offsets 3, 7, 11 and so on. WritePng and WriteTiff
// use the answer to drop the alpha channel.
bool Opaque(const Bgra& picture) {
    for (std::size_t i = 3; i < picture.bytes.size(); i += 4)
        if (picture.bytes[i] != 255)
            return false;
    return true;
}

// PNG --------------------------------------------------------------------

GpStatus DecodePng(const unsigned char* bytes, std::size_t size, GpImage** image) {
    png_image png{};
    // libpng's simplified interface checks this field and refuses the structure without it.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes, size))
        return OutOfMemory;
    Bgra picture;
    if (!WithinLimits(png.width, png.height) ||
        !picture.Allocate(static_cast<int>(png.width), static_cast<int>(png.height))) {
        png_image_free(&png);
        return OutOfMemory;
    }
    // Reading the header filled in the file's own format; replacing it here makes libpng convert
    // whatever the file holds to 8-bit straight B, G, R, A, the layout of Bgra. The row stride of
    // 0 below means tightly packed rows.
    png.format = PNG_FORMAT_BGRA;
    if (!png_image_finish_read(&png, nullptr, picture.bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return OutOfMemory; // cut short, or its data does not decode
    }
    // A finished read has already released libpng's state, so this road needs no png_image_free.
    return ToImage(picture, image);
}

} // namespace

GpStatus WritePng(GpImage* image, const std::string& path) {
    Bgra picture;
    if (!FromImage(image, picture))
        return OutOfMemory;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(picture.width);
    png.height = static_cast<png_uint_32>(picture.height);
    // A picture with no alpha is written as 8-bit RGB (colour type 2).
    bool opaque = Opaque(picture);
    std::vector<unsigned char> rgb;
    const unsigned char* rows = picture.bytes.data();
    if (opaque) {
        rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
        // Drops each fourth byte: i steps over 4-byte pixels while j steps over 3-byte ones. The
        // order stays B, G, R, which is why the format below is BGR and not RGB.
        for (std::size_t i = 0, j = 0; i < picture.bytes.size(); i += 4, j += 3)
            std::memcpy(&rgb[j], &picture.bytes[i], 3);
        rows = rgb.data();
    }
    png.format = opaque ? PNG_FORMAT_BGR : PNG_FORMAT_BGRA;
    bool ok = png_image_write_to_file(&png, path.c_str(), 0, rows, 0, nullptr) != 0;
    png_image_free(&png);
    return ok ? Ok : Win32Error;
}

namespace {

// JPEG -------------------------------------------------------------------

struct JpegErrors {
    // Must stay the first member: libjpeg hands back a pointer to the manager, and JpegFail and
    // JpegMessage cast it to the whole structure.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool damaged = false;
};

// libjpeg requires that error_exit never return, and its default ends the process. This one jumps
// back to the setjmp of the running DecodeJpeg or WriteJpeg, so that point must be set before any
// libjpeg call that can fail.
[[noreturn]] void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings (a file cut short, corrupt data) mark the picture as not decoded
// whole; nothing is printed.
void JpegMessage(j_common_ptr info, int level) {
    // libjpeg reports warnings at level -1 and trace messages at 0 and above; the latter are
    // ignored.
    if (level < 0)
        reinterpret_cast<JpegErrors*>(info->err)->damaged = true;
}

GpStatus DecodeJpeg(const unsigned char* bytes, std::size_t size, GpImage** image) {
    // Zeroed so that jpeg_destroy_decompress finds no memory manager to release if creation itself
    // fails and jumps.
    jpeg_decompress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFail;
    errors.manager.emit_message = JpegMessage;
    Bgra picture; // declared before the jump: its memory is freed on any road
    std::vector<unsigned char> row;
    // Returns 0 when first reached and 1 when JpegFail jumps here, whichever call below failed.
    // The picture and the row buffer are constructed before this point, so the jump skips no
    // constructor or destructor.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return OutOfMemory;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Set after the header, because jpeg_read_header chooses a default output space, and before
    // decompression starts, when the choice takes effect. A conversion libjpeg does not offer ends
    // in JpegFail.
    info.out_color_space = JCS_RGB;
    if (!WithinLimits(info.image_width, info.image_height) ||
        !picture.Allocate(static_cast<int>(info.image_width),
                          static_cast<int>(info.image_height))) {
        jpeg_destroy_decompress(&info);
        return OutOfMemory;
    }
    jpeg_start_decompress(&info);
    row.resize(static_cast<std::size_t>(info.output_width) * info.output_components);
    while (info.output_scanline < info.output_height && !errors.damaged) {
        JSAMPROW rows[1] = {row.data()};
        // Taken before the read, since jpeg_read_scanlines moves output_scanline on to the next
        // row.
        int y = static_cast<int>(info.output_scanline);
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            break;
        unsigned char* to = picture.Row(y);
        for (int x = 0; x < picture.width; ++x, to += 4)
            to[0] = row[x * 3 + 2], to[1] = row[x * 3 + 1], to[2] = row[x * 3], to[3] = 255;
    }
    // Whole when every row came with no warning; what follows the rows
    // (extra bytes before the end marker) does not matter.
    bool whole = info.output_scanline == info.output_height && !errors.damaged;
    // Destroying without jpeg_finish_decompress leaves the data after the last row unread, so
    // nothing there can raise an error.
    jpeg_destroy_decompress(&info);
    return whole ? ToImage(picture, image) : OutOfMemory;
}

} // namespace

GpStatus WriteJpeg(GpImage* image, const std::string& path) {
    Bgra picture;
    // The pixels are unpacked before the file is opened, so a failure here leaves an existing file
    // as it was.
    if (!FromImage(image, picture))
        return OutOfMemory;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return Win32Error;
    jpeg_compress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFail;
    errors.manager.emit_message = JpegMessage;
    std::vector<unsigned char> row(static_cast<std::size_t>(picture.width) * 3);
    // Any libjpeg error, a failed write included, comes back here; the file is closed but what was
    // written of it stays on disk.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        return Win32Error;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and resets the density fields, so the resolution
    // must be stored after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.density_unit = 1; // dots per inch
    // The file stores whole dots per inch; adding a half before the cut rounds to nearest, so
    // 119.6 becomes 120.
    info.X_density = static_cast<UINT16>(image->dpiX + 0.5f);
    info.Y_density = static_cast<UINT16>(image->dpiY + 0.5f);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < picture.height; ++y) {
        const unsigned char* from = picture.Row(y);
        // The file has no alpha: the straight colours are written as they are, and a fully
        // transparent pixel comes out black because FromImage made it so.
        for (int x = 0; x < picture.width; ++x, from += 4)
            row[x * 3] = from[2], row[x * 3 + 1] = from[1], row[x * 3 + 2] = from[0];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    bool ok = std::ferror(file) == 0;
    // fclose stands first so that the file is closed even after an earlier error. It also writes
    // out the last buffered bytes, so its own result counts.
    return std::fclose(file) == 0 && ok ? Ok : Win32Error;
}

namespace {

// GIF --------------------------------------------------------------------

struct MemoryReader {
    // Borrowed from the caller, who must keep the bytes alive while the GIF or TIFF is open. The
    // position never passes size, so size - at cannot wrap in the read functions.
    const unsigned char* bytes;
    std::size_t size, at;
};

// Gives fewer bytes than asked for at the end of the data, which giflib treats as a failed read.
int ReadGifBytes(GifFileType* gif, GifByteType* to, int count) {
    auto* m = static_cast<MemoryReader*>(gif->UserData);
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), m->size - m->at);
    std::memcpy(to, m->bytes + m->at, n);
    m->at += n;
    return static_cast<int>(n);
}

// The first frame only, on the logical screen (transparent where the frame
// does not reach), in its colour table with its transparent index.
GpStatus DecodeGif(const unsigned char* bytes, std::size_t size, GpImage** image) {
    MemoryReader reader{bytes, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadGifBytes, &error);
    if (gif == nullptr)
        return OutOfMemory;
    // Stays a failure until a whole frame has gone through ToImage, so every early exit below
    // reports it.
    GpStatus status = OutOfMemory;
    // -1 matches no pixel index and so means that no colour is transparent.
    int transparent = -1;
    Bgra picture;
    std::vector<GifPixelType> line;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK || type == TERMINATE_RECORD_TYPE)
            break; // no frame decoded
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                break;
            // block[0] is the block's length. Bit 0 of block[1] says whether a transparent index
            // is given, and block[4] holds it. The last such block before the frame wins.
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
                transparent = (block[1] & 1) ? block[4] : -1;
            // The remaining sub-blocks must be read to the end, or the next record would be looked
            // for in the middle of this extension. A plain break would leave only this inner loop,
            // hence the goto.
            while (block != nullptr)
                if (DGifGetExtensionNext(gif, &block) != GIF_OK)
                    goto done;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK)
            break;
        {
            const GifImageDesc& d = gif->Image;
            // The frame's own colour table goes before the screen's.
            const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
            // The frame must lie wholly inside the screen, since the row writes below are not
            // checked again. Allocation comes last, once everything else has been accepted.
            if (map == nullptr || !WithinLimits(gif->SWidth, gif->SHeight) || d.Width <= 0 ||
                d.Height <= 0 || d.Left < 0 || d.Top < 0 || d.Left + d.Width > gif->SWidth ||
                d.Top + d.Height > gif->SHeight || !picture.Allocate(gif->SWidth, gif->SHeight))
                break;
            line.resize(static_cast<std::size_t>(d.Width));
            // Interlaced rows come in four passes.
            static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            int passes = d.Interlace ? 4 : 1;
            bool whole = true;
            // The data comes in pass order while y is the row's place in the frame. For 10
            // interlaced rows the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
            for (int pass = 0; pass < passes && whole; ++pass)
                for (int y = d.Interlace ? start[pass] : 0; y < d.Height && whole;
                     y += d.Interlace ? step[pass] : 1) {
                    if (DGifGetLine(gif, line.data(), d.Width) != GIF_OK) {
                        whole = false;
                        break;
                    }
                    unsigned char* to =
                        picture.Row(d.Top + y) + static_cast<std::size_t>(d.Left) * 4;
                    for (int x = 0; x < d.Width; ++x, to += 4) {
                        int i = line[x];
                        // An index beyond the colour table is skipped in the same way as the
                        // transparent one, so the table is never read out of range.
                        if (i == transparent || i >= map->ColorCount)
                            continue; // left transparent
                        const GifColorType& c = map->Colors[i];
                        to[0] = c.Blue, to[1] = c.Green, to[2] = c.Red, to[3] = 255;
                    }
                }
            if (whole)
                status = ToImage(picture, image);
            break;
        }
    }
done:
    DGifCloseFile(gif, &error);
    return status;
}

} // namespace

GpStatus WriteGif(GpImage* image, const std::string& path) {
    int w = cairo_image_surface_get_width(image->surface);
    int h = cairo_image_surface_get_height(image->surface);
    // The bitmap's own indices and palette, or its colours: exactly when
    // there are at most 256 of them, else an even 6 x 7 x 6 cube.
    std::vector<unsigned char> indices(static_cast<std::size_t>(w) * h);
    std::vector<ARGB> palette;
    // An indexed bitmap keeps its palette and order. Its rows are copied one at a time because
    // indexStride may be longer than the width.
    if (!image->indices.empty()) {
        for (int y = 0; y < h; ++y)
            std::memcpy(&indices[static_cast<std::size_t>(y) * w],
                        &image->indices[static_cast<std::size_t>(y) * image->indexStride], w);
        palette = image->palette;
    } else {
        Bgra picture;
        if (!FromImage(image, picture))
            return OutOfMemory;
        std::vector<std::uint32_t> seen;
        bool exact = true;
        for (std::size_t i = 0; i < indices.size(); ++i) {
            const unsigned char* p = &picture.bytes[i * 4];
            // Alpha is forced to 255, so pixels that differ in alpha alone share one entry.
            std::uint32_t c = 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
            auto at = std::find(seen.begin(), seen.end(), c);
            if (at == seen.end()) {
                // A 257th colour ends the exact attempt; the indices stored so far are all
                // overwritten by the cube's.
                if (seen.size() == 256) {
                    exact = false;
                    break;
                }
                seen.push_back(c);
                at = seen.end() - 1;
            }
            indices[i] = static_cast<unsigned char>(at - seen.begin());
        }
        if (exact) {
            palette.assign(seen.begin(), seen.end());
        } else {
            // Entry i is red * 42 + green * 6 + blue, with 6, 7 and 6 levels. Entry 100 has levels
            // 2, 2 and 4, so its colour is 102, 85, 204.
            for (std::uint32_t i = 0; i < 252; ++i)
                palette.push_back(0xFF000000u | (i / 42 * 51) << 16 | (i / 6 % 7 * 255 / 6) << 8 |
                                  (i % 6 * 51));
            for (std::size_t i = 0; i < indices.size(); ++i) {
                const unsigned char* p = &picture.bytes[i * 4];
                // Rounds each channel to its nearest level: 102, 85, 204 gives 2, 2, 4 and so
                // entry 84 + 12 + 4 = 100 again.
                unsigned r = (p[2] * 5 + 127) / 255, g = (p[1] * 6 + 127) / 255,
                         b = (p[0] * 5 + 127) / 255;
                indices[i] = static_cast<unsigned char>(r * 42 + g * 6 + b);
            }
        }
    }
    // A GIF colour table has a power of two entries, at least 2, and giflib refuses other sizes. 5
    // colours take a table of 8, whose unused entries are black.
    int entries = 2;
    while (entries < static_cast<int>(palette.size()))
        entries *= 2;
    ColorMapObject* map = GifMakeMapObject(entries, nullptr);
    if (map == nullptr)
        return OutOfMemory;
    for (int i = 0; i < entries; ++i) {
        ARGB c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
        map->Colors[i] = {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                          static_cast<GifByteType>(c)};
    }
    int error = 0;
    // The false lets an existing file of that name be overwritten.
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    bool ok = gif != nullptr;
    if (ok) {
        EGifSetGifVersion(gif, true);
        ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < h; ++y)
            ok = EGifPutLine(gif, &indices[static_cast<std::size_t>(y) * w], w) == GIF_OK;
        // The close stands before ok so that it runs even after a failed row; it also writes the
        // trailer, so it can fail itself.
        ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    }
    // giflib keeps its own copy of the table in the screen description, so this one is still ours
    // to free.
    GifFreeMapObject(map);
    return ok ? Ok : Win32Error;
}

namespace {

// TIFF -------------------------------------------------------------------

tsize_t ReadTiff(thandle_t handle, tdata_t to, tsize_t count) {
    auto* m = static_cast<MemoryReader*>(handle);
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), m->size - m->at);
    std::memcpy(to, m->bytes + m->at, n);
    m->at += n;
    return static_cast<tsize_t>(n);
}
// The client interface wants a write procedure even for a file opened to be read.
tsize_t WriteNothing(thandle_t, tdata_t, tsize_t) {
    return 0;
}
toff_t SeekTiff(thandle_t handle, toff_t offset, int whence) {
    auto* m = static_cast<MemoryReader*>(handle);
    std::uint64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->at : m->size;
    // From 100, a move of -20 wraps round to 80. A move to before the start wraps to a huge number
    // and is refused by the same test as one past the end, with the position left alone. Exactly
    // at the end is allowed.
    std::uint64_t to = base + offset; // toff_t is unsigned: a move back wraps
    if (to > m->size)
        return static_cast<toff_t>(-1);
    m->at = static_cast<std::size_t>(to);
    return to;
}
// The reader and its bytes belong to DecodeTiff's caller and frame, so there is nothing to
// release.
int CloseTiff(thandle_t) {
    return 0;
}
toff_t TiffSize(thandle_t handle) {
    return static_cast<MemoryReader*>(handle)->size;
}

// Takes the place of libtiff's default handlers, which print to stderr; failures are seen through
// return values instead.
void Quiet(const char*, const char*, va_list) {}

// libtiff, loaded the first time a TIFF is read or written: with the six
// libraries under it, it took about a millisecond of every program's start
// (dlopen after the rest of the module), and most programs never see a TIFF.
struct TiffLibrary {
    // decltype takes only the type from tiffio.h and refers to no symbol, so the module does not
    // have to be linked with libtiff. A function added here also needs its Find in Tiff().
    decltype(&::TIFFSetErrorHandler) TIFFSetErrorHandler;
    decltype(&::TIFFSetWarningHandler) TIFFSetWarningHandler;
    decltype(&::TIFFClientOpen) TIFFClientOpen;
    decltype(&::TIFFOpen) TIFFOpen;
    decltype(&::TIFFClose) TIFFClose;
    decltype(&::TIFFGetField) TIFFGetField;
    decltype(&::TIFFSetField) TIFFSetField;
    decltype(&::TIFFRGBAImageOK) TIFFRGBAImageOK;
    decltype(&::TIFFReadRGBAImageOriented) TIFFReadRGBAImageOriented;
    decltype(&::TIFFDefaultStripSize) TIFFDefaultStripSize;
    decltype(&::TIFFWriteScanline) TIFFWriteScanline;
};

template <typename F> bool Find(void* library, F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// The library's functions, or null when it cannot be loaded. Kept loaded
// once found (its error handlers are set on it).
const TiffLibrary* Tiff() {
    // Initialised once, even when several threads arrive together. A failure is kept too: after a
    // null, later calls do not try to load the library again.
    static const TiffLibrary* const found = []() -> const TiffLibrary* {
        static TiffLibrary t;
        void* library = dlopen(ORNAVELL_TIFF_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (library == nullptr)
            return nullptr;
        bool all = Find(library, t.TIFFSetErrorHandler, "TIFFSetErrorHandler") &&
                   Find(library, t.TIFFSetWarningHandler, "TIFFSetWarningHandler") &&
                   Find(library, t.TIFFClientOpen, "TIFFClientOpen") &&
                   Find(library, t.TIFFOpen, "TIFFOpen") &&
                   Find(library, t.TIFFClose, "TIFFClose") &&
                   Find(library, t.TIFFGetField, "TIFFGetField") &&
                   Find(library, t.TIFFSetField, "TIFFSetField") &&
                   Find(library, t.TIFFRGBAImageOK, "TIFFRGBAImageOK") &&
                   Find(library, t.TIFFReadRGBAImageOriented, "TIFFReadRGBAImageOriented") &&
                   Find(library, t.TIFFDefaultStripSize, "TIFFDefaultStripSize") &&
                   Find(library, t.TIFFWriteScanline, "TIFFWriteScanline");
        if (!all)
            return nullptr;
        t.TIFFSetErrorHandler(Quiet);
        t.TIFFSetWarningHandler(Quiet);
        return &t;
    }();
    return found;
}

// The first page only, whatever the file holds after it.
GpStatus DecodeTiff(const unsigned char* bytes, std::size_t size, GpImage** image) {
    const TiffLibrary* t = Tiff();
    if (t == nullptr)
        return OutOfMemory;
    MemoryReader reader{bytes, size, 0};
    // "m": never mapped, read through the procedures above.
    TIFF* tiff = t->TIFFClientOpen("memory", "rm", &reader, ReadTiff, WriteNothing, SeekTiff,
                                   CloseTiff, TiffSize, nullptr, nullptr);
    if (tiff == nullptr)
        return OutOfMemory;
    GpStatus status = OutOfMemory;
    // TIFFGetField writes through untyped arguments, so these must have exactly the 32-bit type
    // the two tags use.
    std::uint32_t w = 0, h = 0;
    // libtiff writes the reason for a refusal here and expects room for 1024 characters; the text
    // is not used.
    char message[1024];
    Bgra picture;
    std::vector<std::uint32_t> raster;
    if (t->TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w) == 1 &&
        t->TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h) == 1 && WithinLimits(w, h) &&
        t->TIFFRGBAImageOK(tiff, message) == 1 &&
        picture.Allocate(static_cast<int>(w), static_cast<int>(h))) {
        try {
            raster.assign(static_cast<std::size_t>(w) * h, 0);
        } catch (const std::bad_alloc&) {
            t->TIFFClose(tiff);
            return OutOfMemory;
        }
        // Stops at the first strip or tile that does not decode.
        if (t->TIFFReadRGBAImageOriented(tiff, w, h, raster.data(), ORIENTATION_TOPLEFT, 1) == 1) {
            // The raster was asked for with the top row first, so raster[i] and the picture's
            // pixel i are the same one. The TIFFGet macros take the channels out of the packed
            // value whatever the machine's byte order.
            for (std::size_t i = 0; i < raster.size(); ++i) {
                std::uint32_t p = raster[i];
                unsigned char* to = &picture.bytes[i * 4];
                to[0] = static_cast<unsigned char>(TIFFGetB(p));
                to[1] = static_cast<unsigned char>(TIFFGetG(p));
                to[2] = static_cast<unsigned char>(TIFFGetR(p));
                to[3] = static_cast<unsigned char>(TIFFGetA(p));
            }
            status = ToImage(picture, image);
        }
    }
    t->TIFFClose(tiff);
    return status;
}

} // namespace

GpStatus WriteTiff(GpImage* image, const std::string& path) {
    const TiffLibrary* t = Tiff();
    if (t == nullptr)
        return Win32Error;
    Bgra picture;
    if (!FromImage(image, picture))
        return OutOfMemory;
    TIFF* tiff = t->TIFFOpen(path.c_str(), "w");
    if (tiff == nullptr)
        return Win32Error;
    bool alpha = !Opaque(picture);
    int samples = alpha ? 4 : 3;
    t->TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(picture.width));
    t->TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(picture.height));
    t->TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    t->TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    t->TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    t->TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    t->TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // libtiff works out the strip height from the size of a row, so width, samples and depth must
    // already be set.
    t->TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, t->TIFFDefaultStripSize(tiff, 0));
    t->TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    t->TIFFSetField(tiff, TIFFTAG_XRESOLUTION, image->dpiX);
    t->TIFFSetField(tiff, TIFFTAG_YRESOLUTION, image->dpiY);
    if (alpha) {
        // Declares the fourth sample to be straight alpha, which is what FromImage yields.
        std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        t->TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    std::vector<unsigned char> row(static_cast<std::size_t>(picture.width) * samples);
    bool ok = true;
    for (int y = 0; ok && y < picture.height; ++y) {
        const unsigned char* from = picture.Row(y);
        for (int x = 0; x < picture.width; ++x, from += 4) {
            unsigned char* to = &row[static_cast<std::size_t>(x) * samples];
            to[0] = from[2], to[1] = from[1], to[2] = from[0];
            if (alpha)
                to[3] = from[3];
        }
        ok = t->TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) == 1;
    }
    t->TIFFClose(tiff);
    return ok ? Ok : Win32Error;
}

namespace {

// BMP --------------------------------------------------------------------

std::uint32_t Le(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = n; i-- > 0;)
        v = v << 8 | p[i];
    return v;
}

// Uncompressed 8-, 24- and 32-bit files (a palette for 8), bottom-up or
// top-down; the rows the header claims must all be in the file.
GpStatus DecodeBmp(const unsigned char* bytes, std::size_t size, GpImage** image) {
    // The 14-byte file header and the 40-byte information header, which cover every fixed offset
    // read below.
    if (size < 54)
        return OutOfMemory;
    std::uint32_t offset = Le(bytes + 10, 4), header = Le(bytes + 14, 4);
    std::int32_t width = static_cast<std::int32_t>(Le(bytes + 18, 4));
    std::int32_t height = static_cast<std::int32_t>(Le(bytes + 22, 4));
    std::uint32_t depth = Le(bytes + 28, 2), compression = Le(bytes + 30, 4);
    std::uint32_t colours = Le(bytes + 46, 4);
    bool topDown = height < 0;
    // Widened before the sign is changed, because the lowest 32-bit value has no positive
    // counterpart. A height of 0 gives 0 rows, which WithinLimits refuses.
    std::int64_t rows = topDown ? -static_cast<std::int64_t>(height) : height;
    if (header < 40 || Le(bytes + 26, 2) != 1 || (depth != 8 && depth != 24 && depth != 32) ||
        (compression != 0 && !(compression == 3 && depth == 32)) || width <= 0 ||
        !WithinLimits(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(rows)))
        return OutOfMemory;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes for 15 of data.
    std::uint64_t stride = (static_cast<std::uint64_t>(width) * depth + 31) / 32 * 4;
    // The first test keeps the subtraction from wrapping, and dividing instead of multiplying
    // keeps the row check from overflowing.
    if (offset > size || (size - offset) / stride < static_cast<std::uint64_t>(rows))
        return OutOfMemory; // cut short
    std::vector<ARGB> palette;
    if (depth == 8) {
        std::uint32_t count = colours == 0 ? 256 : colours;
        std::uint64_t at = 14 + static_cast<std::uint64_t>(header);
        // The palette has to end before the pixels begin; as offset is already known to lie within
        // the file, this also bounds the palette reads.
        if (count > 256 || at + count * 4 > offset)
            return OutOfMemory;
        for (std::uint32_t i = 0; i < count; ++i)
            palette.push_back(0xFF000000u | Le(bytes + at + i * 4, 3));
    }
    Bgra picture;
    if (!picture.Allocate(width, static_cast<int>(rows)))
        return OutOfMemory;
    for (std::int64_t y = 0; y < rows; ++y) {
        // Bottom-up files store the last row first: with 3 rows, output row 0 comes from file row
        // 2.
        const unsigned char* from =
            bytes + offset + static_cast<std::size_t>(topDown ? y : rows - 1 - y) * stride;
        unsigned char* to = picture.Row(static_cast<int>(y));
        for (int x = 0; x < width; ++x, to += 4) {
            if (depth == 8) {
                // An index beyond a short palette becomes opaque black.
                ARGB c = from[x] < palette.size() ? palette[from[x]] : 0xFF000000u;
                to[0] = static_cast<unsigned char>(c), to[1] = static_cast<unsigned char>(c >> 8),
                to[2] = static_cast<unsigned char>(c >> 16);
            } else {
                // The file's order is B, G, R already. Pixels are 3 or 4 bytes apart, and the
                // fourth byte is not taken as alpha.
                std::memcpy(to, from + static_cast<std::size_t>(x) * (depth / 8), 3);
            }
            to[3] = 255;
        }
    }
    return ToImage(picture, image);
}

// The length is passed in because the TIFF signatures contain a zero byte, where strlen would
// stop. Size is tested first, so short input is never read past its end.
bool Starts(const unsigned char* bytes, std::size_t size, const char* with, std::size_t n) {
    return size >= n && std::memcmp(bytes, with, n) == 0;
}

} // namespace

// Once a signature matches, that decoder's result is final and no other is tried. Input too short
// for any signature, or empty, gives UnknownImageFormat.
GpStatus DecodePicture(const unsigned char* bytes, std::size_t size, GpImage** image) {
    if (bytes == nullptr || image == nullptr)
        return InvalidParameter;
    if (Starts(bytes, size, "\x89PNG\r\n\x1a\n", 8))
        return DecodePng(bytes, size, image);
    if (Starts(bytes, size, "\xFF\xD8\xFF", 3))
        return DecodeJpeg(bytes, size, image);
    if (Starts(bytes, size, "GIF87a", 6) || Starts(bytes, size, "GIF89a", 6))
        return DecodeGif(bytes, size, image);
    // The two byte orders of a TIFF, little-endian and big-endian; libtiff sorts out which one it
    // has.
    if (Starts(bytes, size, "II*\0", 4) || Starts(bytes, size, "MM\0*", 4))
        return DecodeTiff(bytes, size, image);
    if (Starts(bytes, size, "BM", 2))
        return DecodeBmp(bytes, size, image);
    return UnknownImageFormat;
}

} // namespace ornavell
