// GetLastStatus: the first failure since the last read, and what counts as
// one.
#include "fixture.h"

#include <functional>
#include <limits>

using ::testing::IsEmpty;

namespace {

using StatusTest = DoubleTest;

constexpr GpStatus OutOfMemory = 3;
constexpr GpStatus FontFamilyNotFound = 14;

TEST_F(StatusTest, KeepsTheFirstFailureUntilItIsRead) {
    OpenCanvas();
    EXPECT_EQ(GetLastStatus(), Ok);
    gd::FailCall("GdipFillRectangle", OutOfMemory, 1);
    gd::FailCall("GdipDrawLine", InvalidParameter, 1);
    EXPECT_EQ(DrawBox(1, 2, 3, 4, CurrentColor), 0); // results stay 0
    DrawLine(1, 2, 3, 4, CurrentColor);
    DrawBox(1, 2, 3, 4, CurrentColor); // works again
    EXPECT_EQ(GetLastStatus(), OutOfMemory);
    EXPECT_EQ(GetLastStatus(), Ok);
}

TEST_F(StatusTest, TemporariesAndTextReportTheirFailuresToo) {
    OpenCanvas();
    gd::FailCall("GdipCreateSolidFill", OutOfMemory, 1);
    DrawBox(1, 2, 3, 4, 0xFF0000FF);
    EXPECT_EQ(GetLastStatus(), OutOfMemory);
    gd::FailCall("GdipDrawString", InvalidParameter, 1);
    DrawTextAt(1, 2, u"x", CurrentColor);
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
}

TEST_F(StatusTest, SurvivesTheCanvasAndIsLeftAloneWithoutOne) {
    OpenCanvas();
    gd::FailCall("GdipGraphicsClear", OutOfMemory, 1);
    ClearCanvas(0xFFFFFFFFu);
    EndDrawing();
    // Refused for want of a canvas, before the arguments are looked at.
    ScaleBy(std::numeric_limits<float>::quiet_NaN(), 1);
    EXPECT_EQ(GetLastStatus(), OutOfMemory);
    ScaleBy(std::numeric_limits<float>::quiet_NaN(), 1);
    EXPECT_EQ(GetLastStatus(), Ok);
}

TEST_F(StatusTest, AMissingFamilyIsKeptThoughAFallbackStandsIn) {
    OpenCanvas();
    EXPECT_EQ(SetFont(u"No Such Face", 12.0f, 0), 0);
    EXPECT_EQ(gd::Get(CanvasState.font).family, "Microsoft Sans Serif");
    EXPECT_EQ(GetLastStatus(), FontFamilyNotFound);
}

// A pen unit GDI+ refuses is made good in world units with the same result
// on the page; nothing is left for the program to act on.
TEST_F(StatusTest, ARefusedPenUnitIsNotAFailure) {
    gd::Double().config.pensOnlyInWorldAndPixel = true;
    OpenCanvas();
    GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, UnitMillimeter);
    SetColor(0xFF000000u, 1.0f);
    DrawLine(0, 0, 10, 10, 0xFF0000FF);
    EXPECT_EQ(gd::Get(CanvasState.pen).unit, UnitWorld);
    EXPECT_EQ(GetLastStatus(), Ok);
}

using NonFiniteTest = DoubleTest;

// A transform with an argument that is not finite leaves the matrix in
// effect and the world as they were, calls nothing and says so.
TEST_F(NonFiniteTest, TransformsRefuseNonFiniteArguments) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"ScaleBy(NaN, NaN)", [] { ScaleBy(nan, nan); }},
        {"ScaleBy(1, inf)", [] { ScaleBy(1, inf); }},
        {"RotateAt(NaN, 0, 0)", [] { RotateAt(nan, 0, 0); }},
        {"RotateAt(0, -inf, 0)", [] { RotateAt(0, -inf, 0); }},
        {"RotateAt(0, 0, inf)", [] { RotateAt(0, 0, inf); }},
        {"TranslateBy(NaN, 0)", [] { TranslateBy(nan, 0); }},
        {"TranslateBy(0, inf)", [] { TranslateBy(0, inf); }},
        {"ShearBy(-inf, 0)", [] { ShearBy(-inf, 0); }},
        {"ShearBy(0, NaN)", [] { ShearBy(0, nan); }},
        {"SetTransform(1, 0, 0, 1, 0, NaN)", [] { SetTransform(1, 0, 0, 1, 0, nan); }},
        {"SetTransform(inf, 0, 0, 1, 0, 0)", [] { SetTransform(inf, 0, 0, 1, 0, 0); }},
    };
    OpenCanvas();
    ScaleBy(2, 3);
    SaveState();
    RotateAt(1, 1, 30);
    const gd::Matrix world = gd::Get(CanvasState.graphics).modes.world;
    const gd::Matrix inner = gd::Get(CanvasState.savedStates.back().matrix).matrix;
    const gd::Matrix base = gd::Get(CanvasState.matrix).matrix;
    for (const auto& [name, transform] : cases) {
        SCOPED_TRACE(name);
        ForgetCalls();
        transform();
        EXPECT_THAT(Calls(), IsEmpty());
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
        EXPECT_EQ(gd::Get(CanvasState.graphics).modes.world, world);
        EXPECT_EQ(gd::Get(CanvasState.savedStates.back().matrix).matrix, inner);
        EXPECT_EQ(gd::Get(CanvasState.matrix).matrix, base);
    }
    // Finite extremes still reach GDI+ unchanged.
    ForgetCalls();
    ScaleBy(std::numeric_limits<float>::max(), 0);
    EXPECT_EQ(gd::CountCalls("GdipScaleMatrix"), 1u);
    RestoreState();
}

} // namespace
