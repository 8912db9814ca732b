// Pies, arcs, Bezier curves and polygons on Wine's GDI+: ink where the
// geometry puts it.
#include "fixture.h"

#include <cmath>

namespace {

using PathsTest = WineTest;

// Angles run clockwise from +x on the y-down image: 0 to 90 degrees is the
// lower right quadrant.
TEST_F(PathsTest, PieFillsItsQuadrantAndNothingElse) {
    OpenWhite(1.0f, 0);
    DrawPie(400, 300, 100, 100, 0, 90, CurrentColor);
    EndDrawing();
    EXPECT_GT(InkIn(405, 305, 460, 360), 55 * 55 * 9 / 10);
    EXPECT_EQ(InkIn(300, 200, 398, 298), 0); // upper left
    EXPECT_EQ(InkIn(402, 200, 500, 298), 0); // upper right
    EXPECT_EQ(InkIn(300, 302, 398, 400), 0); // lower left
    EXPECT_FALSE(Ink(480, 380));             // beyond the radius, inside the quadrant
    // A quarter of the disc's area, give or take the edge.
    EXPECT_NEAR(InkIn(0, 0, Width, Height), 3.14159 * 100 * 100 / 4, 300);
}

TEST_F(PathsTest, OutlinedPieAndNegativeSweepGoTheOtherWay) {
    OpenWhite(3.0f, DrawModeOutline);
    DrawPie(400, 300, 100, 100, 0, -90, CurrentColor); // the upper right quadrant
    EndDrawing();
    EXPECT_TRUE(Ink(450, 300)); // the radius along +x
    // The radius along -y, back to the centre, with a negative sweep too (a
    // GDI+ that strokes only the arc and the first radius leaves it out).
    EXPECT_TRUE(Ink(400, 250));
    EXPECT_TRUE(Ink(471, 229));  // the arc at -45 degrees
    EXPECT_FALSE(Ink(440, 260)); // inside: outlined, not filled
    EXPECT_EQ(InkIn(0, 305, Width, Height), 0);
}

TEST_F(PathsTest, ArcRunsFromItsStartToItsEnd) {
    OpenWhite(3.0f, DrawModeOutline | 1);
    DrawArc(400, 300, 100, 50, 0, 90, CurrentColor);
    EndDrawing();
    EXPECT_TRUE(Ink(500, 302)); // the start, (x + rx, y), and no further
    EXPECT_EQ(InkIn(0, 0, Width, 299), 0);
    EXPECT_TRUE(Ink(401, 350)); // the end, (x, y + ry), and no further
    EXPECT_EQ(InkIn(0, 0, 397, Height), 0);
    EXPECT_FALSE(Ink(450, 320)); // stroked, never filled
}

// B(1/2) = (P0 + 3 P1 + 3 P2 + P3) / 8 = (200, 250).
TEST_F(PathsTest, BezierPassesThroughItsMidPoint) {
    OpenWhite(3.0f, 0);
    DrawBezier(100, 100, 100, 300, 300, 300, 300, 100, CurrentColor);
    EndDrawing();
    EXPECT_TRUE(Ink(200, 250));
    EXPECT_FALSE(Ink(200, 256));
    EXPECT_FALSE(Ink(200, 200)); // between the curve and its chord
    EXPECT_TRUE(Ink(100, 101));
    EXPECT_TRUE(Ink(300, 101));
    EXPECT_EQ(InkIn(0, 0, Width, 95), 0);
}

TEST_F(PathsTest, TriangleIsFilledInsideItsEdges) {
    const PointF triangle[] = {{100, 100}, {300, 100}, {200, 300}};
    OpenWhite(1.0f, 0);
    DrawPolygon(triangle, 3, CurrentColor);
    EndDrawing();
    EXPECT_TRUE(Ink(200, 150));
    EXPECT_TRUE(Ink(200, 290));
    EXPECT_FALSE(Ink(120, 250)); // left of the left edge
    EXPECT_FALSE(Ink(280, 250));
    EXPECT_NEAR(InkIn(0, 0, Width, Height), 200 * 200 / 2, 400);
}

// A five-pointed star drawn in one stroke crosses itself: with the
// alternate rule its points are filled and its centre, covered twice, is not.
TEST_F(PathsTest, SelfCrossingPolygonLeavesItsCentreEmpty) {
    PointF star[5];
    for (int k = 0; k < 5; ++k) {
        double angle = (-90.0 + 144.0 * k) * 3.14159265358979 / 180.0;
        star[k] = {static_cast<REAL>(400 + 150 * std::cos(angle)),
                   static_cast<REAL>(300 + 150 * std::sin(angle))};
    }
    OpenWhite(1.0f, 0);
    DrawPolygon(star, 5, CurrentColor);
    EndDrawing();
    EXPECT_EQ(InkIn(390, 290, 410, 310), 0);
    EXPECT_TRUE(Ink(400, 180));  // inside the top point
    EXPECT_TRUE(Ink(523, 263));  // inside the right point
    EXPECT_FALSE(Ink(400, 440)); // between the two lower points
}

TEST_F(PathsTest, OutlinedPolygonIsClosed) {
    const PointF corners[] = {{100, 100}, {300, 100}, {300, 200}};
    OpenWhite(3.0f, DrawModeOutline);
    DrawPolygon(corners, 3, CurrentColor);
    EndDrawing();
    EXPECT_TRUE(Ink(200, 100));
    EXPECT_TRUE(Ink(300, 150));
    EXPECT_TRUE(Ink(200, 150)); // the closing edge, (300, 200) back to (100, 100)
    EXPECT_FALSE(Ink(250, 110));
}

} // namespace
