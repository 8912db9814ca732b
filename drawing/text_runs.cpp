// Paragraphs of runs in several fonts: one text wrapped across the runs,
// each run measured and drawn in its own font, the runs of a line on one
// baseline.
#include "gdiplus/values.h"
#include "internal/bounded_text.h"
#include "internal/draw_tools.h"
#include "internal/ornavell_internal.h"
#include "internal/status.h"
#include "internal/text_parts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ornavell {

namespace {

constexpr float BoxPadding = 1.0f / 6.0f; // per em of the first run, as a box keeps
constexpr char16_t EllipsisText[] = {0x2026, 0};

bool Finite(float value) {
    return std::isfinite(value);
}

// A run's font with what the layout knows of it, put in the canvas's place
// while the run is measured or drawn.
struct RunFont {
    GpFont* font = nullptr;
    float em = 0.0f;
    TextMeasures measures{};
};

class InCanvas {
  public:
    explicit InCanvas(RunFont& f) : f_(f) { Swap(); }
    ~InCanvas() { Swap(); }
    InCanvas(const InCanvas&) = delete;
    InCanvas& operator=(const InCanvas&) = delete;

  private:
    void Swap() {
        std::swap(CanvasState.font, f_.font);
        std::swap(CanvasState.fontEm, f_.em);
        std::swap(CanvasState.textMeasures, f_.measures);
    }
    RunFont& f_;
};

// An item placed on a line: x and width in drawing units from where the
// line's ink starts.
struct Placed {
    const char16_t* text;
    std::int32_t length;
    std::int32_t run;
    float x, width;
};

struct RunLine {
    std::size_t first, end; // items [first, end), trailing spaces left out
    float width;            // drawing units
    float height, ascent;
    bool last, ellipsis;
    std::int32_t ellipsisRun;
    bool rightToLeft; // its paragraph's direction
};

struct Item {
    TextItem item;
    std::int32_t run;
    bool joined; // to the item before it: no break between them
};

class RunLayout {
  public:
    ~RunLayout() {
        for (RunFont& f : fonts_)
            if (f.font != nullptr)
                GdiPlusApi.GdipDeleteFont(f.font);
    }

    // Reads and checks the runs, makes their fonts and measures their
    // items; false (InvalidParameter kept for bad runs) when nothing can be
    // laid out.
    bool Read(const TextRun* runs, std::int32_t count) {
        if (runs == nullptr || count < 0)
            return KeepFailure(InvalidParameter), false;
        if (count == 0)
            return false;
        for (std::int32_t r = 0; r < count; ++r)
            if (runs[r].text == nullptr || runs[r].family == nullptr || !(runs[r].size > 0.0f) ||
                !Finite(runs[r].size))
                return KeepFailure(InvalidParameter), false;
        std::unordered_map<std::string, std::int32_t> known;
        std::u16string decoded, family;
        for (std::int32_t r = 0; r < count; ++r) {
            const TextRun& run = runs[r];
            std::string key(run.family);
            key.append(reinterpret_cast<const char*>(&run.size), sizeof run.size);
            key.append(reinterpret_cast<const char*>(&run.style), sizeof run.style);
            auto [at, added] = known.emplace(key, static_cast<std::int32_t>(fonts_.size()));
            if (added && !AddFont(run, family))
                return false;
            runFont_.push_back(at->second);
            color_.push_back(run.color);
            decoded.clear();
            AppendUtf8(run.text, decoded);
            BoundedText bounded(decoded.c_str());
            start_.push_back(static_cast<std::int32_t>(text_.size()));
            text_ += bounded.Text();
        }
        start_.push_back(static_cast<std::int32_t>(text_.size()));
        return true;
    }

    // Breaks the runs into lines width drawing units wide; with maxLines >=
    // 0, no more than that. False when a measure fails.
    bool Break(float width, std::int32_t flags, std::int32_t maxLines) {
        const float em = fonts_[static_cast<std::size_t>(runFont_[0])].em;
        padding_ = BoxPadding * em;
        available_ = width - 2.0f * padding_;
        wrap_ = (flags & TextNoWrap) == 0;
        ellipsis_ = (flags & TextEllipsis) != 0;
        const std::int32_t total = static_cast<std::int32_t>(text_.size());
        std::int32_t run = 0;
        for (std::int32_t paragraph = 0;;) {
            std::int32_t end = paragraph;
            while (end < total && text_[static_cast<std::size_t>(end)] != u'\n')
                ++end;
            std::int32_t next = end < total ? end + 1 : -1;
            if (next >= 0 && end > paragraph && text_[static_cast<std::size_t>(end) - 1] == u'\r')
                --end;
            while (start_[static_cast<std::size_t>(run) + 1] <= paragraph &&
                   run + 1 < static_cast<std::int32_t>(runFont_.size()))
                ++run;
            if (!Paragraph(paragraph, end, run))
                return false;
            if (next < 0 || Full(maxLines))
                break;
            paragraph = next;
        }
        if (maxLines >= 0 && static_cast<std::int32_t>(lines_.size()) > maxLines) {
            lines_.resize(static_cast<std::size_t>(maxLines));
            if (ellipsis_ && !Trim(lines_.back()))
                return false;
        }
        if (!wrap_ && ellipsis_)
            for (RunLine& line : lines_)
                if (line.width > available_ && !line.ellipsis && !Trim(line))
                    return false;
        return true;
    }

    // Keeps the lines that fit a box h high (at least one), the last one
    // kept ending in an ellipsis when lines are left out.
    bool KeepFitting(float h) {
        float sum = 0.0f;
        std::size_t fit = 0;
        for (const RunLine& line : lines_) {
            if (fit > 0 && sum + line.height > h * (1.0f + 1e-6f))
                break;
            sum += line.height;
            ++fit;
        }
        if (fit == lines_.size())
            return true;
        lines_.resize(fit);
        return lines_.back().ellipsis || Trim(lines_.back());
    }

    float Height() const {
        float sum = 0.0f;
        for (const RunLine& line : lines_)
            sum += line.height;
        return sum;
    }
    const std::vector<RunLine>& Lines() const { return lines_; }

    // Draws the lines in the box; under TextBaseline the first line's
    // baseline at y.
    void Draw(float x, float y, float w, float h, std::int32_t flags) {
        if (lines_.empty())
            return;
        std::int32_t vertical = flags & TextBaseline;
        float boxTop = vertical == TextBaseline ? y - lines_[0].ascent : y;
        float total = Height();
        float top = boxTop;
        if (vertical == TextMiddle)
            top = y + (h - total) / 2.0f;
        else if (vertical == TextBottom)
            top = y + h - total;
        if (!Finite(top) || !Finite(total))
            return;
        GdiPlusApi.GdipSetTextRenderingHint(CanvasState.graphics, CanvasState.textRenderingHint);
        GraphicsState saved = 0;
        if (KeepFailure(GdiPlusApi.GdipSaveGraphics(CanvasState.graphics, &saved)) != Ok)
            return;
        KeepFailure(GdiPlusApi.GdipSetClipRect(CanvasState.graphics, x, boxTop, w, h,
                                               CombineModeIntersect));
        const std::int32_t horizontal = flags & 3;
        std::vector<Placed> placed;
        std::vector<TextPiece> pieces;
        float lineTop = top;
        for (const RunLine& line : lines_) {
            float thisTop = lineTop;
            lineTop += line.height;
            if (thisTop >= boxTop + h)
                break;
            if (thisTop + line.height <= boxTop)
                continue;
            float extra = 0.0f;
            std::int32_t align = horizontal;
            if (horizontal == TextJustify) {
                align = TextLeft;
                std::int32_t spaces = 0;
                for (std::size_t k = line.first; k < line.end; ++k)
                    spaces += items_[k].item.space &&
                              text_[static_cast<std::size_t>(items_[k].item.start)] == u' ';
                if (!line.last && !line.ellipsis && spaces > 0 && line.width < available_)
                    extra = (available_ - line.width) / static_cast<float>(spaces);
            }
            float width = Place(line, extra, placed);
            float lineX = x + padding_;
            if (align == TextRight)
                lineX += available_ - width;
            else if (align == TextCentre)
                lineX += (available_ - width) / 2.0f;
            // Each stretch of one run drawn in its font, on the line's
            // baseline; its last word ends where the layout ends it.
            for (std::size_t k = 0; k < placed.size();) {
                std::size_t end = k + 1;
                while (end < placed.size() && placed[end].run == placed[k].run)
                    ++end;
                const std::int32_t run = placed[k].run;
                RunFont& f =
                    fonts_[static_cast<std::size_t>(runFont_[static_cast<std::size_t>(run)])];
                float pieceTop = thisTop + line.ascent - f.measures.ascent * f.em;
                const float em = f.em;
                pieces.clear();
                for (std::size_t i = k; i < end; ++i)
                    pieces.push_back(
                        {placed[i].text, placed[i].length, placed[i].x / em, placed[i].width / em});
                Color color = color_[static_cast<std::size_t>(run)];
                {
                    InCanvas in(f);
                    TextTools tools = TextToolsFor(color);
                    DrawPieces(lineX, pieceTop, pieces, align, tools.brush, tools.pen);
                    Drop(color, tools);
                }
                k = end;
            }
        }
        GdiPlusApi.GdipRestoreGraphics(CanvasState.graphics, saved);
    }

  private:
    bool AddFont(const TextRun& run, std::u16string& family) {
        family.clear();
        AppendUtf8(run.family, family);
        RunFont f;
        GpStatus status = Ok;
        f.font = MakeFont(family.c_str(), run.size, run.style, f.em, status);
        if (f.font == nullptr)
            return false;
        fonts_.push_back(std::move(f));
        RunFont& added = fonts_.back();
        InCanvas in(added);
        ForgetTextMeasures();
        return HaveFontMetrics() && Finite(CanvasState.textMeasures.lineSpacing *
                                           CanvasState.fontEm * CanvasState.lineSpacingFactor);
    }

    RunFont& FontOf(std::int32_t run) {
        return fonts_[static_cast<std::size_t>(runFont_[static_cast<std::size_t>(run)])];
    }

    float Ems(std::int32_t run) { return FontOf(run).em; }

    bool Full(std::int32_t maxLines) const {
        return maxLines >= 0 && static_cast<std::int32_t>(lines_.size()) > maxLines;
    }

    // Where a tab at x takes a line: the next stop, every SetTabWidth units
    // or four ems of the tab's run.
    float NextStop(float x, std::int32_t run) {
        float tab = CanvasState.tabWidth > 0.0f ? CanvasState.tabWidth : 4.0f * Ems(run);
        float stop = (std::floor(x / tab + 1e-4f) + 1.0f) * tab;
        return Finite(stop) ? stop : x;
    }

    float Advance(const Item& it, float x) {
        return it.item.width < 0.0f ? NextStop(x, it.run) - x : it.item.width;
    }

    // The items of one run's part [from, to) of a paragraph, in drawing
    // units; a word wider than the line is measured by cluster, with breaks
    // allowed between its clusters.
    bool MeasureRun(std::int32_t run, std::int32_t from, std::int32_t to) {
        RunFont& f = FontOf(run);
        InCanvas in(f);
        const float em = CanvasState.fontEm;
        scratch_.clear();
        if (!MeasureItems(text_.c_str(), from, to, false, scratch_))
            return false;
        for (const TextItem& t : scratch_) {
            bool joined = !t.space && !items_.empty() && !items_.back().item.space &&
                          items_.back().item.end == t.start && items_.size() > paragraphFirst_;
            TextItem scaled = t;
            if (scaled.width > 0.0f)
                scaled.width *= em;
            if (wrap_ && !t.space && scaled.width > available_ && t.end - t.start > 1) {
                std::vector<TextItem> clusters;
                if (!MeasureItems(text_.c_str(), t.start, t.end, true, clusters))
                    return false;
                for (std::size_t c = 0; c < clusters.size(); ++c) {
                    TextItem one = clusters[c];
                    one.width *= em;
                    items_.push_back({one, run, c == 0 && joined});
                }
                continue;
            }
            items_.push_back({scaled, run, joined});
        }
        return true;
    }

    void Heights(RunLine& line, std::int32_t run) {
        RunFont& f = FontOf(run);
        float h = f.measures.lineSpacing * f.em * CanvasState.lineSpacingFactor;
        line.height = std::max(line.height, h);
        line.ascent = std::max(line.ascent, f.measures.ascent * f.em);
    }

    void Emit(std::size_t first, std::size_t end, float width, std::int32_t run, bool last) {
        RunLine line{first, end, width, 0.0f, 0.0f, last, false, run, paragraphRightToLeft_};
        if (first == end) {
            Heights(line, run);
        } else {
            // Spaces too: a line's trailing spaces are in its font.
            std::int32_t seen = -1;
            for (std::size_t k = first; k < end; ++k)
                if (items_[k].run != seen)
                    Heights(line, seen = items_[k].run);
        }
        lines_.push_back(line);
    }

    bool Paragraph(std::int32_t from, std::int32_t to, std::int32_t run) {
        paragraphFirst_ = items_.size();
        paragraphRightToLeft_ = RightToLeft(text_.c_str(), from);
        std::int32_t r = run;
        for (std::int32_t at = from; at < to;) {
            while (start_[static_cast<std::size_t>(r) + 1] <= at)
                ++r;
            std::int32_t until = std::min(to, start_[static_cast<std::size_t>(r) + 1]);
            if (!MeasureRun(r, at, until))
                return false;
            at = until;
        }
        const std::size_t end = items_.size();
        std::size_t lineStart = paragraphFirst_, contentEnd = lineStart;
        float x = 0.0f, contentWidth = 0.0f;
        for (std::size_t i = lineStart; i < end;) {
            if (items_[i].item.space) {
                x += Advance(items_[i], x);
                ++i;
                continue;
            }
            std::size_t groupEnd = i + 1;
            float group = items_[i].item.width;
            while (groupEnd < end && items_[groupEnd].joined) {
                group += items_[groupEnd].item.width;
                ++groupEnd;
            }
            if (wrap_ && x + group > available_ && contentEnd > lineStart) {
                Emit(lineStart, contentEnd, contentWidth, items_[lineStart].run, false);
                lineStart = i;
                x = 0.0f;
            }
            x += group;
            contentEnd = groupEnd;
            contentWidth = x;
            i = groupEnd;
        }
        // An empty paragraph is as tall as the run it is in.
        Emit(lineStart, contentEnd, contentWidth, lineStart < end ? items_[lineStart].run : run,
             true);
        return true;
    }

    // Drops the line's last items until "..." in the font of the run they
    // end fits after them.
    bool Trim(RunLine& line) {
        std::int32_t run = line.end > line.first ? items_[line.end - 1].run : line.ellipsisRun;
        for (;;) {
            float dots = 0.0f;
            {
                InCanvas in(FontOf(run));
                dots = EllipsisEms();
                if (dots < 0.0f)
                    return false;
                dots *= CanvasState.fontEm;
            }
            float width = 0.0f;
            for (std::size_t k = line.first; k < line.end; ++k)
                width += Advance(items_[k], width);
            if (width + dots <= available_ || line.end == line.first) {
                line.width = width + dots;
                line.ellipsis = true;
                line.ellipsisRun = run;
                return true;
            }
            --line.end;
            while (line.end > line.first && items_[line.end - 1].item.space)
                --line.end;
            if (line.end > line.first)
                run = items_[line.end - 1].run;
        }
    }

    // The line's items placed, in visual order; its width.
    float Place(const RunLine& line, float extraPerSpace, std::vector<Placed>& placed) {
        placed.clear();
        float x = 0.0f;
        for (std::size_t k = line.first; k < line.end; ++k) {
            const Item& it = items_[k];
            if (it.item.space) {
                bool plain = text_[static_cast<std::size_t>(it.item.start)] == u' ';
                x += Advance(it, x) + (plain ? extraPerSpace : 0.0f);
                continue;
            }
            placed.push_back({text_.c_str() + it.item.start, it.item.end - it.item.start, it.run, x,
                              it.item.width});
            x += it.item.width;
        }
        if (line.ellipsis) {
            float dots = line.width - x;
            placed.push_back({EllipsisText, 1, line.ellipsisRun, x, dots > 0.0f ? dots : 0.0f});
            x += dots > 0.0f ? dots : 0.0f;
        }
        if (line.rightToLeft)
            for (Placed& p : placed)
                p.x = x - p.x - p.width;
        return x;
    }

    std::vector<RunFont> fonts_;
    std::vector<std::int32_t> runFont_; // each run's font in fonts_
    std::vector<Color> color_;
    std::vector<std::int32_t> start_; // each run's first unit in text_, then its length
    std::u16string text_;
    std::vector<Item> items_;
    std::vector<TextItem> scratch_;
    std::vector<RunLine> lines_;
    std::size_t paragraphFirst_ = 0;
    bool paragraphRightToLeft_ = false;
    float padding_ = 0.0f, available_ = 0.0f;
    bool wrap_ = true, ellipsis_ = false;
};

} // namespace

float MeasureTextRuns(float w, const TextRun* runs, std::int32_t count, std::int32_t flags,
                      std::int32_t* lines) {
    if (lines != nullptr)
        *lines = 0;
    if (CanvasState.graphics == nullptr)
        return 0.0f;
    if (!Finite(w))
        return KeepFailure(InvalidParameter), 0.0f;
    RunLayout layout;
    if (!layout.Read(runs, count) || !(w > 0.0f) || !layout.Break(w, flags, -1))
        return 0.0f;
    if (lines != nullptr)
        *lines = static_cast<std::int32_t>(layout.Lines().size());
    float height = layout.Height();
    return Finite(height) ? height : 0.0f;
}

std::int32_t DrawTextRuns(float x, float y, float w, float h, const TextRun* runs,
                          std::int32_t count, std::int32_t flags) {
    if (CanvasState.graphics == nullptr || !FiniteCoordinates(x, y, w, h) ||
        !HaveEntry(GdiPlusApi.GdipSetClipRect))
        return 0;
    RunLayout layout;
    if (!layout.Read(runs, count) || !(w > 0.0f) || !(h > 0.0f))
        return 0;
    // With an ellipsis, the lines that fit the box (at least one): the line
    // heights differ, so the lines are broken first and counted after.
    if (!layout.Break(w, flags, -1))
        return 0;
    if ((flags & TextEllipsis) != 0 && !layout.KeepFitting(h))
        return 0;
    layout.Draw(x, y, w, h, flags);
    return 0;
}

} // namespace ornavell
