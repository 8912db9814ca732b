// Picture files read from memory and written to a path, over Debian's
// codec libraries: PNG (libpng), JPEG (libjpeg), GIF (giflib), TIFF
// (libtiff) and BMP (our own). A decoder refuses what it cannot decode
// whole (a truncated file, a TIFF with no decodable first frame or tiles
// that do not cover it) and pictures beyond the pixel limit, and decodes
// only the first frame or page.
#pragma once

#include "gdiplus/linux/objects.h"

#include <cstddef>
#include <string>

namespace ornavell {

// The most pixels a decoded picture may have (a file of a few hundred bytes
// can claim far more): 2^27, 512 MB of 32-bit pixels; and the longest side.
inline constexpr std::uint64_t DecodedPixelLimit = std::uint64_t{1} << 27;
inline constexpr int DecodedSideLimit = 32767;
// The most bytes a file or stream handed to a decoder may have.
inline constexpr std::uint64_t MaxPictureBytes = std::uint64_t{1} << 30;

// A new bitmap (not yet registered) of the picture in bytes, or a status:
// UnknownImageFormat when no decoder knows the bytes, OutOfMemory for a
// picture too large or a file that does not decode whole (what GDI+ answers).
GpStatus DecodePicture(const unsigned char* bytes, std::size_t size, GpImage** image);

// The encoders, by the first word of GDI+'s encoder identifier.
GpStatus WritePng(GpImage* image, const std::string& path);
GpStatus WriteJpeg(GpImage* image, const std::string& path);
GpStatus WriteGif(GpImage* image, const std::string& path);
GpStatus WriteTiff(GpImage* image, const std::string& path);

// A new ARGB or RGB bitmap of width x height, zeroed; null without memory.
GpImage* NewImage(int width, int height, std::int32_t format);

} // namespace ornavell
