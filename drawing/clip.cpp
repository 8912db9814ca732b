// The clip: rectangles and the current path intersected into what drawings
// may reach, kept in the graphics state.
#include "internal/levels.h"
#include "internal/ornavell_internal.h"
#include "internal/page_path.h"
#include "internal/status.h"

namespace ornavell {

namespace {

constexpr std::int32_t CombineModeReplace = 0;
constexpr std::int32_t CombineModeIntersect = 1;

// Whether one more area may be intersected into the clip. Beyond MaxClips
// the clip becomes empty instead, which is inside any intersection asked
// for, so nothing is drawn where the caller meant to clip; ValueOverflow is
// kept.
bool MayClip(GpGraphics* graphics) {
    if (CanvasState.clips < MaxClips) {
        ++CanvasState.clips;
        return true;
    }
    KeepFailure(ValueOverflow);
    KeepFailure(GdiPlusApi.GdipSetClipRect(graphics, 0, 0, 0, 0, CombineModeReplace));
    return false;
}

} // namespace

std::int32_t ClipBox(float x, float y, float w, float h) {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipSetClipRect) ||
        !FiniteCoordinates(x, y, w, h) || !MayClip(CanvasState.graphics))
        return 0;
    KeepFailure(GdiPlusApi.GdipSetClipRect(CanvasState.graphics, x, y, w, h, CombineModeIntersect));
    return 0;
}

std::int32_t ClipPath() {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipSetClipRect) ||
        !HaveEntry(GdiPlusApi.GdipSetClipPath) || !ReadWorld())
        return 0;
    GpGraphics* graphics = CanvasState.graphics;
    if (!MayClip(graphics))
        return 0;
    GpPath* path = CanvasState.path.path;
    // An empty path encloses nothing: an empty rectangle says so on every
    // GDI+, whatever each makes of a path without points.
    if (path == nullptr || CanvasState.path.empty) {
        KeepFailure(GdiPlusApi.GdipSetClipRect(graphics, 0, 0, 0, 0, CombineModeIntersect));
        return 0;
    }
    InPageCoordinates([graphics, path] {
        KeepFailure(GdiPlusApi.GdipSetClipPath(graphics, path, CombineModeIntersect));
    });
    return 0;
}

std::int32_t ResetClip() {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipResetClip))
        return 0;
    KeepFailure(GdiPlusApi.GdipResetClip(CanvasState.graphics));
    CanvasState.clips = 0;
    return 0;
}

} // namespace ornavell
