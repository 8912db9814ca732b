// Outlined text that GDI+ cannot turn into a path is drawn filled instead,
// and the refusal is kept.
#include "fixture.h"

using ::testing::ElementsAre;

namespace {

constexpr Color White = 0xFFFFFFFFLL;

using TextFallbackTest = DoubleTest;

// Times New Roman 20 bold italic is font#8; the call's first new object #9.
TEST_F(TextFallbackTest, RefusedGlyphPathIsFilledWithWhatThePenIsMadeFrom) {
    OpenCanvas();
    SetFont(u"Times New Roman", 20.0f, FontBold | FontItalic);
    SetDrawMode(DrawModeOutline);
    gd::FailCall("GdipAddPathString", InvalidParameter);
    ForgetCalls();
    DrawTextAt(3, 4.5f, u"Hi", CurrentColor);
    EXPECT_THAT(
        Calls(),
        ElementsAre(
            "GdipSetTextRenderingHint(graphics#1, 4)", "GdipGetFamily(font#8) -> family#9",
            "GdipGetFontSize(font#8) -> 20", "GdipGetFontStyle(font#8) -> 3",
            "GdipCreatePath(1) -> path#10",
            "GdipAddPathString(path#10, \"Hi\", -1, family#9, 3, 20, {3, 4.5, 0, 0}, null) "
            "-> status 2",
            "GdipDeleteFontFamily(family#9)", "GdipDeletePath(path#10)",
            "GdipDrawString(graphics#1, \"Hi\", -1, font#8, {3, 4.5, 0, 0}, null, brush#2)"));
    EXPECT_EQ(GetLastStatus(), InvalidParameter);

    // A colour of its own: its pen goes, a brush of the same colour fills.
    ForgetCalls();
    DrawTextAt(3, 4.5f, u"Hi", White);
    EXPECT_THAT(gd::CallNames(),
                ElementsAre("GdipSetTextRenderingHint", "GdipGetPageUnit", "GdipCreatePen1",
                            "GdipSetPenStartCap", "GdipSetPenEndCap", "GdipGetFamily",
                            "GdipGetFontSize", "GdipGetFontStyle", "GdipCreatePath",
                            "GdipAddPathString", "GdipDeleteFontFamily", "GdipDeletePath",
                            "GdipDeletePen", "GdipCreateSolidFill", "GdipDrawString",
                            "GdipDeleteBrush"));
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Pen), 1u);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Brush), 1u);
}

} // namespace
