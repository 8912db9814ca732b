// Which of the open groups and saved levels is innermost, and so whose matrix
// the transforms work on; and the bounds on levels and clips.
#pragma once

#include "internal/ornavell_internal.h"
#include "internal/status.h"

namespace ornavell {

// Open saved levels and groups together. libgdiplus refuses the 513th (with
// OutOfMemory); Wine's GDI+ takes any number, copying the clip into each.
inline constexpr std::size_t MaxLevels = 512;

// Clip areas intersected into one clip. Wine's GDI+ keeps a clip as a tree
// of its intersections and walks it recursively: 30,000 overflowed the main
// thread's stack, and each saved level copies the tree.
inline constexpr std::int32_t MaxClips = 1000;

// The clip in effect in device pixels (world, page unit and scale set aside), for a group
// beginning under it; null, with the failure kept, when it cannot be read.
GpRegion* CopyClip();

// Whether the innermost open group began after the innermost saved level.
inline bool GroupIsInnermost() {
    return !CanvasState.groups.empty() &&
           CanvasState.groups.back().savedLevels == CanvasState.savedStates.size();
}

// Whether one more saved level or group may open; if not, it is noted as
// refused (a group when group is true) and ValueOverflow kept.
inline bool MayOpenLevel(bool group) {
    if (CanvasState.refusedLevels.empty() &&
        CanvasState.savedStates.size() + CanvasState.groups.size() < MaxLevels)
        return true;
    CanvasState.refusedLevels.push_back(group);
    KeepFailure(ValueOverflow);
    return false;
}

// Notes in CanvasState.matrixInEffect the innermost group's or saved level's
// matrix, whichever began last, or the canvas's own when neither is open.
// Called after every change of the two stacks, so that each transform finds
// its matrix with one load.
inline void NoteMatrixInEffect() {
    if (GroupIsInnermost())
        CanvasState.matrixInEffect = CanvasState.groups.back().matrix;
    else if (!CanvasState.savedStates.empty())
        CanvasState.matrixInEffect = CanvasState.savedStates.back().matrix;
    else
        CanvasState.matrixInEffect = CanvasState.matrix;
}

} // namespace ornavell
