// The page unit and scale of the canvas, and its resolution.
#include "ornavell.h"
#include "status.h"

namespace ornavell {

// Unit and scale go to GDI+ in two separate calls, the second made whatever the first returned;
// the result is 0 on each path, so it tells a caller nothing.
std::int32_t SetPageUnit(GpUnit unit, float scale) {
    if (CanvasState.graphics == nullptr)
        return 0;
    Keep(GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, unit));
    Keep(GdiPlusApi.GdipSetPageScale(CanvasState.graphics, scale));
    return 0;
}

float GetDpiX() {
    if (CanvasState.graphics == nullptr)
        return 0.0f;
    // Stays 0, the same answer as without a canvas, if GDI+ writes nothing.
    float dpi = 0.0f;
    Keep(GdiPlusApi.GdipGetDpiX(CanvasState.graphics, &dpi));
    return dpi;
}

float GetDpiY() {
    if (CanvasState.graphics == nullptr)
        return 0.0f;
    float dpi = 0.0f;
    // Vertical resolution is asked for separately, as it can differ from the horizontal.
    Keep(GdiPlusApi.GdipGetDpiY(CanvasState.graphics, &dpi));
    return dpi;
}

} // namespace ornavell
