// A baseline JPEG of an image's pixels at a chosen quality, written by the
// runtime itself: neither GDI+ it runs on takes the JPEG encoder's quality
// parameter (measured: Wine 8 and libgdiplus 6.1 write the same bytes at
// every quality). Shared by both runtimes, so that a quality means the same
// file on both.
#pragma once

#include "host/shared/image_save.h"

#include <cstdint>
#include <vector>

namespace ornavell {

// The JPEG file's bytes: one scan, Y, Cb and Cr at full resolution, the
// standard tables scaled for quality 1 (smallest) to 100 (best) as the
// common encoders scale them, the resolution in its JFIF header. Empty
// when the memory cannot be had.
std::vector<unsigned char> EncodeJpeg(const SavedPixels& pixels, int quality);

} // namespace ornavell
