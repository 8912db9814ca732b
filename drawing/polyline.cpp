// Open lines through many points, drawn by GDI+ in one call.
#include "internal/draw_tools.h"
#include "internal/ornavell_internal.h"
#include "internal/status.h"

namespace ornavell {

std::int32_t DrawPolyline(const PointF* points, std::int32_t count, Color color) {
    // Fewer than two points make no line, so nothing for GDI+ to refuse.
    if (CanvasState.graphics == nullptr || points == nullptr || count < 2 ||
        !HaveEntry(GdiPlusApi.GdipDrawLines) || !FinitePoints(points, count))
        return 0;
    Stroke(GdiPlusApi.GdipDrawLines, color, points, count);
    return 0;
}

} // namespace ornavell
