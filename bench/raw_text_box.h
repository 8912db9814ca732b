// The raw road of a DrawTextBox benchmark case, shared by the instruction
// count on the double (call_cost.cpp) and the timing under Wine
// (wine_overhead.cpp): a centred box of two lines, laid out once before the
// loop, drawn with the same GDI+ calls DrawTextBox makes but none of its
// layout work: for each line one device measure of its last word (the world
// set aside for it) and one string a word, the last word placed to end where
// the layout ends the line.
#pragma once

#include "internal/ornavell_internal.h"
#include "internal/text_parts.h"

#include <cstddef>
#include <vector>

namespace bench {

inline const char16_t* const boxText = u"Total of the quarter, in thousands, rounded";
inline std::vector<ornavell::TextLine> boxLines;

// A line of the box as its words are placed: each word's x, the line's top,
// and where its last word's advance ends.
struct PlacedLine {
    std::vector<ornavell::TextPiece> words; // x in drawing units, the padding taken off
    float top, end;
};
inline std::vector<PlacedLine> boxPlaced;

// The words of boxLines placed as DrawTextBox(5, 39, 200, 60, boxText,
// TextCentre, ...) places them; made once, on the first RawTextBox.
inline void PlaceBoxWords() {
    using namespace ornavell;
    const float em = CanvasState.fontEm;
    const float spacing = CanvasState.textMeasures.lineSpacing * em;
    const float room = em / 6.0f; // kept inside each edge of a box
    const float padding = CanvasState.textMeasures.padding * em;
    const float available = 200.0f / em - 2.0f / 6.0f;
    boxPlaced.clear();
    for (std::size_t i = 0; i < boxLines.size() && i < 2; ++i) {
        const TextLine& line = boxLines[i];
        PlacedLine placed{{}, 39.0f + static_cast<float>(i) * spacing, 0.0f};
        float width =
            LayOutPieces(boxText, line.start, line.start + line.length, false, 0.0f, &placed.words);
        float lineX = 5.0f + room + (available - width) * em / 2.0f - padding;
        for (TextPiece& word : placed.words)
            word.x = lineX + word.x * em;
        if (!placed.words.empty())
            placed.end = placed.words.back().x + placed.words.back().width * em;
        boxPlaced.push_back(placed);
    }
}

// DrawTextBox(5, 39, 200, 60, boxText, TextCentre, CurrentColor) made by hand.
inline void RawTextBox() {
    using namespace ornavell;
    if (boxPlaced.empty())
        PlaceBoxWords();
    GpGraphics* g = CanvasState.graphics;
    const float padding = CanvasState.textMeasures.padding * CanvasState.fontEm;
    GdiPlusApi.GdipSetTextRenderingHint(g, CanvasState.textRenderingHint);
    GraphicsState saved = 0, measuring = 0;
    GdiPlusApi.GdipSaveGraphics(g, &saved);
    GdiPlusApi.GdipSetClipRect(g, 5.0f, 39.0f, 200.0f, 60.0f, 1);
    for (const PlacedLine& line : boxPlaced) {
        if (line.words.empty())
            continue;
        const TextPiece& last = line.words.back();
        GdiPlusApi.GdipSaveGraphics(g, &measuring);
        GdiPlusApi.GdipResetWorldTransform(g);
        float height = 0.0f;
        GdiPlusApi.GdipGetFontHeight(CanvasState.font, g, &height);
        RectF layout{0.0f, 0.0f, -1.0f, height}, bounds{};
        GdiPlusApi.GdipMeasureString(g, last.text, last.length, CanvasState.font, &layout, nullptr,
                                     &bounds, nullptr, nullptr);
        GdiPlusApi.GdipRestoreGraphics(g, measuring);
        float lastX = line.end - (bounds.Width - 2.0f * padding);
        for (const TextPiece& word : line.words) {
            RectF at{&word == &last ? lastX : word.x, line.top, 0.0f, 0.0f};
            GdiPlusApi.GdipDrawString(g, word.text, word.length, CanvasState.font, &at, nullptr,
                                      CanvasState.brush);
        }
    }
    GdiPlusApi.GdipRestoreGraphics(g, saved);
}

} // namespace bench
