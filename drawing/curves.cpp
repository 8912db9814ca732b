// Arcs, pies, Bezier curves and polygons, filled or outlined, with the
// current or a one-call colour.
#include "internal/draw_tools.h"
#include "internal/ornavell_internal.h"
#include "internal/status.h"

namespace ornavell {

std::int32_t DrawArc(float x, float y, float rx, float ry, float startAngle, float sweepAngle,
                     Color color) {
    if (CanvasState.graphics == nullptr || !FiniteCoordinates(x, y, rx, ry))
        return 0;
    Stroke<REAL, REAL, REAL, REAL, REAL, REAL>(GdiPlusApi.GdipDrawArc, color, x - rx, y - ry,
                                               rx * 2.0f, ry * 2.0f, startAngle, sweepAngle);
    return 0;
}

std::int32_t DrawPie(float x, float y, float rx, float ry, float startAngle, float sweepAngle,
                     Color color) {
    if (CanvasState.graphics == nullptr || !FiniteCoordinates(x, y, rx, ry))
        return 0;
    float left = x - rx;
    float top = y - ry;
    float width = rx * 2.0f;
    float height = ry * 2.0f;
    if (Outlined())
        Stroke(GdiPlusApi.GdipDrawPie, color, left, top, width, height, startAngle, sweepAngle);
    else
        Fill(GdiPlusApi.GdipFillPie, color, left, top, width, height, startAngle, sweepAngle);
    return 0;
}

std::int32_t DrawBezier(float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2,
                        float y2, Color color) {
    if (CanvasState.graphics == nullptr || !FiniteCoordinates(x1, y1, cx1, cy1, cx2, cy2, x2, y2))
        return 0;
    Stroke(GdiPlusApi.GdipDrawBezier, color, x1, y1, cx1, cy1, cx2, cy2, x2, y2);
    return 0;
}

std::int32_t DrawPolygon(const PointF* points, std::int32_t count, Color color) {
    // Nothing to draw, so nothing for GDI+ to refuse.
    if (CanvasState.graphics == nullptr || points == nullptr || count < 1 ||
        !FinitePoints(points, count))
        return 0;
    if (Outlined())
        Stroke(GdiPlusApi.GdipDrawPolygon, color, points, count);
    else
        Fill(GdiPlusApi.GdipFillPolygon2, color, points, count);
    return 0;
}

} // namespace ornavell
