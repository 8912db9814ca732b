// A dash pattern's offset as GDI+ documents it: the line starts that many
// pen widths into the pattern. Measured otherwise: Wine 8's GDI+ ignores
// GdipSetPenDashOffset (offset 5 on a 20/10 pattern still starts with a
// 20-pixel dash), and libgdiplus 6.1 shifts the pattern by the offset in
// device units rather than pen widths (a 2-pixel pen shifted half as far).
//
// Both hosts hand the library GdipSetPenDashOffset wrapped. A probe, made
// once at the first offset set, draws a line with a pen 2 pixels wide, a
// 10/5 pattern and offset 5 on a canvas of its own (host/*/dash_probe.cpp):
// the first dash must end at 10 pixels and the next begin at 20. Where it
// does not, an offset is given to the pen by turning its pattern instead:
// the dash array starts where the offset falls (a gap at the start begun by
// a dash of a hundred-thousandth of the shortest length, a dash that falls in two
// closed by a gap as short), and the pen's own offset is left at 0.
#pragma once

#include "host/shared/font_height.h"

#include <vector>

namespace ornavell {

// The pattern (dash, gap, ... in pen widths, an even count of positive
// lengths) started offset widths in: lengths that start with a dash, alternate
// and sum to the same period. Empty for an empty or unusable pattern.
std::vector<float> TurnedDashPattern(const std::vector<float>& pattern, float offset);

// Whether module's GDI+ starts a 10/5 pattern on a 2-pixel pen 5 widths in
// when told (GdipSetPenDashOffset at dashOffset); each host draws it on its
// own probe canvas. true when it cannot tell.
bool DashOffsetHonoured(void* module, ModuleLookup lookup, void* dashOffset);

// The wrapper for GdipSetPenDashOffset found in module, calling function;
// function itself for any other name.
void* DashOffsetEntry(void* module, ModuleLookup lookup, const char* name, void* function);

// Forgets the probe's finding; called before GdiplusShutdown.
void ReleaseDashOffset();

} // namespace ornavell
