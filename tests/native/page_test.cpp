// The page unit and scale, and the resolution a program lays out with.
#include "fixture.h"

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

TEST_F(PageTest, RefusedUnitIsKept) {
    OpenCanvas();
    SetPageUnit(7, 1); // no such unit
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    SetPageUnit(UnitPixel, -1);
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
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
