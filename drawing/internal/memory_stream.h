// A stream over bytes in memory, in the layout GDI+'s stream entries take,
// so that GDI+ decodes a picture the library has read rather than a file it
// would open (and hold) itself.
#pragma once

#include "gdiplus/stream.h"

#include <vector>

namespace ornavell {

// A stream owning bytes, positioned at its start, with one reference, the
// caller's: the stream and its bytes go at its last Release (GDI+ keeps a
// reference of its own for as long as its image reads from it). Null when
// there is no memory for it.
ComStream* MakeMemoryStream(std::vector<unsigned char>&& bytes);

} // namespace ornavell
