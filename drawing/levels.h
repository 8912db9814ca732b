// Which of the open groups and saved levels is innermost, and so whose matrix
// the transforms work on.
#pragma once

#include "ornavell.h"

namespace ornavell {

// Whether the innermost open group began after the innermost saved level.
inline bool GroupIsInnermost() {
    return !CanvasState.groups.empty() &&
           CanvasState.groups.back().savedLevels == CanvasState.savedStates.size();
}

// The innermost group's or saved level's matrix, whichever began last, or
// the canvas's own when neither is open.
inline GpMatrix* MatrixInEffect() {
    if (GroupIsInnermost())
        return CanvasState.groups.back().matrix;
    if (!CanvasState.savedStates.empty())
        return CanvasState.savedStates.back().matrix;
    return CanvasState.matrix;
}

} // namespace ornavell
