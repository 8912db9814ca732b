// Pen width, dash style and caps: applied to the current pen at once, kept
// through SetColor and given to every temporary.
#include "fixture.h"

#include <limits>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Red is in the low byte here, while GDI+ takes it in bits 16 to 23, so the calls below show this
// colour as 0xFFFF0000.
constexpr Color Red = 0xFF0000FF;

using PenStyleTest = DoubleTest;

TEST_F(PenStyleTest, AppliesToTheCurrentPenAtOnce) {
    OpenCanvas();
    EXPECT_EQ(SetLineWidth(2.5f), 0);
    EXPECT_EQ(SetDashStyle(DashDot), 0);
    EXPECT_EQ(SetLineCaps(CapRound, CapTriangle), 0);
    // The list must match exactly: each setter changes pen#3 in place, and no pen is made or
    // deleted.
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
    // SetColor replaces the pen, so style and caps must come from the canvas state. The new pen is
    // #8, which is why the temporary below is #9.
    SetColor(0xFF00FF00u, 4.0f); // a new width, the same style
    const gd::Object& current = gd::Get(CanvasState.pen);
    EXPECT_EQ(current.width, 4.0f);
    EXPECT_EQ(current.dashStyle, DashDashDot);
    EXPECT_EQ(current.startCap, CapSquare);
    EXPECT_EQ(current.endCap, CapRound);
    ForgetCalls();
    // Red is not CurrentColor, so the line is drawn with a temporary pen instead of the current
    // one.
    DrawLineXY(1, 2, 3, 4, Red);
    EXPECT_THAT(Calls(),
                ElementsAre("GdipGetPageUnit(graphics#1) -> 2",
                            "GdipCreatePen1(0xFFFF0000, 4, 2) -> pen#9",
                            "GdipSetPenStartCap(pen#9, 1)", "GdipSetPenEndCap(pen#9, 2)",
                            "GdipSetPenDashStyle(pen#9, 3)",
                            "GdipDrawLine(graphics#1, pen#9, 1, 2, 3, 4)", "GdipDeletePen(pen#9)"));
    // Back to solid: pens are made solid, with no call for it.
    SetDashStyle(DashSolid);
    // Cleared after SetDashStyle, so that only calls made while SetColor builds the new pen are
    // counted.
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
    // Call 0 is GdipGetPageUnit. The number 7 is the first free one after OpenCanvas, as
    // SetLineWidth made no new pen.
    EXPECT_EQ(Calls()[1], "GdipCreatePen1(0xFFFF0000, 6, 2) -> pen#7");
    RebuildPen();
    EXPECT_EQ(gd::Get(CanvasState.pen).width, 6.0f);
}

TEST_F(PenStyleTest, EveryCanvasStartsSolidWithFlatCaps) {
    OpenCanvas();
    SetDashStyle(DashDash);
    SetLineCaps(CapRound, CapRound);
    EndDrawing();
    // The style and caps set on the first canvas must not reach the pen that BeginDrawing makes
    // for the second.
    ASSERT_NE(BeginDrawing(Output), nullptr);
    const gd::Object& pen = gd::Get(CanvasState.pen);
    EXPECT_EQ(pen.dashStyle, DashSolid);
    EXPECT_EQ(pen.startCap, CapFlat);
    EXPECT_EQ(pen.endCap, CapFlat);
}

TEST_F(PenStyleTest, UnknownValuesGoToGdiPlusAndItsRefusalIsKept) {
    OpenCanvas();
    // The setter returns 0 even when GDI+ refuses the value; the refusal shows only in
    // GetLastStatus.
    EXPECT_EQ(SetDashStyle(99), 0);
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    SetLineCaps(-7, 0x7FFFFFFF);
    // The cap arrives as given, neither clamped nor replaced by a default.
    EXPECT_EQ(gd::Get(CanvasState.pen).startCap, -7);
    // With the canvas ended there is no pen to change, so the setters below must reach no GDI+
    // entry.
    EndDrawing();
    ForgetCalls();
    SetLineWidth(2);
    SetDashStyle(DashDot);
    SetLineCaps(CapRound, CapRound);
    EXPECT_THAT(Calls(), IsEmpty());
}

} // namespace

namespace {

// A pattern in drawing units reaches GDI+ in pen widths, on the current pen
// at once, on the pens made afterwards whatever their width, and anew when
// SetLineWidth changes the width; SetDashStyle ends it.
TEST_F(PenStyleTest, ADashPatternIsMeasuredInEachPensWidthUntilSetDashStyle) {
    OpenCanvas();
    SetColor(0xFF000000u, 2.0f);
    ForgetCalls();
    const float pattern[] = {20, 10, 4, 10};
    EXPECT_EQ(SetDashPattern(pattern, 4, 5), 0);
    // Lengths and offset are divided by the pen width of 2: 20, 10, 4, 10 become 10, 5, 2, 5, and
    // the offset 5 becomes 2.5.
    EXPECT_THAT(Calls(), ElementsAre("GdipSetPenDashArray(pen#8, {10 5 2 5}, 4)",
                                     "GdipSetPenDashOffset(pen#8, 2.5)"));
    SetLineWidth(4.0f);
    // Worked out again from the pattern in drawing units: 20 / 4 = 5 and 4 / 4 = 1, with the
    // offset 5 / 4 = 1.25.
    EXPECT_EQ(gd::Get(CanvasState.pen).dashArray, (std::vector<float>{5, 2.5f, 1, 2.5f}));
    EXPECT_EQ(gd::Get(CanvasState.pen).dashOffset, 1.25f);
    SetColor(0xFF000000u, 10.0f);
    EXPECT_EQ(gd::Get(CanvasState.pen).dashArray, (std::vector<float>{2, 1, 0.4f, 1}));
    // No style call is needed for this: giving a pen a dash array makes its style custom.
    EXPECT_EQ(gd::Get(CanvasState.pen).dashStyle, DashCustom);
    ForgetCalls();
    DrawLineXY(1, 2, 3, 4, Red); // a temporary, dashed alike
    EXPECT_EQ(gd::CountCalls("GdipSetPenDashArray"), 1u);
    // Width 0 cannot be a divisor, so the lengths go through undivided.
    SetLineWidth(0.0f); // drawn one pixel wide: measured in pixels
    EXPECT_EQ(gd::Get(CanvasState.pen).dashArray, (std::vector<float>{20, 10, 4, 10}));
    SetDashStyle(DashSolid);
    // Makes a new current pen after the pattern has ended, so neither it nor the temporary below
    // may bring the pattern back.
    SetColor(0xFF000000u, 2.0f);
    ForgetCalls();
    DrawLineXY(1, 2, 3, 4, Red);
    EXPECT_EQ(gd::CountCalls("GdipSetPenDashArray"), 0u);
    EXPECT_EQ(gd::CountCalls("GdipSetPenDashStyle"), 0u);
    EXPECT_EQ(GetLastStatus(), Ok);
}

TEST_F(PenStyleTest, ABadDashPatternChangesNothing) {
    OpenCanvas();
    const float two[] = {3, 1};
    SetDashPattern(two, 2, 0); // the pattern in force, offset 0: no offset call
    EXPECT_EQ(gd::CountCalls("GdipSetPenDashOffset"), 0u);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float three[] = {3, 1, 2};
    const float zero[] = {3, 0};
    const float negative[] = {-3, 1};
    const float infinite[] = {inf, 1};
    const float notANumber[] = {3, nan};
    // Each row breaks one rule: no array, a count that is zero, odd or negative, a length that is
    // zero, negative or not finite, or an offset that is not finite.
    const struct {
        const float* lengths;
        std::int32_t count;
        float offset;
    } cases[] = {{nullptr, 2, 0}, {two, 0, 0},      {two, 1, 0},      {three, 3, 0},
                 {zero, 2, 0},    {negative, 2, 0}, {infinite, 2, 0}, {notANumber, 2, 0},
                 {two, 2, nan},   {two, 2, inf},    {two, -2, 0}};
    ForgetCalls();
    for (const auto& c : cases) {
        EXPECT_EQ(SetDashPattern(c.lengths, c.count, c.offset), 0);
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
    }
    EXPECT_THAT(Calls(), IsEmpty());
    // Both the kept pattern and the pen still hold the valid one. The two are equal because the
    // pen is 1 wide.
    EXPECT_EQ(CanvasState.dashPattern, (std::vector<float>{3, 1}));
    EXPECT_EQ(gd::Get(CanvasState.pen).dashArray, (std::vector<float>{3, 1}));
}

TEST_F(PenStyleTest, WithoutItsEntriesADashPatternIsNotImplemented) {
    // Set before OpenCanvas, which has GDI+ started and its entries looked up.
    gd::Double().config.unresolved = {"GdipSetPenDashOffset"};
    OpenCanvas();
    const float two[] = {3, 1};
    SetDashPattern(two, 2, 1);
    // Not even GdipSetPenDashArray is called, though only the offset entry is missing: the pen
    // never gets half a pattern.
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(GetLastStatus(), NotImplemented);
    // The kept style stays solid too, so pens made later do not try the pattern.
    EXPECT_EQ(CanvasState.dashStyle, DashSolid);
}

} // namespace
