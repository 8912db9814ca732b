// The page unit and scale, and the resolution a program lays out with.
#include "fixture.h"

#include <limits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using PageTest = DoubleTest;

TEST_F(PageTest, SetsUnitAndScaleAndLaterPensAndFontsFollow) {
    OpenCanvas();
    EXPECT_EQ(SetPageUnit(UnitMillimeter, 0.5f), 0);
    EXPECT_THAT(Calls(),
                ElementsAre("GdipSetPageUnit(graphics#1, 6)", "GdipSetPageScale(graphics#1, 0.5)"));
    const gd::Object* pen = gd::Find(CanvasState.pen);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->unit, UnitPixel); // made before
    SetColor(0xFF000000u, 0.3f);
    EXPECT_EQ(gd::Get(CanvasState.pen).unit, UnitMillimeter);
    SetFont(u"Arial", 4.0f, 0);
    EXPECT_EQ(gd::Get(CanvasState.font).unit, UnitMillimeter);
    EXPECT_EQ(gd::Get(CanvasState.font).emSize, 2.0f);
}

// A unit outside 1..6 or a scale that is not finite and positive reaches no
// GDI+ (some take it with Ok), changes neither, and is kept.
TEST_F(PageTest, UnitsAndScalesOutOfRangeChangeNothingAndAreKept) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float Inf = std::numeric_limits<float>::infinity();
    const struct {
        GpUnit unit;
        float scale;
    } refused[] = {
        {7, 1},          {UnitWorld, 1},     {-1, 1},          {1 << 30, 1},     {UnitPixel, 0},
        {UnitPixel, -1}, {UnitPixel, -0.0f}, {UnitPixel, NaN}, {UnitPixel, Inf}, {UnitPixel, -Inf}};
    OpenCanvas();
    SetPageUnit(UnitMillimeter, 0.5f);
    ForgetCalls();
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", scale " << c.scale);
        EXPECT_EQ(SetPageUnit(c.unit, c.scale), 0);
        EXPECT_THAT(Calls(), IsEmpty());
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
        EXPECT_EQ(gd::Get(CanvasState.graphics).modes.pageUnit, UnitMillimeter);
        EXPECT_EQ(gd::Get(CanvasState.graphics).modes.pageScale, 0.5f);
    }
    // The ends of the range are taken.
    SetPageUnit(1, std::numeric_limits<float>::denorm_min());
    SetPageUnit(UnitMillimeter, std::numeric_limits<float>::max());
    EXPECT_EQ(gd::CountCalls("GdipSetPageUnit"), 2u);
    EXPECT_EQ(GetLastStatus(), Ok);
}

TEST_F(PageTest, DpiIsTheCanvasesAndZeroWithout) {
    gd::Double().config.dpiX = 300;
    gd::Double().config.dpiY = 600;
    OpenCanvas();
    EXPECT_EQ(GetDpiX(), 300.0f);
    EXPECT_EQ(GetDpiY(), 600.0f);
    EndDrawing();
    ForgetCalls();
    EXPECT_EQ(GetDpiX(), 0.0f);
    EXPECT_EQ(GetDpiY(), 0.0f);
    EXPECT_EQ(SetPageUnit(UnitMillimeter, 1), 0);
    EXPECT_THAT(Calls(), IsEmpty());
}

} // namespace
