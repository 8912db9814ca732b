// Many clips and deep nesting on a real GDI+: Wine's overflowed its stack at
// 30,000 clips in a row and page-faulted at 10,000 clips in nested levels;
// libgdiplus refuses the 513th level. Every such program is now safe, the
// same on both.
#include "fixture.h"

namespace {

using LimitsTest = PixelTest;

TEST_F(LimitsTest, ThirtyThousandClipsInARowDrawNothing) {
    OpenWhite(1.0f, 0);
    for (int i = 0; i < 30000; ++i)
        ClipBox(0, 0, 400.0f - static_cast<float>(i % 7), 400);
    DrawBox(0, 0, Width, Height, CurrentColor);
    EXPECT_EQ(GetLastStatus(), ValueOverflow);
    ResetClip();
    DrawBox(700, 500, 10, 10, CurrentColor);
    EndDrawing();
    EXPECT_EQ(InkIn(0, 0, 700, Height), 0) << "the clip emptied beyond its bound";
    EXPECT_EQ(InkIn(700, 500, 710, 510), 100);
}

TEST_F(LimitsTest, TenThousandClipsInNestedLevelsUnwind) {
    for (bool group : {false, true}) {
        OpenWhite(1.0f, 0);
        for (int i = 0; i < 10000; ++i) {
            group ? BeginGroup() : SaveState();
            ClipBox(0, 0, 400.0f - static_cast<float>(i % 7), 400);
        }
        DrawBox(0, 0, Width, Height, CurrentColor);
        EXPECT_EQ(GetLastStatus(), ValueOverflow) << group;
        for (int i = 0; i < 10000; ++i)
            group ? EndGroup() : RestoreState();
        DrawBox(700, 500, 10, 10, CurrentColor);
        EndDrawing();
        // The levels beyond 512 are refused, so their clips go to the 512th,
        // whose clip empties beyond its bound.
        EXPECT_EQ(InkIn(0, 0, 700, Height), 0) << group;
        EXPECT_EQ(InkIn(700, 500, 710, 510), 100) << group;
    }
}

} // namespace
