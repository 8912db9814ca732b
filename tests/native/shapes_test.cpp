#include "fixture.h"

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using CallList = std::vector<std::string>;

// After OpenCanvas the current brush is brush#2 and the current pen pen#3;
// the first object a shape makes is #7. Opaque white is the other colour: its
// low 32 bits are those of CurrentColor, so only the full value tells them
// apart.
constexpr Color White = 0xFFFFFFFFLL;

CallList WithTemporaryPen(const std::string& draw) {
    return {"GdipGetPageUnit(graphics#1) -> 2",
            "GdipCreatePen1(0xFFFFFFFF, 1, 2) -> pen#7",
            "GdipSetPenStartCap(pen#7, 0)",
            "GdipSetPenEndCap(pen#7, 0)",
            draw,
            "GdipDeletePen(pen#7)"};
}

CallList WithTemporaryBrush(const std::string& draw) {
    return {"GdipCreateSolidFill(0xFFFFFFFF) -> brush#7", draw, "GdipDeleteBrush(brush#7)"};
}

struct ShapeCase {
    const char* name;
    std::int32_t (*draw)(Color);
    std::int32_t drawMode; // 5: outline plus a bit that must not matter; 3: fill
    Color color;
    CallList calls;
};

std::int32_t Box(Color c) {
    return DrawBox(1, 2, 3, 4, c);
}
std::int32_t Ellipse(Color c) {
    return DrawEllipse(10, 20, 5, 3, c);
}
std::int32_t LineXY(Color c) {
    return DrawLineXY(1, 2, 3, 4, c);
}
std::int32_t Line(Color c) {
    return DrawLine(1, 2, 3, 4, c);
}

class ShapeCallsTest : public DoubleTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeCallsTest, DrawsWithTheRightToolAndReleasesOnlyATemporary) {
    OpenCanvas();
    SetDrawMode(GetParam().drawMode);
    EXPECT_EQ(GetParam().draw(GetParam().color), 0);
    EXPECT_THAT(Calls(), ElementsAreArray(GetParam().calls));
    // The current pen and brush survive the call, and nothing else does.
    EXPECT_EQ(gd::LiveCount(gd::Kind::Pen), 1u);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Brush), 1u);
    EXPECT_NE(gd::Find(CanvasState.pen), nullptr);
    EXPECT_NE(gd::Find(CanvasState.brush), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Family, ShapeCallsTest,
    ::testing::Values(
        ShapeCase{"BoxOutlineCurrent",
                  Box,
                  5,
                  CurrentColor,
                  {"GdipDrawRectangle(graphics#1, pen#3, 1, 2, 3, 4)"}},
        ShapeCase{"BoxOutlineOther", Box, 5, White,
                  WithTemporaryPen("GdipDrawRectangle(graphics#1, pen#7, 1, 2, 3, 4)")},
        ShapeCase{"BoxFillCurrent",
                  Box,
                  3,
                  CurrentColor,
                  {"GdipFillRectangle(graphics#1, brush#2, 1, 2, 3, 4)"}},
        ShapeCase{"BoxFillOther", Box, 3, White,
                  WithTemporaryBrush("GdipFillRectangle(graphics#1, brush#7, 1, 2, 3, 4)")},
        // The ellipse reaches GDI+ as its bounding box.
        ShapeCase{"EllipseOutlineCurrent",
                  Ellipse,
                  5,
                  CurrentColor,
                  {"GdipDrawEllipse(graphics#1, pen#3, 5, 17, 10, 6)"}},
        ShapeCase{"EllipseOutlineOther", Ellipse, 5, White,
                  WithTemporaryPen("GdipDrawEllipse(graphics#1, pen#7, 5, 17, 10, 6)")},
        ShapeCase{"EllipseFillCurrent",
                  Ellipse,
                  3,
                  CurrentColor,
                  {"GdipFillEllipse(graphics#1, brush#2, 5, 17, 10, 6)"}},
        ShapeCase{"EllipseFillOther", Ellipse, 3, White,
                  WithTemporaryBrush("GdipFillEllipse(graphics#1, brush#7, 5, 17, 10, 6)")},
        // Lines are stroked whatever the draw mode.
        ShapeCase{"LineXYOutlineCurrent",
                  LineXY,
                  5,
                  CurrentColor,
                  {"GdipDrawLine(graphics#1, pen#3, 1, 2, 3, 4)"}},
        ShapeCase{"LineXYOutlineOther", LineXY, 5, White,
                  WithTemporaryPen("GdipDrawLine(graphics#1, pen#7, 1, 2, 3, 4)")},
        ShapeCase{"LineXYFillCurrent",
                  LineXY,
                  3,
                  CurrentColor,
                  {"GdipDrawLine(graphics#1, pen#3, 1, 2, 3, 4)"}},
        ShapeCase{"LineXYFillOther", LineXY, 3, White,
                  WithTemporaryPen("GdipDrawLine(graphics#1, pen#7, 1, 2, 3, 4)")},
        // DrawLine takes an extent: its far end is (1 + 3, 2 + 4).
        ShapeCase{"LineOutlineCurrent",
                  Line,
                  5,
                  CurrentColor,
                  {"GdipDrawLine(graphics#1, pen#3, 1, 2, 4, 6)"}},
        ShapeCase{"LineOutlineOther", Line, 5, White,
                  WithTemporaryPen("GdipDrawLine(graphics#1, pen#7, 1, 2, 4, 6)")},
        ShapeCase{"LineFillCurrent",
                  Line,
                  3,
                  CurrentColor,
                  {"GdipDrawLine(graphics#1, pen#3, 1, 2, 4, 6)"}},
        ShapeCase{"LineFillOther", Line, 3, White,
                  WithTemporaryPen("GdipDrawLine(graphics#1, pen#7, 1, 2, 4, 6)")}),
    [](const auto& info) { return std::string(info.param.name); });

using ShapeTest = DoubleTest;

TEST_F(ShapeTest, GeometryReachesGdiPlusUnsnappedAndUnnormalised) {
    struct {
        std::int32_t (*draw)();
        const char* call;
    } cases[] = {
        {[] { return DrawBox(0.25f, 0.5f, 10.75f, 3.125f, CurrentColor); },
         "GdipFillRectangle(graphics#1, brush#2, 0.25, 0.5, 10.75, 3.125)"},
        {[] { return DrawBox(-1, -2, -3, -4, CurrentColor); },
         "GdipFillRectangle(graphics#1, brush#2, -1, -2, -3, -4)"},
        {[] { return DrawEllipse(0, 0, -2, -1.5f, CurrentColor); },
         "GdipFillEllipse(graphics#1, brush#2, 2, 1.5, -4, -3)"},
        {[] { return DrawLine(3, 4, 0, 0, CurrentColor); },
         "GdipDrawLine(graphics#1, pen#3, 3, 4, 3, 4)"},
        {[] { return DrawLine(3, 4, -5, -6.5f, CurrentColor); },
         "GdipDrawLine(graphics#1, pen#3, 3, 4, -2, -2.5)"},
    };
    OpenCanvas();
    for (const auto& c : cases) {
        ForgetCalls();
        EXPECT_EQ(c.draw(), 0);
        EXPECT_THAT(Calls(), ElementsAreArray({c.call}));
    }
}

TEST_F(ShapeTest, WithNoCanvasNothingIsMadeOrDrawn) {
    ASSERT_EQ(InitGdiPlus(), 1);
    ForgetCalls();
    for (std::int32_t mode : {0, DrawModeOutline}) {
        SetDrawMode(mode);
        for (Color color : {CurrentColor, White}) {
            EXPECT_EQ(DrawBox(1, 2, 3, 4, color), 0);
            EXPECT_EQ(DrawEllipse(1, 2, 3, 4, color), 0);
            EXPECT_EQ(DrawLineXY(1, 2, 3, 4, color), 0);
            EXPECT_EQ(DrawLine(1, 2, 3, 4, color), 0);
        }
    }
    EXPECT_THAT(Calls(), IsEmpty());
}

// Whatever GDI+ answers, the temporary goes to the drawing call and is then
// deleted; a refused one arrives as null at both. Whether to delete is told
// by the colour alone: here the current pen and brush are null as well.
TEST_F(ShapeTest, TemporaryIsDeletedWhateverGdiPlusAnswers) {
    OpenCanvas();
    gd::FailCall("GdipFillEllipse", 2);
    EXPECT_EQ(DrawEllipse(10, 20, 5, 3, White), 0);
    EXPECT_EQ(gd::CountCalls("GdipDeleteBrush"), 1u);
    EndDrawing();

    for (const char* refused : {"GdipCreateSolidFill", "GdipCreatePen1", "GdipCreatePen2"})
        gd::NullHandleFrom(refused);
    ASSERT_NE(BeginDrawing(Output), nullptr);
    ASSERT_EQ(CanvasState.brush, nullptr);
    ASSERT_EQ(CanvasState.pen, nullptr);
    ForgetCalls();
    EXPECT_EQ(DrawBox(1, 2, 3, 4, White), 0);
    EXPECT_EQ(DrawLineXY(1, 2, 3, 4, White), 0);
    EXPECT_THAT(Calls(),
                ElementsAreArray(
                    {"GdipCreateSolidFill(0xFFFFFFFF) -> null",
                     "GdipFillRectangle(graphics#8, null, 1, 2, 3, 4)", "GdipDeleteBrush(null)",
                     "GdipGetPageUnit(graphics#8) -> 2", "GdipCreatePen1(0xFFFFFFFF, 1, 2) -> null",
                     "GdipSetPenStartCap(null, 0)", "GdipSetPenEndCap(null, 0)",
                     "GdipDrawLine(graphics#8, null, 1, 2, 3, 4)", "GdipDeletePen(null)"}));
}

// A line with a pen of width 0 goes to GDI+ as its two points of
// GdipDrawLines (some GDI+s draw nothing for GdipDrawLine with such a pen);
// where that entry is missing, as asked, with nothing kept.
TEST_F(ShapeTest, ALineWithAPenOfWidthZeroIsDrawnAsTwoPoints) {
    for (bool bound : {true, false}) {
        SCOPED_TRACE(bound ? "GdipDrawLines bound" : "GdipDrawLines missing");
        if (!bound)
            gd::Double().config.unresolved.insert("GdipDrawLines");
        OpenCanvas();
        SetColor(0xFF000000u, 0.0f);
        ForgetCalls();
        EXPECT_EQ(DrawLineXY(1, 2, 3, 4, CurrentColor), 0);
        EXPECT_THAT(gd::CallNames(), ElementsAreArray({bound ? "GdipDrawLines" : "GdipDrawLine"}));
        EXPECT_EQ(GetLastStatus(), Ok);
        EndDrawing();
        ShutdownGdiPlus();
    }
}

} // namespace
