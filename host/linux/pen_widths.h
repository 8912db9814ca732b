// Pen widths as GDI+ defines them, on a libgdiplus that draws every pen as
// wide in device units as its width times the world's scale, whatever the
// pen's unit (measured on libgdiplus 6.1: a 2-pixel pen under a world scaled
// by 4 draws 8 pixels wide, a 2 mm pen on a millimetre page 2 pixels). GDI+
// keeps a pixel pen's width in pixels, a millimetre pen's in millimetres, and
// scales only a world pen by the world and the page unit.
//
// The runtime hands the library its pen-drawing entries wrapped: when a probe
// on a small bitmap of its own, made once on the first such drawing, shows
// that behaviour, each wrapped call sets the pen to the width that draws as
// GDI+ would for the graphics' world, page unit and resolution, draws, and
// gives the pen its width back. Otherwise the wrapper calls straight through.
#pragma once

#include "gdiplus/flat.h"

namespace ornavell {

// The wrapper for a pen-drawing entry of libgdiplus's (GdipDrawLine, ...),
// found in module; function itself for any other name.
void* PenDrawingEntry(void* module, const char* name, void* function);

// A graphics that draws in units other than its reported resolution: a
// PostScript page reports the resolution it was made with but draws in
// points, 72 to the inch. 0 forgets the graphics.
void SetDeviceUnitsPerInch(GpGraphics* graphics, float unitsPerInch);

// The device units per inch SetDeviceUnitsPerInch gave graphics, or
// reported (its resolution) when none were given.
float DeviceUnitsPerInch(GpGraphics* graphics, float reported);

// Device units in one of unit at perInch device units to the inch; pixel,
// display and world count as one.
float DeviceUnitsPer(GpUnit unit, float perInch);

// Releases what the corrections hold in GDI+; called before GdiplusShutdown.
void ReleasePenWidths();

} // namespace ornavell
