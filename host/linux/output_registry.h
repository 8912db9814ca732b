// The targets behind DrawingOutput handles on Linux: an image or a page,
// each opened and closed by its own procedures. Handles are looked up, never
// trusted: a handle that names no live target opens nothing.
#pragma once

#include "host/output.h"

namespace ornavell {

struct OutputTarget {
    // Gives the "device context" the library makes its graphics from (a
    // libgdiplus graphics of the target's own), or null.
    DeviceContext (*open)(void* target);
    // Ends drawing on the target; called once for each successful open.
    void (*close)(void* target);
    void* target;
};

DrawingOutput RegisterOutput(const OutputTarget& target);
void UnregisterOutput(DrawingOutput output);

// The runtime's end: what it must release.
void FreeAllImages();
void FreeAllPages();

} // namespace ornavell
