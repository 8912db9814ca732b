// Pen width, dash style, caps, joins and miter limit that last: set on the current pen at once
// and kept in the canvas for every pen made afterwards (pen_maker.h).
#include "internal/ornavell_internal.h"
#include "internal/status.h"

namespace ornavell {

std::int32_t SetLineWidth(float width) {
    if (CanvasState.graphics == nullptr)
        return 0;
    CanvasState.penWidth = width;
    if (CanvasState.pen != nullptr)
        KeepFailure(GdiPlusApi.GdipSetPenWidth(CanvasState.pen, width));
    return 0;
}

std::int32_t SetDashStyle(std::int32_t style) {
    if (CanvasState.graphics == nullptr)
        return 0;
    CanvasState.dashStyle = style;
    if (CanvasState.pen != nullptr)
        KeepFailure(GdiPlusApi.GdipSetPenDashStyle(CanvasState.pen, style));
    return 0;
}

std::int32_t SetLineCaps(std::int32_t startCap, std::int32_t endCap) {
    if (CanvasState.graphics == nullptr)
        return 0;
    CanvasState.startCap = startCap;
    CanvasState.endCap = endCap;
    if (CanvasState.pen != nullptr) {
        KeepFailure(GdiPlusApi.GdipSetPenStartCap(CanvasState.pen, startCap));
        KeepFailure(GdiPlusApi.GdipSetPenEndCap(CanvasState.pen, endCap));
    }
    return 0;
}

// A join or miter limit GDI+ refuses on the current pen is not kept for the
// pens made after it: each of them would be refused it again, and draw with
// GDI+'s default all the same.
std::int32_t SetLineJoin(std::int32_t join) {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipSetPenLineJoin))
        return 0;
    if (CanvasState.pen != nullptr &&
        KeepFailure(GdiPlusApi.GdipSetPenLineJoin(CanvasState.pen, join)) != Ok)
        return 0;
    CanvasState.lineJoin = join;
    return 0;
}

std::int32_t SetMiterLimit(float limit) {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipSetPenMiterLimit))
        return 0;
    if (CanvasState.pen != nullptr &&
        KeepFailure(GdiPlusApi.GdipSetPenMiterLimit(CanvasState.pen, limit)) != Ok)
        return 0;
    CanvasState.miterLimit = limit;
    return 0;
}

} // namespace ornavell
