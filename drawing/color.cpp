// The current colour and pen width, and the current brush and pen built from
// them.
#include "internal/ornavell_internal.h"

#include "internal/pen_maker.h"
#include "internal/status.h"

namespace ornavell {

std::int32_t SetColor(std::uint32_t rgba, float width) {
    CanvasState.color = rgba;
    CanvasState.penWidth = width;
    CanvasState.brushKind = BrushKindSolid;
    RebuildBrush();
    return 0;
}

std::int32_t RebuildBrush() {
    if (CanvasState.graphics == nullptr)
        return 0;
    if (CanvasState.brush != nullptr)
        GdiPlusApi.GdipDeleteBrush(CanvasState.brush);
    // Cleared first, so a brush GDI+ refuses leaves no name of the deleted one.
    CanvasState.brush = nullptr;
    KeepFailure(GdiPlusApi.GdipCreateSolidFill(ToArgb(CanvasState.color), &CanvasState.brush));
    RebuildPen();
    return 0;
}

std::int32_t RebuildPen() {
    if (!Bound())
        return 0;
    if (CanvasState.pen != nullptr)
        GdiPlusApi.GdipDeletePen(CanvasState.pen);
    CanvasState.pen = nullptr;
    // A hatch or texture fills shapes; lines stay in the solid colour. A
    // solid or gradient brush makes the pen.
    if (CanvasState.brushKind == BrushKindHatch || CanvasState.brushKind == BrushKindTexture) {
        ARGB argb = ToArgb(CanvasState.color);
        CanvasState.pen = MakePen([argb](GpUnit unit, GpPen** pen) {
            return GdiPlusApi.GdipCreatePen1(argb, CanvasState.penWidth, unit, pen);
        });
        return 0;
    }
    GpBrush* brush = CanvasState.brush;
    CanvasState.pen = MakePen([brush](GpUnit unit, GpPen** pen) {
        return GdiPlusApi.GdipCreatePen2(brush, CanvasState.penWidth, unit, pen);
    });
    return 0;
}

GpBrush* BrushFor(Color color) {
    if (color == CurrentColor)
        return CanvasState.brush;
    if (!Bound())
        return nullptr;
    GpBrush* brush = nullptr;
    KeepFailure(GdiPlusApi.GdipCreateSolidFill(ToArgb(static_cast<std::uint32_t>(color)), &brush));
    return brush;
}

GpPen* PenFor(Color color) {
    if (color == CurrentColor)
        return CanvasState.pen;
    if (!Bound())
        return nullptr;
    ARGB argb = ToArgb(static_cast<std::uint32_t>(color));
    return MakePen([argb](GpUnit unit, GpPen** pen) {
        return GdiPlusApi.GdipCreatePen1(argb, CanvasState.penWidth, unit, pen);
    });
}

} // namespace ornavell
