/*
 * Drives text drawing and measuring through the library's public calls against a recording double
 * of GDI+, then compares the recorded calls, the live objects and the world matrix with what is
 * expected. Objects are numbered in the order they are made, and the numbering runs on after
 * ForgetCalls, so an expected list depends on the setup before it. Drawing either outlines a path
 * built from the font's family or draws the string directly, with the canvas's own pen or brush or
 * a temporary one. Measuring a width saves and resets the world first and restores it afterwards.
 */
#include "fixture.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using CallList = std::vector<std::string>;
using TextTest = DoubleTest;

// An explicit colour, as opposed to CurrentColor: drawing with it makes a temporary pen or brush,
// which the call then has to delete.
constexpr Color White = 0xFFFFFFFFLL;

struct TextCase {
    // Becomes the test's suffix, so it must be unique among the rows and hold only characters that
    // are valid in a test name.
    const char* name;
    std::int32_t drawMode;
    Color color;
    CallList calls;
};

class DrawTextTest : public DoubleTest, public ::testing::WithParamInterface<TextCase> {};

// A bold italic 20-unit face makes size and style distinguishable in the path
// call. Its font is font#8; the call's first new object is #9.
TEST_P(DrawTextTest, CallsInOrderAndReleasesWhatItMade) {
    OpenCanvas();
    SetFont(u"Times New Roman", 20.0f, FontBold | FontItalic);
    SetDrawMode(GetParam().drawMode);
    // Drops the setup calls from the record, leaving just those of DrawTextAt.
    ForgetCalls();
    EXPECT_EQ(DrawTextAt(3, 4.5f, u"Hi", GetParam().color), 0);
    EXPECT_THAT(Calls(), ElementsAreArray(GetParam().calls));
    EXPECT_EQ(gd::LiveCount(gd::Kind::FontFamily), 0u);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Path), 0u);
    // The one pen and one brush left are the canvas's own, pen#3 and brush#2; a leaked temporary
    // would make the count 2.
    EXPECT_EQ(gd::LiveCount(gd::Kind::Pen), 1u);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Brush), 1u);
}

// A path string takes family, size and style instead of a font, so all three are read back from
// font#8; style 3 is bold 1 plus italic 2. The family can go as soon as the string is in the path,
// but the path must last until it is drawn. Length -1 means the text is null-terminated.
const CallList outlineCurrent = {
    "GdipSetTextRenderingHint(graphics#1, 4)",
    "GdipGetFamily(font#8) -> family#9",
    "GdipGetFontSize(font#8) -> 20",
    "GdipGetFontStyle(font#8) -> 3",
    "GdipCreatePath(1) -> path#10",
    "GdipAddPathString(path#10, \"Hi\", -1, family#9, 3, 20, {3, 4.5, 0, 0}, null)",
    "GdipDeleteFontFamily(family#9)",
    "GdipDrawPath(graphics#1, pen#3, path#10)",
    "GdipDeletePath(path#10)",
};

// The temporary pen comes first and shifts the later numbers by one: pen#9, family#10, path#11.
// The page unit just read, 2, is passed on as the pen's unit. The pen is deleted last because the
// draw still needs it.
const CallList outlineOther = {
    "GdipSetTextRenderingHint(graphics#1, 4)",
    "GdipGetPageUnit(graphics#1) -> 2",
    "GdipCreatePen1(0xFFFFFFFF, 1, 2) -> pen#9",
    "GdipSetPenStartCap(pen#9, 0)",
    "GdipSetPenEndCap(pen#9, 0)",
    "GdipGetFamily(font#8) -> family#10",
    "GdipGetFontSize(font#8) -> 20",
    "GdipGetFontStyle(font#8) -> 3",
    "GdipCreatePath(1) -> path#11",
    "GdipAddPathString(path#11, \"Hi\", -1, family#10, 3, 20, {3, 4.5, 0, 0}, null)",
    "GdipDeleteFontFamily(family#10)",
    "GdipDrawPath(graphics#1, pen#9, path#11)",
    "GdipDeletePath(path#11)",
    "GdipDeletePen(pen#9)",
};

// Crosses the two routes with the two colour sources. An extra bit beside DrawModeOutline still
// outlines, while modes 3 and 0 both fill.
INSTANTIATE_TEST_SUITE_P(
    Modes, DrawTextTest,
    ::testing::Values(
        TextCase{"OutlineCurrent", DrawModeOutline, CurrentColor, outlineCurrent},
        TextCase{"OutlineOther", DrawModeOutline | 1, White, outlineOther},
        TextCase{"FillCurrent",
                 3,
                 CurrentColor,
                 {"GdipSetTextRenderingHint(graphics#1, 4)",
                  "GdipDrawString(graphics#1, \"Hi\", -1, font#8, {3, 4.5, 0, 0}, null, brush#2)"}},
        TextCase{"FillOther",
                 0,
                 White,
                 {"GdipSetTextRenderingHint(graphics#1, 4)",
                  "GdipCreateSolidFill(0xFFFFFFFF) -> brush#9",
                  "GdipDrawString(graphics#1, \"Hi\", -1, font#8, {3, 4.5, 0, 0}, null, brush#9)",
                  "GdipDeleteBrush(brush#9)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A family GDI+ did not hand out is not released; the path and the
// temporary pen still are.
TEST_F(TextTest, OutlineWithoutAFamilyReleasesOnlyWhatItMade) {
    OpenCanvas();
    SetDrawMode(DrawModeOutline);
    gd::FailCall("GdipGetFamily", 2);
    // White forces a temporary pen, so there is one to release. The result stays 0 although the
    // family was refused.
    EXPECT_EQ(DrawTextAt(0, 0, u"Hi", White), 0);
    EXPECT_THAT(gd::CallNames(), Not(Contains("GdipDeleteFontFamily")));
    EXPECT_EQ(gd::CountCalls("GdipDeletePath"), 1u);
    EXPECT_EQ(gd::CountCalls("GdipDeletePen"), 1u);
}

TEST_F(TextTest, HintIsAppliedBeforeEveryText) {
    OpenCanvas();
    // Changes the hint behind the library's back; reading 4 afterwards proves that DrawTextAt sets
    // it again instead of relying on an earlier setting.
    GdiPlusApi.GdipSetTextRenderingHint(CanvasState.graphics, 0);
    DrawTextAt(0, 0, u"a", CurrentColor);
    EXPECT_EQ(gd::Get(CanvasState.graphics).modes.textHint, 4);
    CanvasState.textRenderingHint = 5;
    SetDrawMode(DrawModeOutline);
    DrawTextAt(0, 0, u"a", CurrentColor);
    EXPECT_EQ(gd::Get(CanvasState.graphics).modes.textHint, 5);
}

// No canvas, no font, and a null text all make no GDI+ call and give 0; the
// empty text is a text like any other.
TEST_F(TextTest, RefusedWithoutCanvasFontOrTextButNotForTheEmptyText) {
    ASSERT_EQ(InitGdiPlus(), 1);
    // Both colours are tried because White would otherwise create a pen or brush; the empty record
    // shows that the refusal comes before that.
    auto refuses = [](const char16_t* text, const char* what) {
        ForgetCalls();
        EXPECT_EQ(DrawTextAt(1, 2, text, CurrentColor), 0) << what;
        EXPECT_EQ(DrawTextAt(1, 2, text, White), 0) << what;
        EXPECT_EQ(GetTextHeight(text), 0.0f) << what;
        EXPECT_EQ(GetTextWidth(text), 0.0f) << what;
        EXPECT_THAT(Calls(), IsEmpty()) << what;
    };
    refuses(u"Hi", "no canvas");

    ASSERT_NE(BeginDrawing(Output), nullptr);
    refuses(nullptr, "null text");
    SetDrawMode(DrawModeOutline);
    refuses(nullptr, "null text, outlined");

    GpFont* font = CanvasState.font;
    CanvasState.font = nullptr;
    ForgetCalls();
    EXPECT_EQ(GetTextHeight(u"Hi"), 0.0f);
    EXPECT_EQ(GetTextWidth(u"Hi"), 0.0f);
    EXPECT_THAT(Calls(), IsEmpty());
    // The empty-text calls below need the font again.
    CanvasState.font = font;

    // Outline mode is still set from above, hence a path call. The canvas's objects end at #6 and
    // the refusals made none, so the family is #7 and the path #8.
    ForgetCalls();
    DrawTextAt(1, 2, u"", CurrentColor);
    GetTextWidth(u"");
    EXPECT_THAT(Calls(), Contains(::testing::StartsWith("GdipAddPathString(path#8, \"\", -1,")));
    EXPECT_THAT(Calls(),
                Contains(::testing::StartsWith("GdipMeasureString(graphics#1, \"\", -1,")));
}

TEST_F(TextTest, HeightIsTheFontHeightWhateverTheText) {
    gd::Double().config.fontHeightOverride = 34.5f;
    OpenCanvas();
    for (const char16_t* text : {u"", u"Ornavell", u"W"}) {
        ForgetCalls();
        EXPECT_EQ(GetTextHeight(text), 34.5f);
        EXPECT_THAT(Calls(), ElementsAre("GdipGetFontHeight(font#5, graphics#1) -> 34.5"));
    }
}

// The double widens a measure by the world's x-scale, so a measure taken
// under the caller's transform would show.
TEST_F(TextTest, WidthIsMeasuredUnboundedWithTheWorldSetAsideAndRestored) {
    gd::Double().config.fontHeightOverride = 34.5f;
    OpenCanvas();
    EXPECT_EQ(GetTextWidth(u"Ornavell"), 48.0f); // 8 characters x 12 x 0.5
    // OpenCanvas leaves the record empty, so this is the whole measure. The font height becomes
    // the height of the layout box, and its width of -1 leaves the line unbounded.
    EXPECT_THAT(Calls(), ElementsAre("GdipSaveGraphics(graphics#1) -> state 1",
                                     "GdipResetWorldTransform(graphics#1)",
                                     "GdipGetFontHeight(font#5, graphics#1) -> 34.5",
                                     "GdipMeasureString(graphics#1, \"Ornavell\", -1, font#5, "
                                     "{0, 0, -1, 34.5}, null, &, null, null) -> {0, 0, 48, 34.5}",
                                     "GdipRestoreGraphics(graphics#1, state 1)"));

    // Under a scaled and turned world, inside a saved level: the same width,
    // the same world afterwards, and the saved level still restores.
    SaveState();
    // With the x-scale of 2 left in place, the width would come out as 96 instead of 48.
    ScaleBy(2, 3);
    RotateAt(5, 5, 30);
    gd::Matrix world = gd::Get(CanvasState.graphics).modes.world;
    EXPECT_EQ(GetTextWidth(u"Ornavell"), 48.0f);
    EXPECT_EQ(gd::Get(CanvasState.graphics).modes.world, world);
    RestoreState();
    EXPECT_EQ(gd::Get(CanvasState.graphics).modes.world, gd::Matrix{});
}

TEST_F(TextTest, FailedMeasuresGiveZeroAndKeepTheWorld) {
    struct {
        const char* failing;
        // The height depends on GdipGetFontHeight alone, so the other two failures leave it
        // unchanged.
        float height, width;
    } cases[] = {
        {"GdipGetFontHeight", 0.0f, 48.0f}, // measured with a zero-height box
        {"GdipMeasureString", 13.798828f, 0.0f},
        // Without a saved state the world could not be brought back.
        {"GdipSaveGraphics", 13.798828f, 0.0f},
    };
    OpenCanvas();
    ScaleBy(2, 2);
    for (const auto& c : cases) {
        // Without a count the failure lasts for both measures, until the failures are cleared at
        // the end of the pass.
        gd::FailCall(c.failing, 2);
        EXPECT_NEAR(GetTextHeight(u"Ornavell"), c.height, 1e-4f) << c.failing;
        EXPECT_EQ(GetTextWidth(u"Ornavell"), c.width) << c.failing;
        EXPECT_EQ(gd::Get(CanvasState.graphics).modes.world, gd::Scaling(2, 2)) << c.failing;
        gd::Double().failures.clear();
    }
}

} // namespace
