// The clip: rectangles and the current path intersected into what drawings
// may reach, kept in the graphics state.
#include "gdiplus/values.h"
#include "internal/levels.h"
#include "internal/ornavell_internal.h"
#include "internal/page_path.h"
#include "internal/status.h"

namespace ornavell {

namespace {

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

// Runs use() in device pixels: the world set aside, and the page unit and
// scale too while they are not pixels at 1, so that a clip read when a group
// begins is set again where it was after the group changed the unit. False,
// with use() not run, when any of them cannot be read or set aside (the
// failure kept); what was set aside is put back.
template <typename Use> bool InDevicePixels(Use use) {
    GpGraphics* graphics = CanvasState.graphics;
    GpUnit unit = UnitPixel;
    REAL scale = 1.0f;
    if (KeepFailure(GdiPlusApi.GdipGetPageUnit(graphics, &unit)) != Ok ||
        KeepFailure(GdiPlusApi.GdipGetPageScale(graphics, &scale)) != Ok)
        return false;
    const bool pixels = unit == UnitPixel && scale == 1.0f;
    bool ran = false;
    if (pixels || (KeepFailure(GdiPlusApi.GdipSetPageUnit(graphics, UnitPixel)) == Ok &&
                   KeepFailure(GdiPlusApi.GdipSetPageScale(graphics, 1.0f)) == Ok)) {
        // The world as GDI+ holds it, not as last noted: a region must never
        // be read through a world taken for the identity.
        GpMatrix* world = nullptr;
        if (KeepFailure(GdiPlusApi.GdipCreateMatrix(&world)) == Ok &&
            KeepFailure(GdiPlusApi.GdipGetWorldTransform(graphics, world)) == Ok &&
            KeepFailure(GdiPlusApi.GdipResetWorldTransform(graphics)) == Ok) {
            use();
            ran = true;
            KeepFailure(GdiPlusApi.GdipSetWorldTransform(graphics, world));
        }
        if (world != nullptr)
            GdiPlusApi.GdipDeleteMatrix(world);
    }
    if (!pixels) {
        KeepFailure(GdiPlusApi.GdipSetPageUnit(graphics, unit));
        KeepFailure(GdiPlusApi.GdipSetPageScale(graphics, scale));
    }
    return ran;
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

GpRegion* CopyClip() {
    if (!HaveEntry(GdiPlusApi.GdipCreateRegion) || !HaveEntry(GdiPlusApi.GdipGetClip) ||
        !HaveEntry(GdiPlusApi.GdipSetClipRegion) || !HaveEntry(GdiPlusApi.GdipDeleteRegion))
        return nullptr;
    GpRegion* region = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCreateRegion(&region)) != Ok)
        return nullptr;
    GpGraphics* graphics = CanvasState.graphics;
    bool read = false;
    InDevicePixels([graphics, region, &read] {
        read = KeepFailure(GdiPlusApi.GdipGetClip(graphics, region)) == Ok;
    });
    if (!read) {
        GdiPlusApi.GdipDeleteRegion(region);
        return nullptr;
    }
    return region;
}

// Inside a group, the clip goes back to the one the group began with, on
// every GDI+: a container's clip is its own, intersected with the clip
// outside it, as GDI+ defines containers (libgdiplus resets the container's
// part; Wine's GDI+ reset the whole clip, outer part included).
std::int32_t ResetClip() {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipResetClip))
        return 0;
    GpGraphics* graphics = CanvasState.graphics;
    if (CanvasState.groups.empty() || CanvasState.groups.back().clips == 0) {
        KeepFailure(GdiPlusApi.GdipResetClip(graphics));
        CanvasState.clips = 0;
        return 0;
    }
    const Group& group = CanvasState.groups.back();
    // Without the group's clip in hand, the clip stays as it is (the failure
    // to read it was kept when the group began).
    if (group.clip == nullptr)
        return 0;
    GpRegion* clip = group.clip;
    if (InDevicePixels([graphics, clip] {
            KeepFailure(GdiPlusApi.GdipSetClipRegion(graphics, clip, CombineModeReplace));
        }))
        CanvasState.clips = group.clips;
    return 0;
}

} // namespace ornavell
