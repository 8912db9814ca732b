// The targets behind DrawingOutput handles. Handles are looked up, never
// trusted: a handle that names no live target opens nothing.
#pragma once

#include "host/output.h"

#include <windows.h>

namespace ornavell {

struct OutputTarget {
    HBITMAP bitmap; // an image: selected into a memory DC while open
    HDC printerDC;  // a print job's page: drawn on directly
};

DrawingOutput RegisterOutput(const OutputTarget& target);
void UnregisterOutput(DrawingOutput output);

} // namespace ornavell
