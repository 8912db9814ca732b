// Anchor caps in proportion to the line they end, on a GDI+ that sizes them
// by the world transform when the pen is in pixels (measured on Wine 8's: a
// 2-pixel pen under a world scaled by 4 draws its 2-pixel line with a square
// anchor 13 pixels a side, where a world pen of the same width on the
// device has one of 3; the gallery's caps, drawn in pixels under a world in
// millimetres, came out 3.8 times too large).
//
// The runtime hands the library GdipDrawLine, GdipDrawLines, GdipDrawArc,
// GdipDrawBezier and GdipDrawPath wrapped. A probe on a small canvas of its
// own, made once at the first line with an anchor cap, draws that 2-pixel
// line under the scaled world. When its cap comes out sized by the world, a
// figure drawn with a pixel pen that has an anchor cap is moved to the
// device (its path through the world and page transforms) and drawn there
// with the world reset and the page in pixels: the pen is as wide as it is
// anyway, and GDI+ sizes its caps from that width. (A copy of the pen in
// world units would do it with no path, but Wine 8's GdipSetPenUnit is an
// export that aborts the process.) Pens in other units, whose caps GDI+
// sizes with their line, and pens without anchor caps go straight through.
#pragma once

namespace ornavell {

// The wrapper for one of those entries found in module, calling function;
// function itself for any other name.
void* AnchorCapEntry(void* module, const char* name, void* function);

// Forgets the probe's finding; called before GdiplusShutdown.
void ReleaseAnchorCaps();

} // namespace ornavell
