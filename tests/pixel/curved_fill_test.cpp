// A filled ellipse, a whole pie and a path of arcs ink every pixel whose
// centre lies inside the curve, at its flattest part too: the ellipse of
// 100 x 60 points at (50, 50) has its top at row 66.67 on the 96-dpi image,
// so row 67 (its centre 0.83 pixels inside, where the ellipse is 27 pixels
// wide) is ink, and row 66, two thirds outside, is not. A fill through a
// coarse polygon leaves row 67 empty (0.35 mm low).
#include "fixture.h"

namespace {

constexpr GpUnit UnitPoint = 3;

enum class Fill { Ellipse, Pie, Path };

struct Case {
    const char* name;
    Fill fill;
};

class CurvedFillTest : public PixelTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CurvedFillTest, InksTheRowJustInsideItsTop) {
    const Case& c = GetParam();
    OpenWhite(1.0f, 0);
    SetPageUnit(UnitPoint, 1.0f);
    switch (c.fill) {
    case Fill::Ellipse:
        DrawEllipse(100, 80, 50, 30, CurrentColor);
        break;
    case Fill::Pie:
        DrawPie(100, 80, 50, 30, 0, 360, CurrentColor);
        break;
    case Fill::Path:
        BeginPath();
        ArcTo(100, 80, 50, 30, 0, 360);
        ClosePath();
        FillPath(CurrentColor);
        break;
    }
    EXPECT_EQ(GetLastStatus(), Ok);
    EndDrawing();
    // Columns 80..186 hold the ellipse's whole width at those rows.
    EXPECT_EQ(InkIn(60, 66, 210, 67), 0) << c.name << ": row 66, two thirds outside";
    EXPECT_GE(InkIn(60, 67, 210, 68), 23) << c.name << ": row 67, 27 pixels wide inside";
    EXPECT_TRUE(Ink(133, 100)) << c.name << ": the middle";
}

const Case Cases[] = {
    {"DrawEllipse", Fill::Ellipse},
    {"DrawPie, a whole turn", Fill::Pie},
    {"FillPath of a whole arc", Fill::Path},
};

INSTANTIATE_TEST_SUITE_P(Fills, CurvedFillTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.index);
                         });

} // namespace
