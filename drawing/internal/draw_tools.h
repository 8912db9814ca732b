// Handing a shape's one GDI+ drawing call the pen or brush it draws with:
// the current one for CurrentColor, otherwise a temporary deleted right
// after the call.
#pragma once

#include "internal/ornavell_internal.h"
#include "internal/portability.h"
#include "internal/status.h"

namespace ornavell {

// With CurrentColor the current pen or brush goes straight
// to GDI+'s one drawing call; any other colour gets a temporary, deleted
// right after it. The current tool's road is inlined and the temporary's kept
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

inline bool Outlined() {
    return (CanvasState.drawMode & DrawModeOutline) != 0;
}

} // namespace ornavell
