// PNG files written by cairo, from the libcairo the GDI+ module loaded. Its
// writer takes the image's 32-bit rows where they are and writes 8-bit RGB,
// with no alpha channel to filter and compress for a picture that has none.
#pragma once

#include "host/shared/image_save.h"

namespace ornavell {

// cairo's writer, or null when libcairo is not loaded or lacks it. Looked
// up at a save until found: libcairo is there only once the GDI+ module has been
// loaded.
PngWriter CairoPngWriter();

} // namespace ornavell
