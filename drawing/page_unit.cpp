// The page unit and scale of the canvas, and its resolution.
#include "internal/ornavell_internal.h"
#include "internal/status.h"

namespace ornavell {

std::int32_t SetPageUnit(GpUnit unit, float scale) {
    if (CanvasState.graphics == nullptr)
        return 0;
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
