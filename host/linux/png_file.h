// PNG files written by cairo, from the libcairo libgdiplus loaded. Its
// writer takes the image's 32-bit rows where they are and writes 8-bit RGB;
// libgdiplus's PNG encoder writes RGBA whatever the bitmap's format, a third
// more data to filter and compress for a picture that has no alpha.
#pragma once

#include "host/shared/image_save.h"

namespace ornavell {

// cairo's writer, or null when libcairo is not loaded or lacks it. Looked
// up at a save until found: libcairo is there only once libgdiplus has been
// loaded.
using PngWriter = bool (*)(const SavedPixels& pixels, const char16_t* fileName);
PngWriter CairoPngWriter();

} // namespace ornavell
