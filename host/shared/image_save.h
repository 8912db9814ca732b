// Saving an image's pixels to a picture file, shared by both runtimes: the
// format by the name's extension, written under a temporary name beside the
// target, read back, and renamed into place only when whole. Each runtime
// resolves the GDI+ functions (its gdiplus.dll or libgdiplus) and supplies
// the file operations below.
#pragma once

#include "gdiplus/flat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ornavell {

// A COM-style class identifier, as GDI+ names its image encoders.
struct EncoderId {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
};

// The pixels to save: rows of B, G, R triples (bytesPerPixel 3) or of
// B, G, R, x quadruples (4), top row first.
struct SavedPixels {
    const unsigned char* rows;
    int stride;
    int width;
    int height;
    float dpiX;
    float dpiY;
    int bytesPerPixel;
};

// The GDI+ functions a save calls, resolved by the runtime; all non-null
// but WritePng.
struct SaveCalls {
    GpStatus(GDIPLUS_CALL* GdipCreateBitmapFromScan0)(std::int32_t width, std::int32_t height,
                                                      std::int32_t stride, std::int32_t format,
                                                      unsigned char* rows, GpImage** bitmap);
    GpStatus(GDIPLUS_CALL* GdipSetImagePalette)(GpImage* image, const void* palette);
    GpStatus(GDIPLUS_CALL* GdipBitmapSetResolution)(GpImage* bitmap, REAL dpiX, REAL dpiY);
    GpStatus(GDIPLUS_CALL* GdipSaveImageToFile)(GpImage* image, const char16_t* fileName,
                                                const EncoderId* encoder, const void* parameters);
    GpStatus(GDIPLUS_CALL* GdipCreateBitmapFromFile)(const char16_t* fileName, GpImage** bitmap);
    GpStatus(GDIPLUS_CALL* GdipGetImageWidth)(GpImage* image, std::uint32_t* width);
    GpStatus(GDIPLUS_CALL* GdipGetImageHeight)(GpImage* image, std::uint32_t* height);
    GpStatus(GDIPLUS_CALL* GdipDisposeImage)(GpImage* image);
    GpStatus(GDIPLUS_CALL* GdipCloneBitmapAreaI)(std::int32_t x, std::int32_t y, std::int32_t width,
                                                 std::int32_t height, std::int32_t format,
                                                 GpImage* bitmap, GpImage** copy);
    // A PNG writer of the runtime's own, used in place of GDI+'s encoder
    // when set: true when it wrote the whole file. Null for GDI+'s.
    bool (*WritePng)(const SavedPixels& pixels, const char16_t* fileName);
};

// The encoder for path's extension (.png, .bmp, .jpg, .jpeg, .gif, .tif,
// .tiff, in any case), or null for any other.
const EncoderId* EncoderForPath(const std::u16string& path);

// Writes pixels to path in the format of its extension. 1 on success; 0 for
// an unknown extension, a target that is a directory or anything but a
// regular file, a place where no temporary file can be made, an encoder
// failure, or a written file that does not decode to the image's size. On
// failure no temporary file is left and the target is as it was.
// quality: a JPEG's, 1 to 100, or EncoderQuality for the encoder's own; the
// other formats are lossless and take none.
inline constexpr std::int32_t EncoderQuality = -1;
std::int32_t SavePixels(const SaveCalls& gdip, const SavedPixels& pixels, const char16_t* path,
                        std::int32_t quality = EncoderQuality);

// What each runtime supplies. An empty file under a new name in target's
// directory, false when none can be made there.
bool MakeTemporaryBeside(const std::u16string& target, std::u16string& temporary);
// Whether target names nothing yet or a regular file (never opened: a FIFO
// would wait).
bool TargetIsFileOrNothing(const std::u16string& target);
// Renames temporary to target, replacing a file there; false when it cannot.
bool MoveIntoPlace(const std::u16string& temporary, const std::u16string& target);
void RemoveFile(const std::u16string& path);
// Writes bytes into the file made by MakeTemporaryBeside, all of them; false
// when it cannot.
bool WriteBytesTo(const std::u16string& temporary, const std::vector<unsigned char>& bytes);

} // namespace ornavell
