// The parts the text calls share (text.cpp, text_layout.cpp, text_runs.cpp),
// read by the tests too: lines as the layout breaks them, the pieces of a
// line, and drawing and measuring one run of text. The font's own measures
// are in font_metrics.h.
#pragma once

#include "internal/font_metrics.h"
#include "internal/ornavell_internal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ornavell {

// One laid-out line: text units [start, start + length), then "..." (U+2026)
// when ellipsis is set; advance is its width in ems, the ellipsis included.
struct TextLine {
    std::int32_t start;
    std::int32_t length;
    float advance;
    bool ellipsis;
    bool last = false; // its paragraph's last line (a justified box leaves it unstretched)
};

// One piece of a laid-out line, drawn by one GDI+ call: a word (or, with
// letter spacing, a cluster), at x ems from where the line's ink starts, in
// visual order, width ems wide as the layout measured it.
struct TextPiece {
    const char16_t* text;
    std::int32_t length;
    float x;
    float width;
};

// The pieces of text units [start, end) on one line (tabs at their stops,
// letter spacing and extraPerSpace ems after each U+0020 applied, right to
// left when the line's paragraph is), appended to pieces when not null; the
// line's width in ems, or a negative value when the font's measures cannot
// be had. With ellipsis, a "..." piece ends the line.
// rightToLeft: the paragraph's direction when known (1 or 0), or -1 to find
// it (a walk back to the paragraph's start).
float LayOutPieces(const char16_t* text, std::int32_t start, std::int32_t end, bool ellipsis,
                   float extraPerSpace, std::vector<TextPiece>* pieces,
                   std::int32_t rightToLeft = -1);

// Whether the paragraph of text holding unit at starts right to left: its
// first strong character is Hebrew or Arabic.
bool RightToLeft(const char16_t* text, std::int32_t at);

// Draws pieces of a line whose ink starts at (x, y) (GDI+'s padding to the
// left of it), each at its place; the rightmost piece ends where the layout
// ends it on this device. The world is set aside and restored for the
// device measure.
// horizontal is the line's alignment (TextLeft, TextCentre, TextRight): a
// line of one piece keeps that side where the layout put it.
void DrawPieces(float x, float y, const std::vector<TextPiece>& pieces, std::int32_t horizontal,
                GpBrush* brush, GpPen* pen);

// Breaks text into lines of at most width drawing units (less GDI+'s padding
// on both sides) under flags; with maxLines >= 0, no more lines than that,
// the last one ending in an ellipsis when TextEllipsis is set and text is
// left over. False, with lines empty, when the font's advances cannot be
// measured (no canvas or font, a GDI+ entry missing or failing).
bool LayOutText(const char16_t* text, float width, std::int32_t flags, std::int32_t maxLines,
                std::vector<TextLine>& lines);

// Draws length units of text (-1: to its end) with its line box's top-left
// corner at layout's origin: along its glyph outlines with pen when pen is
// not null (falling back to filling, see text.cpp), otherwise filled.
void DrawTextRun(const RectF& layout, const char16_t* text, std::int32_t length, GpBrush* brush,
                 GpPen* pen);

// GDI+'s width of length units of text on the canvas's device, in drawing
// units, padding included (the world set aside by the caller).
float DeviceWidth(const char16_t* text, std::int32_t length);

// One measured item of a text: a word (whole, or with letter spacing or
// byCluster one cluster of it) or one space, width ems of the current font
// wide, letter spacing included; a tab's width is -1 (it goes to a stop).
struct TextItem {
    std::int32_t start, end;
    float width;
    bool space;
};

// Appends the items of text units [start, end) (no line break in them) in
// the current font; false when its measures cannot be had.
bool MeasureItems(const char16_t* text, std::int32_t start, std::int32_t end, bool byCluster,
                  std::vector<TextItem>& items);

// The width of "..." (U+2026) in ems of the current font, or a negative
// value when it cannot be measured.
float EllipsisEms();

// Appends UTF-8 text decoded as the UTF-8 text calls decode it.
void AppendUtf8(const char* utf8, std::u16string& out);

} // namespace ornavell
