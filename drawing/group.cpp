// Groups: GDI+ containers whose transforms compose on the world in effect
// when they began.
#include "ornavell.h"
#include "status.h"

namespace ornavell {

std::int32_t BeginGroup() {
    if (CanvasState.graphics == nullptr)
        return 0;
    // Pushed even when GDI+ refuses a part, so that BeginGroup and EndGroup
    // stay paired; a missing container or matrix is then passed on as 0 and
    // its refusal kept.
    Group& group =
        CanvasState.groups.emplace_back(Group{0, nullptr, CanvasState.savedStates.size()});
    Keep(GdiPlusApi.GdipBeginContainer2(CanvasState.graphics, &group.container));
    // Read inside the container: where GDI+ starts a container's world afresh
    // and composes it with the outer one, this reads the identity and the
    // composition is GDI+'s; where it keeps the world, the group composes on
    // what it reads. Either way the drawing lands in the same place.
    if (Keep(GdiPlusApi.GdipCreateMatrix(&group.matrix)) == Ok)
        Keep(GdiPlusApi.GdipGetWorldTransform(CanvasState.graphics, group.matrix));
    return 0;
}

std::int32_t EndGroup() {
    if (CanvasState.graphics == nullptr || CanvasState.groups.empty())
        return 0;
    Group& group = CanvasState.groups.back();
    // Saved levels opened inside the group end with its container.
    while (CanvasState.savedStates.size() > group.savedLevels) {
        if (CanvasState.savedStates.back().matrix != nullptr)
            Keep(GdiPlusApi.GdipDeleteMatrix(CanvasState.savedStates.back().matrix));
        CanvasState.savedStates.pop_back();
    }
    Keep(GdiPlusApi.GdipEndContainer(CanvasState.graphics, group.container));
    if (group.matrix != nullptr)
        Keep(GdiPlusApi.GdipDeleteMatrix(group.matrix));
    CanvasState.groups.pop_back();
    return 0;
}

} // namespace ornavell
