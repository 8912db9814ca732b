// The fixed test picture, laid out in millimetres on any drawing target.
#pragma once

#include "gdiplus/flat.h"
#include "host/output.h"

#include <cstdint>

// Opens a canvas on output and draws the picture in the GDI+ page unit
// given: on opaque white, the outlined caption "Ornavell" in a frame, a
// 100 mm square with its diagonal below it, and the target's resolution
// beside the square. In UnitPixel the world is scaled to millimetres by the
// target's resolution; in UnitMillimeter it needs no scaling. Draws nothing
// when no canvas can be opened.
void DrawTestPicture(ornavell::DrawingOutput output, std::int32_t unit);
