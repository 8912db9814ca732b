// The stack of saved graphics states, each with its own matrix.
#include "internal/levels.h"
#include "internal/ornavell_internal.h"
#include "internal/page_path.h"
#include "internal/status.h"

namespace ornavell {

std::int32_t SaveState() {
    if (CanvasState.graphics == nullptr || !MayOpenLevel(false))
        return 0;
    SavedState& level = CanvasState.savedStates.emplace_back(
        SavedState{0, nullptr, CanvasState.clips, CanvasState.imageSettings});
    KeepFailure(GdiPlusApi.GdipSaveGraphics(CanvasState.graphics, &level.graphicsState));
    // A new level starts from the canvas's base matrix, not the one in effect.
    if (CanvasState.matrix != nullptr)
        KeepFailure(GdiPlusApi.GdipCloneMatrix(CanvasState.matrix, &level.matrix));
    else
        KeepFailure(GdiPlusApi.GdipCreateMatrix(&level.matrix));
    CanvasState.matrixInEffect = level.matrix; // the innermost now
    return 0;
}

std::int32_t RestoreState() {
    if (CanvasState.graphics == nullptr)
        return 0;
    // A refused level is taken back first; one refused inside a refused group
    // waits for its EndGroup.
    if (!CanvasState.refusedLevels.empty()) {
        if (!CanvasState.refusedLevels.back())
            CanvasState.refusedLevels.pop_back();
        return 0;
    }
    if (CanvasState.savedStates.empty())
        return 0;
    // The innermost level began outside the innermost group: restoring it
    // would end the group behind its back, so it waits for EndGroup.
    if (GroupIsInnermost())
        return 0;
    SavedState& level = CanvasState.savedStates.back();
    KeepFailure(GdiPlusApi.GdipRestoreGraphics(CanvasState.graphics, level.graphicsState));
    NoteWorldChange();
    CanvasState.clips = level.clips;
    RestoreImageSettings(level.imageSettings);
    GdiPlusApi.GdipDeleteMatrix(level.matrix);
    CanvasState.savedStates.pop_back();
    NoteMatrixInEffect();
    return 0;
}

} // namespace ornavell
