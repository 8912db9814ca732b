// Boxes, ellipses and lines, filled or outlined, with the current or a
// one-call colour.
#include "ornavell.h"
#include "status.h"

namespace ornavell {

namespace {

using DrawCall = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpPen*, REAL, REAL, REAL, REAL);
using FillCall = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpBrush*, REAL, REAL, REAL, REAL);

// With CurrentColor, PenFor and BrushFor hand back the current pen or brush
// and call nothing; taking it here directly leaves no call between the shape
// and GDI+'s drawing call, so a shape costs a handful of instructions over
// it. Inlined into each shape for the same reason.
[[gnu::always_inline]] inline void Stroke(DrawCall draw, float a, float b, float c, float d,
                                          Color color) {
    if (color == CurrentColor) {
        Keep(draw(CanvasState.graphics, CanvasState.pen, a, b, c, d));
        return;
    }
    GpPen* pen = PenFor(color);
    Keep(draw(CanvasState.graphics, pen, a, b, c, d));
    GdiPlusApi.GdipDeletePen(pen);
}

[[gnu::always_inline]] inline void Fill(FillCall fill, float a, float b, float c, float d,
                                        Color color) {
    if (color == CurrentColor) {
        Keep(fill(CanvasState.graphics, CanvasState.brush, a, b, c, d));
        return;
    }
    GpBrush* brush = BrushFor(color);
    Keep(fill(CanvasState.graphics, brush, a, b, c, d));
    GdiPlusApi.GdipDeleteBrush(brush);
}

bool Outlined() {
    return (CanvasState.drawMode & DrawModeOutline) != 0;
}

} // namespace

std::int32_t DrawBox(float x, float y, float w, float h, Color color) {
    if (CanvasState.graphics == nullptr)
        return 0;
    if (Outlined())
        Stroke(GdiPlusApi.GdipDrawRectangle, x, y, w, h, color);
    else
        Fill(GdiPlusApi.GdipFillRectangle, x, y, w, h, color);
    return 0;
}

std::int32_t DrawEllipse(float x, float y, float rx, float ry, Color color) {
    if (CanvasState.graphics == nullptr)
        return 0;
    float left = x - rx;
    float top = y - ry;
    float width = rx * 2.0f;
    float height = ry * 2.0f;
    if (Outlined())
        Stroke(GdiPlusApi.GdipDrawEllipse, left, top, width, height, color);
    else
        Fill(GdiPlusApi.GdipFillEllipse, left, top, width, height, color);
    return 0;
}

std::int32_t DrawLineXY(float x1, float y1, float x2, float y2, Color color) {
    if (CanvasState.graphics == nullptr)
        return 0;
    Stroke(GdiPlusApi.GdipDrawLine, x1, y1, x2, y2, color);
    return 0;
}

std::int32_t DrawLine(float x, float y, float w, float h, Color color) {
    float x2 = x + w;
    float y2 = y + h;
    return DrawLineXY(x, y, x2, y2, color);
}

} // namespace ornavell
