/// @file
/// Off-screen images: 24-bit DIB sections the program draws into and shows.
#pragma once

#include "host/output.h"

#include <cstdint>

namespace ornavell {

struct HostImage;

/// The largest image: no side over 32767 pixels (libgdiplus draws nothing
/// on a wider or taller bitmap), and fewer than 2^29 pixels in all, so that a
/// 32-bit copy of them stays under 2 GiB (libgdiplus's PNG writer crashes on
/// a larger one). 23170 x 23170 and 32767 x 16384 are within it, 23171 x
/// 23171 is not. Both runtimes hold to it, so a program sized for one works
/// on the other.
inline constexpr int LargestImageSide = 32767;
/// The most pixels an image may have in all (see LargestImageSide).
inline constexpr long long LargestImagePixels = (1LL << 29) - 1;

/// A width x height image, bitsPerPixel 24, all pixels black; null on failure,
/// for bitsPerPixel other than 24, and for a size beyond the largest image.
HostImage* CreateImage(int width, int height, int bitsPerPixel);

/// Whether an image of width x height pixels is within the largest image.
constexpr bool ImageSizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= LargestImageSide && height <= LargestImageSide &&
           static_cast<long long>(width) * height <= LargestImagePixels;
}
/// The drawing output that draws into the image's pixels; 0 for no image.
DrawingOutput ImageOutput(HostImage* image);
/// The image's bitmap, the handle ImageFromBitmap and image controls take;
/// null for no image. On Win32 it is the image's DIB section (an HBITMAP).
/// On Linux it is a GDI+ bitmap of the runtime's, made on first asking
/// (null while GDI+ is not started) and then the same handle until
/// FreeImage or the runtime's end frees it; every close of the image's
/// drawing output brings it up to date, so on both it shows the image as
/// last drawn.
void* ImageBitmap(HostImage* image);
/// The pixel rows, top row first, each ImageStride bytes of B, G, R triples.
const unsigned char* ImagePixels(HostImage* image);
/// The same rows to write: a program's own picture (a heat map, a procedural
/// texture, a filter's output) put straight into the image. What is written
/// is what the image holds from then on: the next drawing on it draws over
/// it, ImageFromBitmap of its bitmap (for DrawImage, DrawImagePart and
/// SetTexture) copies it, an image control shows it at its next paint and
/// SaveImage saves it. Image handles made before keep the pixels they copied.
/// The view stays valid, and keeps showing the image as last drawn, until
/// FreeImage or the runtime's end; do not write through it while a canvas is
/// open on the image (between BeginDrawing on its output and EndDrawing),
/// when the drawing may replace what is written. Null for no image, a freed
/// one, or one open for drawing. (On Linux the rows are a 24-bit copy of
/// the 32-bit pixels libgdiplus draws, and once a view is handed out each
/// reader of the pixels copies them over first: about a millisecond for
/// 800 x 600.)
unsigned char* WritableImagePixels(HostImage* image);
/// The bytes from one pixel row to the next (a multiple of 4); 0 for no image.
int ImageStride(HostImage* image);
/// Writes the image to a picture file at path, its format chosen by the
/// name's extension in any case: .png, .bmp, .jpg or .jpeg, .gif, .tif or
/// .tiff. GDI+ must be started (InitGdiPlus): before it, 0 on both hosts. The file is written as a
/// new file beside the target, read back to check it decodes to the image's size, and only then put
/// in the target's place, replacing a regular file there. A GIF has the image's own colours when it
/// has at most 256, else an even 252-colour palette; a JPEG is lossy. 1 on success; 0 for a null
/// image or path, an unknown extension, a target that is a directory, FIFO,
/// device or symbolic link (refused at once, never opened or followed: the
/// same rule as StartPrintingToFile's), a place where nothing can be
/// written, an encoder failure, or (on Linux) an image open for drawing or a
/// path with a lone surrogate (it has no UTF-8 name); after a 0 neither a
/// partial file nor a temporary one is left. A name as long as the system
/// allows (255 bytes on Linux) can be saved to.
///
/// A process killed during the save leaves the target as it was. On Linux
/// the new file has no name until it is linked into place (O_TMPFILE), so
/// nothing else is left either; only a kill in the instant between linking
/// it under a hidden name (.ornavell-XXXXXX) and renaming that onto an
/// existing target leaves that whole new file. Where the file system cannot
/// make a file with no name, the new file has that hidden name throughout.
/// On Windows it is always named, ornXXXX.tmp in the target's folder, and a
/// killed save leaves it there.
///
/// A JPEG is saved at the encoder's own quality (Wine's and libgdiplus's
/// both about 75); SaveImage with a quality chooses it.
std::int32_t SaveImage(HostImage* image, const char16_t* path);
/// SaveImage at a JPEG quality from 1 (smallest) to 100 (best); the lossless
/// formats (PNG, BMP, GIF, TIFF) take no quality and save as SaveImage does.
/// 0, and nothing written, for a quality outside 1..100, whatever the format.
std::int32_t SaveImage(HostImage* image, const char16_t* path, std::int32_t quality);
/// SaveImage with a UTF-8 path; 0 for one that is not valid UTF-8.
std::int32_t SaveImage(HostImage* image, const char* path);
/// SaveImage at a JPEG quality with a UTF-8 path.
std::int32_t SaveImage(HostImage* image, const char* path, std::int32_t quality);
/// Frees the image, its bitmap and its drawing output; an image control
/// showing it shows nothing from then on. A null image, or one freed
/// already, is ignored; the runtime's end frees the images still left.
void FreeImage(HostImage* image);

} // namespace ornavell
