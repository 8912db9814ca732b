// The text layout's insides, shared by text.cpp and text_layout.cpp and
// read by the tests: lines as the layout breaks them, and drawing one line.
#pragma once

#include "internal/ornavell_internal.h"

#include <cstdint>
#include <vector>

namespace ornavell {

// One laid-out line: text units [start, start + length), then "..." (U+2026)
// when ellipsis is set; advance is its width in ems, the ellipsis included.
struct TextLine {
    std::int32_t start;
    std::int32_t length;
    float advance;
    bool ellipsis;
};

// Breaks text into lines of at most width drawing units (less GDI+'s padding
// on both sides) under flags; with maxLines >= 0, no more lines than that,
// the last one ending in an ellipsis when TextEllipsis is set and text is
// left over. False, with lines empty, when the font's advances cannot be
// measured (no canvas or font, a GDI+ entry missing or failing).
bool LayOutText(const char16_t* text, float width, std::int32_t flags, std::int32_t maxLines,
                std::vector<TextLine>& lines);

// Whether the family's design metrics (per em) are in CanvasState.textMeasures,
// fetching them if not; false when they cannot be had.
bool HaveFontMetrics();

// Draws length units of text (-1: to its end) with its line box's top-left
// corner at layout's origin: along its glyph outlines with pen when pen is
// not null (falling back to filling, see text.cpp), otherwise filled.
void DrawTextRun(const RectF& layout, const char16_t* text, std::int32_t length, GpBrush* brush,
                 GpPen* pen);

// GDI+'s width of length units of text on the canvas's device, in drawing
// units, padding included (the world set aside by the caller).
float DeviceWidth(const char16_t* text, std::int32_t length);

} // namespace ornavell
