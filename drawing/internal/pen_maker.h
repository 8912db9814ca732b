// Making a pen in the page unit in force, with the canvas's caps, dash
// style, joins and miter limit.
#pragma once

#include "internal/ornavell_internal.h"
#include "internal/status.h"

namespace ornavell {

// GDI+'s miter limit for a new pen.
inline constexpr float DefaultMiterLimit = 10.0f;

// create(unit, &pen) asks GDI+ for the pen in one unit. Some GDI+ builds make
// pens only in world and pixel units; when the page unit is refused, the same
// width in world units draws the same thickness while the world transform is
// the identity (as on a printed page), so that is tried next rather than
// leaving every line undrawn.
template <typename Create> GpPen* MakePen(Create create) {
    GpUnit unit = 0;
    GdiPlusApi.GdipGetPageUnit(CanvasState.graphics, &unit);
    GpPen* pen = nullptr;
    // A refused unit is not kept for GetLastStatus: the world pen draws the
    // same, so nothing is lost that a program could act on.
    if (create(unit, &pen) != Ok && unit != UnitWorld) {
        pen = nullptr;
        KeepFailure(create(UnitWorld, &pen));
    }
    KeepFailure(GdiPlusApi.GdipSetPenStartCap(pen, CanvasState.startCap));
    KeepFailure(GdiPlusApi.GdipSetPenEndCap(pen, CanvasState.endCap));
    // GDI+ makes pens solid: only another style needs a call.
    if (CanvasState.dashStyle == DashCustom && !CanvasState.dashPattern.empty())
        ApplyDashPattern(pen, CanvasState.penWidth);
    else if (CanvasState.dashStyle != 0)
        KeepFailure(GdiPlusApi.GdipSetPenDashStyle(pen, CanvasState.dashStyle));
    // Nor mitred joins at GDI+'s limit of 10. Either differs only once
    // SetLineJoin or SetMiterLimit found its entry bound.
    if (CanvasState.lineJoin != JoinMiter)
        KeepFailure(GdiPlusApi.GdipSetPenLineJoin(pen, CanvasState.lineJoin));
    if (CanvasState.miterLimit != DefaultMiterLimit)
        KeepFailure(GdiPlusApi.GdipSetPenMiterLimit(pen, CanvasState.miterLimit));
    return pen;
}

} // namespace ornavell
