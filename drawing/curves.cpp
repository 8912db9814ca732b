// Arcs, pies, Bezier curves and polygons, filled or outlined, with the
// current or a one-call colour.
#include "internal/draw_tools.h"
#include "internal/ornavell_internal.h"
#include "internal/status.h"

#include <cmath>
#include <vector>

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

std::int32_t DrawRegularPolygon(float cx, float cy, float radius, std::int32_t sides,
                                float rotation, Color color) {
    if (CanvasState.graphics == nullptr)
        return 0;
    if (sides < 3 || sides > MostPolygonSides || !std::isfinite(cx) || !std::isfinite(cy) ||
        !std::isfinite(radius) || radius < 0.0f || !std::isfinite(rotation)) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    // Small polygons, the usual ones, need no allocation.
    constexpr std::int32_t Inline = 64;
    PointF inlinePoints[Inline];
    std::vector<PointF> morePoints;
    PointF* points = inlinePoints;
    if (sides > Inline) {
        morePoints.resize(static_cast<std::size_t>(sides));
        points = morePoints.data();
    }
    // In double, so that the last vertex closes on the first to the float's
    // precision whatever the count; the angle reduced first, so that a large
    // rotation loses nothing.
    constexpr double Pi = 3.14159265358979323846;
    double start = std::fmod(static_cast<double>(rotation), 360.0) * Pi / 180.0;
    for (std::int32_t i = 0; i < sides; ++i) {
        double angle = start + 2.0 * Pi * i / sides;
        points[i] = {static_cast<REAL>(cx + radius * std::cos(angle)),
                     static_cast<REAL>(cy + radius * std::sin(angle))};
    }
    return DrawPolygon(points, sides, color);
}

} // namespace ornavell
