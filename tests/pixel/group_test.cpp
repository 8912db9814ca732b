// Translations, shears and nested groups on a real GDI+.
#include "fixture.h"

#include <array>

namespace {

using GroupTest = WineTest;

TEST_F(GroupTest, BoxMovesWithTheOrigin) {
    OpenWhite(1.0f, 0);
    TranslateBy(100, 50);
    DrawBox(10, 10, 20, 20, CurrentColor); // lands on 110..130 x 60..80
    EndDrawing();
    EXPECT_EQ(InkIn(110, 60, 130, 80), 400);
    EXPECT_EQ(InkIn(0, 0, Width, Height), 400);
}

// ShearBy(1, 0): x gains y, so a box 10 wide standing on y 100..200 slants
// right by one pixel a row.
TEST_F(GroupTest, ShearSlantsTheBox) {
    OpenWhite(1.0f, 0);
    ShearBy(1, 0);
    DrawBox(0, 100, 10, 100, CurrentColor);
    EndDrawing();
    for (int y : {110, 150, 190}) {
        EXPECT_TRUE(Ink(y + 5, y)) << y;
        EXPECT_FALSE(Ink(y - 3, y)) << y;
        EXPECT_FALSE(Ink(y + 13, y)) << y;
    }
    EXPECT_EQ(InkIn(0, 0, 100, Height), 0);
}

// ScaleBy(2, 2), then groups adding a move by 10 and a scale by 3: a point
// (x, y) lands on (2 (3 x + 10), 6 y).
TEST_F(GroupTest, NestedGroupsComposeAndUnwind) {
    OpenWhite(1.0f, 0);
    ScaleBy(2, 2);
    BeginGroup();
    TranslateBy(10, 0);
    BeginGroup();
    ScaleBy(3, 3);
    // Inside a group the world reads back as the whole product, not the
    // group's own part.
    EXPECT_EQ(WorldElements(), (std::array<REAL, 6>{6, 0, 0, 6, 20, 0}));
    DrawBox(10, 10, 10, 10, CurrentColor); // 80..140 x 60..120
    EndGroup();
    DrawBox(100, 100, 5, 5, CurrentColor); // 220..230 x 200..210
    EndGroup();
    EXPECT_EQ(WorldElements(), (std::array<REAL, 6>{2, 0, 0, 2, 0, 0}));
    DrawBox(200, 100, 5, 5, CurrentColor); // 400..410 x 200..210
    EndDrawing();
    EXPECT_EQ(InkIn(80, 60, 140, 120), 3600);
    EXPECT_EQ(InkIn(220, 200, 230, 210), 100);
    EXPECT_EQ(InkIn(400, 200, 410, 210), 100);
    EXPECT_EQ(InkIn(0, 0, Width, Height), 3800);
}

// SetTransform inside a group sets the whole world, not the group's own part
// composed with the world the group began with (which put the gallery's
// SetTransform cell off its sheet).
TEST_F(GroupTest, SetTransformInsideAGroupSetsTheWholeWorld) {
    OpenWhite(1.0f, 0);
    ScaleBy(2, 2);
    BeginGroup();
    SetTransform(1, 0, 0, 1, 100, 100);
    EXPECT_EQ(WorldElements(), (std::array<REAL, 6>{1, 0, 0, 1, 100, 100}));
    DrawBox(0, 0, 10, 10, CurrentColor);
    EndGroup();
    EXPECT_EQ(WorldElements(), (std::array<REAL, 6>{2, 0, 0, 2, 0, 0}));
    EndDrawing();
    EXPECT_EQ(InkIn(100, 100, 110, 110), 100); // 100 + p
    EXPECT_EQ(InkIn(0, 0, Width, Height), 100);
}

// ResetClip inside a group removes the clips made inside it and keeps the
// one around it, as GDI+ defines a container's clip: libgdiplus did so,
// Wine's GDI+ reset the whole clip.
TEST_F(GroupTest, ResetClipInsideAGroupKeepsTheClipAroundIt) {
    OpenWhite(1.0f, 0);
    ClipBox(0, 0, 100, 100);
    BeginGroup();
    ScaleBy(2, 2);
    ClipBox(25, 25, 100, 100);
    SetPageUnit(UnitMillimeter, 2.0f); // the clip kept is where it was all the same
    ResetClip();
    SetPageUnit(UnitPixel, 1.0f);
    DrawBox(0, 0, 200, 200, CurrentColor); // 400 x 400 pixels
    EndGroup();
    DrawBox(500, 500, 10, 10, CurrentColor); // outside the clip
    ResetClip();
    DrawBox(600, 500, 10, 10, CurrentColor);
    EndDrawing();
    EXPECT_EQ(InkIn(0, 0, 100, 100), 100 * 100);
    EXPECT_EQ(InkIn(0, 0, Width, Height), 100 * 100 + 10 * 10);
    EXPECT_EQ(InkIn(600, 500, 610, 510), 100);
}

} // namespace
