// The page unit and scale of the canvas, and its resolution.
#include "internal/ornavell_internal.h"
#include "internal/status.h"

#include <cstdint>
#include <limits>

namespace ornavell {

// GDI+'s page units run from 1 display to 6 millimetre (0, world, is no
// unit for a page). Some GDI+s take any other unit, and any scale, with Ok,
// and every font made afterwards then measures the same whatever its text;
// so both are checked here, and a unit or scale out of range changes
// neither.
namespace {
constexpr GpUnit FirstPageUnit = UnitDisplay;
constexpr GpUnit LastPageUnit = UnitMillimeter;
} // namespace

std::int32_t SetPageUnit(GpUnit unit, float scale) {
    if (CanvasState.graphics == nullptr)
        return 0;
    // One unsigned comparison for the unit's range, and one ordered pair for
    // the scale: NaN fails both of its comparisons, infinity the second.
    if (static_cast<std::uint32_t>(unit - FirstPageUnit) >
            static_cast<std::uint32_t>(LastPageUnit - FirstPageUnit) ||
        !(scale > 0.0f && scale <= std::numeric_limits<float>::max())) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    KeepFailure(GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, unit));
    if (KeepFailure(GdiPlusApi.GdipSetPageScale(CanvasState.graphics, scale)) == Ok)
        CanvasState.pageScale = scale;
    return 0;
}

float GetDpiX() {
    if (CanvasState.graphics == nullptr)
        return 0.0f;
    float dpi = 0.0f;
    KeepFailure(GdiPlusApi.GdipGetDpiX(CanvasState.graphics, &dpi));
    return dpi;
}

float GetDpiY() {
    if (CanvasState.graphics == nullptr)
        return 0.0f;
    float dpi = 0.0f;
    KeepFailure(GdiPlusApi.GdipGetDpiY(CanvasState.graphics, &dpi));
    return dpi;
}

} // namespace ornavell
