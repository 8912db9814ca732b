// Free dash patterns and anchor caps on a real GDI+.
#include "fixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct InkRun {
    bool ink;
    int length;
};

class LineStyleTest : public PixelTest {
  protected:
    // The runs of ink and gap along row y from x0 to x1.
    std::vector<InkRun> Runs(int y, int x0, int x1) const {
        std::vector<InkRun> runs;
        for (int x = x0; x < x1; ++x) {
            bool ink = Ink(x, y);
            if (!runs.empty() && runs.back().ink == ink)
                ++runs.back().length;
            else
                runs.push_back({ink, 1});
        }
        return runs;
    }
    // Ink pixels of column x within 30 pixels of row y.
    int Thickness(int x, int y) const {
        int n = 0;
        for (int row = y - 30; row < y + 30; ++row)
            n += Ink(x, row);
        return n;
    }
};

// The lengths are drawing units whatever the pen's width, and the offset
// moves the start into the pattern (where Wine ignores GDI+'s offset and
// libgdiplus takes it in pixels, the host turns the pattern instead).
TEST_F(LineStyleTest, ADashPatternsRunsAndItsOffsetHold) {
    const struct {
        float width, offset;
        std::vector<int> first; // ink, gap, ink, ... from the line's start, in pixels
        float scale = 1;        // of the world the pattern is set under
    } cases[] = {
        {2, 0, {20, 10, 20, 10}},
        {6, 0, {20, 10, 20, 10}},
        {2, 5, {15, 10, 20, 10}},
        {4, 25, {0, 5, 20, 10, 20}},
        {2, -5, {0, 5, 20, 10}},
        {2, 65, {15, 10, 20, 10}},
        // Drawing units: twice as long under a world scaled by 2.
        {2, 0, {40, 20, 40, 20}, 2},
        {4, 5, {30, 20, 40, 20}, 2},
    };
    const float pattern[] = {20, 10};
    for (const auto& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width) + ", offset " + std::to_string(c.offset) +
                     ", scale " + std::to_string(c.scale));
        OpenWhite(c.width, 0);
        ScaleBy(c.scale, c.scale);
        SetDashPattern(pattern, 2, c.offset);
        DrawLineXY(100 / c.scale, 300 / c.scale, 700 / c.scale, 300 / c.scale, CurrentColor);
        EndDrawing();
        ASSERT_EQ(GetLastStatus(), Ok);
        std::vector<InkRun> runs = Runs(300, 100, 700);
        std::size_t at = 0;
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            bool ink = i % 2 == 0;
            if (c.first[i] == 0)
                continue;
            ASSERT_LT(at, runs.size());
            EXPECT_EQ(runs[at].ink, ink) << "run " << at;
            EXPECT_NEAR(runs[at].length, c.first[i], 1) << "run " << at;
            ++at;
        }
        // And the period holds along the whole line.
        for (std::size_t i = at; i + 1 < runs.size(); ++i)
            EXPECT_NEAR(runs[i].length, (runs[i].ink ? 20 : 10) * c.scale, 1) << "run " << i;
    }
}

// A pattern set again on the same pen starts at its own offset, 0 too, not
// at the one the pen had before (the gallery's dotted and dash-dot lines
// began 2 mm into their patterns after a line offset by 2 mm).
TEST_F(LineStyleTest, APatternSetAgainStartsAtItsOwnOffset) {
    OpenWhite(2, 0);
    const float pattern[] = {20, 10};
    SetDashPattern(pattern, 2, 5);
    DrawLineXY(100, 100, 700, 100, CurrentColor);
    SetDashPattern(pattern, 2, 0);
    DrawLineXY(100, 200, 700, 200, CurrentColor);
    EndDrawing();
    std::vector<InkRun> offset = Runs(100, 100, 700), fresh = Runs(200, 100, 700);
    ASSERT_GT(offset.size(), 2u);
    ASSERT_GT(fresh.size(), 2u);
    EXPECT_TRUE(offset[0].ink);
    EXPECT_NEAR(offset[0].length, 15, 1);
    EXPECT_TRUE(fresh[0].ink);
    EXPECT_NEAR(fresh[0].length, 20, 1);
}

// SetDashStyle ends the pattern; a pattern of four lengths alternates them.
TEST_F(LineStyleTest, FourLengthsAlternateAndSetDashStyleEndsThePattern) {
    OpenWhite(3, 0);
    const float pattern[] = {30, 6, 6, 6};
    SetDashPattern(pattern, 4, 0);
    DrawLineXY(100, 100, 700, 100, CurrentColor);
    SetDashStyle(DashSolid);
    DrawLineXY(100, 200, 700, 200, 0xFF000000);
    EndDrawing();
    std::vector<InkRun> runs = Runs(100, 100, 700);
    ASSERT_GT(runs.size(), 20u);
    const int lengths[] = {30, 6, 6, 6};
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        EXPECT_NEAR(runs[i].length, lengths[i % 4], 1) << "run " << i;
    EXPECT_EQ(Runs(200, 100, 700).size(), 1u);
}

// An arrow anchor at the line's end is wider than the pen there and narrows
// to its point at the end point. Wine's GDI+ draws the anchors; libgdiplus
// 6.1 takes the values and draws a flat end.
TEST_F(LineStyleTest, AnArrowAnchorIsWiderThanThePenAtTheLinesEnd) {
    OpenWhite(4, 0);
    SetLineCaps(CapFlat, CapArrowAnchor);
    DrawLineXY(100, 100, 400, 100, CurrentColor);
    const PointF polyline[] = {{100, 200}, {250, 200}, {400, 200}};
    DrawPolyline(polyline, 3, CurrentColor);
    DrawBezier(100, 300, 200, 300, 300, 300, 400, 300, CurrentColor);
    SetLineCaps(CapRoundAnchor, CapSquareAnchor);
    DrawLineXY(100, 400, 400, 400, CurrentColor);
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    for (int y : {100, 200, 300}) {
        SCOPED_TRACE(y);
        int pen = Thickness(250, y);
        EXPECT_NEAR(pen, 4, 1);
        EXPECT_GT(Thickness(393, y), 6); // the arrowhead, 7 pixels from its point
        EXPECT_LT(Thickness(399, y), Thickness(394, y));
        EXPECT_EQ(Thickness(104, y), pen); // a flat start
    }
    // Both wider than the pen (their sizes: the test below).
    EXPECT_GT(Thickness(100, 400), 5);
    EXPECT_GT(Thickness(400, 400), 4);
}

// Each anchor cap's size in pen widths, measured on the line as drawn: the
// cap's height across the line, how far it reaches beyond the end point
// and from how far back it is wider than the pen (by more than a pixel).
// GDI+ documents the shapes (a square, a disc and a diamond centred on the
// end point, an arrow whose point is on it) and of the sizes only that the
// disc, diamond and arrow are wider than the line (the square's is given as
// the line's width, the words of the square cap, which would draw an anchor
// no wider than its line): these sizes are what Wine's GDI+ draws for a
// world pen. A pixel pen under
// a world that scales keeps its width on the device, and its caps keep
// theirs (Wine's GDI+ sized them by the world: 4 times too large under a
// world scaled by 4, which the Win32 host corrects).
TEST_F(LineStyleTest, AnchorCapsHaveTheirSizesInPenWidths) {
    const double root2 = std::sqrt(2.0), root3 = std::sqrt(3.0);
    const struct {
        std::int32_t cap;
        double height;            // in pen widths
        double reach;             // beyond the end point, in pen widths
        double (*back)(double w); // wider than the pen from so far back, in pixels
    } caps[] = {
        {CapSquareAnchor, root2, root2 / 2, [](double w) { return w / std::sqrt(2.0); }},
        {CapRoundAnchor, 2, 1,
         [](double w) { return std::sqrt(w * w - (w / 2 + 0.5) * (w / 2 + 0.5)); }},
        {CapDiamondAnchor, 2, 1, [](double w) { return w / 2 - 0.5; }},
        {CapArrowAnchor, 4 / root3, 0, [](double w) { return 2 * w; }},
    };
    const struct {
        float pen;   // device pixels
        float world; // the world's scale, the pen made in pixels
        bool atStart;
    } lines[] = {{12, 1, false}, {12, 1, true}, {6, 3, false}, {20, 0.5f, true}};
    for (const auto& line : lines)
        for (const auto& c : caps) {
            SCOPED_TRACE("cap " + std::to_string(c.cap) + ", pen " + std::to_string(line.pen) +
                         ", world " + std::to_string(line.world) +
                         (line.atStart ? ", at the start" : ""));
            OpenWhite(line.pen, 0);
            ScaleBy(line.world, line.world);
            SetLineCaps(line.atStart ? c.cap : CapFlat, line.atStart ? CapFlat : c.cap);
            const float k = line.world;
            DrawLineXY(200 / k, 300 / k, 600 / k, 300 / k, CurrentColor);
            EndDrawing();
            ASSERT_EQ(GetLastStatus(), Ok);
            const double w = line.pen;
            // The end point and the way out of the line, in device pixels.
            const int end = line.atStart ? 200 : 600, out = line.atStart ? -1 : 1;
            int top = Height, bottom = 0, reach = -1000, back = -1000;
            for (int d = -4 * static_cast<int>(w); d <= 4 * static_cast<int>(w); ++d) {
                int x = end + out * d, n = 0;
                for (int y = 300 - 3 * static_cast<int>(w); y < 300 + 3 * static_cast<int>(w); ++y)
                    if (Ink(x, y)) {
                        ++n;
                        top = std::min(top, y), bottom = std::max(bottom, y + 1);
                        reach = std::max(reach, d + 1);
                    }
                if (n > w + 1 && back == -1000)
                    back = -d;
            }
            EXPECT_NEAR(bottom - top, c.height * w, 1.5);
            EXPECT_NEAR(reach, c.reach * w, 1.5);
            EXPECT_NEAR(back, c.back(w), 1.5);
        }
}

} // namespace
