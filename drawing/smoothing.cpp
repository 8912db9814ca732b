// Anti-aliased or aliased edges.
#include "internal/ornavell_internal.h"
#include "internal/status.h"

namespace ornavell {

namespace {

// Maps zero to no smoothing and any other value, negative ones too, to anti-aliasing, set straight
// on the graphics with no copy kept in CanvasState.
constexpr std::int32_t SmoothingModeNone = 3;
constexpr std::int32_t SmoothingModeAntiAlias = 4;

} // namespace

std::int32_t SetSmoothing(std::int32_t enabled) {
    if (CanvasState.graphics == nullptr)
        return 0;
    KeepFailure(GdiPlusApi.GdipSetSmoothingMode(
        CanvasState.graphics, enabled != 0 ? SmoothingModeAntiAlias : SmoothingModeNone));
    return 0;
}

} // namespace ornavell
