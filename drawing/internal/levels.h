// Which of the open groups and saved levels is innermost, and so whose matrix
// the transforms work on.
#pragma once

#include "internal/ornavell_internal.h"

namespace ornavell {

// Whether the innermost open group began after the innermost saved level.
inline bool GroupIsInnermost() {
    return !CanvasState.groups.empty() &&
           CanvasState.groups.back().savedLevels == CanvasState.savedStates.size();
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
