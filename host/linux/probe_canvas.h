// The small white bitmap each of the Linux host's one-time probes draws on
// to see how libgdiplus draws (pen_widths, text_placement, group_world,
// pie_sweep): 32-bit pixels in the host's memory, read back after drawing.
#pragma once

#include "gdiplus/flat.h"

#include <vector>

namespace ornavell {

struct ProbeCanvas {
    int width;
    std::vector<unsigned char> pixels; // B, G, R, x, top row first
    GpImage* bitmap;
    GpGraphics* graphics;
};

// Makes a width x height canvas with module's entries, cleared to white;
// false, with nothing left to close, when libgdiplus cannot make it.
bool OpenProbeCanvas(void* module, int width, int height, ProbeCanvas& canvas);

// Whether the pixel at (x, y) is darker than mid-grey.
bool Inked(const ProbeCanvas& canvas, int x, int y);

// Deletes the canvas's graphics and bitmap; the probe deletes its own
// objects first.
void CloseProbeCanvas(ProbeCanvas& canvas);

} // namespace ornavell
