// A font's height as GDI+ documents it: the family's line spacing at the
// font's size, in the graphics' page unit at the graphics' resolution. Two
// GDI+s measured otherwise on a graphics that is not at 96 dpi: Wine 8's
// converts a font sized in a physical unit through 96 dpi (30 mm Arial on a
// 300-dpi printer's graphics in millimetres is 11.04 mm high, 34.50 x 96 /
// 300, where it is 34.50 mm at any resolution; the same on a 300-dpi
// bitmap), and libgdiplus 6.1 gives heights in pixels of 96 dpi (that font
// is 130.4 pixels high on a 300-dpi bitmap that reports 300 dpi, not 407.4).
//
// The runtime hands the library GdipGetFontHeight wrapped. A probe, made once
// at the first height asked of a graphics that is not at 96 dpi, measures
// one font of 10 mm on a 300-dpi bitmap of its own, in millimetres and in
// pixels, against the documented height computed from the family's design
// metrics. When either is more than half a percent off, every height of a
// font in pixels, points, inches, document units or millimetres on a
// graphics in one of those units is computed the documented way. Otherwise,
// and for other units, the call goes straight through.
#pragma once

namespace ornavell {

// The wrapper for GdipGetFontHeight found in module, calling function;
// function itself for any other name.
void* FontHeightEntry(void* module, const char* name, void* function);

// Forgets the probe's finding; called before GdiplusShutdown.
void ReleaseFontHeight();

} // namespace ornavell
