// Text on a page in physical units as GDI+ lays it out, on a libgdiplus that
// on such a page takes the layout box in device units and measures text in
// pixels of 96 dpi (measured on libgdiplus 6.1: on a millimetre page the
// word "Ornavell" in 30 mm Arial asked at 5 x 5 mm lands at 5 x 5 pixels,
// and measures 422 for a width of 111.7 mm; on a PostScript page the origin
// is in points). Shapes and glyph paths are placed in the page unit there;
// only drawn and measured strings are not.
//
// The runtime hands the library GdipDrawString and GdipMeasureString
// wrapped: when a probe on a small bitmap of its own, made once at the first
// string drawn or measured, shows either fault, the wrapper lays the string
// out on the same graphics in pixels, which libgdiplus places faithfully:
// the page unit set to pixels for the call, the world followed by the page's
// scale to device units, and a font of the same face in pixels; the page
// unit, world and font are back as they were after the call. Otherwise it
// calls straight through.
#pragma once

#include "gdiplus/flat.h"

namespace ornavell {

// The wrapper for GdipDrawString or GdipMeasureString found in module;
// function itself for any other name.
void* TextEntry(void* module, const char* name, void* function);

// Forgets the probe's finding; called before GdiplusShutdown.
void ReleaseTextPlacement();

} // namespace ornavell
