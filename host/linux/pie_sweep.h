// Outlined pies with a negative sweep as GDI+ draws them, on a libgdiplus
// that strokes the arc and the first radius only (measured on libgdiplus
// 6.1: the pie from 0 to -90 degrees has no radius along -y). GDI+ strokes
// both radii whatever the sweep's sign.
//
// The runtime hands the library GdipDrawPie wrapped: when a probe on a
// small bitmap of its own, made once at the first pie outlined with a
// negative sweep, shows the missing radius, the wrapper draws the same pie
// from its other end, start + sweep with the sweep made positive, which
// libgdiplus strokes whole. Otherwise it calls straight through.
#pragma once

namespace ornavell {

// The wrapper for GdipDrawPie found in module, calling function; function
// itself for any other name.
void* PieEntry(void* module, const char* name, void* function);

// Forgets the probe's finding; called before GdiplusShutdown.
void ReleasePieSweep();

} // namespace ornavell
