// The current path, clipping, joins, rounded boxes, gradients, smoothing
// and polylines on a real GDI+: ink where the geometry puts it.
#include "fixture.h"

#include <cstdlib>

namespace {

class PathFillTest : public PixelTest {
  protected:
    // A circle of radius r about (x, y) as one figure, clockwise or not.
    static void Circle(float x, float y, float r, bool clockwise) {
        MoveTo(x + r, y);
        ArcTo(x, y, r, r, 0, clockwise ? 360.0f : -360.0f);
        ClosePath();
    }
    // The topmost row with ink in column x between rows y0 and y1, or y1.
    int TopInk(int x, int y0, int y1) const {
        for (int y = y0; y < y1; ++y)
            if (Ink(x, y))
                return y;
        return y1;
    }
    // Pixels in [x0, x1) x [y0, y1) that are neither white nor black.
    int GreysIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Bgr p = Pixel(x, y);
                n += !(p == Bgr{255, 255, 255}) && !(p == Bgr{0, 0, 0});
            }
        return n;
    }
};

// Two circles running the same way: a hole under the alternate rule, none
// under the winding rule; the inner one reversed is a hole under both.
TEST_F(PathFillTest, FillRulesDecideTheHole) {
    const struct {
        std::int32_t rule;
        bool innerClockwise;
        bool hole;
    } cases[] = {{FillAlternate, true, true},
                 {FillWinding, true, false},
                 {FillWinding, false, true},
                 {FillAlternate, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule << " inner cw " << c.innerClockwise);
        OpenWhite(1.0f, 0);
        SetFillRule(c.rule);
        BeginPath();
        Circle(400, 300, 150, true);
        Circle(400, 300, 50, c.innerClockwise);
        FillPath(CurrentColor);
        EndDrawing();
        EXPECT_EQ(InkIn(390, 290, 410, 310) == 0, c.hole);
        EXPECT_TRUE(Ink(400, 200)); // in the ring
        EXPECT_TRUE(Ink(500, 300));
        EXPECT_FALSE(Ink(400, 460)); // outside
        EXPECT_FALSE(Ink(250 - 5, 300));
    }
}

// Each point takes the transform in force when it is added; the path is
// filled where its points were put, whatever the transform at FillPath.
TEST_F(PathFillTest, PointsKeepTheTransformOfTheirMoment) {
    OpenWhite(1.0f, 0);
    TranslateBy(100, 0);
    MoveTo(0, 100);
    LineTo(200, 100);
    ResetTransform();
    LineTo(100, 300); // (100, 100), (300, 100), (100, 300)
    ScaleBy(3, 3);
    FillPath(CurrentColor);
    EndDrawing();
    EXPECT_TRUE(Ink(150, 150));
    EXPECT_TRUE(Ink(280, 105));
    EXPECT_TRUE(Ink(105, 280));
    EXPECT_FALSE(Ink(250, 250)); // beyond the hypotenuse
    EXPECT_FALSE(Ink(90, 150));
    EXPECT_NEAR(InkIn(0, 0, Width, Height), 200 * 200 / 2, 500);
}

// A path filled and then stroked is the same path: the fill inside, the
// stroke along its edge; BeginPath empties it.
TEST_F(PathFillTest, FillThenStrokeDrawsOnePathAndBeginPathEmptiesIt) {
    OpenWhite(9.0f, 0);
    BeginPath();
    MoveTo(100, 100);
    LineTo(300, 100);
    BezierTo(400, 100, 400, 300, 300, 300);
    LineTo(100, 300);
    ClosePath();
    FillPath(0xFF0000FF); // red
    StrokePath(CurrentColor);
    BeginPath();
    FillPath(CurrentColor); // nothing left to fill
    EndDrawing();
    EXPECT_EQ(Pixel(200, 200), (Bgr{0, 0, 255}));
    EXPECT_EQ(Pixel(340, 200), (Bgr{0, 0, 255})); // inside the curve
    EXPECT_TRUE(Ink(200, 100));
    EXPECT_TRUE(Ink(100, 200)); // the closing segment
    // The curve's far point is x = 375. Wine's GDI+ strokes a wide pen along
    // a path's curve thinner and outside it (here 376 to 379, a white
    // column between fill and stroke); libgdiplus centres it.
    EXPECT_GT(InkIn(370, 199, 381, 201), 6);
    EXPECT_FALSE(Ink(390, 200));
}

TEST_F(PathFillTest, ClipsIntersectAndRestoreStateBringsTheOldClipBack) {
    OpenWhite(1.0f, 0);
    ClipBox(100, 100, 400, 300);
    SaveState();
    ClipBox(300, 0, 800, 600); // now (300, 100) to (500, 400)
    DrawBox(0, 0, 800, 600, 0xFF0000FF);
    RestoreState();
    // Back to the first clip only.
    DrawBox(0, 500, 800, 100, CurrentColor); // outside it: nothing
    DrawBox(0, 380, 800, 20, CurrentColor);
    EndDrawing();
    EXPECT_EQ(Pixel(400, 200), (Bgr{0, 0, 255}));
    EXPECT_EQ(Pixel(200, 200), (Bgr{255, 255, 255}));
    EXPECT_EQ(Pixel(600, 200), (Bgr{255, 255, 255}));
    EXPECT_EQ(InkIn(0, 500, Width, Height), 0);
    EXPECT_TRUE(Ink(150, 390));
    EXPECT_FALSE(Ink(50, 390));
}

TEST_F(PathFillTest, ClipPathKeepsTheInsideAndAnEmptyPathClipsEverything) {
    OpenWhite(1.0f, 0);
    ScaleBy(2, 2);
    BeginPath();
    Circle(200, 150, 50, true); // (400, 300), radius 100 on the image
    ResetTransform();
    ClipPath();
    DrawBox(0, 0, 800, 600, CurrentColor);
    ResetClip();
    DrawBox(0, 0, 50, 50, CurrentColor); // unclipped again
    BeginPath();
    ClipPath();
    DrawBox(0, 550, 800, 50, CurrentColor);
    EndDrawing();
    EXPECT_NEAR(InkIn(100, 100, 700, 500), 3.14159 * 100 * 100, 600);
    EXPECT_TRUE(Ink(400, 300));
    EXPECT_FALSE(Ink(400, 410));
    EXPECT_FALSE(Ink(290, 300));
    EXPECT_EQ(InkIn(0, 0, 50, 50), 50 * 50);
    EXPECT_EQ(InkIn(0, 550, Width, Height), 0);
}

// A wide vee's apex: the mitre reaches furthest up, the bevel least, the
// round join between.
TEST_F(PathFillTest, JoinsShapeTheCorner) {
    int top[3] = {};
    const std::int32_t joins[] = {JoinMiter, JoinBevel, JoinRound};
    for (int i = 0; i < 3; ++i) {
        OpenWhite(30.0f, 0);
        SetLineJoin(joins[i]);
        SetColor(0xFF000000u, 30.0f); // kept across SetColor
        const PointF vee[] = {{300, 400}, {400, 200}, {500, 400}};
        DrawPolyline(vee, 3, CurrentColor);
        EndDrawing();
        top[i] = TopInk(400, 100, 300);
    }
    // Half-width 15 at a half-angle of about 26.6 degrees: the mitre's tip
    // 15 / sin(26.6) = 33.5 above the apex; the bevel's edge about 6.7.
    EXPECT_NEAR(top[0], 200 - 33, 3);
    EXPECT_NEAR(top[1], 200 - 7, 3);
    EXPECT_NEAR(top[2], 200 - 15, 3);
}

// A limit of 1 cuts the mitre to a bevel, as GDI+ documents. Wine's GDI+
// ignores the limit and mitres in full.
TEST_F(PathFillTest, MiterLimitCutsTheMitre) {
    OpenWhite(30.0f, 0);
    SetMiterLimit(1);
    const PointF vee[] = {{300, 400}, {400, 200}, {500, 400}};
    DrawPolyline(vee, 3, CurrentColor);
    EndDrawing();
    EXPECT_NEAR(TopInk(400, 100, 300), OnWine ? 200 - 33 : 200 - 15, 9);
}

TEST_F(PathFillTest, RoundedBoxRoundsItsCornersAndLimitsTheRadius) {
    OpenWhite(1.0f, 0);
    DrawRoundedBox(100, 100, 200, 100, 30, CurrentColor);
    DrawRoundedBox(400, 100, 100, 100, 500, CurrentColor); // a circle of radius 50
    DrawRoundedBox(100, 300, 100, 50, 0, CurrentColor);    // square corners
    EndDrawing();
    // The arc crosses the corner's diagonal 30 - 30 / sqrt(2) = 8.8 px in.
    EXPECT_FALSE(Ink(106, 106));
    EXPECT_TRUE(Ink(111, 111));
    EXPECT_FALSE(Ink(293, 193));
    EXPECT_TRUE(Ink(288, 188));
    EXPECT_TRUE(Ink(200, 101)); // the straight sides
    EXPECT_TRUE(Ink(101, 150));
    // Less the four corners' (1 - pi / 4) r^2, give or take the edge pixels.
    EXPECT_NEAR(InkIn(0, 0, 350, 250), 200 * 100 - (4 - 3.14159) * 30 * 30, 450);
    EXPECT_NEAR(InkIn(350, 50, 550, 250), 3.14159 * 50 * 50, 200);
    EXPECT_TRUE(Ink(100, 300));
    EXPECT_TRUE(Ink(199, 349));
}

// Red at the first point to blue at the second, constant across.
TEST_F(PathFillTest, LinearGradientRunsBetweenItsPointsAndMakesThePen) {
    OpenWhite(1.0f, 0);
    SetLinearGradient(100, 0, 500, 0, 0xFF0000FFu, 0xFFFF0000u);
    DrawBox(100, 100, 400, 100, CurrentColor);
    SetLineWidth(20);
    DrawLineXY(100, 300, 500, 300, CurrentColor); // the pen draws the gradient too
    EndDrawing();
    for (int y : {110, 190, 300}) {
        SCOPED_TRACE(y);
        Bgr left = Pixel(105, y), middle = Pixel(300, y), right = Pixel(495, y);
        EXPECT_GT(left.r, 230);
        EXPECT_LT(left.b, 25);
        EXPECT_GT(right.b, 230);
        EXPECT_LT(right.r, 25);
        EXPECT_NEAR(middle.r, 128, 20);
        EXPECT_NEAR(middle.b, 128, 20);
    }
    EXPECT_EQ(Pixel(300, 110), Pixel(300, 190));
}

// The centre colour at the centre, the edge colour towards the ellipse.
TEST_F(PathFillTest, RadialGradientRunsFromTheCentreToTheEllipse) {
    Open();
    ClearCanvas(0xFF808080u); // grey
    SetRadialGradient(400, 300, 200, 100, 0xFFFFFFFFu, 0xFF0000FFu);
    DrawBox(0, 0, 800, 600, CurrentColor);
    EndDrawing();
    Bgr centre = Pixel(400, 300), nearEdge = Pixel(595, 300);
    EXPECT_GT(centre.b, 240);
    EXPECT_GT(centre.g, 240);
    EXPECT_GT(nearEdge.r, 240);
    EXPECT_LT(nearEdge.b, 30);
    // GDI+'s path gradient: a point a fraction t of the way from the centre
    // to the outline along its ray has the colour t of the way from the
    // centre's to the outline's, along each axis and between them.
    struct {
        int x, y;
        double t;
    } along[] = {{450, 300, 0.25}, {500, 300, 0.5},  {550, 300, 0.75},   {400, 325, 0.25},
                 {400, 350, 0.5},  {400, 375, 0.75}, {450, 325, 0.3536}, {500, 350, 0.7071}};
    for (const auto& a : along)
        EXPECT_NEAR(Pixel(a.x, a.y).b, 255 * (1 - a.t), 3) << a.x << "," << a.y;
    // Outside the ellipse GDI+ paints nothing.
    const Bgr outside{128, 128, 128};
    EXPECT_EQ(Pixel(50, 50), outside);
    EXPECT_EQ(Pixel(400, 420), outside);
}

// With smoothing off, edges have no grey; on, they are shaded as GDI+
// documents (Wine's GDI+ on a device context is aliased either way).
TEST_F(PathFillTest, SmoothingOffLeavesNoGreyEdges) {
    int greys[2] = {};
    for (int on = 0; on < 2; ++on) {
        OpenWhite(3.0f, DrawModeOutline);
        SetSmoothing(on);
        DrawEllipse(400, 300, 150, 100, CurrentColor);
        DrawLineXY(100, 100, 700, 180, CurrentColor);
        EndDrawing();
        greys[on] = GreysIn(0, 0, Width, Height);
    }
    EXPECT_EQ(greys[0], 0);
    if (OnWine)
        EXPECT_EQ(greys[1], 0);
    else
        EXPECT_GT(greys[1], 200);
}

// One line through the points: ink along each segment, none off them, and
// joined at the vertices (no notch at a mitred corner).
TEST_F(PathFillTest, PolylineRunsThroughItsPointsJoined) {
    OpenWhite(20.0f, 0);
    const PointF zigzag[] = {{100, 400}, {250, 200}, {400, 400}, {550, 200}};
    DrawPolyline(zigzag, 4, CurrentColor);
    EndDrawing();
    EXPECT_TRUE(Ink(175, 300));
    EXPECT_TRUE(Ink(325, 300));
    EXPECT_TRUE(Ink(475, 300));
    EXPECT_FALSE(Ink(250, 300)); // under the first peak
    EXPECT_FALSE(Ink(700, 300));
    // A mitred peak reaches above the centre line's end by more than half a
    // pen width, which separate flat-capped lines never do.
    EXPECT_LT(TopInk(250, 100, 220), 200 - 12);
    EXPECT_FALSE(Ink(100, 420)); // flat caps at the ends
}

} // namespace
