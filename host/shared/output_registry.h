// The targets behind DrawingOutput handles, the same on every host: each
// target is opened and closed by procedures of its own kind (an image, a
// page). Handles are looked up, never trusted: a handle that names no live
// target opens nothing.
#pragma once

#include "host/output.h"

namespace ornavell {

struct OutputTarget {
    // Gives the device context the library makes its graphics from, or null.
    DeviceContext (*open)(void* target);
    // Ends drawing on the target; called once for each successful open.
    void (*close)(void* target);
    void* target;
};

DrawingOutput RegisterOutput(const OutputTarget& target);
// Forgets the handle, closing the target first if it is the open one.
void UnregisterOutput(DrawingOutput output);

} // namespace ornavell
