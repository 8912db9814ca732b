/// @file
/// Drawing outputs: the targets (an image, the page of a print job) that the
/// runtime hands out as opaque handles and opens for drawing.
#pragma once

#include <cstdint>

namespace ornavell {

using DrawingOutput = std::uintptr_t; ///< 0 names no output
using DeviceContext = void*;          ///< a Win32 HDC

/// Opens output for drawing and makes it the current output. Null when the
/// handle is 0 or names no output, another output is open, or the output
/// cannot be opened; the output is then released.
DeviceContext OpenOutput(DrawingOutput output);

/// Ends drawing on the current output and releases it; nothing when none is
/// open.
void CloseCurrentOutput();

/// Names the function the runtime calls before it takes away the open output
/// on its own (the page NextPage or StopPrinting ends, an image being freed):
/// whoever draws on it gives it up there, as the drawing library ends its
/// canvas. One function: a later call replaces it, and null clears it.
void AtOutputClosing(void (*release)());

} // namespace ornavell
