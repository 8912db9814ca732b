/*
 * Checks how a colour becomes a brush or a pen. CurrentColor selects the tools held in
 * CanvasState, while other values make a temporary that the caller must delete, or the fixture's
 * teardown reports it as left alive. SetColor replaces the brush first and then builds the pen
 * from it, so a refused brush costs the pen too. Pens take their unit from the page at the moment
 * they are made, with world units to fall back on.
 */
#include "fixture.h"

#include <cmath>
#include <limits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using ColorTest = DoubleTest;

// The input holds alpha, blue, green and red from the high byte down. For 0x12345678 alpha 12 and
// green 56 stay, while 34 and 78 trade places, giving 0x12785634.
TEST(ToArgbTest, SwapsRedAndBlue) {
    struct {
        std::uint32_t rgba, argb;
    } cases[] = {{0xFF0000FFu, 0xFFFF0000u}, {0x80FF0000u, 0x800000FFu},
                 {0xFFFFFFFFu, 0xFFFFFFFFu}, {0x00000000u, 0x00000000u},
                 {0x12345678u, 0x12785634u}, {0xFF00FF00u, 0xFF00FF00u}};
    for (const auto& c : cases)
        EXPECT_EQ(ToArgb(c.rgba), c.argb) << std::hex << c.rgba;
}

// The pointers returned are the canvas's own, so a caller must not delete what it gets for
// CurrentColor.
TEST_F(ColorTest, CurrentColorUsesTheCurrentBrushAndPenWithoutACall) {
    OpenCanvas();
    EXPECT_EQ(BrushFor(CurrentColor), CanvasState.brush);
    EXPECT_EQ(PenFor(CurrentColor), CanvasState.pen);
    EXPECT_THAT(Calls(), IsEmpty());
}

struct Temporary {
    Color color;
    ARGB argb;
};

class TemporaryTest : public DoubleTest, public ::testing::WithParamInterface<Temporary> {};

// Every value but CurrentColor is a colour of its low 32 bits, whatever the
// high half holds.
TEST_P(TemporaryTest, AnyOtherColourMakesATemporaryOfItsLowBits) {
    OpenCanvas();
    // Black differs from the expected colours and 2.5 from the default width. This shows that a
    // temporary takes its colour from the argument but its width from the current settings.
    SetColor(0xFF000000u, 2.5f);
    ForgetCalls();
    GpBrush* brush = BrushFor(GetParam().color);
    GpPen* pen = PenFor(GetParam().color);
    // Stops the test if a current tool came back, since the deletes at the end would otherwise
    // free an object the canvas still holds.
    ASSERT_NE(brush, CanvasState.brush);
    ASSERT_NE(pen, CanvasState.pen);
    EXPECT_EQ(gd::Get(brush).argb, GetParam().argb);
    EXPECT_EQ(gd::Get(pen).argb, GetParam().argb);
    EXPECT_EQ(gd::Get(pen).width, 2.5f);
    EXPECT_EQ(gd::Get(pen).unit, UnitPixel);
    // The first call is the brush and the other four the pen, which is made straight from the
    // colour and needs no brush of its own.
    EXPECT_THAT(gd::CallNames(),
                ElementsAre("GdipCreateSolidFill", "GdipGetPageUnit", "GdipCreatePen1",
                            "GdipSetPenStartCap", "GdipSetPenEndCap"));
    GdiPlusApi.GdipDeleteBrush(brush);
    GdiPlusApi.GdipDeletePen(pen);
}

// Going by the low 32 bits, 0x2FFFFFFFF loses its leading 2 and becomes white, and -1 has all its
// bits set, so it is white as well and not CurrentColor.
INSTANTIATE_TEST_SUITE_P(
    Colours, TemporaryTest,
    ::testing::Values(Temporary{0xFFFFFFFFLL, 0xFFFFFFFFu},
                      Temporary{static_cast<Color>(0xFFFFFFFFFF0000FFULL), 0xFFFF0000u},
                      Temporary{0x80FF0000LL, 0x800000FFu}, Temporary{0x2FFFFFFFFLL, 0xFFFFFFFFu},
                      Temporary{-1, 0xFFFFFFFFu}));

// What is stored here lasts only until the next BeginDrawing, which puts the defaults back.
TEST_F(ColorTest, SetColorWithoutACanvasOnlyStores) {
    ASSERT_EQ(InitGdiPlus(), 1);
    ForgetCalls();
    EXPECT_EQ(SetColor(0xFF0000FFu, 4.0f), 0);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(CanvasState.color, 0xFF0000FFu);
    EXPECT_EQ(CanvasState.penWidth, 4.0f);
}

TEST_F(ColorTest, SetColorReplacesTheCurrentBrushThenPen) {
    OpenCanvas();
    SetColor(0xFF0000FFu, 2.0f);
    SetColor(0xFF00FF00u, 3.0f);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Brush), 1u);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Pen), 1u);
    // Each SetColor makes seven calls, so index 7 is where the second one starts. The first made
    // brush#7 and pen#8, which the second deletes before making #9 and #10.
    EXPECT_THAT(CallsFrom(7),
                ElementsAre("GdipDeleteBrush(brush#7)",
                            "GdipCreateSolidFill(0xFF00FF00) -> brush#9", "GdipDeletePen(pen#8)",
                            "GdipGetPageUnit(graphics#1) -> 2",
                            "GdipCreatePen2(brush#9, 3, 2) -> pen#10",
                            "GdipSetPenStartCap(pen#10, 0)", "GdipSetPenEndCap(pen#10, 0)"));
    EXPECT_EQ(gd::Get(CanvasState.brush).argb, 0xFF00FF00u);
    EXPECT_EQ(gd::Get(CanvasState.pen).argb, 0xFF00FF00u);
}

TEST_F(ColorTest, PenWidthsReachGdiPlusUnchanged) {
    OpenCanvas();
    for (float width : {0.0f, -2.0f, 1e30f, std::numeric_limits<float>::infinity()}) {
        SetColor(0xFF000000u, width);
        EXPECT_EQ(gd::Get(CanvasState.pen).width, width);
    }
    // NaN is not equal to itself, so it cannot go through the comparison in the loop.
    SetColor(0xFF000000u, std::nanf(""));
    EXPECT_TRUE(std::isnan(gd::Get(CanvasState.pen).width));
}

TEST_F(ColorTest, CurrentPenKeepsItsUnitWhileTemporariesFollowThePage) {
    OpenCanvas();
    // Changes the page unit directly through the API table, so the current pen is not rebuilt and
    // keeps the pixel unit it was made with. It catches up only when SetColor replaces it below.
    GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, 3);
    GpPen* temporary = PenFor(0xFF000000LL);
    EXPECT_EQ(gd::Get(CanvasState.pen).unit, UnitPixel);
    EXPECT_EQ(gd::Get(temporary).unit, 3);
    GdiPlusApi.GdipDeletePen(temporary);
    SetColor(0xFF000000u, 1.0f);
    EXPECT_EQ(gd::Get(CanvasState.pen).unit, 3);
}

// Where GDI+ makes pens only in world and pixel units, a millimetre page
// would otherwise have no lines at all.
TEST_F(ColorTest, PenRefusedInThePageUnitIsMadeInWorldUnits) {
    gd::Double().config.pensOnlyInWorldAndPixel = true;
    OpenCanvas();
    GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, UnitMillimeter);
    ForgetCalls();
    // The width is passed on as the same number, not converted. GDI+ applies the page unit to
    // world-unit pens too, so 0.75 still means 0.75 mm while the world transform is the identity.
    SetColor(0xFF000000u, 0.75f);
    GpPen* temporary = PenFor(0xFF0000FFLL);
    // Skips the first three calls of SetColor, which delete the old brush, make brush#7 and delete
    // the old pen.
    EXPECT_THAT(CallsFrom(3),
                ElementsAre("GdipGetPageUnit(graphics#1) -> 6",
                            "GdipCreatePen2(brush#7, 0.75, 6) -> status 6",
                            "GdipCreatePen2(brush#7, 0.75, 0) -> pen#8",
                            "GdipSetPenStartCap(pen#8, 0)", "GdipSetPenEndCap(pen#8, 0)",
                            "GdipGetPageUnit(graphics#1) -> 6",
                            "GdipCreatePen1(0xFFFF0000, 0.75, 6) -> status 6",
                            "GdipCreatePen1(0xFFFF0000, 0.75, 0) -> pen#9",
                            "GdipSetPenStartCap(pen#9, 0)", "GdipSetPenEndCap(pen#9, 0)"));
    EXPECT_EQ(gd::Get(CanvasState.pen).unit, UnitWorld);
    EXPECT_EQ(gd::Get(temporary).width, 0.75f);
    GdiPlusApi.GdipDeletePen(temporary);
}

// SetColor deletes the old tool before it asks for the new one, so after a refusal the field must
// be null. A stale pointer would be deleted again by the next SetColor or EndDrawing.
TEST_F(ColorTest, RefusedReplacementsLeaveNoNameOfTheDeletedObjects) {
    OpenCanvas();
    gd::FailCall("GdipCreateSolidFill", 3);
    SetColor(0xFF000000u, 1.0f);
    EXPECT_EQ(CanvasState.brush, nullptr);
    EXPECT_EQ(CanvasState.pen, nullptr); // made from no brush
    // Lifts the brush failure, so that the second round gets a brush and loses only the pen.
    gd::Double().failures.clear();
    gd::FailCall("GdipCreatePen2", 3);
    SetColor(0xFF000000u, 1.0f);
    EXPECT_NE(CanvasState.brush, nullptr);
    EXPECT_EQ(CanvasState.pen, nullptr);
    // EndDrawing in the fixture then deletes only what exists.
}

// Callers of BrushFor and PenFor must be ready for null, in which case there is nothing to delete.
TEST_F(ColorTest, RefusedTemporaryArrivesAsNull) {
    OpenCanvas();
    gd::FailCall("GdipCreateSolidFill", 3);
    gd::FailCall("GdipCreatePen1", 3);
    EXPECT_EQ(BrushFor(0xFF000000LL), nullptr);
    EXPECT_EQ(PenFor(0xFF000000LL), nullptr);
}

} // namespace
