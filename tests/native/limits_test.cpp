// The bounds on open levels and on the clip: beyond them a call is refused
// with ValueOverflow kept, levels still pair, and the clip never grows.
#include "fixture.h"
#include "internal/levels.h"

#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using LimitsTest = DoubleTest;

std::size_t ClipAreas() {
    return gd::Get(CanvasState.graphics).modes.clip.size();
}

TEST_F(LimitsTest, LevelsBeyondTheBoundAreRefusedAndStillPair) {
    OpenCanvas();
    for (std::size_t i = 0; i < MaxLevels; ++i)
        i % 2 ? BeginGroup() : SaveState();
    ASSERT_EQ(GetLastStatus(), Ok);
    ForgetCalls();
    SaveState();
    BeginGroup();
    SaveState();
    EXPECT_THAT(Calls(), IsEmpty()) << "nothing opened in GDI+";
    EXPECT_EQ(GetLastStatus(), ValueOverflow);
    RestoreState(); // the state refused inside the refused group
    RestoreState(); // nothing: the refused group is innermost
    EndGroup();
    EXPECT_THAT(Calls(), IsEmpty());
    RestoreState(); // the first refused
    EXPECT_THAT(Calls(), IsEmpty());
    EndGroup(); // the innermost real level, a group
    EXPECT_THAT(Calls(), ElementsAre("GdipEndContainer(graphics#1, container 512)",
                                     "GdipDeleteMatrix(matrix#518)"));
    ForgetCalls();
    SaveState(); // room again
    EXPECT_EQ(Calls().front(), "GdipSaveGraphics(graphics#1) -> state 513");
    EXPECT_EQ(GetLastStatus(), Ok);
}

TEST_F(LimitsTest, AGroupEndsTheLevelsRefusedInsideIt) {
    OpenCanvas();
    for (std::size_t i = 0; i < MaxLevels - 1; ++i)
        SaveState();
    BeginGroup(); // the last allowed
    SaveState();
    SaveState();
    EndGroup(); // the two refused, then the group itself
    EXPECT_EQ(CanvasState.groups.size(), 0u);
    EXPECT_THAT(CanvasState.refusedLevels, IsEmpty());
    EXPECT_EQ(CanvasState.savedStates.size(), MaxLevels - 1);
}

TEST_F(LimitsTest, ClipsBeyondTheBoundEmptyTheClipUntilReset) {
    OpenCanvas();
    for (std::int32_t i = 0; i < MaxClips; ++i)
        ClipBox(0, 0, 100.0f - static_cast<float>(i % 7), 100);
    ASSERT_EQ(GetLastStatus(), Ok);
    ASSERT_EQ(ClipAreas(), static_cast<std::size_t>(MaxClips));
    ForgetCalls();
    ClipBox(0, 0, 10, 10);
    BeginPath();
    MoveTo(0, 0);
    LineTo(5, 5);
    LineTo(0, 5);
    ClipPath();
    EXPECT_EQ(GetLastStatus(), ValueOverflow);
    EXPECT_THAT(gd::Get(CanvasState.graphics).modes.clip, ElementsAre("rect 0 0 0 0"));
    ResetClip();
    ClipBox(0, 0, 10, 10);
    EXPECT_EQ(GetLastStatus(), Ok);
    EXPECT_EQ(ClipAreas(), 1u);
}

// A saved level or group copies the clip and its count; ending it brings
// both back.
TEST_F(LimitsTest, TheCountOfClipsIsPartOfEachLevel) {
    OpenCanvas();
    const std::int32_t outer = MaxClips - 10;
    for (std::int32_t i = 0; i < outer; ++i)
        ClipBox(0, 0, 100, 100);
    for (bool group : {false, true}) {
        group ? BeginGroup() : SaveState();
        for (int i = 0; i < 10; ++i)
            ClipBox(0, 0, 50, 50);
        ASSERT_EQ(GetLastStatus(), Ok) << group;
        ClipBox(0, 0, 50, 50);
        EXPECT_EQ(GetLastStatus(), ValueOverflow) << group;
        group ? EndGroup() : RestoreState();
        EXPECT_EQ(ClipAreas(), static_cast<std::size_t>(outer)) << group;
    }
    ClipBox(0, 0, 50, 50);
    EXPECT_EQ(GetLastStatus(), Ok);
}

} // namespace
