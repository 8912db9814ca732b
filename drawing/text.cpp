// Drawing text, filled or as glyph outlines, and measuring it.
#include "internal/ornavell_internal.h"
#include "internal/status.h"

namespace ornavell {

namespace {

constexpr std::int32_t FillModeWinding = 1;

// Draws text as its glyph outlines; false when GDI+ could not build them.
// Some GDI+ builds refuse the glyph path of every text (Wine's, with no
// string format): rather than let an outlined text vanish, the caller then
// fills it with what the pen is made from, and the refusal is kept.
bool OutlineText(const RectF& layout, const char16_t* text, Color color) {
    GpPen* pen = PenFor(color);
    GpFontFamily* family = nullptr;
    float emSize = 0.0f;
    std::int32_t style = 0;
    GdiPlusApi.GdipGetFamily(CanvasState.font, &family);
    GdiPlusApi.GdipGetFontSize(CanvasState.font, &emSize);
    GdiPlusApi.GdipGetFontStyle(CanvasState.font, &style);
    GpPath* path = nullptr;
    GdiPlusApi.GdipCreatePath(FillModeWinding, &path);
    GpStatus built = KeepFailure(
        GdiPlusApi.GdipAddPathString(path, text, -1, family, style, emSize, &layout, nullptr));
    // The family handed out for the font is ours to release once the path
    // holds the glyphs.
    if (family != nullptr)
        GdiPlusApi.GdipDeleteFontFamily(family);
    if (built == Ok)
        KeepFailure(GdiPlusApi.GdipDrawPath(CanvasState.graphics, pen, path));
    GdiPlusApi.GdipDeletePath(path);
    if (color != CurrentColor)
        GdiPlusApi.GdipDeletePen(pen);
    return built == Ok;
}

void FillText(const RectF& layout, const char16_t* text, Color color) {
    GpBrush* brush = BrushFor(color);
    KeepFailure(GdiPlusApi.GdipDrawString(CanvasState.graphics, text, -1, CanvasState.font, &layout,
                                          nullptr, brush));
    if (color != CurrentColor)
        GdiPlusApi.GdipDeleteBrush(brush);
}

} // namespace

std::int32_t DrawTextAt(float x, float y, const char16_t* text, Color color) {
    if (CanvasState.graphics == nullptr || text == nullptr)
        return 0;
    RectF layout{x, y, 0.0f, 0.0f};
    GdiPlusApi.GdipSetTextRenderingHint(CanvasState.graphics, CanvasState.textRenderingHint);
    if ((CanvasState.drawMode & DrawModeOutline) == 0 || !OutlineText(layout, text, color))
        FillText(layout, text, color);
    return 0;
}

float GetTextHeight(const char16_t* text) {
    if (CanvasState.graphics == nullptr || CanvasState.font == nullptr || text == nullptr)
        return 0.0f;
    float height = 0.0f;
    GdiPlusApi.GdipGetFontHeight(CanvasState.font, CanvasState.graphics, &height);
    return height;
}

float GetTextWidth(const char16_t* text) {
    if (CanvasState.graphics == nullptr || CanvasState.font == nullptr || text == nullptr)
        return 0.0f;
    // Measured with the world set aside: text is drawn through the world
    // transform, so the width in drawing units does not depend on it. The
    // state saved here is this call's own. Without it the reset could not be
    // undone and the caller's world would be lost, so then nothing is
    // measured.
    GraphicsState saved = 0;
    if (KeepFailure(GdiPlusApi.GdipSaveGraphics(CanvasState.graphics, &saved)) != Ok)
        return 0.0f;
    GdiPlusApi.GdipResetWorldTransform(CanvasState.graphics);
    float height = GetTextHeight(u"");
    RectF layout{0.0f, 0.0f, -1.0f, height};
    RectF bounds{0.0f, 0.0f, 0.0f, 0.0f};
    KeepFailure(GdiPlusApi.GdipMeasureString(CanvasState.graphics, text, -1, CanvasState.font,
                                             &layout, nullptr, &bounds, nullptr, nullptr));
    GdiPlusApi.GdipRestoreGraphics(CanvasState.graphics, saved);
    return bounds.Width;
}

} // namespace ornavell
