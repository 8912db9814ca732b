// A coordinate that is not finite: every drawing operation that takes
// coordinates hands GDI+ nothing and keeps InvalidParameter.
#include "fixture.h"

#include <functional>
#include <limits>

using ::testing::IsEmpty;

namespace {

using CoordinatesTest = DoubleTest;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

TEST_F(CoordinatesTest, NotFiniteDrawsNothingAndKeepsInvalidParameter) {
    // Points are checked in blocks of four, then one by one: a bad value
    // last, beyond the blocks; first; and a y inside a block.
    const PointF bad[] = {{0, 0}, {1, 1}, {2, -inf}};
    const PointF badFirst[] = {{nan, 0}, {1, 1}, {2, 2}};
    const PointF badInBlock[] = {{0, 0}, {1, 1}, {2, nan}, {3, 3}, {4, 4}, {5, 5}};
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"DrawBox", [] { DrawBox(nan, 0, 1, 1, CurrentColor); }},
        {"DrawBoxOutlined",
         [] {
             SetDrawMode(DrawModeOutline);
             DrawBox(0, 0, inf, 1, CurrentColor);
         }},
        {"DrawEllipse", [] { DrawEllipse(0, 0, 1, nan, CurrentColor); }},
        {"DrawLineXY", [] { DrawLineXY(0, 0, 1, -inf, CurrentColor); }},
        {"DrawLine", [] { DrawLine(0, 0, nan, 1, CurrentColor); }},
        {"DrawArc", [] { DrawArc(nan, 0, 1, 1, 0, 90, CurrentColor); }},
        {"DrawPie", [] { DrawPie(0, inf, 1, 1, 0, 90, CurrentColor); }},
        {"DrawBezier", [] { DrawBezier(0, 0, 1, 1, 2, nan, 3, 3, CurrentColor); }},
        {"DrawPolygon", [&bad] { DrawPolygon(bad, 3, CurrentColor); }},
        {"DrawPolyline", [&bad] { DrawPolyline(bad, 3, CurrentColor); }},
        {"DrawPolygonFirstPoint", [&badFirst] { DrawPolygon(badFirst, 3, CurrentColor); }},
        {"DrawPolylineInBlock", [&badInBlock] { DrawPolyline(badInBlock, 6, CurrentColor); }},
        {"DrawRoundedBox", [] { DrawRoundedBox(0, nan, 10, 10, 2, CurrentColor); }},
        {"ClipBox", [] { ClipBox(0, 0, nan, 1); }},
        {"MoveTo", [] { MoveTo(nan, 0); }},
        {"LineTo", [] { LineTo(0, inf); }},
        {"BezierTo", [] { BezierTo(0, 0, nan, 0, 1, 1); }},
        {"ArcTo", [] { ArcTo(0, 0, inf, 1, 0, 90); }},
        {"DrawTextAt", [] { DrawTextAt(nan, 0, u"a", CurrentColor); }},
        {"DrawTextBox", [] { DrawTextBox(0, inf, 10, 10, u"a", 0, CurrentColor); }},
    };
    for (const auto& c : cases) {
        OpenCanvas();
        ASSERT_EQ(SetFont(u"Arial", 10.0f, 0), 0);
        BeginPath();
        MoveTo(0, 0);
        ASSERT_EQ(GetLastStatus(), Ok);
        ForgetCalls();
        c.call();
        EXPECT_THAT(Calls(), IsEmpty()) << c.name;
        EXPECT_EQ(GetLastStatus(), InvalidParameter) << c.name;
        EndDrawing();
    }
}

// The largest floats, the smallest (subnormal) and negative zero are finite:
// drawn, in a block and after it.
TEST_F(CoordinatesTest, ExtremeFiniteValuesAreDrawn) {
    constexpr float big = std::numeric_limits<float>::max();
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    const PointF extremes[] = {{big, -big}, {tiny, -0.0f}, {-big, big}, {0, 0}, {-tiny, big}};
    OpenCanvas();
    ForgetCalls();
    DrawPolygon(extremes, 5, CurrentColor);
    DrawBox(big, -big, tiny, -0.0f, CurrentColor);
    EXPECT_EQ(gd::CountCalls("GdipFillPolygon2"), 1u);
    EXPECT_EQ(gd::CountCalls("GdipFillRectangle"), 1u);
    EXPECT_EQ(GetLastStatus(), Ok);
    EndDrawing();
}

} // namespace
