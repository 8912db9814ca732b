// Bitmaps: cairo image surfaces, made from rows, copied, drawn, read from
// PNG files and saved as PNG or BMP.
#include "gdiplus/linux/codecs.h"
#include "gdiplus/linux/exports.h"
#include "gdiplus/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace ornavell {

// Makes, copies, loads, saves and draws bitmaps held as cairo image surfaces. Those made here take
// four bytes a pixel whatever the format asked for; an indexed one keeps its indices beside the
// surface and is repainted when its palette is set. Creators hand out an image only once it is
// complete and registered, and disposal waits until no graphics draws on it. Code that reads
// pixels directly flushes the surface first, and code that writes them marks it dirty afterwards,
// so that cairo and the bytes agree.
GpGraphics* GraphicsOnImage(GpImage* image);

GpStatus Win32ErrorStatus() {
    return Win32Error;
}

namespace {

constexpr std::int32_t Format8bppIndexed = 0x00030803;

constexpr std::int32_t Format24bppRgb = 0x00021808;
constexpr std::int32_t Format32bppRgb = 0x00022009;
constexpr std::int32_t Format32bppArgb = 0x0026200A;
constexpr std::int32_t Format32bppPArgb = 0x000E200B;
// In pixels. A row of four-byte pixels is then at most 131068 bytes, well within an int.
constexpr int LargestSide = 32767;

} // namespace

// An image with its own zeroed pixels: transparent where the format has alpha, black where it has
// none. It gives null without memory and does not register the image, which is left to the caller.
GpImage* NewImage(int width, int height, std::int32_t format) {
    auto* image = new (std::nothrow) GpImage;
    if (image == nullptr)
        return nullptr;
    cairo_format_t f = format == Format32bppArgb || format == Format32bppPArgb ? CAIRO_FORMAT_ARGB32
                                                                               : CAIRO_FORMAT_RGB24;
    // cairo insists on a stride aligned its way, so it is asked for one.
    int stride = cairo_format_stride_for_width(f, width);
    try {
        // Multiplied as size_t: the largest bitmap takes 131068 * 32767 = 4294705156 bytes, too
        // many for an int.
        image->pixels.assign(static_cast<std::size_t>(stride) * height, 0);
    } catch (const std::bad_alloc&) {
        delete image;
        return nullptr;
    }
    // The surface points into pixels without owning them, so the vector must not be resized while
    // the surface lives.
    image->surface =
        cairo_image_surface_create_for_data(image->pixels.data(), f, width, height, stride);
    image->format = format;
    return image;
}

namespace {

// Compares no sizes: it tells whether the surface exists and is usable. cairo reports a refused
// size or stride through the surface's status, not by a null pointer.
bool SameSize(const GpImage* image) {
    return image->surface != nullptr &&
           cairo_surface_status(image->surface) == CAIRO_STATUS_SUCCESS;
}

// UTF-16 up to its terminator, as UTF-8 for the file calls. U+20AC becomes E2 82 AC. The text must
// not be null; the callers check.
std::string Utf8(const char16_t* text) {
    std::string out;
    for (; *text; ++text) {
        char32_t c = *text;
        // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 + 0xF400
        // + 0x200 = 0x1F600. Reading text[1] is within bounds, as it is at worst the terminator.
        // An unpaired half falls through to the three-byte form.
        if (c >= 0xD800 && c < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (*++text - 0xDC00);
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
            out += static_cast<char>(0xC0 | c >> 6), out += static_cast<char>(0x80 | (c & 0x3F));
        else if (c < 0x10000)
            out += static_cast<char>(0xE0 | c >> 12),
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                out += static_cast<char>(0x80 | (c & 0x3F));
        else
            out += static_cast<char>(0xF0 | c >> 18),
                out += static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Writes 24 bits a pixel without alpha, under a file header of 14 bytes and an info header of 40.
// Failure to open, write or close gives the same status.
GpStatus WriteBmp(cairo_surface_t* s, const std::string& path) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16. A bitmap
    // of 5 by 2 makes a file of 54 + 32 = 86 bytes.
    int row = (w * 3 + 3) & ~3;
    std::uint32_t size = 54 + static_cast<std::uint32_t>(row) * h;
    unsigned char head[54] = {'B', 'M'};
    // Stores the low n bytes of v, lowest first, as BMP wants them whatever the machine's byte
    // order: 54 in four bytes is 36 00 00 00.
    auto put = [&](int at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            head[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put(2, size, 4), put(10, 54, 4), put(14, 40, 4), put(18, w, 4), put(22, h, 4);
    put(26, 1, 2), put(28, 24, 2), put(34, size - 54, 4), put(38, 3780, 4), put(42, 3780, 4);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return Win32ErrorStatus();
    bool ok = std::fwrite(head, 1, 54, f) == 54;
    // Starts as zeros, and the pixels never reach the padding, so that stays zero in each row.
    std::string line(static_cast<std::size_t>(row), '\0');
    // A positive height in the header means the bottom row comes first, hence the count down. A
    // failed write ends the loop.
    for (int y = h - 1; ok && y >= 0; --y) {
        // The first three bytes of a pixel are blue, green and red, the order BMP uses. The fourth
        // is dropped, and as cairo's colours are premultiplied, a translucent pixel comes out as
        // if laid over black.
        for (int x = 0; x < w; ++x)
            std::memcpy(&line[x * 3], data + y * stride + x * 4, 3);
        ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    }
    // fclose comes first in the test so that the file is closed even after a failed write. Its own
    // result counts too, since buffered bytes may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok ? Ok : Win32ErrorStatus();
}

} // namespace

// Gives an independent image with the same format and resolution. It is not registered: a caller
// that hands it out does that. On false, to is null.
bool CopyImage(const GpImage* from, GpImage*& to) {
    int w = cairo_image_surface_get_width(from->surface);
    int h = cairo_image_surface_get_height(from->surface);
    to = NewImage(w, h, from->format);
    if (to == nullptr)
        return false;
    // Drawing still pending in cairo must reach the bytes before they are copied.
    cairo_surface_flush(from->surface);
    int fromStride = cairo_image_surface_get_stride(from->surface);
    int toStride = cairo_image_surface_get_stride(to->surface);
    const unsigned char* src = cairo_image_surface_get_data(from->surface);
    unsigned char* dst = cairo_image_surface_get_data(to->surface);
    // Row by row, as the source's stride may differ from the copy's. Four bytes a pixel hold for
    // both kinds of surface.
    for (int y = 0; y < h; ++y)
        std::memcpy(dst + y * toStride, src + y * fromStride, static_cast<std::size_t>(w) * 4);
    cairo_surface_mark_dirty(to->surface);
    to->dpiX = from->dpiX;
    to->dpiY = from->dpiY;
    return true;
}

// Frees an image that is unregistered or was never registered. The surface goes first because it
// may point into the image's own pixels; cairo accepts a null surface here.
void DisposeImageObject(GpImage* image) {
    if (image == nullptr)
        return;
    cairo_surface_destroy(image->surface);
    delete image;
}

extern "C" {

// Takes one of three ways: an indexed bitmap keeps a copy of its indices, 32-bit rows with cairo's
// stride are borrowed, and the rest are copied into pixels of the image's own. *bitmap is written
// on success alone.
GpStatus GdipCreateBitmapFromScan0(std::int32_t width, std::int32_t height, std::int32_t stride,
                                   std::int32_t format, std::uint8_t* scan0, GpImage** bitmap) {
    if (started == 0)
        return GdiplusNotInitialized;
    if (bitmap == nullptr || width <= 0 || height <= 0 || width > LargestSide ||
        height > LargestSide ||
        (format != Format24bppRgb && format != Format32bppRgb && format != Format32bppArgb &&
         format != Format32bppPArgb && format != Format8bppIndexed))
        return InvalidParameter;
    // The stride is checked only when there are rows to read. A negative one passes: scan0 is then
    // the top row and the next ones lie at lower addresses.
    if (scan0 != nullptr && (stride % 4 != 0 || stride == 0))
        return InvalidParameter;
    if (format == Format8bppIndexed) {
        // Its indices are kept; the surface shows them through the palette
        // (GdipSetImagePalette), black until one is set.
        GpImage* image = NewImage(width, height, Format24bppRgb);
        if (image == nullptr)
            return OutOfMemory;
        // NewImage was given the 24-bit format to get a surface without alpha; the format reported
        // is the indexed one.
        image->format = format;
        // One byte a pixel, rounded up to a multiple of four: a width of 5 gives 8. This is the
        // stride of the kept copy, apart from the caller's.
        image->indexStride = (width + 3) & ~3;
        try {
            image->indices.assign(static_cast<std::size_t>(image->indexStride) * height, 0);
        } catch (const std::bad_alloc&) {
            DisposeImageObject(image);
            return OutOfMemory;
        }
        if (scan0 != nullptr)
            for (int y = 0; y < height; ++y)
                std::memcpy(&image->indices[static_cast<std::size_t>(y) * image->indexStride],
                            scan0 + static_cast<std::ptrdiff_t>(y) * stride, width);
        *bitmap = Register(image);
        return Ok;
    }
    GpImage* image = nullptr;
    // The stride must match cairo's exactly. At width 10, rows 40 bytes apart are borrowed, while
    // 44 or -40 sends them to the copying branch.
    bool borrowed = scan0 != nullptr && format != Format24bppRgb &&
                    stride == cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    if (borrowed) {
        // Drawn straight into the caller's rows, as GDI+ does with scan0.
        image = new (std::nothrow) GpImage;
        if (image == nullptr)
            return OutOfMemory;
        // The surface works on the caller's memory, which must therefore outlive the bitmap;
        // image->pixels stays unused.
        image->surface = cairo_image_surface_create_for_data(
            scan0, format == Format32bppRgb ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width,
            height, stride);
        image->format = format;
    } else {
        image = NewImage(width, height, format);
        if (image == nullptr)
            return OutOfMemory;
        if (scan0 != nullptr) {
            unsigned char* dst = cairo_image_surface_get_data(image->surface);
            int dstStride = cairo_image_surface_get_stride(image->surface);
            // y is widened before it is multiplied, so that a negative stride steps backwards.
            // Afterwards the bitmap no longer depends on scan0.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t* p = scan0 + static_cast<std::ptrdiff_t>(y) * stride +
                                            x * (format == Format24bppRgb ? 3 : 4);
                    unsigned char* q = dst + y * dstStride + x * 4;
                    q[0] = p[0], q[1] = p[1], q[2] = p[2];
                    // A 24-bit source has no fourth byte: the one at p[3] belongs to the next
                    // pixel.
                    q[3] = format == Format24bppRgb ? 0xFF : p[3];
                }
            cairo_surface_mark_dirty(image->surface);
        }
    }
    // Catches a surface cairo refused, borrowed or not, before the image is registered.
    if (!SameSize(image)) {
        DisposeImageObject(image);
        return OutOfMemory;
    }
    *bitmap = Register(image);
    return Ok;
}

GpStatus GdipCreateBitmapFromHBITMAP(NativeBitmap hbitmap, NativePalette, GpImage** image) {
    // The Linux host's "HBITMAP" is a bitmap of ours; its pixels are copied.
    auto* from = static_cast<GpImage*>(hbitmap);
    // The handle is looked up before its surface is read. As the pixels are copied, either bitmap
    // may be disposed first.
    if (!IsLive(from) || image == nullptr)
        return InvalidParameter;
    GpImage* copy = nullptr;
    if (!CopyImage(from, copy))
        return OutOfMemory;
    *image = Register(copy);
    return Ok;
}

GpStatus GdipCloneBitmapAreaI(std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, std::int32_t format, GpImage* bitmap,
                              GpImage** copy) {
    // Written as a subtraction so that x + width cannot overflow. In a bitmap 100 wide, a width of
    // 30 allows x up to 70; a width above 100 makes the limit negative and refuses every x.
    if (!IsLive(bitmap) || copy == nullptr || x < 0 || y < 0 || width <= 0 || height <= 0 ||
        x > cairo_image_surface_get_width(bitmap->surface) - width ||
        y > cairo_image_surface_get_height(bitmap->surface) - height)
        return InvalidParameter;
    GpImage* image = nullptr;
    // The stride of 0 is allowed because no rows are given. This call also checks the format and
    // that the library is started, and it registers the image, which is why the result is handed
    // out below without Register.
    GpStatus status = GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &image);
    if (status != Ok)
        return status;
    cairo_t* cr = cairo_create(image->surface);
    // Overwrites instead of blending, so the source's alpha arrives unchanged. Shifting by -x, -y
    // puts the area's corner at 0, 0, and whole steps copy pixel for pixel.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, bitmap->surface, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    image->dpiX = bitmap->dpiX, image->dpiY = bitmap->dpiY;
    *copy = image;
    return Ok;
}

GpStatus GdipDisposeImage(GpImage* image) {
    if (!IsLive(image))
        return InvalidParameter;
    // A graphics still drawing here keeps a bare pointer to the image, so its graphics have to be
    // deleted before it.
    if (image->graphics > 0)
        return ObjectBusy;
    Unregister(image);
    DisposeImageObject(image);
    return Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, std::uint32_t* width) {
    if (!IsLive(image) || width == nullptr)
        return InvalidParameter;
    *width = static_cast<std::uint32_t>(cairo_image_surface_get_width(image->surface));
    return Ok;
}
GpStatus GdipGetImageHeight(GpImage* image, std::uint32_t* height) {
    if (!IsLive(image) || height == nullptr)
        return InvalidParameter;
    *height = static_cast<std::uint32_t>(cairo_image_surface_get_height(image->surface));
    return Ok;
}

// Reaches graphics made from now on. One that exists copied the resolution when it was made and
// keeps it.
GpStatus GdipBitmapSetResolution(GpImage* bitmap, REAL dpiX, REAL dpiY) {
    if (!IsLive(bitmap) || !(dpiX > 0) || !(dpiY > 0) || !AllFinite(dpiX, dpiY))
        return InvalidParameter;
    bitmap->dpiX = dpiX, bitmap->dpiY = dpiY;
    return Ok;
}

// Keeps the palette and repaints every pixel from the indices, so anything drawn on the bitmap
// before is lost.
GpStatus GdipSetImagePalette(GpImage* image, const void* palette) {
    if (!IsLive(image) || palette == nullptr)
        return InvalidParameter;
    if (image->indices.empty())
        return Ok; // a bitmap of 24 or 32 bits a pixel: nothing indexes the palette
    // GDI+'s ColorPalette: flags, count, then the entries.
    std::uint32_t head[2];
    std::memcpy(head, palette, sizeof head);
    // An index is one byte, so 256 entries are the most that can be used. The count is checked
    // before the entries are read, and the caller's block must hold that many.
    if (head[1] == 0 || head[1] > 256)
        return InvalidParameter;
    image->palette.resize(head[1]);
    std::memcpy(image->palette.data(), static_cast<const unsigned char*>(palette) + sizeof head,
                head[1] * sizeof(ARGB));
    unsigned char* data = cairo_image_surface_get_data(image->surface);
    int stride = cairo_image_surface_get_stride(image->surface);
    int w = cairo_image_surface_get_width(image->surface);
    int h = cairo_image_surface_get_height(image->surface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned i = image->indices[static_cast<std::size_t>(y) * image->indexStride + x];
            // An index past the palette shows as black: with 2 entries, index 5 gives 0, and the
            // next line makes that 0xFF000000. The entries' own alpha is dropped.
            ARGB c = i < image->palette.size() ? image->palette[i] : 0;
            std::uint32_t v = 0xFF000000u | (c & 0xFFFFFFu);
            std::memcpy(data + static_cast<std::size_t>(y) * stride + x * 4, &v, 4);
        }
    cairo_surface_mark_dirty(image->surface);
    return Ok;
}

GpStatus GdipBitmapGetPixel(GpImage* bitmap, std::int32_t x, std::int32_t y, ARGB* color) {
    if (!IsLive(bitmap) || color == nullptr || x < 0 || y < 0 ||
        x >= cairo_image_surface_get_width(bitmap->surface) ||
        y >= cairo_image_surface_get_height(bitmap->surface))
        return InvalidParameter;
    cairo_surface_flush(bitmap->surface);
    const unsigned char* p = cairo_image_surface_get_data(bitmap->surface) +
                             y * cairo_image_surface_get_stride(bitmap->surface) + x * 4;
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    *color = cairo_image_surface_get_format(bitmap->surface) == CAIRO_FORMAT_RGB24
                 ? (v | 0xFF000000u)
                 : v;
    return Ok;
}

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
    if (!IsLive(image) || graphics == nullptr)
        return InvalidParameter;
    *graphics = GraphicsOnImage(image);
    return *graphics ? Ok : OutOfMemory;
}

// Once the library is started, failures to open or read the file and lack of memory all answer
// OutOfMemory; the decoder's own status is passed on as it is. *bitmap is written only on Ok.
GpStatus GdipCreateBitmapFromFile(UtfText fileName, GpImage** bitmap) {
    if (fileName == nullptr || bitmap == nullptr)
        return InvalidParameter;
    if (started == 0)
        return GdiplusNotInitialized;
    // Read whole, then closed: the file is not held while the bitmap lives.
    std::string path = Utf8(fileName);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return OutOfMemory; // what GDI+ answers for a file it cannot open
    struct stat info;
    std::vector<unsigned char> bytes;
    // Directories, pipes and empty files are turned away, and the size is limited before memory is
    // taken for it.
    bool read = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
                static_cast<std::uint64_t>(info.st_size) <= MaxPictureBytes;
    if (read) {
        try {
            bytes.resize(static_cast<std::size_t>(info.st_size));
        } catch (const std::bad_alloc&) {
            read = false;
        }
    }
    // read may give fewer bytes than asked, so it goes on until the size from fstat is reached. An
    // error, or an end that comes early because the file shrank, fails the load.
    for (std::size_t at = 0; read && at < bytes.size();) {
        ssize_t n = ::read(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0)
            read = false;
        else
            at += static_cast<std::size_t>(n);
    }
    close(fd);
    if (!read)
        return OutOfMemory;
    GpImage* image = nullptr;
    GpStatus status = DecodePicture(bytes.data(), bytes.size(), &image);
    if (status == Ok)
        *bitmap = Register(image);
    return status;
}

// Loads through the stream's own table of calls, moving its position. Unlike the file loader, it
// lets the decoder try a stream that ends early.
GpStatus GdipCreateBitmapFromStream(ComStream* stream, GpImage** bitmap) {
    if (stream == nullptr || stream->calls == nullptr || bitmap == nullptr)
        return InvalidParameter;
    if (started == 0)
        return GdiplusNotInitialized;
    // Its size from Stat, read whole from its start through the table; the
    // stream is not kept.
    ComStreamStat stat{};
    std::uint64_t position = 0;
    // The 1 asks Stat to leave out the name, which the caller would otherwise have to free. The
    // seek goes to the start, so the stream's position on entry does not matter.
    if (stream->calls->Stat(stream, &stat, 1) != ComOk || stat.size == 0 ||
        stat.size > MaxPictureBytes || stream->calls->Seek(stream, 0, 0, &position) != ComOk)
        return InvalidParameter;
    std::vector<unsigned char> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(stat.size));
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::uint32_t got = 0;
        // The remainder is a size_t but Read takes 32 bits; capping each request at 2^30 keeps the
        // cast from losing any of it.
        std::uint32_t ask =
            static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
        // A count of 0 would loop for ever, and one above ask would carry at past the buffer, so
        // both end the reading.
        if (stream->calls->Read(stream, bytes.data() + at, ask, &got) < 0 || got == 0 || got > ask)
            break;
        at += got;
    }
    GpImage* image = nullptr;
    // Passes at, the bytes received, and not the size that Stat announced.
    GpStatus status = DecodePicture(bytes.data(), at, &image);
    if (status == Ok)
        *bitmap = Register(image);
    return status;
}

GpStatus GdipSaveImageToFile(GpImage* image, const char16_t* fileName, const EncoderId* encoder,
                             const void*) {
    if (!IsLive(image) || fileName == nullptr || encoder == nullptr)
        return InvalidParameter;
    std::string path = Utf8(fileName);
    // The writers may read the pixel bytes directly, so pending drawing is finished first.
    cairo_surface_flush(image->surface);
    // The encoders' identifiers differ in their first word only.
    switch (encoder->data1) {
    case 0x557CF406:
        return WritePng(image, path);
    case 0x557CF400:
        return WriteBmp(image->surface, path);
    case 0x557CF401:
        return WriteJpeg(image, path);
    case 0x557CF402:
        return WriteGif(image, path);
    case 0x557CF405:
        return WriteTiff(image, path);
    default:
        // Answered before any file is opened, so one already at that path is left alone.
        return NotImplemented; // no such encoder here
    }
}

GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes) {
    if (attributes == nullptr)
        return InvalidParameter;
    *attributes = Register(new GpImageAttributes);
    return Ok;
}
GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes) {
    if (!IsLive(attributes))
        return InvalidParameter;
    Unregister(attributes);
    delete attributes;
    return Ok;
}
// The clamp flag has no effect in GDI+ 1.0. The colour is the one GDI+
// shows beyond a clamped image's edges; clamping here draws nothing there,
// so only a colour with no alpha is drawn as asked (the library asks for none).
GpStatus GdipSetImageAttributesWrapMode(GpImageAttributes* attributes, std::int32_t wrap,
                                        ARGB color, std::int32_t) {
    if (!IsLive(attributes) || wrap < 0 || wrap > 4)
        return InvalidParameter;
    if (wrap == 4 && (color >> 24) != 0)
        return NotImplemented;
    // Read when an image is drawn: GdipDrawImageRectRect tiles for 0, reflects for 1 to 3 and
    // leaves the outside transparent for 4.
    attributes->wrap = wrap;
    return Ok;
}
GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, std::int32_t adjust,
                                           std::int32_t enable, const REAL* matrix, const REAL*,
                                           std::int32_t flags) {
    // The default and bitmap adjustments are the ones an image is drawn with.
    if (!IsLive(attributes) || adjust < 0 || adjust > 4 || flags < 0 || flags > 2 ||
        (enable != 0 && matrix == nullptr))
        return InvalidParameter;
    // Adjustments for other kinds of drawing are accepted without effect, so that setting them
    // does not disturb the matrix used for images.
    if (adjust > 1)
        return Ok;
    // Greys kept as they are or given a matrix of their own are not drawn
    // here (the library asks for neither).
    if (enable != 0 && flags != 0)
        return NotImplemented;
    // With enable 0 the matrix may be null; the stored entries stay but are no longer used.
    attributes->matrix = enable != 0;
    if (enable != 0)
        for (int i = 0; i < 25; ++i) {
            if (!Finite(matrix[i]))
                return InvalidParameter;
            attributes->m[i] = matrix[i];
        }
    return Ok;
}

namespace {

// A copy of surface with each pixel's colour through the matrix (row vector
// r g b a 1 times it, each channel clamped to 0..1); null without memory.
cairo_surface_t* Tinted(cairo_surface_t* surface, const REAL* m) {
    // Pending drawing is finished first, as the loop reads the bytes directly. The source is not
    // changed.
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // cairo hands back an error surface instead of null, and it is released like any other.
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    const unsigned char* from = cairo_image_surface_get_data(surface);
    unsigned char* to = cairo_image_surface_get_data(out);
    int fromStride = cairo_image_surface_get_stride(surface),
        toStride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p =
                *reinterpret_cast<const std::uint32_t*>(from + y * fromStride + 4 * x);
            // A surface without alpha has an undefined top byte, so its pixels count as opaque.
            double a = alpha ? (p >> 24) / 255.0 : 1.0;
            // Cairo keeps premultiplied colours.
            double c[5] = {a > 0 ? ((p >> 16) & 0xFF) / 255.0 / a : 0,
                           a > 0 ? ((p >> 8) & 0xFF) / 255.0 / a : 0,
                           a > 0 ? (p & 0xFF) / 255.0 / a : 0, a, 1.0};
            double o[4];
            // Entry m[i * 5 + j] is what input i adds to output j; row 4 goes with the constant 1
            // and so adds a fixed amount. The fifth column is not used.
            for (int j = 0; j < 4; ++j) {
                double v = 0;
                for (int i = 0; i < 5; ++i)
                    v += c[i] * m[i * 5 + j];
                o[j] = std::clamp(v, 0.0, 1.0);
            }
            // Colours are multiplied by the new alpha to be premultiplied again. Opaque red with
            // alpha halved (m[18] = 0.5) gives round(127.5) = 128 for both alpha and red:
            // 0x80800000. The clamp keeps each value in its own byte.
            auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
            *reinterpret_cast<std::uint32_t*>(to + y * toStride + 4 * x) =
                byte(o[3]) << 24 | byte(o[0] * o[3]) << 16 | byte(o[1] * o[3]) << 8 |
                byte(o[2] * o[3]);
        }
    cairo_surface_mark_dirty(out);
    return out;
}

} // namespace

GpStatus GdipDrawImageRectRect(GpGraphics* g, GpImage* image, REAL x, REAL y, REAL w, REAL h,
                               REAL sx, REAL sy, REAL sw, REAL sh, GpUnit sourceUnit,
                               const GpImageAttributes* attributes, void*, void*) {
    // A source width or height of 0 would divide by zero in the scale below.
    if (!IsLive(g) || !IsLive(image) || !AllFinite(x, y, w, h, sx, sy, sw, sh) || sw == 0 ||
        sh == 0 || (attributes != nullptr && !IsLive(attributes)))
        return InvalidParameter;
    if (sourceUnit != UnitPixel)
        return NotImplemented;
    // An extra reference, so that the image's own surface and a tinted copy are released in the
    // same way.
    cairo_surface_t* source = cairo_surface_reference(image->surface);
    if (attributes != nullptr && attributes->matrix) {
        cairo_surface_t* tinted = Tinted(image->surface, attributes->m);
        cairo_surface_destroy(source);
        if (tinted == nullptr)
            return OutOfMemory;
        source = tinted;
    }
    cairo_t* cr = BeginDraw(g);
    if (cr == nullptr) {
        cairo_surface_destroy(source);
        return OutOfMemory;
    }
    // Laid down before the moves and scale below. cairo fixes a path's points as they are added,
    // so those steps shape the source and not this box.
    cairo_rectangle(cr, x, y, w, h);
    // Read from the last call back, these take sx, sy to x, y. With x 100, w 50, sx 10 and sw 25
    // the scale is 2: source column 10 lands at 100 and column 35 at 150. A negative w mirrors the
    // image.
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / sw, h / sh);
    cairo_translate(cr, -sx, -sy);
    cairo_set_source_surface(cr, source, 0, 0);
    // The context holds its own reference to the surface by now, so ours can go before the fill.
    cairo_surface_destroy(source);
    cairo_pattern_t* p = cairo_get_source(cr);
    // Beyond its edges the image is transparent unless the attributes say
    // how it goes on (tiled, or flipped so that its edge colours stay).
    std::int32_t wrap = attributes != nullptr ? attributes->wrap : -1;
    cairo_pattern_set_extend(p, wrap == 0                ? CAIRO_EXTEND_REPEAT
                                : wrap >= 1 && wrap <= 3 ? CAIRO_EXTEND_REFLECT
                                                         : CAIRO_EXTEND_NONE);
    // Nearest neighbour samples from pixel centres only with the half pixel
    // offset, as GDI+ does; otherwise from their corners.
    bool nearest = g->state.interpolation == 5;
    if (nearest && g->state.pixelOffset != 2 && g->state.pixelOffset != 4) {
        cairo_matrix_t m;
        cairo_pattern_get_matrix(p, &m);
        cairo_matrix_t half;
        cairo_matrix_init_translate(&half, 0.5, 0.5);
        // The pattern's matrix leads from drawing to source coordinates, so adding 0.5 last is
        // half a source pixel. At twice the size, destination pixels 0 to 3 sample near 0.75,
        // 1.25, 1.75 and 2.25, thus source pixels 0, 1, 1 and 2.
        cairo_matrix_multiply(&m, &m, &half);
        cairo_pattern_set_matrix(p, &m);
    }
    // Mode 5 alone takes the nearest pixel; the other interpolation modes share the bilinear
    // filter.
    cairo_pattern_set_filter(p, nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_fill(cr);
    EndDraw(cr);
    return Ok;
}

} // extern "C"

} // namespace ornavell
