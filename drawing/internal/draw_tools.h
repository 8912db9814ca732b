// The one rule for the pen or brush a drawing is made with: the current one
// for CurrentColor, otherwise a temporary of that colour (PenFor, BrushFor),
// made for the drawing and deleted right after its last use (Drop). A
// shape's one GDI+ call takes its tool through Stroke or Fill; a text takes
// its pen under DrawModeOutline and its brush to fill with (TextTools).
#pragma once

#include "internal/ornavell_internal.h"
#include "internal/portability.h"
#include "internal/status.h"

namespace ornavell {

inline bool Outlined() {
    return (CanvasState.drawMode & DrawModeOutline) != 0;
}

// Deletes a tool PenFor or BrushFor gave for color once it is used: a
// temporary, never the current one.
inline void Drop(Color color, GpPen* pen) {
    if (color != CurrentColor && pen != nullptr)
        GdiPlusApi.GdipDeletePen(pen);
}

inline void Drop(Color color, GpBrush* brush) {
    if (color != CurrentColor && brush != nullptr)
        GdiPlusApi.GdipDeleteBrush(brush);
}

// The tools of a text drawn in pieces, each piece outlined with the pen
// under DrawModeOutline (null otherwise) and filled with the brush where it
// is not, or its outline cannot be had: both live until the last piece.
struct TextTools {
    GpPen* pen;
    GpBrush* brush;
};

inline TextTools TextToolsFor(Color color) {
    GpPen* pen = Outlined() ? PenFor(color) : nullptr;
    return {pen, BrushFor(color)};
}

inline void Drop(Color color, const TextTools& tools) {
    Drop(color, tools.pen);
    Drop(color, tools.brush);
}

// With CurrentColor the current pen or brush goes straight
// to GDI+'s one drawing call; any other colour gets a temporary, deleted
// right after it (the rule above, with no null check on the hot road: GDI+
// refuses a null tool). The current tool's road is inlined and the temporary's kept
// out of line, so that a curve with CurrentColor costs a handful of
// instructions over GDI+'s call and saves no registers for the other road.
template <typename... Args>
ORNAVELL_NOINLINE ORNAVELL_COLD void
StrokeWithTemporary(GpStatus(GDIPLUS_CALL* draw)(GpGraphics*, GpPen*, Args...), Color color,
                    Args... args) {
    GpPen* pen = PenFor(color);
    KeepFailure(draw(CanvasState.graphics, pen, args...));
    GdiPlusApi.GdipDeletePen(pen);
}

template <typename... Args>
ORNAVELL_NOINLINE ORNAVELL_COLD void
FillWithTemporary(GpStatus(GDIPLUS_CALL* fill)(GpGraphics*, GpBrush*, Args...), Color color,
                  Args... args) {
    GpBrush* brush = BrushFor(color);
    KeepFailure(fill(CanvasState.graphics, brush, args...));
    GdiPlusApi.GdipDeleteBrush(brush);
}

template <typename... Args>
ORNAVELL_ALWAYS_INLINE void Stroke(GpStatus(GDIPLUS_CALL* draw)(GpGraphics*, GpPen*, Args...),
                                   Color color, Args... args) {
    if (color == CurrentColor)
        KeepFailure(draw(CanvasState.graphics, CanvasState.pen, args...));
    else
        StrokeWithTemporary(draw, color, args...);
}

template <typename... Args>
ORNAVELL_ALWAYS_INLINE void Fill(GpStatus(GDIPLUS_CALL* fill)(GpGraphics*, GpBrush*, Args...),
                                 Color color, Args... args) {
    if (color == CurrentColor)
        KeepFailure(fill(CanvasState.graphics, CanvasState.brush, args...));
    else
        FillWithTemporary(fill, color, args...);
}

} // namespace ornavell
