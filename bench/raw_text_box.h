// The raw road of a DrawTextBox benchmark case, shared by the instruction
// count on the double (call_cost.cpp) and the timing under Wine
// (wine_overhead.cpp): a centred box of two lines, laid out once before the
// loop, drawn with the same GDI+ calls DrawTextBox makes but none of its
// layout work.
#pragma once

#include "internal/ornavell_internal.h"
#include "internal/text_layout.h"

#include <cstddef>
#include <vector>

namespace bench {

inline const char16_t* const boxText = u"Total of the quarter, in thousands, rounded";
inline std::vector<ornavell::TextLine> boxLines;

// DrawTextBox(5, 39, 200, 60, boxText, TextCentre, CurrentColor) made by hand.
inline void RawTextBox() {
    using namespace ornavell;
    GpGraphics* g = CanvasState.graphics;
    float spacing = CanvasState.textMeasures.lineSpacing * CanvasState.fontEm;
    float x[2] = {5.0f, 5.0f};
    GdiPlusApi.GdipSetTextRenderingHint(g, CanvasState.textRenderingHint);
    GraphicsState saved = 0;
    GdiPlusApi.GdipSaveGraphics(g, &saved);
    GdiPlusApi.GdipResetWorldTransform(g);
    for (std::size_t i = 0; i < 2; ++i) {
        float height = 0.0f;
        GdiPlusApi.GdipGetFontHeight(CanvasState.font, g, &height);
        RectF layout{0.0f, 0.0f, -1.0f, height}, bounds{};
        GdiPlusApi.GdipMeasureString(g, boxText + boxLines[i].start, boxLines[i].length,
                                     CanvasState.font, &layout, nullptr, &bounds, nullptr, nullptr);
        x[i] += (200.0f - bounds.Width) / 2.0f;
    }
    GdiPlusApi.GdipRestoreGraphics(g, saved);
    GdiPlusApi.GdipSaveGraphics(g, &saved);
    GdiPlusApi.GdipSetClipRect(g, 5.0f, 39.0f, 200.0f, 60.0f, 1);
    for (std::size_t i = 0; i < 2; ++i) {
        RectF layout{x[i], 39.0f + static_cast<float>(i) * spacing, 0.0f, 0.0f};
        GdiPlusApi.GdipDrawString(g, boxText + boxLines[i].start, boxLines[i].length,
                                  CanvasState.font, &layout, nullptr, CanvasState.brush);
    }
    GdiPlusApi.GdipRestoreGraphics(g, saved);
}

} // namespace bench
