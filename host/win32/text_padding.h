// Text padded as GDI+ pads it at every page scale, on a GDI+ that pads by
// the font's size rather than its em in drawing units (measured on Wine
// 8's: with no string format a line is padded by a sixth of the font's size
// taken in world units, so under SetPageUnit(UnitMillimeter, 0.5) a 5 mm
// font's line starts 0.42 mm left of where GDI+ puts it, a sixth of an em
// in from the layout's corner, and under a page scale of 2 a 4 mm font's
// 0.67 mm right; GdipMeasureString's width carries the same padding).
//
// The runtime hands the library GdipDrawString and GdipMeasureString
// wrapped. A probe, made once at the first text drawn or measured with no
// format on a graphics whose page scale is not 1, draws and measures a
// letter on a millimetre canvas of its own at page scales 1 and 0.5. Where
// the padding at 0.5 is a sixth of the font's size in world units where it
// should be twice that, every such text whose font is in the page's unit
// (points, inches, document units, millimetres) is drawn, or measured, with
// its layout moved by the difference: GDI+'s padding, a sixth of the em
// over the page scale, in place of the font's size's. Otherwise, and for
// text with a format, in pixels or at page scale 1, the call goes straight
// through.
#pragma once

namespace ornavell {

// The wrapper for GdipDrawString or GdipMeasureString found in module,
// calling function; function itself for any other name.
void* TextPaddingEntry(void* module, const char* name, void* function);

// Forgets the probe's findings; called before GdiplusShutdown.
void ReleaseTextPadding();

} // namespace ornavell
