// Anti-aliased or aliased edges.
#include "gdiplus/values.h"
#include "internal/ornavell_internal.h"
#include "internal/status.h"

namespace ornavell {

// Any nonzero value selects anti-aliasing, so -1 acts like 1; the result is 0 even when GDI+
// refuses the mode.
std::int32_t SetSmoothing(std::int32_t enabled) {
    // Without graphics the choice is dropped, not stored for later.
    if (CanvasState.graphics == nullptr)
        return 0;
    KeepFailure(GdiPlusApi.GdipSetSmoothingMode(
        CanvasState.graphics, enabled != 0 ? SmoothingModeAntiAlias : SmoothingModeNone));
    return 0;
}

} // namespace ornavell
