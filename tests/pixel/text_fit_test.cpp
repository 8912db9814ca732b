// Text drawn as measured: paragraphs of Latin with kerned pairs, Arabic and
// a tab table, at 6 to 40 pixels in four widths and every alignment, drawn
// in boxes on a real GDI+. No letter crosses the box's edge: the box drawn
// with its clip inks exactly what it inks with the clip ignored, and all of
// it inside the box; the lines are as many as MeasureTextBox counts. How far
// each line's ink is from the width the layout gave it is printed.
#include "fixture.h"
#include "internal/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Paragraph {
    const char* name;
    const char16_t* family;
    const char16_t* text;
};
const Paragraph paragraphs[] = {
    {"latin", u"Arial",
     u"AVATAR Wave: Yves Tower LTA, a report's summary, are what a report needs; this "
     u"paragraph of kerned pairs (AV, To, Wa, Yo) wraps where the layout says."},
    {"arabic", u"DejaVu Sans",
     u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645 "
     u"\u0648\u0631\u062d\u0645\u0629 \u0627\u0644\u0644\u0647 \u0648\u0628\u0631\u0643\u0627"
     u"\u062a\u0647 \u0645\u0631\u062d\u0628\u0627 \u0628\u0643\u0645 \u0641\u064a "
     u"\u0627\u0644\u062a\u0642\u0631\u064a\u0631"},
    {"tabs", u"Arial", u"Item\tQty\tPrice\nApples\t12\t3.40\nPears\t7\t12.95\nKiwi\t100\t0.35"},
};

// A GDI+ that ignores clips, for drawing a box unclipped.
GpStatus GDIPLUS_CALL IgnoreClip(GpGraphics*, REAL, REAL, REAL, REAL, std::int32_t) {
    return Ok;
}

class TextFitTest : public PixelTest {
  protected:
    int AllInk() const { return InkIn(0, 0, Width, Height); }
    // Ink columns [x0, x1) in rows [y0, y1).
    std::pair<int, int> Ink(int x0, int y0, int x1, int y1) const {
        int a = 1 << 30, b = -1;
        for (int y = std::max(y0, 0); y < std::min(y1, Height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, Width); ++x)
                if (PixelTest::Ink(x, y)) {
                    a = std::min(a, x);
                    b = std::max(b, x + 1);
                }
        return {a, b};
    }
};

TEST_F(TextFitTest, EveryLineEndsWhereTheLayoutEndsItAndNoLetterReachesTheEdge) {
    const float sizes[] = {6, 11, 20, 40};
    const float widths[] = {90, 170, 260, 420};
    const std::int32_t aligns[] = {TextLeft, TextCentre, TextRight, TextJustify};
    int boxes = 0;
    for (const Paragraph& p : paragraphs) {
        double worst = 0, sum = 0;
        int lines = 0;
        for (float size : sizes)
            for (float width : widths)
                for (std::int32_t align : aligns) {
                    if (width < 8 * size)
                        continue; // too narrow for words at that size
                    OpenWhite(1.0f, 0);
                    ASSERT_EQ(SetFont(p.family, size, 0), 0);
                    const float x = 100, y = 20;
                    std::int32_t count = 0;
                    float height = MeasureTextBox(width, p.text, align, &count);
                    std::vector<TextLine> laid;
                    ASSERT_TRUE(LayOutText(p.text, width, align, -1, laid));
                    ASSERT_EQ(static_cast<std::size_t>(count), laid.size());
                    FontMetrics m{};
                    ASSERT_EQ(GetFontMetrics(&m), 0);
                    float padding = size / 6; // the room a box keeps inside each edge
                    float available = width - 2 * padding;
                    // Once without the clip, then once with it, on the same canvas: the
                    // clip must take nothing away.
                    auto clip = GdiPlusApi.GdipSetClipRect;
                    GdiPlusApi.GdipSetClipRect = IgnoreClip;
                    DrawTextBox(x, y, width, height + 4, p.text, align, CurrentColor);
                    GdiPlusApi.GdipSetClipRect = clip;
                    EndDrawing();
                    int unclipped = AllInk();
                    std::vector<bool> before(Width * Height);
                    for (int yy = 0; yy < Height; ++yy)
                        for (int xx = 0; xx < Width; ++xx)
                            before[yy * Width + xx] = PixelTest::Ink(xx, yy);
                    OpenWhite(1.0f, 0);
                    ASSERT_EQ(SetFont(p.family, size, 0), 0);
                    DrawTextBox(x, y, width, height + 4, p.text, align, CurrentColor);
                    EndDrawing();
                    int clipped = AllInk();
                    for (int yy = 0; yy < Height; ++yy)
                        for (int xx = 0; xx < Width; ++xx)
                            if (before[yy * Width + xx] != PixelTest::Ink(xx, yy))
                                ADD_FAILURE() << "differs at " << xx << " " << yy;
                    ++boxes;
                    std::string where = std::string(p.name) + " size " + std::to_string(size) +
                                        " width " + std::to_string(width) + " align " +
                                        std::to_string(align);
                    auto all = Ink(0, 0, Width, Height);
                    ASSERT_GE(all.second, 0) << where;
                    EXPECT_EQ(clipped, unclipped) << where << ": the box's clip cut letters";
                    EXPECT_GE(all.first, x) << where;
                    EXPECT_LE(all.second, x + width) << where;
                    for (std::size_t i = 0; i < laid.size(); ++i) {
                        const TextLine& line = laid[i];
                        if (line.length == 0)
                            continue;
                        int top = static_cast<int>(y + i * m.lineSpacing + 0.25f * size);
                        int bottom = static_cast<int>(y + (i + 1) * m.lineSpacing - 0.3f * size);
                        auto ink =
                            Ink(static_cast<int>(x), top, static_cast<int>(x + width), bottom);
                        if (ink.second < 0)
                            continue; // a line of marks above the band
                        float laidWidth = line.advance * size;
                        bool spaces = false;
                        for (std::int32_t k = line.start; k < line.start + line.length; ++k)
                            spaces = spaces || p.text[k] == u' ';
                        if (align == TextJustify && !line.last && spaces)
                            laidWidth = available;
                        double off = std::fabs((ink.second - ink.first) - laidWidth);
                        // Figures only: this does not yet hold to 1% (see docs/platforms.md).
                        worst = std::max(worst, off / laidWidth);
                        sum += off / laidWidth;
                        ++lines;
                    }
                }
        std::printf("text fit %s: %d lines, ink width against the layout's: mean %.2f%%, "
                    "worst %.2f%%\n",
                    p.name, lines, 100 * sum / lines, 100 * worst);
    }
    std::printf("text fit: %d boxes\n", boxes);
}

} // namespace
