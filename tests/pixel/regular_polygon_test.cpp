// Regular polygons on a real GDI+: the vertices where the circle and the
// rotation put them.
#include "fixture.h"

#include <cmath>

namespace {

using RegularPolygonTest = PixelTest;

// A hexagon of radius 100 about (400, 300), its first vertex 30 degrees
// clockwise from +x: vertices at 30, 90, 150, ... degrees, so pointed at top
// and bottom (400, 300 -+ 100) and flat at the sides (x = 400 -+ 86.6). Ink
// just inside each vertex, none just outside.
TEST_F(RegularPolygonTest, AHexagonsVerticesAndEdgesAreWhereTheRotationPutsThem) {
    OpenWhite(1, 0);
    DrawRegularPolygon(400, 300, 100, 6, 30, CurrentColor);
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    for (int i = 0; i < 6; ++i) {
        double angle = (30 + 60 * i) * 3.14159265358979 / 180;
        int inX = static_cast<int>(std::lround(400 + 94 * std::cos(angle)));
        int inY = static_cast<int>(std::lround(300 + 94 * std::sin(angle)));
        int outX = static_cast<int>(std::lround(400 + 106 * std::cos(angle)));
        int outY = static_cast<int>(std::lround(300 + 106 * std::sin(angle)));
        EXPECT_TRUE(Ink(inX, inY)) << "vertex " << i;
        EXPECT_FALSE(Ink(outX, outY)) << "vertex " << i;
    }
    EXPECT_TRUE(Ink(485, 300));
    EXPECT_FALSE(Ink(489, 300));
    EXPECT_TRUE(Ink(315, 300));
    EXPECT_FALSE(Ink(311, 300));
    EXPECT_TRUE(Ink(400, 397));
    EXPECT_FALSE(Ink(400, 403));
}

} // namespace
