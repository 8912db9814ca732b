// Boxes, ellipses and lines, filled or outlined, with the current or a
// one-call colour.
#include "internal/draw_tools.h"
#include "internal/ornavell_internal.h"
#include "internal/portability.h"
#include "internal/status.h"

namespace ornavell {

std::int32_t DrawBox(float x, float y, float w, float h, Color color) {
    if (CanvasState.graphics == nullptr || !FiniteCoordinates(x, y, w, h))
        return 0;
    if (Outlined())
        Stroke(GdiPlusApi.GdipDrawRectangle, color, x, y, w, h);
    else
        Fill(GdiPlusApi.GdipFillRectangle, color, x, y, w, h);
    return 0;
}

std::int32_t DrawEllipse(float x, float y, float rx, float ry, Color color) {
    if (CanvasState.graphics == nullptr || !FiniteCoordinates(x, y, rx, ry))
        return 0;
    float left = x - rx;
    float top = y - ry;
    float width = rx * 2.0f;
    float height = ry * 2.0f;
    if (Outlined())
        Stroke(GdiPlusApi.GdipDrawEllipse, color, left, top, width, height);
    else
        Fill(GdiPlusApi.GdipFillEllipse, color, left, top, width, height);
    return 0;
}

namespace {

// GDI+ draws with a pen of width 0 one pixel wide, but some GDI+s (Wine's)
// draw nothing for GdipDrawLine with one, while they draw the same line as
// GdipDrawLines of its two points: GDI+'s same line, taken where bound
// (else the line as asked).
ORNAVELL_NOINLINE void DrawHairline(float x1, float y1, float x2, float y2, Color color) {
    const PointF ends[] = {{x1, y1}, {x2, y2}};
    if (GdiPlusApi.GdipDrawLines != nullptr)
        Stroke(GdiPlusApi.GdipDrawLines, color, ends, 2);
    else
        Stroke(GdiPlusApi.GdipDrawLine, color, x1, y1, x2, y2);
}

} // namespace

std::int32_t DrawLineXY(float x1, float y1, float x2, float y2, Color color) {
    if (CanvasState.graphics == nullptr || !FiniteCoordinates(x1, y1, x2, y2))
        return 0;
    if (CanvasState.penWidth == 0.0f) [[unlikely]]
        DrawHairline(x1, y1, x2, y2, color);
    else
        Stroke(GdiPlusApi.GdipDrawLine, color, x1, y1, x2, y2);
    return 0;
}

std::int32_t DrawLine(float x, float y, float w, float h, Color color) {
    float x2 = x + w;
    float y2 = y + h;
    return DrawLineXY(x, y, x2, y2, color);
}

} // namespace ornavell
