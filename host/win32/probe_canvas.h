// The small white canvas each of the Win32 host's one-time probes draws on
// to see how gdiplus.dll draws: a 24-bit DIB section in a memory DC, the
// kind of target the host's images are, read back after drawing.
#pragma once

#include "gdiplus/entry_types.h"

namespace ornavell {

struct ProbeCanvas {
    int width;
    int height;
    void* dc;                    // HDC
    void* bitmap;                // HBITMAP
    void* previous;              // what the DC held before
    const unsigned char* pixels; // B, G, R, rows padded to 4 bytes, top row first
    GpGraphics* graphics;
    entry_type::GdipDeleteGraphics deleteGraphics;
};

// Makes a width x height canvas on module's GDI+, cleared to white; false,
// with nothing left to close, when it cannot be made.
bool OpenProbeCanvas(void* module, int width, int height, ProbeCanvas& canvas);

// Ends the drawing: the graphics is deleted, so the pixels are final.
void FinishProbeDrawing(ProbeCanvas& canvas);

// Whether the pixel at (x, y) is darker than mid-grey; call after
// FinishProbeDrawing.
bool Inked(const ProbeCanvas& canvas, int x, int y);

// Frees the canvas; the probe deletes its own objects first.
void CloseProbeCanvas(ProbeCanvas& canvas);

} // namespace ornavell
