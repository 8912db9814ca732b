// Curved fills flattened finely enough, on a GDI+ that fills an ellipse's
// curves through a coarse polygon (measured on Wine 8's, on a device
// context: an ellipse of 100 x 60 points at (50, 50) inks from row 68 at 96
// dpi, where its top is at 66.67 and row 67, whose centre lies 0.83 pixels
// inside, is 27 pixels wide: 0.35 mm low; the same ellipse flattened with
// GdipFlattenPath first, to a pixel or finer, inks row 67 as GDI+ does).
//
// The runtime hands the library GdipFillEllipse, GdipFillPie and
// GdipFillPath wrapped. A probe, made once at the first such fill, fills
// that ellipse on a canvas of its own and looks at row 67. When the row is
// empty, each ellipse, pie and path with curves is filled as a copy
// flattened to a quarter of a device pixel, in world coordinates (so a
// brush keeps its place). Otherwise, and for paths of lines alone, the call
// goes straight through.
#pragma once

namespace ornavell {

// The wrapper for GdipFillEllipse, GdipFillPie or GdipFillPath found in
// module, calling function; function itself for any other name.
void* CurveFillEntry(void* module, const char* name, void* function);

// Forgets the probe's finding; called before GdiplusShutdown.
void ReleaseCurveFills();

} // namespace ornavell
