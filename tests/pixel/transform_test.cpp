#include "fixture.h"

#include <vector>

namespace {

struct InkRun {
    int first, last;
    double Centre() const { return (first + last) / 2.0 + 0.5; } // pixel centres
};

class TransformTest : public PixelTest {
  protected:
    // The runs of ink along row y (horizontal) or column x (vertical).
    std::vector<InkRun> Runs(int fixed, bool alongRow) const {
        std::vector<InkRun> runs;
        int length = alongRow ? Width : Height;
        for (int i = 0; i < length; ++i) {
            if (!(alongRow ? Ink(i, fixed) : Ink(fixed, i)))
                continue;
            if (!runs.empty() && runs.back().last == i - 1)
                runs.back().last = i;
            else
                runs.push_back({i, i});
        }
        return runs;
    }
};

// One drawing unit a millimetre at 96 dpi: the square's edges land at
// 5 and 105 mm across, 39 and 139 mm down, times 96 / 25.4 pixels. Ink runs
// are centred on the edges, so a wider pen moves no centre.
TEST_F(TransformTest, MillimetreWorldPutsTheSquareWhereTheMathsSays) {
    const float perMm = static_cast<float>(96.0 / 25.4f);
    OpenWhite(perMm, DrawModeOutline);
    ScaleBy(perMm, perMm);
    DrawBox(5, 39, 100, 100, CurrentColor);
    EndDrawing();
    struct {
        bool alongRow;
        int fixed;
        double low, high;
    } lines[] = {{true, 336, 5 * perMm, 105 * perMm}, {false, 208, 39 * perMm, 139 * perMm}};
    for (const auto& l : lines) {
        std::vector<InkRun> runs = Runs(l.fixed, l.alongRow);
        ASSERT_EQ(runs.size(), 2u) << (l.alongRow ? "row " : "column ") << l.fixed;
        EXPECT_NEAR(runs[0].Centre(), l.low, 1.0);
        EXPECT_NEAR(runs[1].Centre(), l.high, 1.0);
        // The pen was made perMm pixels wide on the pixel page, and a pixel
        // pen keeps its width whatever the world: the screen picture's 1 mm
        // lines rely on it. libgdiplus carries the width through the world's
        // scale, to perMm x perMm pixels (3.8 mm), unless the Linux host
        // corrects it.
        EXPECT_NEAR(runs[0].last - runs[0].first + 1, perMm, 1.0);
    }
}

// A quarter turn about (400, 300) sends a line drawn rightwards from the
// centre straight down, and leaves the centre where it was.
TEST_F(TransformTest, RotationTurnsClockwiseAboutItsCentre) {
    OpenWhite(3.0f, 0);
    RotateAt(400, 300, 90);
    DrawLine(400, 300, 100, 0, CurrentColor);
    EndDrawing();
    for (int y : {301, 350, 398})
        EXPECT_TRUE(Ink(400, y)) << y;
    EXPECT_FALSE(Ink(400, 296)); // nothing above the centre
    EXPECT_FALSE(Ink(400, 404)); // nor past the far end
    EXPECT_FALSE(Ink(450, 300)); // nor where the line was drawn
}

// The same box under rotate-after-scale and scale-after-rotate lands in two
// different places: (x, y) goes to (-2y, x) and to (-y, 2x).
TEST_F(TransformTest, OrderOfTransformsDecidesWhereInkLands) {
    struct Region {
        int x0, y0, x1, y1;
    };
    struct {
        const char* name;
        void (*transform)();
        Region own, other;
    } cases[] = {
        {"scale then rotate",
         [] { ScaleBy(2, 1), RotateAt(0, 0, 90); },
         {300, 50, 400, 100},
         {150, 100, 200, 200}},
        {"rotate then scale",
         [] { RotateAt(0, 0, 90), ScaleBy(2, 1); },
         {150, 100, 200, 200},
         {300, 50, 400, 100}},
    };
    for (const auto& c : cases) {
        OpenWhite(1.0f, 0);
        c.transform();
        DrawBox(50, -200, 50, 50, CurrentColor);
        EndDrawing();
        const Region& own = c.own;
        int area = (own.x1 - own.x0) * (own.y1 - own.y0);
        EXPECT_GT(InkIn(own.x0 + 1, own.y0 + 1, own.x1 - 1, own.y1 - 1), area * 9 / 10) << c.name;
        EXPECT_EQ(InkIn(0, 0, Width, Height), InkIn(own.x0 - 1, own.y0 - 1, own.x1 + 1, own.y1 + 1))
            << c.name << ": ink outside its region";
        EXPECT_EQ(InkIn(c.other.x0, c.other.y0, c.other.x1, c.other.y1), 0) << c.name;
    }
}

// Boxes of side 10 or 20 drawn at each stage: under a scale they grow, after
// the restore they do not.
TEST_F(TransformTest, RestoreBringsBackTheWorldOfItsSave) {
    OpenWhite(1.0f, 0);
    SaveState();
    ScaleBy(2, 2);
    DrawBox(10, 10, 20, 20, CurrentColor); // lands on 20..60
    RestoreState();
    DrawBox(100, 100, 20, 20, CurrentColor); // lands on 100..120
    EndDrawing();
    EXPECT_TRUE(Ink(40, 40));
    EXPECT_FALSE(Ink(15, 15));
    EXPECT_TRUE(Ink(110, 110));
    EXPECT_FALSE(Ink(230, 230)); // where it would be, still scaled
}

// A nested level starts from the canvas's base matrix; restoring it brings
// back the outer level's scale by 3, and restoring that the identity.
TEST_F(TransformTest, NestedLevelDropsTheOuterScaleUntilRestored) {
    OpenWhite(1.0f, 0);
    SaveState();
    ScaleBy(3, 3);
    SaveState();
    ScaleBy(1, 1);
    DrawBox(10, 10, 10, 10, CurrentColor); // 10..20: no scale by 3
    RestoreState();
    DrawBox(100, 10, 10, 10, CurrentColor); // 300..330 x 30..60
    RestoreState();
    DrawBox(500, 10, 10, 10, CurrentColor); // 500..510 x 10..20
    EndDrawing();
    EXPECT_TRUE(Ink(15, 15));
    EXPECT_FALSE(Ink(45, 45));
    EXPECT_TRUE(Ink(315, 45));
    EXPECT_FALSE(Ink(105, 15));
    EXPECT_TRUE(Ink(505, 15));
}

} // namespace

// An inch in each page unit at the image's 96 dpi: a box filled from half an
// inch to an inch and a half in both directions covers pixels 48 to 143. A
// display unit is a pixel on an image (1/100 inch only on printers).
TEST_F(TransformTest, EachPageUnitMeasuresAnInchAsItsName) {
    const struct {
        GpUnit unit;
        float perInch;
    } units[] = {{UnitDisplay, 96.0f}, {UnitPixel, 96.0f},     {UnitPoint, 72.0f},
                 {UnitInch, 1.0f},     {UnitDocument, 300.0f}, {UnitMillimeter, 25.4f}};
    for (const auto& u : units) {
        SCOPED_TRACE(u.unit);
        OpenWhite(1.0f, 0);
        ASSERT_EQ(SetPageUnit(u.unit, 1.0f), 0);
        DrawBox(0.5f * u.perInch, 0.5f * u.perInch, u.perInch, u.perInch, CurrentColor);
        EndDrawing();
        std::vector<InkRun> across = Runs(96, true), down = Runs(96, false);
        ASSERT_EQ(across.size(), 1u);
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(across[0].first, 48);
        EXPECT_EQ(across[0].last, 143);
        EXPECT_EQ(down[0].first, 48);
        EXPECT_EQ(down[0].last, 143);
    }
}
