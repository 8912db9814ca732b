// Choosing the current font.
#include "ornavell.h"
#include "status.h"

namespace ornavell {

namespace {

std::int32_t GdiPlusStyle(std::int32_t style) {
    if (style == -1)
        style = 0;
    std::int32_t result = 0;
    if (style & FontBold)
        result |= 1;
    if (style & FontItalic)
        result |= 2;
    if (style & FontUnderline)
        result |= 4;
    if (style & FontStrikeOut)
        result |= 8;
    return result;
}

} // namespace

std::int32_t SetFont(const char16_t* name, float size, std::int32_t style) {
    // SetFont works without an open canvas, but not without GDI+: unbound,
    // every entry is null, and no family can be had.
    if (!Bound())
        return GdiplusNotInitialized;
    std::int32_t gdiStyle = GdiPlusStyle(style);
    GpUnit unit = 0;
    float scale = 0.0f;
    GdiPlusApi.GdipGetPageUnit(CanvasState.graphics, &unit);
    GdiPlusApi.GdipGetPageScale(CanvasState.graphics, &scale);
    float emSize = size * scale;

    GpFontFamily* family = nullptr;
    // A family that is not there is kept for GetLastStatus even when a
    // fallback stands in: the program did not get the face it named.
    if (Keep(GdiPlusApi.GdipCreateFontFamilyFromName(name, nullptr, &family)) != Ok) {
        family = nullptr;
        GpStatus status = GdiPlusApi.GdipGetGenericFontFamilySansSerif(&family);
        if (status != Ok)
            return status;
    }
    GpFont* font = nullptr;
    if (Keep(GdiPlusApi.GdipCreateFont(family, emSize, gdiStyle, unit, &font)) == Ok) {
        if (CanvasState.font != nullptr)
            GdiPlusApi.GdipDeleteFont(CanvasState.font);
        CanvasState.font = font;
    }
    GdiPlusApi.GdipDeleteFontFamily(family);
    return 0;
}

} // namespace ornavell
