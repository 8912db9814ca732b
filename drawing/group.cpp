// Groups: GDI+ containers whose transforms compose on the world in effect
// when they began.
#include "internal/levels.h"
#include "internal/ornavell_internal.h"
#include "internal/page_path.h"
#include "internal/portability.h"
#include "internal/status.h"

namespace ornavell {

namespace {

// Out of line, with the vector's growth told unreachable after it, so that
// BeginGroup's common road saves no registers for the rare one.
ORNAVELL_NOINLINE ORNAVELL_COLD void GrowGroups() {
    CanvasState.groups.reserve(CanvasState.groups.capacity() * 2 + 4);
}

} // namespace

std::int32_t BeginGroup() {
    if (CanvasState.graphics == nullptr || !MayOpenLevel(true))
        return 0;
    // Read inside the container: where GDI+ starts a container's world afresh
    // and composes it with the outer one, this reads the identity and the
    // composition is GDI+'s; where it keeps the world, the group composes on
    // what it reads. Either way the drawing lands in the same place.
    GraphicsContainer container = 0;
    GpMatrix* matrix = nullptr;
    // Only a group begun inside a clip has one to go back to.
    GpRegion* clip = CanvasState.clips > 0 ? CopyClip() : nullptr;
    KeepFailure(GdiPlusApi.GdipBeginContainer2(CanvasState.graphics, &container));
    NoteWorldChange();
    KeepFailure(GdiPlusApi.GdipCreateMatrix(&matrix));
    KeepFailure(GdiPlusApi.GdipGetWorldTransform(CanvasState.graphics, matrix));
    // Pushed even when GDI+ refused a part, so that BeginGroup and EndGroup
    // stay paired; a missing container or matrix is then passed on as 0 and
    // its refusal kept.
    std::vector<Group>& groups = CanvasState.groups;
    if (groups.size() == groups.capacity())
        GrowGroups();
    if (groups.size() == groups.capacity())
        ORNAVELL_UNREACHABLE();
    groups.push_back(Group{container, matrix, CanvasState.savedStates.size(),
                           CanvasState.matrixInEffect, CanvasState.clips, clip,
                           CanvasState.imageSettings});
    CanvasState.matrixInEffect = matrix; // the innermost now
    return 0;
}

std::int32_t EndGroup() {
    if (CanvasState.graphics == nullptr)
        return 0;
    // Refused levels are innermost: the saved levels refused inside a refused
    // group end with it.
    std::vector<std::uint8_t>& refused = CanvasState.refusedLevels;
    while (!refused.empty() && !refused.back())
        refused.pop_back();
    if (!refused.empty()) {
        refused.pop_back();
        return 0;
    }
    if (CanvasState.groups.empty())
        return 0;
    Group& group = CanvasState.groups.back();
    // Saved levels opened inside the group end with its container. (As in
    // RestoreState, a matrix GDI+ never made is handed back as null.)
    while (CanvasState.savedStates.size() > group.savedLevels) {
        GdiPlusApi.GdipDeleteMatrix(CanvasState.savedStates.back().matrix);
        CanvasState.savedStates.pop_back();
    }
    KeepFailure(GdiPlusApi.GdipEndContainer(CanvasState.graphics, group.container));
    NoteWorldChange();
    RestoreImageSettings(group.imageSettings);
    GdiPlusApi.GdipDeleteMatrix(group.matrix);
    if (group.clip != nullptr)
        GdiPlusApi.GdipDeleteRegion(group.clip);
    CanvasState.clips = group.clips;
    // What was in effect when the group began is still there: nothing begun
    // before the group can end while it is open.
    CanvasState.matrixInEffect = group.outer;
    CanvasState.groups.pop_back();
    return 0;
}

} // namespace ornavell
