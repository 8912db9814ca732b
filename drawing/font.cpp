// Choosing the current font.
#include "gdiplus/entry_types.h"
#include "internal/family_check.h"
#include "internal/font_metrics.h"
#include "internal/ornavell_internal.h"
#include "internal/status.h"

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

using GenericFamily = entry_type::GdipGetGenericFontFamilySansSerif;

bool Equal(const char16_t* a, const char16_t* b) {
    for (; *a != 0 && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// The generic family a name stands for, or null for a face name.
GenericFamily GenericNamed(const char16_t* name) {
    if (name == nullptr)
        return nullptr;
    if (Equal(name, u"sans-serif"))
        return GdiPlusApi.GdipGetGenericFontFamilySansSerif;
    if (Equal(name, u"serif"))
        return GdiPlusApi.GdipGetGenericFontFamilySerif;
    if (Equal(name, u"monospace"))
        return GdiPlusApi.GdipGetGenericFontFamilyMonospace;
    return nullptr;
}

// The family for name: the generic one it names or the face, and when that
// cannot be had the generic sans-serif, serif and monospace families in turn
// (a stock Wine prefix has no sans-serif, but serif and monospace). The
// status of the last family refused when none can be had.
GpStatus FindFamily(const char16_t* name, GpFontFamily** family) {
    GenericFamily named = GenericNamed(name);
    // A family that is not there is kept for GetLastStatus even when a
    // fallback stands in: the program did not get the face it named.
    GpStatus status =
        named != nullptr
            ? KeepFailure(named(family))
            : KeepFailure(GdiPlusApi.GdipCreateFontFamilyFromName(name, nullptr, family));
    // So is a family GDI+ answered with its fallback face and Ok, once
    // GetLastStatus checks it; the face it gave is drawn with, as any
    // fallback would be.
    if (named == nullptr && status == Ok)
        NoteFaceAsked(name);
    const GenericFamily fallbacks[] = {GdiPlusApi.GdipGetGenericFontFamilySansSerif,
                                       GdiPlusApi.GdipGetGenericFontFamilySerif,
                                       GdiPlusApi.GdipGetGenericFontFamilyMonospace};
    for (GenericFamily fallback : fallbacks) {
        if (status == Ok)
            break;
        if (fallback == named)
            continue;
        *family = nullptr;
        status = fallback(family);
    }
    return status;
}

} // namespace

GpFont* MakeFont(const char16_t* name, float size, std::int32_t style, float& em, GpStatus& status,
                 GpFont* replaced) {
    em = 0.0f;
    std::int32_t gdiStyle = GdiPlusStyle(style);
    GpUnit unit = 0;
    float scale = 0.0f;
    GdiPlusApi.GdipGetPageUnit(CanvasState.graphics, &unit);
    GdiPlusApi.GdipGetPageScale(CanvasState.graphics, &scale);
    float emSize = size * scale;

    GpFontFamily* family = nullptr;
    status = FindFamily(name, &family);
    if (status != Ok)
        return nullptr;
    GpFont* font = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCreateFont(family, emSize, gdiStyle, unit, &font)) == Ok) {
        // The em in page units over the page scale: the size as given, in
        // drawing units.
        em = scale > 0.0f ? emSize / scale : size;
        if (replaced != nullptr)
            GdiPlusApi.GdipDeleteFont(replaced);
    } else {
        font = nullptr;
    }
    GdiPlusApi.GdipDeleteFontFamily(family);
    return font;
}

std::int32_t SetFont(const char16_t* name, float size, std::int32_t style) {
    // SetFont works without an open canvas, but not without GDI+: unbound,
    // every entry is null, and no family can be had.
    if (!Bound())
        return GdiplusNotInitialized;
    float em = 0.0f;
    GpStatus status = Ok;
    GpFont* font = MakeFont(name, size, style, em, status, CanvasState.font);
    if (font == nullptr)
        return status; // Ok when the family was had and the font refused (kept)
    CanvasState.font = font;
    CanvasState.fontEm = em;
    ForgetTextMeasures();
    return 0;
}

} // namespace ornavell
