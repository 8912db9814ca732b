// Linear and radial gradients as the current brush, and the pen made from
// them.
#include "gdiplus/values.h"
#include "internal/ornavell_internal.h"
#include "internal/status.h"

namespace ornavell {

namespace {

// The gradient replaces the brush, and lines drawn with the current pen show
// it too.
void UseGradient(GpBrush* brush, std::int32_t kind) {
    // The order matters: RebuildPen is given no brush, so the gradient must already be the current
    // one when it runs. ReplaceBrush also deletes the brush that was current.
    ReplaceBrush(brush, kind);
    RebuildPen();
}

} // namespace

std::int32_t SetLinearGradient(float x1, float y1, float x2, float y2, std::uint32_t rgba1,
                               std::uint32_t rgba2) {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipCreateLineBrush))
        return 0;
    const PointF from{x1, y1}, to{x2, y2};
    GpBrush* brush = nullptr;
    // The current brush and pen stay as they were when GDI+ refuses. WrapModeTile repeats the
    // colours past both points: from x 0 to 100, x 150 shows the halfway blend again.
    if (KeepFailure(GdiPlusApi.GdipCreateLineBrush(&from, &to, ToArgb(rgba1), ToArgb(rgba2),
                                                   WrapModeTile, &brush)) == Ok &&
        brush != nullptr)
        UseGradient(brush, BrushKindLinearGradient);
    return 0;
}

std::int32_t SetRadialGradient(float x, float y, float rx, float ry, std::uint32_t centreRgba,
                               std::uint32_t edgeRgba) {
    // Checked before the path is made, so this return has nothing to free.
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipCreatePathGradientFromPath) ||
        !HaveEntry(GdiPlusApi.GdipAddPathEllipse) ||
        !HaveEntry(GdiPlusApi.GdipSetPathGradientCenterColor) ||
        !HaveEntry(GdiPlusApi.GdipSetPathGradientCenterPoint) ||
        !HaveEntry(GdiPlusApi.GdipSetPathGradientSurroundColorsWithCount))
        return 0;
    // The brush copies the ellipse's outline: the path goes right after.
    GpPath* ellipse = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCreatePath(0, &ellipse)) != Ok || ellipse == nullptr)
        return 0;
    GpBrush* brush = nullptr;
    // GDI+ takes the ellipse's bounding box: centre (50, 40) with radii 30 and 20 gives corner
    // (20, 20), 60 wide and 40 high.
    if (KeepFailure(GdiPlusApi.GdipAddPathEllipse(ellipse, x - rx, y - ry, 2 * rx, 2 * ry)) == Ok)
        KeepFailure(GdiPlusApi.GdipCreatePathGradientFromPath(ellipse, &brush));
    GdiPlusApi.GdipDeletePath(ellipse);
    // Still null when either the outline or the brush was refused.
    if (brush == nullptr)
        return 0;
    const PointF centre{x, y};
    const ARGB edge = ToArgb(edgeRgba);
    // GDI+ reads and writes this count, hence a variable; one colour serves the whole edge.
    std::int32_t count = 1;
    // A refusal in these three calls is kept, but the brush becomes current all the same.
    KeepFailure(GdiPlusApi.GdipSetPathGradientCenterPoint(brush, &centre));
    KeepFailure(GdiPlusApi.GdipSetPathGradientCenterColor(brush, ToArgb(centreRgba)));
    KeepFailure(GdiPlusApi.GdipSetPathGradientSurroundColorsWithCount(brush, &edge, &count));
    UseGradient(brush, BrushKindRadialGradient);
    return 0;
}

} // namespace ornavell
