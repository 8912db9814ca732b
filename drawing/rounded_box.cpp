// Rectangles with rounded corners.
#include "internal/draw_tools.h"
#include "internal/ornavell_internal.h"
#include "internal/status.h"

#include <cmath>

namespace ornavell {

std::int32_t DrawRoundedBox(float x, float y, float w, float h, float radius, Color color) {
    if (CanvasState.graphics == nullptr || !FiniteCoordinates(x, y, w, h))
        return 0;
    // Corners meet at the middle of the shorter side at most.
    float r = std::fmin(radius, std::fmin(std::fabs(w), std::fabs(h)) / 2);
    if (!(r > 0))
        return DrawBox(x, y, w, h, color);
    if (!HaveEntry(GdiPlusApi.GdipAddPathArc) || !HaveEntry(GdiPlusApi.GdipClosePathFigure) ||
        !HaveEntry(GdiPlusApi.GdipFillPath))
        return 0;
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    GpPath* path = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCreatePath(0, &path)) != Ok || path == nullptr)
        return 0;
    // Clockwise from the top-left corner; GDI+ joins each arc to the last by
    // the straight side between them.
    float d = 2 * r, right = x + w - d, bottom = y + h - d;
    KeepFailure(GdiPlusApi.GdipAddPathArc(path, x, y, d, d, 180, 90));
    KeepFailure(GdiPlusApi.GdipAddPathArc(path, right, y, d, d, 270, 90));
    KeepFailure(GdiPlusApi.GdipAddPathArc(path, right, bottom, d, d, 0, 90));
    KeepFailure(GdiPlusApi.GdipAddPathArc(path, x, bottom, d, d, 90, 90));
    KeepFailure(GdiPlusApi.GdipClosePathFigure(path));
    if (Outlined())
        Stroke(GdiPlusApi.GdipDrawPath, color, path);
    else
        Fill(GdiPlusApi.GdipFillPath, color, path);
    GdiPlusApi.GdipDeletePath(path);
    return 0;
}

} // namespace ornavell
