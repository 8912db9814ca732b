// Arcs, pies, Bezier curves and polygons on the double: the call each makes
// with the current tool and with a temporary, and what bad input gets.
#include "fixture.h"

#include <functional>
#include <limits>

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using CallList = std::vector<std::string>;

// After OpenCanvas the current brush is brush#2 and the current pen pen#3;
// the first object a call makes is #7.
constexpr Color White = 0xFFFFFFFFLL;

const PointF triangle[] = {{1, 2}, {10, 2}, {5, 8}};

CallList WithTemporaryPen(const std::string& draw, const std::string& pen) {
    return {"GdipGetPageUnit(graphics#1) -> 2",
            "GdipCreatePen1(0xFFFFFFFF, 1, 2) -> " + pen,
            "GdipSetPenStartCap(" + pen + ", 0)",
            "GdipSetPenEndCap(" + pen + ", 0)",
            draw,
            "GdipDeletePen(" + pen + ")"};
}

CallList WithTemporaryBrush(const std::string& draw, const std::string& brush) {
    return {"GdipCreateSolidFill(0xFFFFFFFF) -> " + brush, draw, "GdipDeleteBrush(" + brush + ")"};
}

struct CurveCase {
    const char* name;
    std::function<std::int32_t(Color)> draw;
    std::string current;  // the drawing call with CurrentColor, filled (mode 3)
    std::string outlined; // and outlined (mode 5)
};

const CurveCase curves[] = {
    // Ellipse-based shapes reach GDI+ as their bounding box; arcs and
    // Bezier curves are stroked whatever the draw mode.
    {"Arc", [](Color c) { return DrawArc(10, 20, 5, 3, 30, -90, c); },
     "GdipDrawArc(graphics#1, pen#3, 5, 17, 10, 6, 30, -90)",
     "GdipDrawArc(graphics#1, pen#3, 5, 17, 10, 6, 30, -90)"},
    {"Pie", [](Color c) { return DrawPie(10, 20, 5, 3, 0, 90, c); },
     "GdipFillPie(graphics#1, brush#2, 5, 17, 10, 6, 0, 90)",
     "GdipDrawPie(graphics#1, pen#3, 5, 17, 10, 6, 0, 90)"},
    {"Bezier", [](Color c) { return DrawBezier(1, 2, 3, 4, 5, 6, 7, 8, c); },
     "GdipDrawBezier(graphics#1, pen#3, 1, 2, 3, 4, 5, 6, 7, 8)",
     "GdipDrawBezier(graphics#1, pen#3, 1, 2, 3, 4, 5, 6, 7, 8)"},
    {"Polygon", [](Color c) { return DrawPolygon(triangle, 3, c); },
     "GdipFillPolygon2(graphics#1, brush#2, &, 3)", "GdipDrawPolygon(graphics#1, pen#3, &, 3)"},
    // An open line is stroked whatever the draw mode, in one call.
    {"Polyline", [](Color c) { return DrawPolyline(triangle, 3, c); },
     "GdipDrawLines(graphics#1, pen#3, &, 3)", "GdipDrawLines(graphics#1, pen#3, &, 3)"},
};

// The same call with the temporary in place of the current tool.
std::string WithTool(std::string call, const std::string& current, const std::string& temporary) {
    call.replace(call.find(current), current.size(), temporary);
    return call;
}

using CurveTest = DoubleTest;

TEST_F(CurveTest, EachCurveDrawsWithTheRightToolAndReleasesOnlyATemporary) {
    OpenCanvas();
    for (const CurveCase& c : curves) {
        for (std::int32_t mode : {3, 5}) {
            SCOPED_TRACE(std::string(c.name) + (mode == 5 ? " outlined" : " filled"));
            SetDrawMode(mode);
            const std::string& call = mode == 5 ? c.outlined : c.current;
            bool pen = call.find("pen#3") != std::string::npos;
            ForgetCalls();
            EXPECT_EQ(c.draw(CurrentColor), 0);
            EXPECT_THAT(Calls(), ElementsAreArray({call}));
            ForgetCalls();
            const std::string id = "#" + std::to_string(gd::Double().nextId);
            EXPECT_EQ(c.draw(White), 0);
            EXPECT_THAT(Calls(),
                        ElementsAreArray(
                            pen ? WithTemporaryPen(WithTool(call, "pen#3", "pen" + id), "pen" + id)
                                : WithTemporaryBrush(WithTool(call, "brush#2", "brush" + id),
                                                     "brush" + id)));
            EXPECT_EQ(gd::LiveCount(gd::Kind::Pen), 1u);
            EXPECT_EQ(gd::LiveCount(gd::Kind::Brush), 1u);
        }
    }
}

TEST_F(CurveTest, PolygonAndPolylinePointsReachGdiPlusUncopied) {
    std::vector<PointF> many(10000, PointF{1, 1});
    OpenCanvas();
    DrawPolygon(many.data(), static_cast<std::int32_t>(many.size()), CurrentColor);
    EXPECT_EQ(gd::Double().polygonPoints, many.data());
    EXPECT_EQ(gd::Double().polygonCount, 10000);
    DrawPolyline(many.data() + 1, 9999, CurrentColor);
    EXPECT_EQ(gd::Double().polygonPoints, many.data() + 1);
    EXPECT_EQ(gd::Double().polygonCount, 9999);
}

TEST_F(CurveTest, NothingToDrawMeansNoCallAndNoCanvasMeansNothing) {
    OpenCanvas();
    for (std::int32_t mode : {0, DrawModeOutline}) {
        SetDrawMode(mode);
        for (Color color : {CurrentColor, White}) {
            EXPECT_EQ(DrawPolygon(nullptr, 3, color), 0);
            EXPECT_EQ(DrawPolygon(triangle, 0, color), 0);
            EXPECT_EQ(DrawPolygon(triangle, -1, color), 0);
            EXPECT_EQ(DrawPolyline(nullptr, 3, color), 0);
            EXPECT_EQ(DrawPolyline(triangle, 1, color), 0);
            EXPECT_EQ(DrawPolyline(triangle, 0, color), 0);
        }
    }
    EXPECT_THAT(Calls(), IsEmpty());
    EndDrawing();
    ForgetCalls();
    for (const CurveCase& c : curves) {
        EXPECT_EQ(c.draw(CurrentColor), 0);
        EXPECT_EQ(c.draw(White), 0);
    }
    EXPECT_THAT(Calls(), IsEmpty());
}

// Negative radii, sweeps and angles that are not finite are GDI+'s to judge:
// they reach it unchanged and what it answers is kept. (Coordinates that are
// not finite never reach it: coordinates_test.cpp.)
TEST_F(CurveTest, BadGeometryReachesGdiPlusUnchangedAndItsAnswerIsKept) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    OpenCanvas();
    DrawArc(0, 0, -2, 3, nan, -720, CurrentColor);
    DrawPie(0, 0, 1, 1, 0, -1e30f, CurrentColor);
    EXPECT_THAT(Calls(),
                ElementsAreArray({"GdipDrawArc(graphics#1, pen#3, 2, -3, -4, 6, nan, -720)",
                                  "GdipFillPie(graphics#1, brush#2, -1, -1, 2, 2, 0, "
                                  "-1.0000000150474662e+30)"}));
    gd::FailCall("GdipDrawBezier", InvalidParameter, 1);
    DrawBezier(1e30f, 0, 0, 0, 0, 0, 0, 0, CurrentColor);
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
}

} // namespace

namespace {

// The vertices on the circle, the first at the rotation clockwise from +x,
// the next following clockwise; filled or outlined as DrawPolygon.
TEST_F(CurveTest, ARegularPolygonsVerticesLieOnItsCircleFromTheRotation) {
    OpenCanvas();
    DrawRegularPolygon(100, 50, 10, 4, 90, CurrentColor);
    EXPECT_EQ(gd::CountCalls("GdipFillPolygon2"), 1u);
    const std::vector<PointF>& square = gd::Double().lastPolygon;
    ASSERT_EQ(square.size(), 4u);
    const PointF expected[] = {{100, 60}, {90, 50}, {100, 40}, {110, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(square[i].X, expected[i].X, 1e-4) << i;
        EXPECT_NEAR(square[i].Y, expected[i].Y, 1e-4) << i;
    }
    SetDrawMode(DrawModeOutline);
    // A rotation of many turns is reduced before it is used.
    DrawRegularPolygon(0, 0, 1000, 6, 360.0f * 1000 + 30, 0xFF0000FF);
    EXPECT_EQ(gd::CountCalls("GdipDrawPolygon"), 1u);
    const std::vector<PointF>& hexagon = gd::Double().lastPolygon;
    ASSERT_EQ(hexagon.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        double angle = (30 + 60 * i) * 3.14159265358979 / 180;
        EXPECT_NEAR(hexagon[i].X, 1000 * std::cos(angle), 1e-3) << i;
        EXPECT_NEAR(hexagon[i].Y, 1000 * std::sin(angle), 1e-3) << i;
    }
    DrawRegularPolygon(0, 0, 5, MostPolygonSides, 0, CurrentColor);
    EXPECT_EQ(gd::Double().polygonCount, MostPolygonSides);
    EXPECT_EQ(GetLastStatus(), Ok);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Pen), 1u) << "the temporary pen is gone";
}

TEST_F(CurveTest, ARegularPolygonOutOfRangeDrawsNothing) {
    OpenCanvas();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float cx, cy, radius;
        std::int32_t sides;
        float rotation;
    } cases[] = {
        {0, 0, 5, 2, 0},   {0, 0, 5, -3, 0},  {0, 0, 5, MostPolygonSides + 1, 0},
        {nan, 0, 5, 3, 0}, {0, nan, 5, 3, 0}, {0, 0, nan, 3, 0},
        {0, 0, -1, 3, 0},  {0, 0, 5, 3, nan}, {0, 0, std::numeric_limits<float>::infinity(), 3, 0}};
    ForgetCalls();
    for (const auto& c : cases) {
        DrawRegularPolygon(c.cx, c.cy, c.radius, c.sides, c.rotation, 0xFF0000FF);
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
    }
    EXPECT_THAT(Calls(), IsEmpty());
}

} // namespace
