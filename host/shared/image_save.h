// Saving an image's pixels to a picture file, shared by both runtimes: the
// format by the name's extension, written under a temporary name beside the
// target, checked whole, and renamed into place only when whole. SaveImage
// (host/image.h) is defined here, over what each host supplies
// (host_supplies.h).
#pragma once

#include "gdiplus/entry_types.h"
#include "host/shared/host_path.h"

#include <cstdint>

namespace ornavell {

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

// The GDI+ entries a save calls.
#define ORNAVELL_SAVE_ENTRIES(X)                                                                   \
    X(GdipCreateBitmapFromScan0)                                                                   \
    X(GdipSetImagePalette)                                                                         \
    X(GdipBitmapSetResolution)                                                                     \
    X(GdipSaveImageToFile)                                                                         \
    X(GdipCreateBitmapFromFile)                                                                    \
    X(GdipGetImageWidth)                                                                           \
    X(GdipGetImageHeight)                                                                          \
    X(GdipDisposeImage)                                                                            \
    X(GdipCloneBitmapAreaI)
struct SaveEntries {
    ORNAVELL_SAVE_ENTRIES(GDIPLUS_MEMBER)
};

// A PNG writer of a host's own: true when it wrote the whole file.
using PngWriter = bool (*)(const SavedPixels& pixels, const HostPath& fileName);

// A JPEG's quality, 1 to 100, or EncoderQuality for the encoder's own; the
// other formats are lossless and take none.
inline constexpr std::int32_t EncoderQuality = -1;

// Writes pixels to path in the format of its extension, PNG with writePng
// when not null. 1 on success; 0 for an unknown extension, a target that is
// a directory or anything but a regular file, a place where no temporary
// file can be made, an encoder failure, or a written file that is not whole.
// On failure no temporary file is left and the target is as it was.
std::int32_t SavePixels(const SaveEntries& gdip, const SavedPixels& pixels, const HostPath& path,
                        std::int32_t quality, PngWriter writePng);

} // namespace ornavell
