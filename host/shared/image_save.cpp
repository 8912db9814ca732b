#include "host/shared/image_save.h"
#include "host/internal/file_part.h"
#include "host/shared/jpeg_writer.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

namespace ornavell {

namespace {

constexpr std::int32_t PixelFormat8bppIndexed = 0x00030803;
constexpr std::int32_t PixelFormat32bppRgb = 0x00022009;
constexpr std::int32_t PixelFormat24bppRgb = 0x00021808;

// GDI+'s built-in encoders share one identifier but for its first word.
constexpr EncoderId Encoder(std::uint32_t first) {
    return {first, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}
constexpr EncoderId Bmp = Encoder(0x557CF400);
constexpr EncoderId Jpeg = Encoder(0x557CF401);
constexpr EncoderId Gif = Encoder(0x557CF402);
constexpr EncoderId Tiff = Encoder(0x557CF405);
constexpr EncoderId Png = Encoder(0x557CF406);

// GDI+'s ColorPalette with room for 256 entries.
struct Palette {
    std::uint32_t flags;
    std::uint32_t count;
    ARGB entries[256];
};

// The image as 32-bit B, G, R, x pixels. libgdiplus reads a 24-bit bitmap
// over the caller's memory with the wrong layout; both read this one right.
void RgbxCopy(const SavedPixels& p, std::vector<unsigned char>& out) {
    out.resize(static_cast<std::size_t>(p.width) * p.height * 4);
    unsigned char* to = out.data();
    for (int y = 0; y < p.height; ++y) {
        const unsigned char* from = p.rows + static_cast<std::size_t>(y) * p.stride;
        for (int x = 0; x < p.width; ++x, from += 3, to += 4)
            to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 0xFF;
    }
}

// The image as 8-bit indices into a palette of its own colours when it has
// at most 256, else into an even 6 x 7 x 6 colour cube. A GIF is saved from
// these: a GDI+ encoder may accept a 24- or 32-bit bitmap and write a GIF
// without its picture (Wine's does, and reports Ok).
void IndexedCopy(const SavedPixels& p, std::vector<unsigned char>& out, Palette& palette) {
    int stride = (p.width + 3) & ~3;
    out.assign(static_cast<std::size_t>(stride) * p.height, 0);
    std::unordered_map<std::uint32_t, unsigned char> index;
    palette = {};
    auto rgb = [&p](int x, int y) {
        const unsigned char* b =
            p.rows + static_cast<std::size_t>(y) * p.stride + x * p.bytesPerPixel;
        return std::uint32_t{b[2]} << 16 | std::uint32_t{b[1]} << 8 | b[0];
    };
    bool exact = true;
    for (int y = 0; y < p.height && exact; ++y)
        for (int x = 0; x < p.width && exact; ++x) {
            std::uint32_t c = rgb(x, y);
            if (index.count(c) != 0)
                continue;
            if (index.size() == 256) {
                exact = false;
                break;
            }
            index.emplace(c, static_cast<unsigned char>(index.size()));
            palette.entries[palette.count++] = 0xFF000000u | c;
        }
    if (!exact) {
        palette.count = 252;
        for (std::uint32_t i = 0; i < 252; ++i) {
            std::uint32_t r = i / 42 * 51, g = i / 6 % 7 * 255 / 6, b = i % 6 * 51;
            palette.entries[i] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            std::uint32_t c = rgb(x, y);
            unsigned char& to = out[static_cast<std::size_t>(y) * stride + x];
            if (exact) {
                to = index[c];
            } else {
                std::uint32_t r = ((c >> 16) * 5 + 127) / 255,
                              g = (((c >> 8) & 0xFF) * 6 + 127) / 255,
                              b = ((c & 0xFF) * 5 + 127) / 255;
                to = static_cast<unsigned char>(r * 42 + g * 6 + b);
            }
        }
}

// A GDI+ bitmap of the pixels over memory, which lives as long as it does.
GpImage* MakeBitmap(const SaveCalls& gdip, const SavedPixels& p, bool indexed,
                    std::vector<unsigned char>& memory) {
    GpImage* bitmap = nullptr;
    try {
        if (indexed) {
            Palette palette;
            IndexedCopy(p, memory, palette);
            if (gdip.GdipCreateBitmapFromScan0(p.width, p.height, (p.width + 3) & ~3,
                                               PixelFormat8bppIndexed, memory.data(),
                                               &bitmap) != Ok)
                return nullptr;
            if (gdip.GdipSetImagePalette(bitmap, &palette) != Ok) {
                gdip.GdipDisposeImage(bitmap);
                return nullptr;
            }
        } else {
            // 32-bit rows are read where they are: a save only reads them.
            unsigned char* rows = const_cast<unsigned char*>(p.rows);
            int stride = p.stride;
            if (p.bytesPerPixel == 3) {
                RgbxCopy(p, memory);
                rows = memory.data();
                stride = p.width * 4;
            }
            if (gdip.GdipCreateBitmapFromScan0(p.width, p.height, stride, PixelFormat32bppRgb, rows,
                                               &bitmap) != Ok)
                return nullptr;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (bitmap != nullptr && gdip.GdipBitmapSetResolution(bitmap, p.dpiX, p.dpiY) != Ok) {
        gdip.GdipDisposeImage(bitmap);
        return nullptr;
    }
    return bitmap;
}

// Whether the file at path decodes to a width x height picture.
bool DecodesTo(const SaveCalls& gdip, const std::u16string& path, int width, int height) {
    GpImage* read = nullptr;
    if (gdip.GdipCreateBitmapFromFile(path.c_str(), &read) != Ok || read == nullptr)
        return false;
    std::uint32_t w = 0, h = 0;
    bool right = gdip.GdipGetImageWidth(read, &w) == Ok &&
                 gdip.GdipGetImageHeight(read, &h) == Ok &&
                 w == static_cast<std::uint32_t>(width) && h == static_cast<std::uint32_t>(height);
    gdip.GdipDisposeImage(read); // GDI+ holds the file until then
    return right;
}

// Whether the file the encoder wrote is whole: an encoder can report Ok for
// a file cut short (a full disk) or with no picture in it. PNG, JPEG and BMP
// tell by their own structure (the end chunk, the end marker, the length
// their header gives), which costs two small reads; GIF and TIFF, which
// carry no such mark, are decoded again.
bool WrittenWhole(const SaveCalls& gdip, const EncoderId* encoder, const std::u16string& path,
                  int width, int height) {
    if (encoder == &Gif || encoder == &Tiff)
        return DecodesTo(gdip, path, width, height);
    unsigned char head[8] = {}, tail[12] = {};
    std::int32_t got = 0;
    std::int64_t length = 0;
    if (ReadFilePart(path.c_str(), 0, head, sizeof head, &got, &length) == 0 ||
        got != sizeof head || length < static_cast<std::int64_t>(sizeof head + sizeof tail) ||
        ReadFilePart(path.c_str(), length - static_cast<std::int64_t>(sizeof tail), tail,
                     sizeof tail, &got, &length) == 0 ||
        got != sizeof tail)
        return false;
    if (encoder == &Png) {
        static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        static const unsigned char end[12] = {0,   0,   0,    0,    'I',  'E',
                                              'N', 'D', 0xAE, 0x42, 0x60, 0x82};
        return std::equal(head, head + 8, signature) && std::equal(tail, tail + 12, end);
    }
    if (encoder == &Jpeg)
        return head[0] == 0xFF && head[1] == 0xD8 && tail[10] == 0xFF && tail[11] == 0xD9;
    // BMP: "BM", then the file's length.
    std::uint32_t declared = std::uint32_t{head[2]} | std::uint32_t{head[3]} << 8 |
                             std::uint32_t{head[4]} << 16 | std::uint32_t{head[5]} << 24;
    return head[0] == 'B' && head[1] == 'M' && declared == length;
}

// Writes the file with write under a temporary name beside target, and
// renames it into place once it is whole; else removes it. 1 when saved.
template <typename Write>
std::int32_t WriteBeside(const SaveCalls& gdip, const EncoderId* encoder, const SavedPixels& pixels,
                         const std::u16string& target, Write write) {
    std::u16string temporary;
    if (!MakeTemporaryBeside(target, temporary))
        return 0;
    bool saved = write(temporary.c_str()) &&
                 WrittenWhole(gdip, encoder, temporary, pixels.width, pixels.height) &&
                 MoveIntoPlace(temporary, target);
    if (!saved)
        RemoveFile(temporary);
    return saved ? 1 : 0;
}

} // namespace

const EncoderId* EncoderForPath(const std::u16string& path) {
    std::size_t dot = path.find_last_of(u'.');
    std::size_t slash = path.find_last_of(u"/\\");
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash))
        return nullptr;
    std::string extension;
    for (char16_t c : path.substr(dot + 1))
        extension.push_back(c >= u'A' && c <= u'Z' ? static_cast<char>(c - u'A' + 'a')
                            : c < 0x80             ? static_cast<char>(c)
                                                   : '?');
    static const struct {
        const char* extension;
        const EncoderId* encoder;
    } formats[] = {{"png", &Png}, {"bmp", &Bmp},  {"jpg", &Jpeg}, {"jpeg", &Jpeg},
                   {"gif", &Gif}, {"tif", &Tiff}, {"tiff", &Tiff}};
    for (const auto& format : formats)
        if (extension == format.extension)
            return format.encoder;
    return nullptr;
}

std::int32_t SavePixels(const SaveCalls& gdip, const SavedPixels& pixels, const char16_t* path,
                        std::int32_t quality) {
    if (path == nullptr || pixels.rows == nullptr ||
        (quality != EncoderQuality && (quality < 1 || quality > 100)))
        return 0;
    std::u16string target = path;
    const EncoderId* encoder = EncoderForPath(target);
    if (encoder == nullptr || !TargetIsFileOrNothing(target))
        return 0;
    if (encoder == &Png && gdip.WritePng != nullptr)
        return WriteBeside(gdip, encoder, pixels, target,
                           [&](const char16_t* name) { return gdip.WritePng(pixels, name); });
    // A JPEG at a quality of the caller's is ours: GDI+'s encoders do not
    // take the quality parameter.
    if (encoder == &Jpeg && quality != EncoderQuality)
        return WriteBeside(gdip, encoder, pixels, target, [&](const char16_t* name) {
            std::vector<unsigned char> bytes = EncodeJpeg(pixels, quality);
            return !bytes.empty() && WriteBytesTo(name, bytes);
        });
    std::vector<unsigned char> memory;
    GpImage* bitmap = MakeBitmap(gdip, pixels, encoder == &Gif, memory);
    if (bitmap == nullptr)
        return 0;
    // A .bmp of the 32-bit bitmap would be 32-bit, its fourth byte read as
    // alpha by other programs: a 24-bit copy, in GDI+'s own memory, is saved.
    // (libgdiplus misreads a 24-bit bitmap over the caller's memory, so the
    // copy is GDI+'s.)
    if (encoder == &Bmp) {
        GpImage* rgb = nullptr;
        GpStatus copied = gdip.GdipCloneBitmapAreaI(0, 0, pixels.width, pixels.height,
                                                    PixelFormat24bppRgb, bitmap, &rgb);
        gdip.GdipDisposeImage(bitmap);
        if (copied != Ok || rgb == nullptr)
            return 0;
        bitmap = rgb;
    }
    // Last used by the encoder: disposed of as soon as it has written.
    auto encode = [&gdip, &bitmap, encoder](const char16_t* name) {
        bool written = gdip.GdipSaveImageToFile(bitmap, name, encoder, nullptr) == Ok;
        gdip.GdipDisposeImage(bitmap);
        bitmap = nullptr;
        return written;
    };
    std::int32_t saved = WriteBeside(gdip, encoder, pixels, target, encode);
    if (bitmap != nullptr)
        gdip.GdipDisposeImage(bitmap);
    return saved;
}

} // namespace ornavell
