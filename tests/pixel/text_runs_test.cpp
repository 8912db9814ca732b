// Paragraphs of runs in three fonts on a real GDI+, at 6 to 40 pixels in
// four widths and every alignment: no letter crosses the box's edge (the box
// drawn with its clip inks what it inks with the clip ignored, all inside
// the box), the ink takes the lines MeasureTextRuns counts, each line ends
// (right-aligned) or starts (left-aligned) at the box's inner edge whatever
// run it ends or starts in, and the current font is as it was.
#include "fixture.h"
#include "internal/text_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

GpStatus GDIPLUS_CALL IgnoreClip(GpGraphics*, REAL, REAL, REAL, REAL, std::int32_t) {
    return Ok;
}

class TextRunsTest : public PixelTest {
  protected:
    // Anything drawn, the faintest edge included: small anti-aliased text
    // has no pixel as dark as PixelTest's ink.
    bool Mark(int x, int y) const {
        Bgr p = Pixel(x, y);
        return std::min({p.b, p.g, p.r}) < 224;
    }
    // Ink columns [a, b) in rows [y0, y1); b < 0 for none.
    std::pair<int, int> InkSpan(int y0, int y1) const {
        int a = 1 << 30, b = -1;
        for (int y = std::max(y0, 0); y < std::min(y1, Height); ++y)
            for (int x = 0; x < Width; ++x)
                if (Mark(x, y)) {
                    a = std::min(a, x);
                    b = std::max(b, x + 1);
                }
        return {a, b};
    }
};

TEST_F(TextRunsTest, RunsInThreeFontsStayInTheBoxAndMeetItsEdges) {
    const float sizes[] = {6, 11, 20, 40};
    const float widths[] = {120, 200, 300, 420};
    const std::int32_t aligns[] = {TextLeft, TextCentre, TextRight, TextJustify};
    int boxes = 0;
    for (float size : sizes)
        for (float width : widths)
            for (std::int32_t align : aligns) {
                if (width < 8 * size)
                    continue;
                const TextRun runs[] = {
                    {"Runs of a paragraph: ", "Arial", size, 0, CurrentColor},
                    // Dark enough to count as ink.
                    {"AVATAR bold Wave ", "serif", size * 1.5f, FontBold, 0xFF000070},
                    {"in three fonts, ", "monospace", size * 0.8f, FontItalic, CurrentColor},
                    {"kerned To and Yo, wrapping where the layout says.", "Arial", size, 0,
                     0xFF006000}};
                const float x = 100, y = 20;
                std::string where = "size " + std::to_string(size) + " width " +
                                    std::to_string(width) + " align " + std::to_string(align);
                auto draw = [&](bool clip) {
                    OpenWhite(1.0f, 0);
                    EXPECT_EQ(SetFont(u"Arial", 13, 0), 0);
                    GpFont* font = CanvasState.font;
                    float advance = GetTextAdvance(u"abc");
                    std::int32_t lines = 0;
                    float height = MeasureTextRuns(width, runs, 4, align, &lines);
                    EXPECT_GT(lines, 0) << where;
                    auto real = GdiPlusApi.GdipSetClipRect;
                    if (!clip)
                        GdiPlusApi.GdipSetClipRect = IgnoreClip;
                    DrawTextRuns(x, y, width, height + 4, runs, 4, align);
                    GdiPlusApi.GdipSetClipRect = real;
                    EXPECT_EQ(CanvasState.font, font) << where;
                    EXPECT_FLOAT_EQ(GetTextAdvance(u"abc"), advance) << where;
                    EndDrawing();
                    return std::pair{lines, height};
                };
                draw(false);
                std::vector<bool> unclipped(Width * Height);
                for (int yy = 0; yy < Height; ++yy)
                    for (int xx = 0; xx < Width; ++xx)
                        unclipped[yy * Width + xx] = Mark(xx, yy);
                auto [lines, height] = draw(true);
                int differing = 0;
                for (int yy = 0; yy < Height; ++yy)
                    for (int xx = 0; xx < Width; ++xx)
                        differing += unclipped[yy * Width + xx] != Mark(xx, yy);
                EXPECT_EQ(differing, 0) << where << ": the box's clip cut letters";
                auto all = InkSpan(0, Height);
                ASSERT_GE(all.second, 0) << where;
                EXPECT_GE(all.first, x) << where;
                EXPECT_LE(all.second, x + width) << where;
                // The ink takes the lines measured: no fewer rows than all but
                // the first line's room above its capitals and the last's below
                // its baseline.
                int top = Height, bottom = -1;
                for (int yy = 0; yy < Height; ++yy)
                    if (InkSpan(yy, yy + 1).second >= 0) {
                        top = std::min(top, yy);
                        bottom = std::max(bottom, yy + 1);
                    }
                EXPECT_GT(bottom - top, height - 1.5f * 1.5f * size * 1.2f) << where;
                // The lines meet the box's inner edge on their aligned side:
                // within the largest run's bearing and the pixel grid.
                const float inner = size / 6;
                const float slack = 0.25f * 1.5f * size + 3;
                if (align == TextRight) {
                    EXPECT_GE(all.second, x + width - inner - slack) << where;
                } else if (align == TextLeft) {
                    EXPECT_LE(all.first, x + inner + slack) << where;
                }
                ++boxes;
            }
    std::printf("text runs: %d boxes\n", boxes);
}

} // namespace

// Under a world that scales, runs draw as the same runs at the scaled sizes
// with no world: line by line, the ink starts and ends where theirs does (the
// gallery's runs on the screen, in millimetres: a run's last word is placed
// by its width measured under the world, and a GDI+ that measured it at the
// unscaled size drew it over the word before it).
TEST_F(TextRunsTest, UnderAScaledWorldRunsDrawAsAtTheScaledSizes) {
    auto runs = [](float scale) {
        return std::vector<TextRun>{
            {"Runs of ", "sans-serif", 2.6f * scale, 0, CurrentColor},
            {"bold serif", "serif", 3.4f * scale, FontBold, CurrentColor},
            {" and ", "sans-serif", 2.6f * scale, 0, CurrentColor},
            {"italic mono", "monospace", 2.2f * scale, FontItalic, CurrentColor},
            {" wrap as one paragraph on shared baselines.", "sans-serif", 2.6f * scale, 0,
             CurrentColor}};
    };
    const float scale = 96 / 25.4f;
    OpenWhite(1.0f, 0);
    auto plain = runs(scale);
    DrawTextRuns(20, 20, 28 * scale, 20 * scale, plain.data(), 5, TextLeft);
    ScaleBy(scale, scale);
    auto scaled = runs(1);
    DrawTextRuns(20 / scale, 300 / scale, 28, 20, scaled.data(), 5, TextLeft);
    EndDrawing();
    for (int row = 0; row < 20 * scale; row += 2) {
        auto a = InkSpan(20 + row, 22 + row), b = InkSpan(300 + row, 302 + row);
        SCOPED_TRACE(row);
        ASSERT_EQ(a.second < 0, b.second < 0);
        if (a.second < 0)
            continue;
        EXPECT_NEAR(b.first, a.first, 1);
        EXPECT_NEAR(b.second, a.second, 2);
    }
}
