#include "host/shared/image_save.h"
#include "gdiplus/values.h"
#include "host/image.h"
#include "host/shared/host_supplies.h"
#include "host/shared/jpeg_writer.h"

#include <algorithm>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace ornavell {

namespace {

// The image as 32-bit B, G, R, x pixels: a GDI+ may read a 24-bit bitmap
// over the caller's memory with the wrong layout (libgdiplus 6.1 did); every
// one reads this one right.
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
void IndexedCopy(const SavedPixels& p, std::vector<unsigned char>& out, ColorPalette& palette) {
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
GpImage* MakeBitmap(const SaveEntries& gdip, const SavedPixels& p, bool indexed,
                    std::vector<unsigned char>& memory) {
    GpImage* bitmap = nullptr;
    try {
        if (indexed) {
            ColorPalette palette;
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

// Whether the file at path (GDI+'s form of its name) decodes to a width x
// height picture.
bool DecodesTo(const SaveEntries& gdip, const std::u16string& path, int width, int height) {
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

// The temporary file a save writes: its host name, and GDI+'s when an
// encoder of GDI+'s writes it or it is decoded again.
struct Temporary {
    HostPath path;
    std::u16string gdiplusPath;
};

// Whether the file the encoder wrote is whole: an encoder can report Ok for
// a file cut short (a full disk) or with no picture in it. PNG, JPEG and BMP
// tell by their own structure (the end chunk, the end marker, the length
// their header gives), which costs two small reads; GIF and TIFF, which
// carry no such mark, are decoded again.
bool WrittenWhole(const SaveEntries& gdip, const ComGuid* encoder, const Temporary& file, int width,
                  int height) {
    if (encoder == &GifEncoder || encoder == &TiffEncoder)
        return DecodesTo(gdip, file.gdiplusPath, width, height);
    unsigned char head[8] = {}, tail[12] = {};
    std::int32_t got = 0;
    std::int64_t length = 0;
    if (ReadFilePart(file.path, 0, head, sizeof head, &got, &length) == 0 || got != sizeof head ||
        length < static_cast<std::int64_t>(sizeof head + sizeof tail) ||
        ReadFilePart(file.path, length - static_cast<std::int64_t>(sizeof tail), tail, sizeof tail,
                     &got, &length) == 0 ||
        got != sizeof tail)
        return false;
    if (encoder == &PngEncoder) {
        static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        static const unsigned char end[12] = {0,   0,   0,    0,    'I',  'E',
                                              'N', 'D', 0xAE, 0x42, 0x60, 0x82};
        return std::equal(head, head + 8, signature) && std::equal(tail, tail + 12, end);
    }
    if (encoder == &JpegEncoder)
        return head[0] == 0xFF && head[1] == 0xD8 && tail[10] == 0xFF && tail[11] == 0xD9;
    // BMP: "BM", then the file's length.
    std::uint32_t declared = std::uint32_t{head[2]} | std::uint32_t{head[3]} << 8 |
                             std::uint32_t{head[4]} << 16 | std::uint32_t{head[5]} << 24;
    return head[0] == 'B' && head[1] == 'M' && declared == length;
}

// Writes the file with write under a temporary name beside target, and
// renames it into place once it is whole; else removes it. 1 when saved.
// GDI+'s form of the temporary name is made only when GDI+ reads or writes
// the file.
template <typename Write>
std::int32_t WriteBeside(const SaveEntries& gdip, const ComGuid* encoder, const SavedPixels& pixels,
                         const HostPath& target, bool gdiplusNamed, Write write) {
    Temporary file;
    if (!MakeTemporaryBeside(target, file.path))
        return 0;
    bool named = !gdiplusNamed || ToGdiPlusPath(file.path, file.gdiplusPath);
    bool saved = named && write(file) &&
                 WrittenWhole(gdip, encoder, file, pixels.width, pixels.height) &&
                 MoveIntoPlace(file.path, target);
    if (!saved)
        RemoveFile(file.path);
    return saved ? 1 : 0;
}

// The encoder for path's extension (.png, .bmp, .jpg, .jpeg, .gif, .tif,
// .tiff, in any case), or null for any other.
const ComGuid* EncoderForPath(const HostPath& path) {
    std::size_t dot = HostPath::npos;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (path[i] == '.')
            dot = i;
        else if (path[i] == '/' || path[i] == '\\')
            dot = HostPath::npos;
    if (dot == HostPath::npos)
        return nullptr;
    std::string extension;
    for (std::size_t i = dot + 1; i < path.size(); ++i) {
        auto c = static_cast<std::make_unsigned_t<HostPath::value_type>>(path[i]);
        extension.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a')
                            : c < 0x80           ? static_cast<char>(c)
                                                 : '?');
    }
    static const struct {
        const char* extension;
        const ComGuid* encoder;
    } formats[] = {{"png", &PngEncoder},   {"bmp", &BmpEncoder}, {"jpg", &JpegEncoder},
                   {"jpeg", &JpegEncoder}, {"gif", &GifEncoder}, {"tif", &TiffEncoder},
                   {"tiff", &TiffEncoder}};
    for (const auto& format : formats)
        if (extension == format.extension)
            return format.encoder;
    return nullptr;
}

// Saves the image to path, converted once to the host's form.
template <typename Name>
std::int32_t SaveImageTo(HostImage* image, Name name, std::int32_t quality) {
    HostPath path;
    SavedPixels pixels{};
    const SaveEntries* gdip = ImageSaveEntries();
    if (gdip == nullptr || !ToHostPath(name, path) || !PixelsToSave(image, pixels))
        return 0;
    return SavePixels(*gdip, pixels, path, quality, OwnPngWriter());
}

} // namespace

std::int32_t SavePixels(const SaveEntries& gdip, const SavedPixels& pixels, const HostPath& path,
                        std::int32_t quality, PngWriter writePng) {
    if (pixels.rows == nullptr || (quality != EncoderQuality && (quality < 1 || quality > 100)))
        return 0;
    const ComGuid* encoder = EncoderForPath(path);
    if (encoder == nullptr || !TargetIsFileOrNothing(path))
        return 0;
    if (encoder == &PngEncoder && writePng != nullptr)
        return WriteBeside(gdip, encoder, pixels, path, false,
                           [&](const Temporary& file) { return writePng(pixels, file.path); });
    // A JPEG at a quality of the caller's is ours: GDI+'s encoders do not
    // take the quality parameter.
    if (encoder == &JpegEncoder && quality != EncoderQuality)
        return WriteBeside(gdip, encoder, pixels, path, false, [&](const Temporary& file) {
            std::vector<unsigned char> bytes = EncodeJpeg(pixels, quality);
            return !bytes.empty() && WriteBytesTo(file.path, bytes);
        });
    std::vector<unsigned char> memory;
    GpImage* bitmap = MakeBitmap(gdip, pixels, encoder == &GifEncoder, memory);
    if (bitmap == nullptr)
        return 0;
    // A .bmp of the 32-bit bitmap would be 32-bit, its fourth byte read as
    // alpha by other programs: a 24-bit copy, in GDI+'s own memory, is saved.
    if (encoder == &BmpEncoder) {
        GpImage* rgb = nullptr;
        GpStatus copied = gdip.GdipCloneBitmapAreaI(0, 0, pixels.width, pixels.height,
                                                    PixelFormat24bppRgb, bitmap, &rgb);
        gdip.GdipDisposeImage(bitmap);
        if (copied != Ok || rgb == nullptr)
            return 0;
        bitmap = rgb;
    }
    // Last used by the encoder: disposed of as soon as it has written.
    auto encode = [&gdip, &bitmap, encoder](const Temporary& file) {
        bool written =
            gdip.GdipSaveImageToFile(bitmap, file.gdiplusPath.c_str(), encoder, nullptr) == Ok;
        gdip.GdipDisposeImage(bitmap);
        bitmap = nullptr;
        return written;
    };
    std::int32_t saved = WriteBeside(gdip, encoder, pixels, path, true, encode);
    if (bitmap != nullptr)
        gdip.GdipDisposeImage(bitmap);
    return saved;
}

std::int32_t SaveImage(HostImage* image, const char16_t* path) {
    return SaveImageTo(image, path, EncoderQuality);
}

std::int32_t SaveImage(HostImage* image, const char16_t* path, std::int32_t quality) {
    return quality >= 1 && quality <= 100 ? SaveImageTo(image, path, quality) : 0;
}

std::int32_t SaveImage(HostImage* image, const char* path) {
    return SaveImageTo(image, path, EncoderQuality);
}

std::int32_t SaveImage(HostImage* image, const char* path, std::int32_t quality) {
    return quality >= 1 && quality <= 100 ? SaveImageTo(image, path, quality) : 0;
}

} // namespace ornavell
