// Dash styles and line widths on Wine's GDI+.
#include "fixture.h"

#include <vector>

namespace {

struct InkSpan {
    int first, last; // inclusive
    int Length() const { return last - first + 1; }
};

class PenStyleTest : public WineTest {
  protected:
    // The runs of ink along row y between x0 and x1.
    std::vector<InkSpan> RowRuns(int y, int x0, int x1) const {
        std::vector<InkSpan> runs;
        for (int x = x0; x < x1; ++x) {
            if (!Ink(x, y))
                continue;
            if (!runs.empty() && runs.back().last == x - 1)
                runs.back().last = x;
            else
                runs.push_back({x, x});
        }
        return runs;
    }
};

// GDI+'s dash is three pen widths of ink and one of gap; its dot one and
// one. With a pen 6 wide: periods of 24 and 12 pixels.
TEST_F(PenStyleTest, DashedLineAlternatesInkAndGapsOfThePatternsPeriod) {
    const struct {
        std::int32_t style;
        int ink, gap;
    } cases[] = {{DashDash, 18, 6}, {DashDot, 6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        OpenWhite(6.0f, 0);
        SetDashStyle(c.style);
        DrawLineXY(100, 300, 700, 300, CurrentColor);
        EndDrawing();
        std::vector<InkSpan> runs = RowRuns(300, 90, 710);
        int period = c.ink + c.gap;
        ASSERT_GE(runs.size(), 600u / period - 1);
        for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
            EXPECT_NEAR(runs[i].Length(), c.ink, 2) << "run " << i;
            EXPECT_NEAR(runs[i].first - runs[i - 1].first, period, 2) << "run " << i;
        }
        EXPECT_NEAR(runs.front().first, 100, 1);
    }
}

// The style set before SetColor and a temporary pen both still dash.
TEST_F(PenStyleTest, DashesSurviveSetColorAndReachTemporaries) {
    OpenWhite(4.0f, 0);
    SetDashStyle(DashDash);
    SetColor(0xFF000000u, 4.0f);
    DrawLineXY(100, 100, 700, 100, CurrentColor);
    DrawLineXY(100, 200, 700, 200, 0xFF000000);
    EndDrawing();
    EXPECT_GT(RowRuns(100, 90, 710).size(), 30u);
    EXPECT_GT(RowRuns(200, 90, 710).size(), 30u);
}

TEST_F(PenStyleTest, LineWidthSetsTheThickness) {
    OpenWhite(1.0f, 0);
    SetLineWidth(9.0f);
    DrawLineXY(100, 300, 700, 300, CurrentColor); // the current pen
    DrawLineXY(100, 100, 700, 100, 0xFF000000);   // a temporary
    EndDrawing();
    for (int y : {100, 300}) {
        int thickness = 0;
        for (int row = y - 20; row < y + 20; ++row)
            thickness += Ink(400, row);
        EXPECT_NEAR(thickness, 9, 1) << "line at " << y;
    }
}

// Round caps reach half the pen width beyond the end points; flat ones stop
// there.
TEST_F(PenStyleTest, RoundCapsReachBeyondTheEnds) {
    OpenWhite(20.0f, 0);
    DrawLineXY(200, 100, 600, 100, CurrentColor);
    SetLineCaps(CapRound, CapRound);
    DrawLineXY(200, 300, 600, 300, CurrentColor);
    EndDrawing();
    EXPECT_FALSE(Ink(195, 100));
    EXPECT_FALSE(Ink(605, 100));
    EXPECT_TRUE(Ink(195, 300));
    EXPECT_TRUE(Ink(605, 300));
}

// GDI+ draws with a pen of width 0 as with the thinnest pen it has: one
// pixel wide, whatever draws it.
TEST_F(PenStyleTest, APenOfWidthZeroDrawsOnePixelWide) {
    const struct {
        const char* what;
        void (*draw)();
    } cases[] = {
        {"DrawLineXY", [] { DrawLineXY(100, 300, 700, 300, CurrentColor); }},
        {"DrawLineXY, temporary pen", [] { DrawLineXY(100, 300, 700, 300, 0xFF000000); }},
        {"DrawPolyline",
         [] {
             const PointF ends[] = {{100, 300}, {700, 300}};
             DrawPolyline(ends, 2, CurrentColor);
         }},
        {"DrawBox", [] { DrawBox(100, 300, 600, 100, CurrentColor); }},
        {"DrawArc", [] { DrawArc(400, 350, 300, 50, 180, 180, CurrentColor); }},
        {"DrawPie", [] { DrawPie(400, 350, 300, 50, 180, 180, CurrentColor); }},
        {"DrawBezier", [] { DrawBezier(100, 300, 300, 300, 500, 300, 700, 300, CurrentColor); }},
        {"DrawPolygon",
         [] {
             const PointF triangle[] = {{100, 300}, {700, 300}, {400, 400}};
             DrawPolygon(triangle, 3, CurrentColor);
         }},
        {"DrawEllipse", [] { DrawEllipse(400, 350, 300, 50, CurrentColor); }},
        {"StrokePath",
         [] {
             BeginPath();
             MoveTo(100, 300);
             LineTo(700, 300);
             StrokePath(CurrentColor);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWhite(0.0f, DrawModeOutline);
        c.draw();
        EndDrawing();
        int column = 0;
        for (int y = 290; y < 310; ++y)
            column += Ink(400, y);
        EXPECT_EQ(column, 1);
    }
}

} // namespace
