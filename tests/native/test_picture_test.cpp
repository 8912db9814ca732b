/*
 * Checks the test picture by the exact calls it makes on a GDI+ double rather than by pixels.
 * BeginDrawing is first run alone to record its calls; the picture is then drawn on a reset double
 * and that prefix is cut off, so the expectations hold the picture's own calls. Two tests spell
 * out the full sequence, one in pixels and one in millimetres, and a parameterised suite then
 * checks the calls that vary with unit, resolution and font height. A last suite covers runs that
 * get no canvas. Handle numbers such as pen#8 count up across all kinds of object in order of
 * creation, so they depend on starting from a fresh double.
 */
#include "fixture.h"
#include "test_picture.h"

#include <cstdio>
#include <limits>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

class TestPictureTest : public DoubleTest {
  protected:
    // What BeginDrawing alone asks of the host and GDI+ on a fresh double;
    // the picture must start with exactly that.
    static std::vector<std::string> BeginDrawingCalls() {
        EXPECT_EQ(InitGdiPlus(), 1);
        // Drops the start-up calls of InitGdiPlus, so that the recorded prefix is BeginDrawing's
        // alone.
        ForgetCalls();
        EXPECT_NE(BeginDrawing(Output), nullptr);
        // Copied before EndDrawing, whose closing calls would otherwise become part of the prefix
        // and match nothing at the start of the picture.
        std::vector<std::string> calls = Calls();
        EndDrawing();
        ShutdownGdiPlus();
        return calls;
    }

    // The picture's calls after its BeginDrawing, on a double that reports
    // the resolution given.
    std::vector<std::string> PictureCalls(std::int32_t unit, float dpiX, float dpiY) {
        // The reference run comes first because it uses the same double. The Reset after it starts
        // the handle numbers again at #1; without that the two runs would name their objects
        // differently and the prefix would not match.
        std::vector<std::string> begin = BeginDrawingCalls();
        gd::Reset();
        gd::Double().config.dpiX = dpiX;
        gd::Double().config.dpiY = dpiY;
        gd::Double().config.fontHeightOverride = fontHeight;
        EXPECT_EQ(InitGdiPlus(), 1);
        ForgetCalls();
        DrawTestPicture(Output, unit);
        // DrawTestPicture opens and closes its canvas itself. A graphics left here would mean that
        // its EndDrawing did not run.
        EXPECT_EQ(CanvasState.graphics, nullptr) << "the picture left its canvas open";
        std::vector<std::string> calls = Calls();
        // The size is tested first because this form of std::equal takes the length of the second
        // range on trust and would read past a shorter list of calls.
        if (calls.size() < begin.size() || !std::equal(begin.begin(), begin.end(), calls.begin())) {
            ADD_FAILURE() << "the picture does not start with BeginDrawing";
            // The uncut list goes back, so the caller's matcher also prints what was really
            // called.
            return calls;
        }
        return {calls.begin() + static_cast<std::ptrdiff_t>(begin.size()), calls.end()};
    }

    // A derived test sets this before PictureCalls, which copies it into the double's
    // configuration ahead of the drawing.
    float fontHeight = 0; // 0: the double's own height for the font
};

// At 96 DPI a millimetre is 96 / 25.4 = 3.7795 pixels, which becomes the world scale, so the
// coordinates below are millimetres. The caption has 8 characters of half an em at size 30, hence
// 8 * 15 = 120 for the frame's width, and the font height 34.497 is rounded to 34. The square
// therefore starts at 5 + 34 = 39, and its diagonal ends at (105, 139).
TEST_F(TestPictureTest, OnTheScreenTheWorldIsScaledToMillimetres) {
    // ElementsAre fixes both the order and the number of calls. One more object created early
    // shifts the handle numbers of those after it. The order of replacement is held too: the old
    // brush and pen are deleted before their successors are made, while a new font is made before
    // the old one goes.
    EXPECT_THAT(
        PictureCalls(UnitPixel, 96, 96),
        ElementsAre(
            "GdipGraphicsClear(graphics#1, 0xFFFFFFFF)", "GdipSetPageUnit(graphics#1, 2)",
            "GdipGetDpiX(graphics#1) -> 96", "GdipGetDpiY(graphics#1) -> 96",
            // 96 / 25.4f on both axes, and a pen as wide as one millimetre.
            "GdipScaleMatrix(matrix#6, 3.7795276641845703, 3.7795276641845703, 0)",
            "GdipSetWorldTransform(graphics#1, matrix#6)",
            // SetColor: black brush and pen, made in pixels.
            "GdipDeleteBrush(brush#2)", "GdipCreateSolidFill(0xFF000000) -> brush#7",
            "GdipDeletePen(pen#3)", "GdipGetPageUnit(graphics#1) -> 2",
            "GdipCreatePen2(brush#7, 3.7795276641845703, 2) -> pen#8",
            "GdipSetPenStartCap(pen#8, 0)", "GdipSetPenEndCap(pen#8, 0)",
            // SetFont("Arial", 30, 0).
            "GdipGetPageUnit(graphics#1) -> 2", "GdipGetPageScale(graphics#1) -> 1",
            "GdipCreateFontFamilyFromName(\"Arial\", null) -> family#9",
            "GdipCreateFont(family#9, 30, 0, 2) -> font#10", "GdipDeleteFont(font#5)",
            "GdipDeleteFontFamily(family#9)",
            // The caption, outlined.
            "GdipSetTextRenderingHint(graphics#1, 4)", "GdipGetFamily(font#10) -> family#11",
            "GdipGetFontSize(font#10) -> 30", "GdipGetFontStyle(font#10) -> 0",
            "GdipCreatePath(1) -> path#12",
            "GdipAddPathString(path#12, \"Ornavell\", -1, family#11, 0, 30, {5, 5, 0, 0}, null)",
            "GdipDeleteFontFamily(family#11)", "GdipDrawPath(graphics#1, pen#8, path#12)",
            "GdipDeletePath(path#12)",
            // The line height first, then the caption's width.
            "GdipGetFontHeight(font#10, graphics#1) -> 34.4970703125",
            "GdipSaveGraphics(graphics#1) -> state 1", "GdipResetWorldTransform(graphics#1)",
            "GdipGetFontHeight(font#10, graphics#1) -> 34.4970703125",
            "GdipMeasureString(graphics#1, \"Ornavell\", -1, font#10, {0, 0, -1, "
            "34.4970703125}, null, &, null, null) -> {0, 0, 120, 34.4970703125}",
            "GdipRestoreGraphics(graphics#1, state 1)",
            // Frame, square and diagonal, the square touching the frame.
            "GdipDrawRectangle(graphics#1, pen#8, 5, 5, 120, 34)",
            "GdipDrawRectangle(graphics#1, pen#8, 5, 39, 100, 100)",
            "GdipDrawLine(graphics#1, pen#8, 5, 39, 105, 139)",
            // SetFont("Arial", 12, 0), then the resolution, filled.
            "GdipGetPageUnit(graphics#1) -> 2", "GdipGetPageScale(graphics#1) -> 1",
            "GdipCreateFontFamilyFromName(\"Arial\", null) -> family#13",
            "GdipCreateFont(family#13, 12, 0, 2) -> font#14", "GdipDeleteFont(font#10)",
            "GdipDeleteFontFamily(family#13)", "GdipSetTextRenderingHint(graphics#1, 4)",
            "GdipDrawString(graphics#1, \"96 x 96 DPI\", -1, font#14, {105, 39, 0, 0}, null, "
            "brush#7)",
            // EndDrawing.
            "GdipDeleteGraphics(graphics#1)", "GdipDeletePen(pen#8)", "GdipDeleteBrush(brush#7)",
            "GdipDeleteFont(font#14)", "GdipDeleteMatrix(matrix#6)", "CloseCurrentOutput()"));
}

// The same geometry as on the screen, 5, 39, 105 and 139, because both targets are drawn in
// millimetres. Here the page unit does the conversion, so the resolution shows up nowhere but in
// the caption. The matrix made by BeginDrawing stays unused and is still released at the end, and
// the handle numbers equal those of the screen test because scaling creates no object.
TEST_F(TestPictureTest, OnThePageTheUnitIsTheMillimetre) {
    EXPECT_THAT(
        PictureCalls(UnitMillimeter, 600, 600),
        ElementsAre(
            "GdipGraphicsClear(graphics#1, 0xFFFFFFFF)", "GdipSetPageUnit(graphics#1, 6)",
            "GdipSetPageScale(graphics#1, 1)", "GdipGetDpiX(graphics#1) -> 600",
            "GdipGetDpiY(graphics#1) -> 600",
            // No world scaling; a 1 mm pen and both fonts in millimetres.
            "GdipDeleteBrush(brush#2)", "GdipCreateSolidFill(0xFF000000) -> brush#7",
            "GdipDeletePen(pen#3)", "GdipGetPageUnit(graphics#1) -> 6",
            "GdipCreatePen2(brush#7, 1, 6) -> pen#8", "GdipSetPenStartCap(pen#8, 0)",
            "GdipSetPenEndCap(pen#8, 0)", "GdipGetPageUnit(graphics#1) -> 6",
            "GdipGetPageScale(graphics#1) -> 1",
            "GdipCreateFontFamilyFromName(\"Arial\", null) -> family#9",
            "GdipCreateFont(family#9, 30, 0, 6) -> font#10", "GdipDeleteFont(font#5)",
            "GdipDeleteFontFamily(family#9)", "GdipSetTextRenderingHint(graphics#1, 4)",
            "GdipGetFamily(font#10) -> family#11", "GdipGetFontSize(font#10) -> 30",
            "GdipGetFontStyle(font#10) -> 0", "GdipCreatePath(1) -> path#12",
            "GdipAddPathString(path#12, \"Ornavell\", -1, family#11, 0, 30, {5, 5, 0, 0}, null)",
            "GdipDeleteFontFamily(family#11)", "GdipDrawPath(graphics#1, pen#8, path#12)",
            "GdipDeletePath(path#12)", "GdipGetFontHeight(font#10, graphics#1) -> 34.4970703125",
            "GdipSaveGraphics(graphics#1) -> state 1", "GdipResetWorldTransform(graphics#1)",
            "GdipGetFontHeight(font#10, graphics#1) -> 34.4970703125",
            "GdipMeasureString(graphics#1, \"Ornavell\", -1, font#10, {0, 0, -1, "
            "34.4970703125}, null, &, null, null) -> {0, 0, 120, 34.4970703125}",
            "GdipRestoreGraphics(graphics#1, state 1)",
            "GdipDrawRectangle(graphics#1, pen#8, 5, 5, 120, 34)",
            "GdipDrawRectangle(graphics#1, pen#8, 5, 39, 100, 100)",
            "GdipDrawLine(graphics#1, pen#8, 5, 39, 105, 139)", "GdipGetPageUnit(graphics#1) -> 6",
            "GdipGetPageScale(graphics#1) -> 1",
            "GdipCreateFontFamilyFromName(\"Arial\", null) -> family#13",
            "GdipCreateFont(family#13, 12, 0, 6) -> font#14", "GdipDeleteFont(font#10)",
            "GdipDeleteFontFamily(family#13)", "GdipSetTextRenderingHint(graphics#1, 4)",
            "GdipDrawString(graphics#1, \"600 x 600 DPI\", -1, font#14, {105, 39, 0, 0}, null, "
            "brush#7)",
            "GdipDeleteGraphics(graphics#1)", "GdipDeletePen(pen#8)", "GdipDeleteBrush(brush#7)",
            "GdipDeleteFont(font#14)", "GdipDeleteMatrix(matrix#6)", "CloseCurrentOutput()"));
}

// Writes a float the way the double does in its call texts. Seventeen significant digits tell
// neighbouring floats apart, so 17.716535568237305f gives exactly those digits, while 1.0f gives
// plain 1. With fewer digits a slightly wrong pen width could still match.
std::string Real(float value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", static_cast<double>(value));
    return buffer;
}

// What changes with the target's unit, resolution and font metrics. Widths
// and factors are the float results of the double-precision arithmetic.
struct Layout {
    const char* what;
    std::int32_t unit;
    float dpiX, dpiY;
    float fontHeight;    // 0: the double's own, 34.497
    // Kept as text because it is pasted into the expected call: the horizontal factor, then the
    // vertical one.
    const char* scale;   // the ScaleMatrix factors, or null for none
    // With scaling this is the mean of the two factors, without scaling it is 1. At 600 x 300 DPI
    // that is 450 / 25.4 = 17.7165.
    float penWidth;      // in the page unit
    bool setsPageScale;  // besides BeginDrawing's own
    const char* caption; // the resolution caption
    int lineHeight;      // the frame's height; the square starts 5 below
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Layout. Without it a failing case would be shown as raw bytes.
void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.what;
}

class LayoutTest : public TestPictureTest, public ::testing::WithParamInterface<Layout> {};

// Looks at the calls that depend on the row and leaves the others to the two full lists above.
TEST_P(LayoutTest, FollowsTheTarget) {
    const Layout& c = GetParam();
    // Has to precede PictureCalls, which hands the value to the double.
    fontHeight = c.fontHeight;
    std::vector<std::string> calls = PictureCalls(c.unit, c.dpiX, c.dpiY);
    std::string unit = std::to_string(c.unit);
    // The frame starts at y = 5, so a line height of 34 puts the square at 39 and the far end of
    // the diagonal at 34 + 105 = 139.
    std::string top = std::to_string(c.lineHeight + 5);

    EXPECT_THAT(calls, Contains("GdipSetPageUnit(graphics#1, " + unit + ")"));
    // Counted on the list without BeginDrawing's calls, so a page scale set there does not add to
    // the number.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "GdipSetPageScale(graphics#1, 1)"),
              c.setsPageScale ? 1 : 0);
    if (c.scale != nullptr) {
        EXPECT_THAT(calls, Contains(std::string("GdipScaleMatrix(matrix#6, ") + c.scale + ", 0)"));
    } else {
        // A null scale means that the world transform is left alone altogether: neither scaled nor
        // set again.
        EXPECT_THAT(calls, Not(Contains(StartsWith("GdipScaleMatrix"))));
        EXPECT_THAT(calls, Not(Contains(StartsWith("GdipSetWorldTransform"))));
    }
    // brush#7 and pen#8 fit every row, scaled or not, since the calls that differ between rows
    // create no objects.
    EXPECT_THAT(calls, Contains("GdipCreatePen2(brush#7, " + Real(c.penWidth) + ", " + unit +
                                ") -> pen#8"));
    EXPECT_THAT(calls, Contains("GdipDrawRectangle(graphics#1, pen#8, 5, 5, 120, " +
                                std::to_string(c.lineHeight) + ")"));
    EXPECT_THAT(calls, Contains("GdipDrawRectangle(graphics#1, pen#8, 5, " + top + ", 100, 100)"));
    EXPECT_THAT(calls, Contains("GdipDrawLine(graphics#1, pen#8, 5, " + top + ", 105, " +
                                std::to_string(c.lineHeight + 105) + ")"));
    // x is 105, the right edge of the square. The match stops after y and leaves the rest of the
    // call open.
    EXPECT_THAT(calls, Contains(HasSubstr(std::string("GdipDrawString(graphics#1, \"") + c.caption +
                                          "\", -1, font#14, {105, " + top)));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, LayoutTest,
    ::testing::Values(Layout{"unequal axes: both numbers, horizontal first, and the mean pen",
                             UnitPixel, 600, 300, 0, "23.622047424316406, 11.811023712158203",
                             17.716535568237305f, false, "600 x 300 DPI", 34},
                      // Averaging the rounded factors would give 3.1889762878417969.
                      Layout{"the mean pen width is taken in double", UnitPixel, 72, 90, 0,
                             "2.8346457481384277, 3.5433070659637451", 3.188976526260376f, false,
                             "72 x 90 DPI", 34},
                      Layout{"half-way resolutions round to even", UnitPixel, 118.5f, 119.5f, 0,
                             "4.6653542518615723, 4.7047243118286133", 4.6850395202636719f, false,
                             "118 x 120 DPI", 34},
                      Layout{"half-way line heights round to even, down", UnitMillimeter, 300,
                             300, 34.5f, nullptr, 1.0f, true, "300 x 300 DPI", 34},
                      Layout{"half-way line heights round to even, up", UnitMillimeter, 300,
                             300, 35.5f, nullptr, 1.0f, true, "300 x 300 DPI", 36},
                      Layout{"another unit is only set: no scaling, page scale untouched", 3, 96,
                             96, 0, nullptr, 1.0f, false, "96 x 96 DPI", 34},
                      Layout{"a resolution rounding to minus zero reads 0", UnitMillimeter, 0,
                             -0.25f, 0, nullptr, 1.0f, true, "0 x 0 DPI", 34},
                      Layout{"large resolutions read with every digit", UnitMillimeter, 1e9f,
                             3.40282347e38f, 0, nullptr, 1.0f, true,
                             "1000000000 x 340282346638528859811704183484516925440 DPI", 34},
                      Layout{"resolutions that are no number read as such", UnitMillimeter,
                             std::numeric_limits<float>::quiet_NaN(),
                             -std::numeric_limits<float>::infinity(), 0, nullptr, 1.0f, true,
                             "nan x -inf DPI", 34}));

struct Refusal {
    const char* what;
    bool started;
    bool unopenable;
    bool noGraphics;
    // The complete list from the call of DrawTestPicture on. It is empty when the picture gives up
    // before it asks for the output.
    std::vector<std::string> calls;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.what;
}

// Built on DoubleTest directly, because PictureCalls reports a failure when BeginDrawing's prefix
// is missing, which is the very situation here.
class RefusedTest : public DoubleTest, public ::testing::WithParamInterface<Refusal> {};

// Nothing is drawn and EndDrawing is not called: it would close the output a
// second time.
TEST_P(RefusedTest, DrawsNothingWithoutACanvas) {
    const Refusal& c = GetParam();
    if (c.started) {
        // ASSERT leaves the test at once; without GDI+ the later cases would pass or fail for the
        // wrong reason.
        ASSERT_EQ(InitGdiPlus(), 1);
    }
    if (c.unopenable)
        gd::Double().config.unopenableOutputs.insert(Output);
    if (c.noGraphics)
        gd::NullHandleFrom("GdipCreateFromHDC");
    // Comes after the start and the fault settings, so that the list begins with the picture's
    // first call.
    ForgetCalls();
    DrawTestPicture(Output, UnitPixel);
    EXPECT_THAT(Calls(), ElementsAreArray(c.calls));
}

// The two later cases differ in who must close: an output that could not be opened is not closed,
// whereas one that was opened but got no graphics is closed exactly once.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedTest,
    ::testing::Values(
        Refusal{"GDI+ not started", false, false, false, {}},
        Refusal{"output cannot be opened", true, true, false, {"OpenOutput(7) -> null"}},
        Refusal{"no graphics for the output",
                true,
                false,
                true,
                {"OpenOutput(7) -> dc", "GdipCreateFromHDC(dc) -> null", "CloseCurrentOutput()"}}));

} // namespace
