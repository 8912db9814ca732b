// Drawing text, filled or as glyph outlines, and measuring it.
#include "gdiplus/values.h"
#include "internal/bounded_text.h"
#include "internal/draw_tools.h"
#include "internal/ornavell_internal.h"
#include "internal/status.h"
#include "internal/text_parts.h"

#include <cmath>
#include <vector>

namespace ornavell {

namespace {

// Draws text as its glyph outlines; false when GDI+ could not build them.
// Some GDI+ builds refuse the glyph path of every text (Wine's, with no
// string format): rather than let an outlined text vanish, the caller then
// fills it with what the pen is made from, and the refusal is kept.
bool OutlineText(const RectF& layout, const char16_t* text, std::int32_t length, GpPen* pen) {
    GpFontFamily* family = nullptr;
    float emSize = 0.0f;
    std::int32_t style = 0;
    GdiPlusApi.GdipGetFamily(CanvasState.font, &family);
    GdiPlusApi.GdipGetFontSize(CanvasState.font, &emSize);
    GdiPlusApi.GdipGetFontStyle(CanvasState.font, &style);
    GpPath* path = nullptr;
    GdiPlusApi.GdipCreatePath(FillModeWinding, &path);
    GpStatus built = KeepFailure(
        GdiPlusApi.GdipAddPathString(path, text, length, family, style, emSize, &layout, nullptr));
    // The family handed out for the font is ours to release once the path
    // holds the glyphs.
    if (family != nullptr)
        GdiPlusApi.GdipDeleteFontFamily(family);
    if (built == Ok)
        KeepFailure(GdiPlusApi.GdipDrawPath(CanvasState.graphics, pen, path));
    GdiPlusApi.GdipDeletePath(path);
    return built == Ok;
}

void FillText(const RectF& layout, const char16_t* text, std::int32_t length, GpBrush* brush) {
    KeepFailure(GdiPlusApi.GdipDrawString(CanvasState.graphics, text, length, CanvasState.font,
                                          &layout, nullptr, brush));
}

// Where the top-left corner of text's line box goes for the point (x, y)
// under the SetTextAlign flags; false when the metrics a vertical alignment
// needs cannot be had.
bool AlignedCorner(float& x, float& y, const char16_t* text) {
    std::int32_t align = CanvasState.textAlign;
    if ((align & 3) == TextCentre || (align & 3) == TextRight) {
        float width = GetTextWidth(text);
        x -= (align & 3) == TextRight ? width : width / 2.0f;
    }
    std::int32_t vertical = align & TextBaseline;
    if (vertical == TextTop)
        return true;
    if (!HaveFontMetrics())
        return false;
    const TextMeasures& m = CanvasState.textMeasures;
    float em = CanvasState.fontEm;
    if (vertical == TextMiddle)
        y -= m.lineSpacing * em / 2.0f;
    else if (vertical == TextBottom)
        y -= m.lineSpacing * em;
    else
        y -= m.ascent * em;
    return true;
}

// Whether text is laid out in pieces rather than handed to GDI+ whole: tabs
// go to the library's stops (GDI+s disagree on them: none on one, 39-pixel
// stops on another), letter spacing falls between characters.
bool InPieces(const char16_t* text) {
    if (CanvasState.letterSpacing != 0.0f)
        return true;
    for (; *text != 0; ++text)
        if (*text == u'\t')
            return true;
    return false;
}

} // namespace

void DrawTextRun(const RectF& layout, const char16_t* text, std::int32_t length, GpBrush* brush,
                 GpPen* pen) {
    if (pen == nullptr || !OutlineText(layout, text, length, pen))
        FillText(layout, text, length, brush);
}

std::int32_t DrawTextAt(float x, float y, const char16_t* text, Color color) {
    if (CanvasState.graphics == nullptr || text == nullptr || !FiniteCoordinates(x, y))
        return 0;
    BoundedText bounded(text);
    text = bounded.Text();
    if (CanvasState.textAlign != 0 && (CanvasState.font == nullptr || !AlignedCorner(x, y, text)))
        return 0;
    RectF layout{x, y, 0.0f, 0.0f};
    GdiPlusApi.GdipSetTextRenderingHint(CanvasState.graphics, CanvasState.textRenderingHint);
    if (InPieces(text)) {
        std::vector<TextPiece> pieces;
        std::int32_t end = 0;
        while (text[end] != 0)
            ++end;
        if (CanvasState.font == nullptr || !HaveFontMetrics() ||
            LayOutPieces(text, 0, end, false, 0.0f, &pieces) < 0.0f)
            return 0;
        TextTools tools = TextToolsFor(color);
        DrawPieces(x + CanvasState.textMeasures.padding * CanvasState.fontEm, y, pieces, TextLeft,
                   tools.brush, tools.pen);
        Drop(color, tools);
        return 0;
    }
    // One run: the pen is last used by the outline, and a brush is needed
    // only where there is none.
    bool outlined = false;
    if (Outlined()) {
        GpPen* pen = PenFor(color);
        outlined = OutlineText(layout, text, -1, pen);
        Drop(color, pen);
    }
    if (!outlined) {
        GpBrush* brush = BrushFor(color);
        FillText(layout, text, -1, brush);
        Drop(color, brush);
    }
    return 0;
}

float GetTextHeight(const char16_t* text) {
    if (CanvasState.graphics == nullptr || CanvasState.font == nullptr || text == nullptr)
        return 0.0f;
    float height = 0.0f;
    GdiPlusApi.GdipGetFontHeight(CanvasState.font, CanvasState.graphics, &height);
    // GDI+ gives the height in page units, leaving the page scale out; the
    // width is in drawing units, and so is the height.
    float scale = CanvasState.pageScale;
    if (scale != 1.0f && scale > 0.0f && std::isfinite(scale))
        height /= scale;
    return height;
}

float DeviceWidth(const char16_t* text, std::int32_t length) {
    float height = GetTextHeight(u"");
    RectF layout{0.0f, 0.0f, -1.0f, height};
    RectF bounds{0.0f, 0.0f, 0.0f, 0.0f};
    KeepFailure(GdiPlusApi.GdipMeasureString(CanvasState.graphics, text, length, CanvasState.font,
                                             &layout, nullptr, &bounds, nullptr, nullptr));
    return bounds.Width;
}

float GetTextWidth(const char16_t* text) {
    if (CanvasState.graphics == nullptr || CanvasState.font == nullptr || text == nullptr)
        return 0.0f;
    // Laid out by the library: its advance and GDI+'s padding.
    if (InPieces(text)) {
        float advance = GetTextAdvance(text);
        return advance > 0.0f
                   ? advance + 2.0f * CanvasState.textMeasures.padding * CanvasState.fontEm
                   : 0.0f;
    }
    // Measured with the world set aside: text is drawn through the world
    // transform, so the width in drawing units does not depend on it. The
    // state saved here is this call's own. Without it the reset could not be
    // undone and the caller's world would be lost, so then nothing is
    // measured.
    GraphicsState saved = 0;
    if (KeepFailure(GdiPlusApi.GdipSaveGraphics(CanvasState.graphics, &saved)) != Ok)
        return 0.0f;
    GdiPlusApi.GdipResetWorldTransform(CanvasState.graphics);
    float width = DeviceWidth(BoundedText(text).Text(), -1);
    GdiPlusApi.GdipRestoreGraphics(CanvasState.graphics, saved);
    return width;
}

} // namespace ornavell
