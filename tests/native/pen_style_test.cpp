// Pen width, dash style and caps: applied to the current pen at once, kept
// through SetColor and given to every temporary.
#include "fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The red byte is the lowest one here, while GDI+ takes it above green and blue: this value
// arrives there as 0xFFFF0000.
constexpr Color Red = 0xFF0000FF;

using PenStyleTest = DoubleTest;

TEST_F(PenStyleTest, AppliesToTheCurrentPenAtOnce) {
    OpenCanvas();
    EXPECT_EQ(SetLineWidth(2.5f), 0);
    EXPECT_EQ(SetDashStyle(DashDot), 0);
    EXPECT_EQ(SetLineCaps(CapRound, CapTriangle), 0);
    // All four calls name pen#3, the pen OpenCanvas made: a style change alters that pen in place
    // and makes no new one.
    EXPECT_THAT(Calls(), ElementsAre("GdipSetPenWidth(pen#3, 2.5)", "GdipSetPenDashStyle(pen#3, 2)",
                                     "GdipSetPenStartCap(pen#3, 2)", "GdipSetPenEndCap(pen#3, 3)"));
    const gd::Object& pen = gd::Get(CanvasState.pen);
    EXPECT_EQ(pen.width, 2.5f);
    EXPECT_EQ(pen.dashStyle, DashDot);
    EXPECT_EQ(pen.startCap, CapRound);
    EXPECT_EQ(pen.endCap, CapTriangle);
}

TEST_F(PenStyleTest, SurvivesSetColorAndReachesTemporaries) {
    OpenCanvas();
    SetLineWidth(3.0f);
    SetDashStyle(DashDashDot);
    SetLineCaps(CapSquare, CapRound);
    SetColor(0xFF00FF00u, 4.0f); // a new width, the same style
    // Looked up only after SetColor, which puts a new pen in place of the old one.
    const gd::Object& current = gd::Get(CanvasState.pen);
    EXPECT_EQ(current.width, 4.0f);
    EXPECT_EQ(current.dashStyle, DashDashDot);
    EXPECT_EQ(current.startCap, CapSquare);
    EXPECT_EQ(current.endCap, CapRound);
    ForgetCalls();
    DrawLineXY(1, 2, 3, 4, Red);
    // The width is SetColor's 4, not the earlier 3, and the page unit just read, 2, becomes the
    // pen's unit. New objects start at #7 after OpenCanvas; SetColor used #7 and #8, so the
    // temporary is pen#9.
    EXPECT_THAT(Calls(),
                ElementsAre("GdipGetPageUnit(graphics#1) -> 2",
                            "GdipCreatePen1(0xFFFF0000, 4, 2) -> pen#9",
                            "GdipSetPenStartCap(pen#9, 1)", "GdipSetPenEndCap(pen#9, 2)",
                            "GdipSetPenDashStyle(pen#9, 3)",
                            "GdipDrawLine(graphics#1, pen#9, 1, 2, 3, 4)", "GdipDeletePen(pen#9)"));
    // Back to solid: pens are made solid, with no call for it.
    SetDashStyle(DashSolid);
    // Drops the call SetDashStyle itself may have made, so that the count below covers SetColor
    // alone.
    ForgetCalls();
    SetColor(0xFF000000u, 1.0f);
    EXPECT_EQ(gd::CountCalls("GdipSetPenDashStyle"), 0u);
    EXPECT_EQ(gd::Get(CanvasState.pen).dashStyle, DashSolid);
}

TEST_F(PenStyleTest, TheWidthLastsUntilSetColorGivesOne) {
    OpenCanvas();
    SetLineWidth(6.0f);
    ForgetCalls();
    DrawLineXY(0, 0, 1, 1, Red);
    EXPECT_EQ(gd::CountCalls("GdipCreatePen1"), 1u);
    // Entry 0 is the page unit query, so the pen's creation is entry 1.
    EXPECT_EQ(Calls()[1], "GdipCreatePen1(0xFFFF0000, 6, 2) -> pen#7");
    RebuildPen();
    EXPECT_EQ(gd::Get(CanvasState.pen).width, 6.0f);
}

TEST_F(PenStyleTest, EveryCanvasStartsSolidWithFlatCaps) {
    OpenCanvas();
    SetDashStyle(DashDash);
    SetLineCaps(CapRound, CapRound);
    EndDrawing();
    ASSERT_NE(BeginDrawing(Output), nullptr);
    const gd::Object& pen = gd::Get(CanvasState.pen);
    EXPECT_EQ(pen.dashStyle, DashSolid);
    EXPECT_EQ(pen.startCap, CapFlat);
    EXPECT_EQ(pen.endCap, CapFlat);
}

TEST_F(PenStyleTest, UnknownValuesGoToGdiPlusAndItsRefusalIsKept) {
    OpenCanvas();
    // The result is 0 even when GDI+ refuses the value; the refusal shows only in GetLastStatus.
    EXPECT_EQ(SetDashStyle(99), 0);
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    SetLineCaps(-7, 0x7FFFFFFF);
    EXPECT_EQ(gd::Get(CanvasState.pen).startCap, -7);
    EndDrawing();
    // Clears what EndDrawing called, so the empty list proves that the setters reach no GDI+ entry
    // without a canvas.
    ForgetCalls();
    SetLineWidth(2);
    SetDashStyle(DashDot);
    SetLineCaps(CapRound, CapRound);
    EXPECT_THAT(Calls(), IsEmpty());
}

} // namespace
