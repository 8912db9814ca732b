// Text in boxes: line breaking, trimming and alignment in drawing units,
// from advances measured at a fixed reference size, so that a text breaks at
// the same characters on every device.
#include "gdiplus/values.h"
#include "internal/bounded_text.h"
#include "internal/draw_tools.h"
#include "internal/ornavell_internal.h"
#include "internal/page_path.h"
#include "internal/status.h"
#include "internal/text_parts.h"

#include <cmath>
#include <deque>
#include <string>

namespace ornavell {

namespace {

// The reference size the advances are measured at, in pixels of a 96-dpi
// bitmap: large enough that the hinting and rounding of any device size
// vanish in it.
constexpr float ReferenceEm = 1000.0f;
constexpr char16_t Ellipsis = 0x2026;
// The room kept inside a box's edges on each side, per em: what GDI+
// documents for its own layout, kept on every GDI+ (one pads so, another not
// at all), so that a box breaks alike on both and glyphs that overhang
// their advance stay inside it.
constexpr float BoxPadding = 1.0f / 6.0f;

// A private graphics to measure on, made when an advance is first missing
// and released when the call that needed it ends.
struct Reference {
    GpImage* bitmap = nullptr;
    GpGraphics* graphics = nullptr;
    GpFont* font = nullptr;
    float pair = 0.0f; // the width of "xx", padding included
    bool tried = false;

    Reference() = default;
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    ~Reference() {
        if (font != nullptr)
            GdiPlusApi.GdipDeleteFont(font);
        if (graphics != nullptr)
            GdiPlusApi.GdipDeleteGraphics(graphics);
        if (bitmap != nullptr)
            GdiPlusApi.GdipDisposeImage(bitmap);
    }

    float Width(const char16_t* text, std::int32_t length) const {
        RectF layout{0.0f, 0.0f, -1.0f, 4.0f * ReferenceEm};
        RectF bounds{0.0f, 0.0f, 0.0f, 0.0f};
        if (KeepFailure(GdiPlusApi.GdipMeasureString(graphics, text, length, font, &layout, nullptr,
                                                     &bounds, nullptr, nullptr)) != Ok)
            return -1.0f;
        return bounds.Width;
    }

    // The advance in ems of length units of text laid out whole, or a
    // negative value when it cannot be measured.
    float Run(const char16_t* text, std::int32_t length) {
        if (!Open())
            return -1.0f;
        float width = Width(text, length);
        if (width < 0.0f)
            return -1.0f;
        float advance = width / ReferenceEm - 2.0f * CanvasState.textMeasures.padding;
        return advance > 0.0f ? advance : 0.0f;
    }

    bool Open() {
        if (tried)
            return font != nullptr;
        tried = true;
        if (CanvasState.font == nullptr || !HaveEntry(GdiPlusApi.GdipCreateBitmapFromScan0) ||
            !HaveEntry(GdiPlusApi.GdipGetImageGraphicsContext))
            return false;
        if (KeepFailure(GdiPlusApi.GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat24bppRgb, nullptr,
                                                             &bitmap)) != Ok ||
            KeepFailure(GdiPlusApi.GdipGetImageGraphicsContext(bitmap, &graphics)) != Ok ||
            KeepFailure(GdiPlusApi.GdipSetPageUnit(graphics, UnitPixel)) != Ok)
            return false;
        GpFontFamily* family = nullptr;
        std::int32_t style = 0;
        if (KeepFailure(GdiPlusApi.GdipGetFamily(CanvasState.font, &family)) != Ok)
            return false;
        GdiPlusApi.GdipGetFontStyle(CanvasState.font, &style);
        KeepFailure(GdiPlusApi.GdipCreateFont(family, ReferenceEm, style, UnitPixel, &font));
        GdiPlusApi.GdipDeleteFontFamily(family);
        if (font == nullptr)
            return false;
        pair = Width(u"xx", 2);
        TextMeasures& m = CanvasState.textMeasures;
        if (!m.paddingKnown) {
            // One "x" is its advance and the padding, two are two advances
            // and the padding.
            m.padding = (2.0f * Width(u"x", 1) - pair) / 2.0f / ReferenceEm;
            if (!(m.padding > 0.0f))
                m.padding = 0.0f;
            m.paddingKnown = true;
        }
        return true;
    }

    // The advance of one code point in ems, or a negative value when it
    // cannot be measured. Between two x's, so that a space counts and a mark
    // has a base.
    float Measure(char32_t point) {
        if (!Open())
            return -1.0f;
        char16_t text[5] = {u'x'}; // terminated too, for a GDI+ that reads to the end
        std::int32_t length = 1;
        if (point >= 0x10000) {
            text[length++] = static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            text[length++] = static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            text[length++] = static_cast<char16_t>(point);
        }
        text[length++] = u'x';
        float width = Width(text, length);
        if (width < 0.0f)
            return -1.0f;
        float advance = (width - pair) / ReferenceEm;
        return advance > 0.0f ? advance : 0.0f;
    }
};

bool High(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool Low(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The code point at i and how many units it takes.
char32_t PointAt(const char16_t* text, std::int32_t i, std::int32_t end, std::int32_t& units) {
    if (High(text[i]) && i + 1 < end && Low(text[i + 1])) {
        units = 2;
        return 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) +
               (static_cast<char32_t>(text[i + 1]) - 0xDC00);
    }
    units = 1;
    return text[i];
}

bool Finite(float value) {
    return std::isfinite(value);
}

// Where break opportunities are: after these.
bool Space(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == 0x3000 || unit == 0x200B;
}

// Walks a text's clusters, summing the advances of their code points.
class Clusters {
  public:
    explicit Clusters(const char16_t* text) : text_(text) {}

    bool failed = false;

    // The end of the cluster starting at i (before end) and its advance.
    std::int32_t Next(std::int32_t i, std::int32_t end, float& advance) {
        // Most text: an ASCII character measured already, nothing after it
        // that could join it.
        char16_t unit = text_[i];
        if (unit < 128 && (i + 1 == end || text_[i + 1] < 0x0300)) {
            float known = CanvasState.textMeasures.ascii[unit];
            if (known >= 0.0f) {
                advance = known;
                return i + 1;
            }
        }
        std::int32_t units = 0;
        char32_t point = PointAt(text_, i, end, units);
        advance = Advance(point);
        i += units;
        bool joined = false;
        while (i < end) {
            char32_t next = PointAt(text_, i, end, units);
            if (!joined && !NonStarter(next))
                break;
            joined = next == 0x200D; // the joiner takes the next one along
            advance += Advance(next);
            i += units;
        }
        return i;
    }

    float Advance(char32_t point) {
        TextMeasures& m = CanvasState.textMeasures;
        float* slot = nullptr;
        if (point < 128) {
            slot = &m.ascii[point];
        } else {
            auto it = m.advances.find(point);
            if (it != m.advances.end())
                return it->second;
        }
        if (slot != nullptr && *slot >= 0.0f)
            return *slot;
        float advance = reference_.Measure(point);
        if (advance < 0.0f) {
            failed = true;
            return 0.0f;
        }
        if (slot != nullptr)
            *slot = advance;
        else
            m.advances.emplace(point, advance);
        return advance;
    }

    // The advance of the word [i, end) (no spaces in it), as GDI+ lays it
    // out whole at the reference size, so that kerning, ligatures and
    // joined forms count; letter spacing aside. Words longer than a line
    // could hold at any sensible size are summed from their clusters.
    float Word(std::int32_t i, std::int32_t end) {
        TextMeasures& m = CanvasState.textMeasures;
        std::int32_t units = 0;
        PointAt(text_, i, end, units);
        if (i + units == end)
            return Advance(PointAt(text_, i, end, units));
        if (end - i > MaxWordUnits) {
            float sum = 0.0f;
            for (std::int32_t k = i; k < end;) {
                float one = 0.0f;
                k = Next(k, end, one);
                sum += one;
            }
            return sum;
        }
        key_.assign(text_ + i, static_cast<std::size_t>(end - i));
        auto it = m.words.find(key_);
        if (it != m.words.end())
            return it->second;
        float advance = reference_.Run(text_ + i, end - i);
        if (advance < 0.0f) {
            failed = true;
            return 0.0f;
        }
        // Bounded, so that a long text of distinct words does not hoard.
        if (m.words.size() >= MaxWords)
            m.words.clear();
        m.words.emplace(key_, advance);
        return advance;
    }

  private:
    static constexpr std::int32_t MaxWordUnits = 64;
    static constexpr std::size_t MaxWords = 4096;
    const char16_t* text_;
    Reference reference_;
    std::u16string key_;
};

// Characters (bases, their marks counted with them) in [i, end).
std::int32_t CountClusters(const char16_t* text, std::int32_t i, std::int32_t end) {
    std::int32_t count = 0;
    while (i < end) {
        std::int32_t units = 0;
        char32_t point = PointAt(text, i, end, units);
        count += point < 0x0300 || !NonStarter(point);
        i += units;
    }
    return count;
}

// Letter spacing and tab stops in ems of the current font.
float LetterEms() {
    return CanvasState.letterSpacing / CanvasState.fontEm;
}
float TabEms() {
    return CanvasState.tabWidth > 0.0f ? CanvasState.tabWidth / CanvasState.fontEm : 4.0f;
}
// Where a tab at x ems takes the line: the next stop beyond x.
float NextStop(float x) {
    float tab = TabEms();
    float stop = (std::floor(x / tab + 1e-4f) + 1.0f) * tab;
    return Finite(stop) ? stop : x;
}

// The longest run of whole clusters from start, before end, that fits
// available ems with an ellipsis after it; trailing spaces are dropped.
TextLine Trimmed(Clusters& clusters, std::int32_t start, std::int32_t end, float available,
                 const char16_t* text) {
    float ellipsis = clusters.Advance(Ellipsis);
    TextLine line{start, 0, ellipsis, true};
    float width = 0.0f;
    for (std::int32_t i = start; i < end;) {
        float advance = 0.0f;
        std::int32_t next = clusters.Next(i, end, advance);
        width += advance;
        if (width + ellipsis > available)
            break;
        if (!Space(text[i])) {
            line.length = next - start;
            line.advance = width + ellipsis;
        }
        i = next;
    }
    return line;
}

} // namespace

bool LayOutText(const char16_t* text, float width, std::int32_t flags, std::int32_t maxLines,
                std::vector<TextLine>& lines) {
    lines.clear();
    float em = CanvasState.fontEm;
    if (CanvasState.graphics == nullptr || CanvasState.font == nullptr || text == nullptr ||
        !(width > 0.0f) || !Finite(width) || !(em > 0.0f) || maxLines == 0)
        return false;
    Clusters clusters(text);
    // Measuring the padding needs the reference, so an advance first.
    clusters.Advance(u'x');
    if (clusters.failed)
        return false;
    const float available = width / em - 2.0f * BoxPadding;
    const bool wrap = (flags & TextNoWrap) == 0;
    const bool ellipsis = (flags & TextEllipsis) != 0;
    const float letter = LetterEms();
    bool full = false; // maxLines reached with text left over

    // Adds a line; false once the lines are full, the last one then trimmed
    // to end in an ellipsis when asked.
    auto emit = [&](TextLine line) {
        if (maxLines >= 0 && static_cast<std::int32_t>(lines.size()) == maxLines) {
            full = true;
            if (ellipsis && !lines.back().ellipsis) {
                TextLine& last = lines.back();
                float dots = clusters.Advance(Ellipsis);
                if (last.advance + dots <= available) {
                    last.advance += dots;
                    last.ellipsis = true;
                } else {
                    last = Trimmed(clusters, last.start, last.start + last.length, available, text);
                }
            }
            return false;
        }
        lines.push_back(line);
        return true;
    };

    std::int32_t paragraph = 0;
    while (!full) {
        std::int32_t end = paragraph;
        while (text[end] != 0 && text[end] != u'\n')
            ++end;
        std::int32_t next = text[end] == 0 ? -1 : end + 1;
        if (end > paragraph && text[end - 1] == u'\r' && next >= 0)
            --end; // "\r\n" is one break

        std::int32_t lineStart = paragraph, contentEnd = paragraph;
        float lineWidth = 0.0f, contentWidth = 0.0f;
        std::int32_t breakAt = -1, breakEnd = paragraph; // after the last spaces, before them
        float widthAtBreak = 0.0f, breakWidth = 0.0f;
        bool trimmed = false;
        for (std::int32_t i = paragraph; i < end && !full && !clusters.failed;) {
            if (Space(text[i])) {
                float advance = 0.0f;
                std::int32_t after = clusters.Next(i, end, advance);
                if (after == i + 1) {
                    lineWidth =
                        text[i] == u'\t' ? NextStop(lineWidth) : lineWidth + advance + letter;
                    breakAt = after;
                    widthAtBreak = lineWidth;
                    breakEnd = contentEnd;
                    breakWidth = contentWidth;
                    i = after;
                    continue;
                }
            }
            // A word: up to the next space, measured whole.
            std::int32_t wordEnd = i + 1;
            while (wordEnd < end && !Space(text[wordEnd]))
                ++wordEnd;
            float word = clusters.Word(i, wordEnd);
            if (letter != 0.0f)
                word += letter * static_cast<float>(CountClusters(text, i, wordEnd));
            if (lineWidth + word <= available || (!wrap && !ellipsis)) {
                lineWidth += word;
                contentEnd = wordEnd;
                contentWidth = lineWidth;
                i = wordEnd;
                continue;
            }
            if (!wrap) {
                emit(Trimmed(clusters, lineStart, end, available, text));
                trimmed = true;
                break;
            }
            if (breakAt > lineStart && breakEnd > lineStart) {
                emit({lineStart, breakEnd - lineStart, breakWidth, false});
                lineWidth -= widthAtBreak;
                lineStart = breakAt;
                breakAt = -1;
                contentEnd = i;
                contentWidth = lineWidth;
                continue; // the same word again, on the new line
            }
            // A word wider than the line: broken between its characters.
            for (std::int32_t k = i; k < wordEnd && !full;) {
                float advance = 0.0f;
                std::int32_t after = clusters.Next(k, wordEnd, advance);
                advance += letter;
                if (lineWidth + advance > available && k > lineStart) {
                    emit({lineStart, k - lineStart, lineWidth, false});
                    lineWidth = 0.0f;
                    lineStart = k;
                    breakAt = -1;
                }
                lineWidth += advance;
                k = after;
            }
            contentEnd = wordEnd;
            contentWidth = lineWidth;
            i = wordEnd;
        }
        if (clusters.failed) {
            lines.clear();
            return false;
        }
        if (!trimmed && !full && emit({lineStart, contentEnd - lineStart, contentWidth, false}))
            lines.back().last = true;
        if (next < 0)
            break;
        paragraph = next;
    }
    if (clusters.failed) {
        lines.clear();
        return false;
    }
    return true;
}

bool RightToLeft(const char16_t* text, std::int32_t at) {
    std::int32_t i = at;
    while (i > 0 && text[i - 1] != u'\n')
        --i;
    for (; text[i] != 0 && text[i] != u'\n'; ++i) {
        char16_t unit = text[i];
        if ((unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
            (unit >= 0x00C0 && unit < 0x0590))
            return false;
        if ((unit >= 0x0590 && unit <= 0x08FF) || (unit >= 0xFB1D && unit <= 0xFDFF) ||
            (unit >= 0xFE70 && unit <= 0xFEFF))
            return true;
    }
    return false;
}

float LayOutPieces(const char16_t* text, std::int32_t start, std::int32_t end, bool ellipsis,
                   float extraPerSpace, std::vector<TextPiece>* pieces, std::int32_t rightToLeft) {
    if (CanvasState.font == nullptr || !(CanvasState.fontEm > 0.0f))
        return -1.0f;
    Clusters clusters(text);
    const float letter = LetterEms();
    std::size_t first = pieces != nullptr ? pieces->size() : 0;
    float x = 0.0f;
    for (std::int32_t i = start; i < end && !clusters.failed;) {
        float advance = 0.0f;
        if (Space(text[i])) {
            std::int32_t after = clusters.Next(i, end, advance);
            if (after == i + 1) {
                if (text[i] == u'\t')
                    x = NextStop(x);
                else
                    x += advance + letter + (text[i] == u' ' ? extraPerSpace : 0.0f);
                i = after;
                continue;
            }
        }
        std::int32_t wordEnd = i + 1;
        while (wordEnd < end && !Space(text[wordEnd]))
            ++wordEnd;
        if (letter == 0.0f) {
            float word = clusters.Word(i, wordEnd);
            if (pieces != nullptr)
                pieces->push_back({text + i, wordEnd - i, x, word});
            x += word;
        } else {
            // Each character on its own, so that the spacing falls between.
            for (std::int32_t k = i; k < wordEnd;) {
                std::int32_t after = clusters.Next(k, wordEnd, advance);
                if (pieces != nullptr)
                    pieces->push_back({text + k, after - k, x, advance});
                x += advance + letter;
                k = after;
            }
        }
        i = wordEnd;
    }
    if (ellipsis) {
        static const char16_t dots[] = {Ellipsis, 0};
        float advance = clusters.Advance(Ellipsis);
        if (pieces != nullptr)
            pieces->push_back({dots, 1, x, advance});
        x += advance;
    }
    if (clusters.failed)
        return -1.0f;
    if (pieces != nullptr && start < end &&
        (rightToLeft < 0 ? RightToLeft(text, start) : rightToLeft != 0))
        for (std::size_t k = first; k < pieces->size(); ++k) {
            TextPiece& piece = (*pieces)[k];
            piece.x = x - piece.x - piece.width;
        }
    return x;
}

bool MeasureItems(const char16_t* text, std::int32_t start, std::int32_t end, bool byCluster,
                  std::vector<TextItem>& items) {
    if (CanvasState.font == nullptr || !(CanvasState.fontEm > 0.0f))
        return false;
    Clusters clusters(text);
    const float letter = LetterEms();
    for (std::int32_t i = start; i < end && !clusters.failed;) {
        float advance = 0.0f;
        if (Space(text[i])) {
            std::int32_t after = clusters.Next(i, end, advance);
            if (after == i + 1) {
                items.push_back({i, after, text[i] == u'\t' ? -1.0f : advance + letter, true});
                i = after;
                continue;
            }
        }
        std::int32_t wordEnd = i + 1;
        while (wordEnd < end && !Space(text[wordEnd]))
            ++wordEnd;
        if (letter == 0.0f && !byCluster) {
            items.push_back({i, wordEnd, clusters.Word(i, wordEnd), false});
        } else {
            for (std::int32_t k = i; k < wordEnd;) {
                std::int32_t after = clusters.Next(k, wordEnd, advance);
                items.push_back({k, after, advance + letter, false});
                k = after;
            }
        }
        i = wordEnd;
    }
    return !clusters.failed;
}

float EllipsisEms() {
    Clusters clusters(u"");
    float advance = clusters.Advance(Ellipsis);
    return clusters.failed ? -1.0f : advance;
}

namespace {

// Whether a piece holds a script whose letters join (Arabic and its
// neighbours): it cannot be drawn a character at a time.
bool Joining(const char16_t* text, std::int32_t length) {
    for (std::int32_t k = 0; k < length; ++k)
        if ((text[k] >= 0x0590 && text[k] <= 0x08FF) || (text[k] >= 0xFB1D && text[k] <= 0xFEFF))
            return true;
    return false;
}

} // namespace

void DrawPieces(float x, float y, const std::vector<TextPiece>& pieces, std::int32_t horizontal,
                GpBrush* brush, GpPen* pen) {
    if (pieces.empty())
        return;
    const float em = CanvasState.fontEm;
    const float padding = CanvasState.textMeasures.padding * em;
    // GDI+ draws a string's ink its padding right of the point it is given.
    x -= padding;
    std::size_t right = 0;
    for (std::size_t k = 1; k < pieces.size(); ++k)
        if (pieces[k].x > pieces[right].x)
            right = k;
    // The rightmost piece ends where the layout ends it: its width on this
    // device (hinted, rounded) is measured, so that the line's ink ends at
    // the layout's end whatever the device makes of the pieces before it.
    // It is measured at the size it is drawn: under a world that scales, the
    // world set aside, GDI+ would lay it out at another pixel size, hinted
    // and rounded otherwise (a 9.8-pixel serif word measured at 2.6 pixels
    // came out wide enough to overlap the word before it on Wine's screen).
    // A world that turns or shears has no one size, and the layout's
    // positions stand.
    float deviceAdvance = -1.0f;
    const TextPiece& measured = pieces[right];
    if (ReadWorld()) {
        const float* m = CanvasState.world.elements;
        if (IdentityWorld() || (m[1] == 0.0f && m[2] == 0.0f && m[0] > 0.0f && m[3] > 0.0f))
            deviceAdvance = DeviceWidth(measured.text, measured.length) - 2.0f * padding;
    }
    const TextPiece& last = pieces[right];
    float layoutEnd = x + (last.x + last.width) * em;
    if (pieces.size() == 1 && deviceAdvance >= 0.0f && deviceAdvance <= last.width * em + 0.5f) {
        // One piece narrower here than laid out: placed as the line is
        // aligned, so that the box's edge on that side holds.
        float slack = last.width * em - deviceAdvance;
        float at = x + last.x * em;
        if (horizontal == TextRight)
            at += slack;
        else if (horizontal == TextCentre)
            at += slack / 2.0f;
        DrawTextRun(RectF{at, y, 0.0f, 0.0f}, last.text, last.length, brush, pen);
        return;
    }
    if (pieces.size() == 1 && deviceAdvance >= 0.0f && last.length > 1 &&
        !Joining(last.text, last.length)) {
        // One word alone, wider here than laid out: its characters each at
        // their place, so that neither end crosses the line's.
        Clusters clusters(last.text);
        std::vector<std::pair<std::int32_t, float>> marks; // end, advance
        float sum = 0.0f;
        for (std::int32_t k = 0; k < last.length;) {
            float advance = 0.0f;
            k = clusters.Next(k, last.length, advance);
            marks.emplace_back(k, advance);
            sum += advance;
        }
        float scale = sum > 0.0f ? last.width / sum : 1.0f;
        float at = last.x;
        std::int32_t from = 0;
        for (const auto& [to, advance] : marks) {
            DrawTextRun(RectF{x + at * em, y, 0.0f, 0.0f}, last.text + from, to - from, brush, pen);
            at += advance * scale;
            from = to;
        }
        return;
    }
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const TextPiece& piece = pieces[k];
        float at = x + piece.x * em;
        if (k == right && deviceAdvance >= 0.0f)
            at = layoutEnd - deviceAdvance;
        DrawTextRun(RectF{at, y, 0.0f, 0.0f}, piece.text, piece.length, brush, pen);
    }
}

float MeasureTextBox(float w, const char16_t* text, std::int32_t flags, std::int32_t* lines) {
    // Nothing is asked of GDI+ for a call that lays out nothing.
    BoundedText bounded(text);
    text = bounded.Text();
    std::vector<TextLine> laid;
    bool ok = CanvasState.graphics != nullptr && text != nullptr && w > 0.0f && Finite(w) &&
              HaveFontMetrics() && LayOutText(text, w, flags, -1, laid);
    std::int32_t count = ok ? static_cast<std::int32_t>(laid.size()) : 0;
    if (lines != nullptr)
        *lines = count;
    return ok ? static_cast<float>(count) * CanvasState.textMeasures.lineSpacing *
                    CanvasState.fontEm * CanvasState.lineSpacingFactor
              : 0.0f;
}

std::int32_t DrawTextBox(float x, float y, float w, float h, const char16_t* text,
                         std::int32_t flags, Color color) {
    if (CanvasState.graphics == nullptr || text == nullptr || !FiniteCoordinates(x, y, w, h) ||
        !(w > 0.0f) || !(h > 0.0f) || !HaveEntry(GdiPlusApi.GdipSetClipRect) || !HaveFontMetrics())
        return 0;
    BoundedText bounded(text);
    text = bounded.Text();
    const TextMeasures& m = CanvasState.textMeasures;
    const float em = CanvasState.fontEm;
    const float spacing = m.lineSpacing * em * CanvasState.lineSpacingFactor;
    // A font too large for a float's line spacing has no line to place.
    if (!Finite(spacing))
        return 0;
    std::int32_t vertical = flags & TextBaseline;
    float boxTop = vertical == TextBaseline ? y - m.ascent * em : y;
    // With an ellipsis, the lines that fit the box; at least one, clipped.
    std::int32_t maxLines = -1;
    if ((flags & TextEllipsis) != 0) {
        float fit = std::floor(h / spacing + 1e-4f);
        maxLines = fit < 1.0f ? 1 : fit > 1e9f ? 1000000000 : static_cast<std::int32_t>(fit);
    }
    std::vector<TextLine> lines;
    if (!LayOutText(text, w, flags, maxLines, lines))
        return 0;
    float total = static_cast<float>(lines.size()) * spacing;
    float top = boxTop;
    if (vertical == TextMiddle)
        top = y + (h - total) / 2.0f;
    else if (vertical == TextBottom)
        top = y + h - total;

    // The lines the box shows, each laid out in pieces at its place.
    std::int32_t count = static_cast<std::int32_t>(lines.size());
    double skipped = top >= boxTop ? 0.0 : std::floor((double{boxTop} - top) / spacing);
    std::int32_t first = skipped >= count ? count : static_cast<std::int32_t>(skipped);
    const std::int32_t horizontal = flags & 3;
    const float padding = BoxPadding * em;
    const float available = w / em - 2.0f * BoxPadding;
    struct Shown {
        std::size_t first, count; // in pieces
        float x, y;
        std::int32_t align;
    };
    std::vector<Shown> shown;
    std::vector<TextPiece> pieces;
    // Each paragraph's direction found once: from a line inside a paragraph
    // it is a walk back to the paragraph's start, which for every line of a
    // long paragraph would be quadratic in its length.
    std::int32_t rightToLeft = -1;
    for (std::int32_t i = first; i < count; ++i) {
        float lineTop = top + static_cast<float>(i) * spacing;
        if (lineTop >= boxTop + h)
            break;
        if (lineTop + spacing <= boxTop)
            continue;
        const TextLine& line = lines[static_cast<std::size_t>(i)];
        std::int32_t end = line.start + line.length;
        float extra = 0.0f;
        std::int32_t align = horizontal;
        if (horizontal == TextJustify) {
            align = TextLeft;
            std::int32_t spaces = 0;
            for (std::int32_t k = line.start; k < end; ++k)
                spaces += text[k] == u' ';
            if (!line.last && !line.ellipsis && spaces > 0 && line.advance < available)
                extra = (available - line.advance) / static_cast<float>(spaces);
        }
        std::size_t before = pieces.size();
        if (rightToLeft < 0)
            rightToLeft = RightToLeft(text, line.start) ? 1 : 0;
        float width =
            LayOutPieces(text, line.start, end, line.ellipsis, extra, &pieces, rightToLeft);
        if (line.last)
            rightToLeft = -1;
        if (width < 0.0f)
            return 0;
        float lineX = x + padding;
        if (align == TextRight)
            lineX += (available - width) * em;
        else if (align == TextCentre)
            lineX += (available - width) * em / 2.0f;
        shown.push_back({before, pieces.size() - before, lineX, lineTop, align});
    }
    if (shown.empty())
        return 0;

    GdiPlusApi.GdipSetTextRenderingHint(CanvasState.graphics, CanvasState.textRenderingHint);
    GraphicsState saved = 0;
    if (KeepFailure(GdiPlusApi.GdipSaveGraphics(CanvasState.graphics, &saved)) != Ok)
        return 0;
    KeepFailure(
        GdiPlusApi.GdipSetClipRect(CanvasState.graphics, x, boxTop, w, h, CombineModeIntersect));
    TextTools tools = TextToolsFor(color);
    std::vector<TextPiece> line;
    for (const Shown& s : shown) {
        line.assign(pieces.begin() + static_cast<std::ptrdiff_t>(s.first),
                    pieces.begin() + static_cast<std::ptrdiff_t>(s.first + s.count));
        DrawPieces(s.x, s.y, line, s.align, tools.brush, tools.pen);
    }
    Drop(color, tools);
    GdiPlusApi.GdipRestoreGraphics(CanvasState.graphics, saved);
    return 0;
}

std::int32_t SetTextAlign(std::int32_t flags) {
    CanvasState.textAlign = flags & (3 | TextBaseline);
    return 0;
}

float GetTextAdvance(const char16_t* text) {
    if (CanvasState.graphics == nullptr || CanvasState.font == nullptr || text == nullptr ||
        text[0] == 0)
        return 0.0f;
    // From the reference advances, as the layout places text: the device's
    // own measure would be taken at the size the font has with the world set
    // aside, hinted there, and pieces drawn through a scaled world would
    // then not join.
    BoundedText bounded(text);
    text = bounded.Text();
    std::int32_t end = 0;
    while (text[end] != 0)
        ++end;
    float advance = LayOutPieces(text, 0, end, false, 0.0f, nullptr);
    return advance < 0.0f ? 0.0f : advance * CanvasState.fontEm;
}

std::int32_t SetTabWidth(float width) {
    if (!(width > 0.0f) || !Finite(width))
        return KeepFailure(InvalidParameter), 0;
    CanvasState.tabWidth = width;
    return 0;
}

std::int32_t SetLineSpacing(float factor) {
    if (!(factor > 0.0f) || !Finite(factor))
        return KeepFailure(InvalidParameter), 0;
    CanvasState.lineSpacingFactor = factor;
    return 0;
}

std::int32_t SetLetterSpacing(float extra) {
    if (!Finite(extra) || extra < -1000.0f)
        return KeepFailure(InvalidParameter), 0;
    CanvasState.letterSpacing = extra;
    return 0;
}

} // namespace ornavell
