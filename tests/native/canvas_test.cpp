/*
 * Opens, refuses, clears and closes a canvas against a GDI+ double that logs each call as text. A
 * test starts GDI+, opens an output and empties the log, then compares the calls that follow, the
 * global CanvasState and the objects still alive with what it expects. Object numbers such as
 * pen#3 come from one counter shared by all kinds, so the expected texts depend on the order of
 * creation. The refused openings run from a table, one row for each obstacle.
 */
#include "fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using CanvasTest = DoubleTest;

// The font family takes number 4 and is deleted as soon as the font exists, but its number is not
// given out again. The matrix is therefore #6, and the first object made on a freshly opened
// canvas is #7, which other tests rely on.
TEST_F(CanvasTest, BeginDrawingBuildsTheDefaultsInOrder) {
    ASSERT_EQ(InitGdiPlus(), 1);
    ForgetCalls();
    EXPECT_NE(BeginDrawing(Output), nullptr);
    // The unit and scale come before the pen and font, which are made in them.
    EXPECT_THAT(
        Calls(),
        ElementsAre(
            "OpenOutput(7) -> dc", "GdipCreateFromHDC(dc) -> graphics#1",
            "GdipSetPageUnit(graphics#1, 2)", "GdipSetPageScale(graphics#1, 1)",
            "GdipCreateSolidFill(0xFFFFFFFF) -> brush#2", "GdipGetPageUnit(graphics#1) -> 2",
            "GdipCreatePen2(brush#2, 1, 2) -> pen#3", "GdipSetPenStartCap(pen#3, 0)",
            "GdipSetPenEndCap(pen#3, 0)", "GdipGetPageUnit(graphics#1) -> 2",
            "GdipGetPageScale(graphics#1) -> 1",
            "GdipCreateFontFamilyFromName(\"Arial\", null) -> family#4",
            "GdipCreateFont(family#4, 12, 0, 2) -> font#5", "GdipDeleteFontFamily(family#4)",
            "GdipCreateMatrix() -> matrix#6", "GdipSetSmoothingMode(graphics#1, 4)",
            "GdipSetCompositingMode(graphics#1, 0)", "GdipSetCompositingQuality(graphics#1, 3)",
            "GdipSetInterpolationMode(graphics#1, 7)", "GdipSetPixelOffsetMode(graphics#1, 3)"));

    EXPECT_EQ(CanvasState.drawMode, 0);
    EXPECT_EQ(CanvasState.startCap, 0);
    EXPECT_EQ(CanvasState.endCap, 0);
    // The hint is only stored at this point: the sequence above holds no call that passes it to
    // GDI+.
    EXPECT_EQ(CanvasState.textRenderingHint, 4);
    EXPECT_EQ(CanvasState.color, 0xFFFFFFFFu);
    EXPECT_EQ(CanvasState.penWidth, 1.0f);
    EXPECT_EQ(CanvasState.brushKind, BrushKindSolid);
    // Reads the double's own record of the graphics, so the page settings are checked by their
    // effect as well as by the text of the calls.
    const gd::Object& graphics = gd::Get(CanvasState.graphics);
    EXPECT_EQ(graphics.modes.pageUnit, 2);
    EXPECT_EQ(graphics.modes.pageScale, 1.0f);
    EXPECT_EQ(graphics.modes.world, gd::Matrix{});
    EXPECT_EQ(gd::Get(CanvasState.matrix).matrix, gd::Matrix{});
    EXPECT_EQ(gd::Get(CanvasState.font).family, "Arial");
}

TEST_F(CanvasTest, DefaultsComeBackOnEveryCanvas) {
    OpenCanvas();
    SetColor(0xFF0000FFu, 3.0f);
    SetDrawMode(DrawModeOutline);
    EndDrawing();
    SetDrawMode(DrawModeOutline); // stored with no canvas open, then reset
    // GDI+ stays started after EndDrawing, so a second canvas needs no new InitGdiPlus.
    ASSERT_NE(BeginDrawing(Output), nullptr);
    EXPECT_EQ(CanvasState.drawMode, 0);
    EXPECT_EQ(CanvasState.color, 0xFFFFFFFFu);
    EXPECT_EQ(CanvasState.penWidth, 1.0f);
}

// One way for BeginDrawing to fail: what to arrange beforehand and the exact calls made before it
// gives up.
struct RefusedCanvas {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    bool started;
    DrawingOutput output;
    bool unopenable;
    bool noGraphics;
    // Empty when GDI+ was not started, because the output is then not even opened.
    std::vector<std::string> calls;
};

class RefusedCanvasTest : public DoubleTest, public ::testing::WithParamInterface<RefusedCanvas> {};

// SetUp zeroes CanvasState, so a handle that is not null afterwards could only come from the
// refused attempt.
TEST_P(RefusedCanvasTest, ReturnsNullAndLeavesTheStateAsItWas) {
    const RefusedCanvas& c = GetParam();
    if (c.started) {
        ASSERT_EQ(InitGdiPlus(), 1);
    }
    if (c.unopenable)
        gd::Double().config.unopenableOutputs.insert(c.output);
    if (c.noGraphics)
        gd::NullHandleFrom("GdipCreateFromHDC");
    ForgetCalls();
    EXPECT_EQ(BeginDrawing(c.output), nullptr);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(CanvasState.graphics, nullptr);
    EXPECT_EQ(CanvasState.pen, nullptr);
    EXPECT_EQ(CanvasState.brush, nullptr);
    EXPECT_EQ(CanvasState.font, nullptr);
    EXPECT_EQ(CanvasState.matrix, nullptr);
    // In the NoGraphics row the output did open, so this holds only because BeginDrawing closed it
    // again before returning null.
    EXPECT_EQ(gd::Double().currentOutput, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCanvasTest,
    ::testing::Values(RefusedCanvas{"GdiPlusNotStarted", false, 7, false, false, {}},
                      RefusedCanvas{"NullOutput", true, 0, false, false, {"OpenOutput(0) -> null"}},
                      RefusedCanvas{
                          "UnopenableOutput", true, 9, true, false, {"OpenOutput(9) -> null"}},
                      RefusedCanvas{"NoGraphics",
                                    true,
                                    7,
                                    false,
                                    true,
                                    {"OpenOutput(7) -> dc", "GdipCreateFromHDC(dc) -> null",
                                     "CloseCurrentOutput()"}}),
    [](const auto& info) { return std::string(info.param.what); });

// A null result does not mean that no canvas is open: here it refuses a second one, and the first
// stays usable. The empty log shows that the output is not opened again either.
TEST_F(CanvasTest, SecondBeginDrawingLeavesTheOpenCanvasAlone) {
    OpenCanvas();
    CanvasRecord before = CanvasState;
    EXPECT_EQ(BeginDrawing(Output), nullptr);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(CanvasState.graphics, before.graphics);
    EXPECT_EQ(CanvasState.pen, before.pen);
    EXPECT_EQ(CanvasState.font, before.font);
}

// The output is closed last, after the graphics made from its dc is gone. Each handle must also
// become null, or a later EndDrawing would delete it twice.
TEST_F(CanvasTest, EndDrawingFreesTheObjectsAndKeepsTheSettings) {
    OpenCanvas();
    // These values differ from the defaults of white, width 1 and mode 0, so a reset in EndDrawing
    // would show below.
    SetColor(0xFF112233u, 2.5f);
    SetDrawMode(5);
    ForgetCalls();
    EXPECT_EQ(EndDrawing(), 0);
    EXPECT_THAT(gd::CallNames(),
                ElementsAre("GdipDeleteGraphics", "GdipDeletePen", "GdipDeleteBrush",
                            "GdipDeleteFont", "GdipDeleteMatrix", "CloseCurrentOutput"));
    EXPECT_EQ(gd::LiveCount(), 0u);
    EXPECT_EQ(CanvasState.graphics, nullptr);
    EXPECT_EQ(CanvasState.pen, nullptr);
    EXPECT_EQ(CanvasState.brush, nullptr);
    EXPECT_EQ(CanvasState.font, nullptr);
    EXPECT_EQ(CanvasState.matrix, nullptr);
    EXPECT_EQ(CanvasState.color, 0xFF112233u);
    EXPECT_EQ(CanvasState.penWidth, 2.5f);
    EXPECT_EQ(CanvasState.drawMode, 5);
    EXPECT_EQ(CanvasState.textRenderingHint, 4);

    // With no canvas open it only asks the runtime to close its output.
    ForgetCalls();
    EXPECT_EQ(EndDrawing(), 0);
    EXPECT_THAT(Calls(), ElementsAre("CloseCurrentOutput()"));
}

TEST_F(CanvasTest, ClearCanvasConvertsToArgbAndNeedsACanvas) {
    ASSERT_EQ(InitGdiPlus(), 1);
    ForgetCalls();
    // The result is 0 with or without a canvas, so only the empty log shows that nothing was
    // cleared.
    EXPECT_EQ(ClearCanvas(0xFF0000FFu), 0);
    EXPECT_THAT(Calls(), IsEmpty());

    ASSERT_NE(BeginDrawing(Output), nullptr);
    ForgetCalls();
    // Alpha and green stay while red and blue trade places: 0xFF0000FF goes out as 0xFFFF0000.
    // White reads the same both ways.
    ClearCanvas(0xFF0000FFu);
    ClearCanvas(0xFFFFFFFFu);
    EXPECT_THAT(Calls(), ElementsAre("GdipGraphicsClear(graphics#1, 0xFFFF0000)",
                                     "GdipGraphicsClear(graphics#1, 0xFFFFFFFF)"));
    EXPECT_EQ(CanvasState.color, 0xFFFFFFFFu);
}

} // namespace
