// Closed outlines with a wide pen as GDI+ draws them, on a GDI+ that leaves
// the join out where a closed figure starts and ends (measured on Wine 8's,
// a 9-pixel pen: no mitre at a rectangle's top-left corner, a 3-pixel slit
// through an ellipse's band at 0 degrees, glyph outlines slit where each
// contour starts) and lands a wide outline on half pixels one pixel off,
// where a fill of the same band is exact.
//
// The runtime hands the library GdipDrawRectangle, GdipDrawEllipse,
// GdipDrawPolygon, GdipDrawPie and GdipDrawPath wrapped. A probe on a small
// canvas of its own, made once at the first wide outline, draws a closed
// rectangle at whole and at half pixels. When either comes out wrong and the
// same figure widened by the pen and filled comes out right, each closed
// outline whose pen is 2 device pixels or wider is drawn that way: the
// figure is widened by the pen (in device pixels for a pixel pen, in world
// units for a world pen) and filled with the pen's brush. Open figures, thin
// pens and pens in other units go straight through.
#pragma once

namespace ornavell {

// The wrapper for one of those entries found in module, calling function;
// function itself for any other name.
void* ClosedOutlineEntry(void* module, const char* name, void* function);

// Forgets the probe's finding; called before GdiplusShutdown.
void ReleaseClosedOutlines();

} // namespace ornavell
