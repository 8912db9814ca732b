#include "fixture.h"

#include <climits>
#include <cmath>

using ::testing::ElementsAre;

namespace {

using FontTest = DoubleTest;

struct Style {
    std::int32_t flags;
    std::int32_t gdiplus;
};

class FontStyleTest : public DoubleTest, public ::testing::WithParamInterface<Style> {};

TEST_P(FontStyleTest, FlagsMapToGdiPlusStyleBits) {
    OpenCanvas();
    EXPECT_EQ(SetFont(u"Arial", 10.0f, GetParam().flags), 0);
    EXPECT_EQ(gd::Get(CanvasState.font).style, GetParam().gdiplus);
}

INSTANTIATE_TEST_SUITE_P(Flags, FontStyleTest,
                         ::testing::Values(Style{-1, 0}, Style{0, 0}, Style{0x100, 1},
                                           Style{0x200, 2}, Style{0x300, 3}, Style{0x10C, 13},
                                           Style{1, 0}, Style{2, 0}, Style{0x400, 0}, Style{-2, 15},
                                           Style{INT_MIN, 0}));

TEST_F(FontTest, SizeIsTakenInThePageUnitTimesThePageScale) {
    OpenCanvas();
    GdiPlusApi.GdipSetPageScale(CanvasState.graphics, 2.0f);
    SetFont(u"Arial", 12.0f, 0);
    EXPECT_EQ(gd::Get(CanvasState.font).emSize, 24.0f);
    EXPECT_EQ(gd::Get(CanvasState.font).unit, UnitPixel);

    GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, UnitMillimeter);
    GdiPlusApi.GdipSetPageScale(CanvasState.graphics, 1.0f);
    SetFont(u"Arial", 30.0f, 0);
    EXPECT_EQ(gd::Get(CanvasState.font).emSize, 30.0f);
    EXPECT_EQ(gd::Get(CanvasState.font).unit, UnitMillimeter);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Font), 1u);
    EXPECT_EQ(gd::LiveCount(gd::Kind::FontFamily), 0u);
}

TEST_F(FontTest, UnknownOrNullFamilyFallsBackToSansSerif) {
    OpenCanvas();
    for (const char16_t* name : {u"No Such Face", static_cast<const char16_t*>(nullptr), u""}) {
        ForgetCalls();
        EXPECT_EQ(SetFont(name, 9.0f, 0x100), 0);
        EXPECT_EQ(gd::Get(CanvasState.font).family, "Microsoft Sans Serif");
        EXPECT_EQ(gd::Get(CanvasState.font).emSize, 9.0f);
        EXPECT_EQ(gd::Get(CanvasState.font).style, 1);
        EXPECT_EQ(gd::CountCalls("GdipGetGenericFontFamilySansSerif"), 1u);
        EXPECT_EQ(gd::CountCalls("GdipDeleteFontFamily"), 1u);
    }
}

TEST_F(FontTest, WithNoFamilyAtAllItReturnsTheStatusAndKeepsTheFont) {
    OpenCanvas();
    GpFont* before = CanvasState.font;
    gd::FailCall("GdipGetGenericFontFamilySansSerif", 14);
    EXPECT_EQ(SetFont(u"No Such Face", 9.0f, 0), 14);
    EXPECT_EQ(CanvasState.font, before);
    EXPECT_EQ(gd::CountCalls("GdipCreateFont"), 0u);
}

TEST_F(FontTest, FailedFontKeepsThePreviousOneAndReleasesTheFamily) {
    OpenCanvas();
    GpFont* before = CanvasState.font;
    gd::FailCall("GdipCreateFont", 2);
    EXPECT_EQ(SetFont(u"Arial", 30.0f, 0), 0);
    EXPECT_EQ(CanvasState.font, before);
    EXPECT_THAT(gd::CallNames(),
                ElementsAre("GdipGetPageUnit", "GdipGetPageScale", "GdipCreateFontFamilyFromName",
                            "GdipCreateFont", "GdipDeleteFontFamily"));
    // The kept font is the one text goes on using.
    EXPECT_EQ(gd::Get(CanvasState.font).emSize, 12.0f);
}

TEST_F(FontTest, SizesReachGdiPlusUnchecked) {
    OpenCanvas();
    SetFont(u"Arial", -3.0f, 0);
    EXPECT_EQ(gd::Get(CanvasState.font).emSize, -3.0f);
    SetFont(u"Arial", std::nanf(""), 0);
    EXPECT_TRUE(std::isnan(gd::Get(CanvasState.font).emSize));
}

// Without a graphics GDI+ supplies no unit or scale: the font is asked for in
// world units at size 0, and is freed with the next canvas's end.
TEST_F(FontTest, WithoutACanvasTheFontIsAskedForAtSizeZero) {
    ASSERT_EQ(InitGdiPlus(), 1);
    ForgetCalls();
    EXPECT_EQ(SetFont(u"Arial", 12.0f, 0), 0);
    EXPECT_THAT(Calls(), ElementsAre("GdipGetPageUnit(null)", "GdipGetPageScale(null)",
                                     "GdipCreateFontFamilyFromName(\"Arial\", null) -> family#1",
                                     "GdipCreateFont(family#1, 0, 0, 0) -> font#2",
                                     "GdipDeleteFontFamily(family#1)"));
    EndDrawing();
}

} // namespace
