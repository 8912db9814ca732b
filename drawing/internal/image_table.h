// The images the library holds, looked up by handle.
#pragma once

#include "internal/ornavell_internal.h"

namespace ornavell {

// The live image named by handle, or null for 0 or one disposed of.
const LoadedImage* FindImage(ImageHandle handle);

// Disposes of every image still held; ShutdownGdiPlus calls it while the
// entries still work.
void DisposeAllImages();

} // namespace ornavell
