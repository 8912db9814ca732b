// Groups: nesting that accumulates, interleaving with saved levels, and what
// is left open when the canvas ends.
#include "fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using GroupTest = DoubleTest;

const gd::Matrix& World() {
    return gd::Get(CanvasState.graphics).modes.world;
}

TEST_F(GroupTest, OpensAContainerOnTheWorldInEffectAndEndsIt) {
    OpenCanvas();
    EXPECT_EQ(BeginGroup(), 0);
    EXPECT_EQ(TranslateBy(1, 2), 0);
    EXPECT_EQ(EndGroup(), 0);
    EXPECT_THAT(Calls(), ElementsAre("GdipBeginContainer2(graphics#1) -> container 1",
                                     "GdipCreateMatrix() -> matrix#7",
                                     "GdipGetWorldTransform(graphics#1, matrix#7)",
                                     "GdipTranslateMatrix(matrix#7, 1, 2, 0)",
                                     "GdipSetWorldTransform(graphics#1, matrix#7)",
                                     "GdipEndContainer(graphics#1, container 1)",
                                     "GdipDeleteMatrix(matrix#7)"));
}

TEST_F(GroupTest, NestedGroupsAccumulateOnAnOuterScaleAndUnwind) {
    OpenCanvas();
    ScaleBy(2, 2);
    BeginGroup();
    TranslateBy(10, 0);
    const gd::Matrix one = World();
    BeginGroup();
    ScaleBy(3, 3);
    const gd::Matrix two = World();
    BeginGroup();
    RotateAt(0, 0, 90);
    // (1, 0): turned to (0, 1), scaled to (0, 3), moved to (10, 3), doubled.
    PointF page = World().Apply(1, 0);
    EXPECT_NEAR(page.X, 20, 1e-4);
    EXPECT_NEAR(page.Y, 6, 1e-4);
    EndGroup();
    EXPECT_EQ(World(), two);
    ScaleBy(0.5f, 0.5f); // into the second group's matrix again
    EXPECT_NEAR(World().Apply(1, 0).X, 23, 1e-4);
    EndGroup();
    EXPECT_EQ(World(), one);
    EndGroup();
    EXPECT_EQ(World(), gd::Scaling(2, 2));
    EXPECT_EQ(gd::Get(CanvasState.matrix).matrix, gd::Scaling(2, 2));
    EXPECT_EQ(EndGroup(), 0); // none open: nothing happens
    EXPECT_EQ(gd::LiveCount(gd::Kind::Matrix), 1u);
}

TEST_F(GroupTest, SetAndResetTransformActOnTheGroupsMatrix) {
    OpenCanvas();
    ScaleBy(2, 2);
    BeginGroup();
    SetTransform(1, 0, 0, 1, 5, 6);
    EXPECT_EQ(World(), gd::Translation(5, 6));
    ResetTransform();
    EXPECT_EQ(World(), gd::Matrix{});
    EndGroup();
    EXPECT_EQ(World(), gd::Scaling(2, 2));
}

TEST_F(GroupTest, InterleavesWithSavedLevels) {
    OpenCanvas();
    SaveState();
    ScaleBy(2, 2);
    BeginGroup();
    TranslateBy(1, 0);
    // The saved level began outside the group: it waits for EndGroup.
    ForgetCalls();
    EXPECT_EQ(RestoreState(), 0);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(CanvasState.savedStates.size(), 1u);
    // A level opened inside the group starts, as ever, from the base matrix,
    // and ends with the group.
    SaveState();
    SaveState();
    ScaleBy(5, 5);
    EXPECT_EQ(World(), gd::Scaling(5, 5));
    RestoreState();
    EXPECT_EQ(CanvasState.savedStates.size(), 2u);
    EndGroup();
    EXPECT_EQ(CanvasState.savedStates.size(), 1u);
    EXPECT_EQ(World(), gd::Scaling(2, 2));
    ScaleBy(3, 3); // the outer saved level's matrix is in effect again
    EXPECT_EQ(World(), gd::Scaling(6, 6));
    RestoreState();
    EXPECT_EQ(World(), gd::Matrix{});
    EXPECT_THAT(CanvasState.savedStates, IsEmpty());
    EXPECT_EQ(gd::LiveCount(gd::Kind::Matrix), 1u);
}

TEST_F(GroupTest, OutstandingGroupsGoWithTheCanvasAndNothingWorksWithout) {
    OpenCanvas();
    BeginGroup();
    SaveState();
    BeginGroup();
    EndDrawing();
    EXPECT_EQ(gd::LiveCount(), 0u);
    EXPECT_THAT(CanvasState.groups, IsEmpty());
    ForgetCalls();
    EXPECT_EQ(BeginGroup(), 0);
    EXPECT_EQ(EndGroup(), 0);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_THAT(CanvasState.groups, IsEmpty());
}

// A group GDI+ refused part of stays paired with its EndGroup.
TEST_F(GroupTest, RefusedGroupStillPairs) {
    OpenCanvas();
    gd::FailCall("GdipBeginContainer2", 2, 1);
    gd::FailCall("GdipCreateMatrix", 3, 1);
    BeginGroup();
    EXPECT_EQ(GetLastStatus(), 2);
    ASSERT_EQ(CanvasState.groups.size(), 1u);
    ForgetCalls();
    EndGroup();
    EXPECT_THAT(Calls(),
                ElementsAre("GdipEndContainer(graphics#1, container 0)", "GdipDeleteMatrix(null)"));
    EXPECT_THAT(CanvasState.groups, IsEmpty());
}

const std::vector<std::string>& Clip() {
    return gd::Get(CanvasState.graphics).modes.clip;
}

// ResetClip inside a group goes back to the clip the group began with, as
// GDI+ defines a container's clip (its own, inside the one around it), and
// reads and sets that clip with the world set aside.
TEST_F(GroupTest, ResetClipGoesBackToTheClipTheGroupBeganWith) {
    OpenCanvas();
    ClipBox(0, 0, 50, 40);
    BeginGroup();
    ScaleBy(2, 2);
    ClipBox(5, 5, 10, 10);
    SetPageUnit(UnitMillimeter, 0.5f);
    SaveState();
    ClipBox(0, 0, 1, 1);
    ResetClip(); // inside a saved level, still the group's clip
    EXPECT_THAT(Clip(), ElementsAre("rect 0 0 50 40"));
    EXPECT_EQ(World(), gd::Scaling(2, 2)) << "the world put back";
    EXPECT_EQ(gd::Get(CanvasState.graphics).modes.pageUnit, UnitMillimeter) << "and the unit";
    EXPECT_EQ(gd::Get(CanvasState.graphics).modes.pageScale, 0.5f);
    RestoreState();
    BeginGroup(); // a group inside the group, whose clip it begins with
    ResetClip();
    EXPECT_THAT(Clip(), ElementsAre("rect 0 0 50 40", "rect 10 10 20 20"));
    EndGroup();
    EndGroup();
    EXPECT_THAT(Clip(), ElementsAre("rect 0 0 50 40"));
    ResetClip(); // outside every group, the whole canvas
    EXPECT_THAT(Clip(), IsEmpty());
    BeginGroup(); // begun with no clip: nothing to keep
    ClipBox(0, 0, 5, 5);
    ResetClip();
    EXPECT_THAT(Clip(), IsEmpty());
    EndGroup();
    EXPECT_EQ(gd::LiveCount(gd::Kind::Region), 0u);
}

// Without the region functions a group begun inside a clip cannot go back to
// it: ResetClip there leaves the clip as it is and NotImplemented is kept.
TEST_F(GroupTest, ResetClipInAGroupWithoutTheRegionFunctionsKeepsTheClip) {
    gd::Double().config.unresolved.insert("GdipGetClip");
    OpenCanvas();
    ClipBox(0, 0, 50, 40);
    BeginGroup();
    EXPECT_EQ(GetLastStatus(), NotImplemented);
    ClipBox(5, 5, 10, 10);
    ResetClip();
    EXPECT_THAT(Clip(), ElementsAre("rect 0 0 50 40", "rect 5 5 10 10"));
    EndGroup();
}

} // namespace
