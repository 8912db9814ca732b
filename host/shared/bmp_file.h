// The .bmp reader both runtimes share: each reads the file its own way and
// hands over the bytes; the image comes from CreateImage and is filled
// through the runtime's own WritablePixels (host_supplies.h).
#pragma once

#include <vector>

namespace ornavell {

struct HostImage;

// A new 24-bit host image of the .bmp file's bytes, as ReadBmpFile promises
// (host/bitmap.h); null for anything it refuses.
HostImage* ImageFromBmpBytes(const std::vector<unsigned char>& bytes);

// Files larger than this are not read.
inline constexpr long long LargestBmpFile = 1LL << 30;

} // namespace ornavell
