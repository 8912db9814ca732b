// The current path, clipping, joins, rounded boxes, gradients and smoothing
// on the double: where each point lands, what each figure rule adds, what
// the clip and the pens carry, and what a missing entry does.
#include "fixture.h"

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class PathTest : public DoubleTest {
  protected:
    static const gd::Object& Graphics() { return gd::Get(CanvasState.graphics); }
    static const gd::Object& ThePath() { return gd::Get(CanvasState.path.path); }
    // The calls that build or draw a path, in order.
    static std::vector<std::string> PathCalls() {
        std::vector<std::string> out;
        for (const gd::Call& call : gd::Double().calls)
            if (call.name.find("Path") != std::string::npos)
                out.push_back(call.text);
        return out;
    }
    static std::vector<std::pair<float, float>> Points(const gd::Object& path) {
        std::vector<std::pair<float, float>> out;
        for (const PointF& p : path.points)
            out.emplace_back(p.X, p.Y);
        return out;
    }
};

using P = std::pair<float, float>;

// Each point goes through the world in force when it is added; the path is
// drawn with the world set aside and the world put back after.
TEST_F(PathTest, PointsTakeTheWorldOfTheirMomentAndTheDrawingSetsTheWorldAside) {
    OpenCanvas();
    TranslateBy(10, 0);
    MoveTo(0, 0);
    LineTo(5, 5);
    ResetTransform();
    LineTo(0, 0);
    LineTo(0, 9);
    EXPECT_THAT(Points(ThePath()),
                ElementsAre(P{10, 0}, P{15, 5}, P{15, 5}, P{0, 0}, P{0, 0}, P{0, 9}));
    // The world is read once per change, not once per point.
    EXPECT_EQ(gd::CountCalls("GdipGetMatrixElements"), 2u);

    ScaleBy(2, 2);
    ForgetCalls();
    FillPath(CurrentColor);
    StrokePath(0xFF0000FF);
    std::vector<std::string> calls = Calls();
    ASSERT_EQ(gd::CountCalls("GdipFillPath"), 1u);
    EXPECT_EQ(gd::CountCalls("GdipResetWorldTransform"), 2u);
    EXPECT_EQ(gd::CountCalls("GdipSetWorldTransform"), 2u);
    auto at = [&calls](const std::string& prefix) {
        return std::find_if(calls.begin(), calls.end(),
                            [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }) -
               calls.begin();
    };
    EXPECT_LT(at("GdipResetWorldTransform"), at("GdipFillPath"));
    EXPECT_LT(at("GdipFillPath"), at("GdipSetWorldTransform"));
    EXPECT_EQ(Graphics().modes.world, gd::Scaling(2, 2));
    // Kept: fill, then stroke, the same path.
    EXPECT_EQ(gd::CountCalls("GdipDrawPath"), 1u);
    EXPECT_EQ(ThePath().points.size(), 6u);
}

// A rotated or sheared world maps x through m11 and m21 and y through m12
// and m22: a world whose m12 and m21 differ shows a swap.
TEST_F(PathTest, PointsGoThroughARotatedOrShearedWorld) {
    const struct {
        const char* name;
        std::function<void()> world;
        P first, second; // (1, 0) and (0, 2) in page coordinates
    } cases[] = {
        {"RotateAt(0, 0, 90)", [] { RotateAt(0, 0, 90); }, {0, 1}, {-2, 0}},
        {"SetTransform(1, 2, 3, 4, 5, 6)",
         [] { SetTransform(1, 2, 3, 4, 5, 6); },
         {6, 8},
         {11, 14}},
        {"ShearBy(0.5, 0)", [] { ShearBy(0.5f, 0); }, {1, 0}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenCanvas();
        c.world();
        MoveTo(1, 0);
        LineTo(0, 2);
        std::vector<P> points = Points(ThePath());
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[0].first, c.first.first, 1e-5);
        EXPECT_NEAR(points[0].second, c.first.second, 1e-5);
        EXPECT_NEAR(points[1].first, c.second.first, 1e-5);
        EXPECT_NEAR(points[1].second, c.second.second, 1e-5);
        EndDrawing();
        ShutdownGdiPlus();
        gd::Reset();
    }
}

// Under the identity world nothing is read or set aside.
TEST_F(PathTest, UnderTheIdentityWorldAPathCostsOneCallPerOperation) {
    OpenCanvas();
    MoveTo(1, 2);
    LineTo(3, 4);
    FillPath(CurrentColor);
    EXPECT_THAT(Calls(), ElementsAre("GdipCreatePath(0) -> path#7", "GdipStartPathFigure(path#7)",
                                     "GdipAddPathLine(path#7, 1, 2, 3, 4)",
                                     "GdipFillPath(graphics#1, brush#2, path#7)"));
}

struct FigureCase {
    const char* name;
    std::function<void()> build;
    std::vector<std::string> calls; // after GdipCreatePath
};

const FigureCase figureCases[] = {
    {"LineToFirstStartsTheFigureAtItsPoint",
     [] {
         LineTo(1, 1);
         LineTo(2, 3);
     },
     {"GdipStartPathFigure(path#7)", "GdipAddPathLine(path#7, 1, 1, 2, 3)"}},
    {"BezierToFirstStartsAtItsFirstControlPoint",
     [] { BezierTo(1, 2, 3, 4, 5, 6); },
     {"GdipStartPathFigure(path#7)", "GdipAddPathBezier(path#7, 1, 2, 1, 2, 3, 4, 5, 6)"}},
    {"AfterClosePathTheNextSegmentStartsFromTheFiguresStart",
     [] {
         MoveTo(1, 1);
         LineTo(5, 1);
         LineTo(5, 5);
         ClosePath();
         LineTo(3, 9);
     },
     {"GdipStartPathFigure(path#7)", "GdipAddPathLine(path#7, 1, 1, 5, 1)",
      "GdipAddPathLine(path#7, 5, 1, 5, 5)", "GdipClosePathFigure(path#7)",
      "GdipAddPathLine(path#7, 1, 1, 3, 9)"}},
    // The arc joins the figure by a line from the MoveTo point, so that
    // point goes in first; its end is the current point after.
    {"ArcToAfterMoveToIsJoinedFromThePoint",
     [] {
         MoveTo(0, 0);
         ArcTo(50, 50, 10, 10, 0, 90);
         LineTo(0, 100);
     },
     {"GdipStartPathFigure(path#7)", "GdipAddPathLine(path#7, 0, 0, 0, 0)",
      "GdipAddPathArc(path#7, 40, 40, 20, 20, 0, 90)", "GdipGetPathLastPoint(path#7) -> {50, 60}",
      "GdipAddPathLine(path#7, 50, 60, 0, 100)"}},
    // Without a current point the arc starts the figure, and ClosePath
    // returns to where the arc began: where the arc ends is never asked.
    {"ArcToFirstStartsTheFigureWhereTheArcBegins",
     [] {
         ArcTo(50, 50, 10, 10, 0, 90);
         ClosePath();
         LineTo(0, 0);
     },
     {"GdipStartPathFigure(path#7)", "GdipAddPathArc(path#7, 40, 40, 20, 20, 0, 90)",
      "GdipClosePathFigure(path#7)", "GdipAddPathLine(path#7, 60, 50, 0, 0)"}},
    // A whole turn continuing the figure is two half turns, in its
    // direction (one GDI+ arc of a full turn runs clockwise on some builds).
    {"AWholeTurnContinuingTheFigureIsTwoHalfTurns",
     [] {
         MoveTo(0, 0);
         LineTo(60, 50);
         ArcTo(50, 50, 10, 10, 0, -360);
     },
     {"GdipStartPathFigure(path#7)", "GdipAddPathLine(path#7, 0, 0, 60, 50)",
      "GdipAddPathArc(path#7, 40, 40, 20, 20, 0, -180)",
      "GdipAddPathArc(path#7, 40, 40, 20, 20, -180, -180)"}},
    // A MoveTo that no segment follows gives GDI+ nothing; the next one
    // starts the figure.
    {"MoveToWithoutASegmentCallsNothing",
     [] {
         MoveTo(1, 1);
         MoveTo(2, 2);
         LineTo(3, 3);
     },
     {"GdipStartPathFigure(path#7)", "GdipAddPathLine(path#7, 2, 2, 3, 3)"}},
};

TEST_F(PathTest, FigureRules) {
    for (const FigureCase& c : figureCases) {
        SCOPED_TRACE(c.name);
        OpenCanvas();
        c.build();
        std::vector<std::string> expected = {"GdipCreatePath(0) -> path#7"};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(PathCalls(), expected);
        EndDrawing();
        EXPECT_EQ(gd::LiveCount(gd::Kind::Path), 0u) << "EndDrawing frees the path";
        ShutdownGdiPlus();
        gd::Reset();
    }
}

// An arc under a transformed world is carried through it and joined to the
// figure.
TEST_F(PathTest, ArcUnderATransformIsCarriedThroughTheWorld) {
    OpenCanvas();
    TranslateBy(100, 0);
    MoveTo(0, 0);
    ArcTo(0, 0, 10, 10, 0, 90);
    EXPECT_THAT(Points(ThePath()), ElementsAre(P{100, 0}, P{100, 0}, P{110, 0}, P{100, 10}));
    // The next segment starts where the arc ended in page coordinates.
    LineTo(0, 20);
    EXPECT_THAT(Points(ThePath()),
                ElementsAre(P{100, 0}, P{100, 0}, P{110, 0}, P{100, 10}, P{100, 10}, P{100, 20}));
    EXPECT_EQ(gd::CountCalls("GdipAddPathPath"), 1u);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Path), 1u); // the arc's own path is gone
}

TEST_F(PathTest, BeginPathEmptiesThePathAndKeepsTheFillRule) {
    OpenCanvas();
    SetFillRule(FillWinding);
    MoveTo(0, 0);
    EXPECT_EQ(ThePath().fillMode, FillWinding);
    LineTo(1, 1);
    BeginPath();
    EXPECT_THAT(ThePath().points, IsEmpty());
    EXPECT_EQ(ThePath().fillMode, FillWinding);
    // No current point after BeginPath: LineTo starts a figure.
    LineTo(5, 5);
    EXPECT_THAT(ThePath().points, IsEmpty());
    for (std::int32_t rule : {-1, 2}) {
        SetFillRule(rule);
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
        EXPECT_EQ(ThePath().fillMode, FillWinding);
    }
}

TEST_F(PathTest, ClipsIntersectAndRestoreStateAndEndGroupBringTheirClipBack) {
    OpenCanvas();
    ClipBox(0, 0, 50, 40);
    EXPECT_THAT(Graphics().modes.clip, ElementsAre("rect 0 0 50 40"));
    SaveState();
    ScaleBy(2, 2);
    // An empty path clips everything away.
    ClipPath();
    EXPECT_THAT(Graphics().modes.clip, ElementsAre("rect 0 0 50 40", "rect 0 0 0 0"));
    RestoreState();
    EXPECT_THAT(Graphics().modes.clip, ElementsAre("rect 0 0 50 40"));

    BeginGroup();
    ScaleBy(2, 2);
    MoveTo(0, 0);
    LineTo(10, 0);
    LineTo(10, 10);
    ForgetCalls();
    ClipPath();
    EXPECT_THAT(Graphics().modes.clip,
                ElementsAre("rect 0 0 50 40", "path#13 of 4 points, mode 0"));
    EXPECT_EQ(gd::CountCalls("GdipResetWorldTransform"), 1u);
    EXPECT_EQ(Graphics().modes.world, gd::Scaling(2, 2)); // put back
    EndGroup();
    EXPECT_THAT(Graphics().modes.clip, ElementsAre("rect 0 0 50 40"));
    ResetClip();
    EXPECT_THAT(Graphics().modes.clip, IsEmpty());
}

struct MissingCase {
    const char* entry;
    std::function<void()> call;
};

// Each operation whose entry this GDI+ lacks calls nothing and keeps
// NotImplemented.
TEST_F(PathTest, AnOperationWithoutItsEntryCallsNothingAndKeepsNotImplemented) {
    const MissingCase cases[] = {
        {"GdipStartPathFigure", [] { MoveTo(1, 2); }},
        {"GdipAddPathLine", [] { LineTo(1, 2); }},
        {"GdipAddPathBezier", [] { BezierTo(1, 2, 3, 4, 5, 6); }},
        {"GdipAddPathArc", [] { ArcTo(1, 2, 3, 4, 0, 90); }},
        {"GdipGetPathLastPoint", [] { ArcTo(1, 2, 3, 4, 0, 90); }},
        {"GdipGetMatrixElements",
         [] {
             TranslateBy(1, 0);
             gd::Double().calls.clear();
             LineTo(1, 2);
         }},
        {"GdipFillPath", [] { FillPath(CurrentColor); }},
        {"GdipSetPathFillMode", [] { SetFillRule(FillWinding); }},
        {"GdipSetClipRect", [] { ClipBox(1, 2, 3, 4); }},
        {"GdipSetClipPath", [] { ClipPath(); }},
        {"GdipResetClip", [] { ResetClip(); }},
        {"GdipSetPenLineJoin", [] { SetLineJoin(JoinRound); }},
        {"GdipSetPenMiterLimit", [] { SetMiterLimit(2); }},
        {"GdipAddPathArc", [] { DrawRoundedBox(0, 0, 10, 10, 2, 0xFF0000FF); }},
        {"GdipCreateLineBrush", [] { SetLinearGradient(0, 0, 9, 0, 0, 0xFFFFFFFFu); }},
        {"GdipCreatePathGradientFromPath", [] { SetRadialGradient(0, 0, 9, 9, 0, 0xFFFFFFFFu); }},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.entry);
        gd::Double().config.unresolved = {c.entry};
        OpenCanvas();
        c.call();
        EXPECT_THAT(Calls(), IsEmpty());
        EXPECT_EQ(GetLastStatus(), NotImplemented);
        EndDrawing();
        ShutdownGdiPlus();
        gd::Reset();
    }
}

// Within an open figure too, a segment whose entry is missing calls nothing
// of it and keeps NotImplemented, and the figure goes on without it.
TEST_F(PathTest, ASegmentWithoutItsEntryInsideAFigureIsLeftOut) {
    const MissingCase cases[] = {
        // The figure a first LineTo begins cannot start.
        {"GdipStartPathFigure",
         [] {
             LineTo(1, 2);
             LineTo(3, 4);
         }},
        // An arc continuing an open figure.
        {"GdipGetPathLastPoint",
         [] {
             MoveTo(1, 2);
             LineTo(3, 4);
             ArcTo(1, 2, 3, 4, 0, 90);
         }},
        {"GdipAddPathArc",
         [] {
             MoveTo(1, 2);
             LineTo(3, 4);
             ArcTo(1, 2, 3, 4, 0, 90);
         }},
        // An arc after a MoveTo or a ClosePath is joined by a line from the
        // current point.
        {"GdipAddPathLine",
         [] {
             MoveTo(1, 2);
             ArcTo(1, 2, 3, 4, 0, 90);
         }},
        {"GdipAddPathLine",
         [] {
             BezierTo(1, 2, 3, 4, 5, 6);
             ClosePath();
             ArcTo(1, 2, 3, 4, 0, 90);
         }},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.entry);
        gd::Double().config.unresolved = {c.entry};
        OpenCanvas();
        c.call();
        EXPECT_EQ(gd::CountCalls("GdipAddPathArc"), 0u);
        EXPECT_EQ(GetLastStatus(), NotImplemented);
        EndDrawing();
        ShutdownGdiPlus();
        gd::Reset();
    }
}

// Joins and the miter limit, like the caps, reach the current pen at once
// and every pen made after, current or temporary.
TEST_F(PathTest, JoinAndMiterLimitLastAcrossSetColorAndReachTemporaries) {
    OpenCanvas();
    EXPECT_EQ(gd::CountCalls("GdipSetPenLineJoin"), 0u); // GDI+'s defaults need no call
    SetLineJoin(JoinRound);
    SetMiterLimit(3);
    EXPECT_EQ(gd::Get(CanvasState.pen).lineJoin, JoinRound);
    EXPECT_EQ(gd::Get(CanvasState.pen).miterLimit, 3);
    SetColor(0xFF0000FFu, 4);
    EXPECT_EQ(gd::Get(CanvasState.pen).lineJoin, JoinRound);
    EXPECT_EQ(gd::Get(CanvasState.pen).miterLimit, 3);
    ForgetCalls();
    const PointF line[] = {{0, 0}, {5, 5}, {10, 0}};
    DrawPolyline(line, 3, 0xFF00FF00);
    EXPECT_THAT(Calls(), ::testing::Contains(::testing::StartsWith("GdipSetPenLineJoin(pen#")));
    EXPECT_THAT(Calls(), ::testing::Contains(::testing::StartsWith("GdipSetPenMiterLimit(pen#")));
}

// A join or limit GDI+ refuses is its status, and the one before stays for
// the pens made after: it is not asked of each of them again.
TEST_F(PathTest, ARefusedJoinOrMiterLimitKeepsItsStatusAndTheOneBefore) {
    const struct {
        const char* name;
        std::function<void()> refused;
        GpStatus status;
    } cases[] = {
        {"join 7", [] { SetLineJoin(7); }, InvalidParameter},
        {"join refused",
         [] {
             gd::FailCall("GdipSetPenLineJoin", 7, 1);
             SetLineJoin(JoinBevel);
         },
         7},
        {"miter limit refused",
         [] {
             gd::FailCall("GdipSetPenMiterLimit", 7, 1);
             SetMiterLimit(1);
         },
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenCanvas();
        SetLineJoin(JoinRound);
        SetMiterLimit(3);
        c.refused();
        EXPECT_EQ(GetLastStatus(), c.status);
        SetColor(0xFF0000FFu, 2); // a new pen
        EXPECT_EQ(gd::Get(CanvasState.pen).lineJoin, JoinRound);
        EXPECT_EQ(gd::Get(CanvasState.pen).miterLimit, 3);
        EXPECT_EQ(GetLastStatus(), Ok) << "the new pen is not refused the value";
        EndDrawing();
        ShutdownGdiPlus();
        gd::Reset();
    }
}

TEST_F(PathTest, GradientsFillAndMakeThePenUntilSetColor) {
    OpenCanvas();
    SetLinearGradient(0, 0, 100, 0, 0xFF0000FFu, 0xFFFF0000u);
    EXPECT_EQ(CanvasState.brushKind, BrushKindLinearGradient);
    const gd::Object& linear = gd::Get(CanvasState.brush);
    EXPECT_EQ(linear.argb, 0xFFFF0000u); // red in ARGB
    EXPECT_EQ(linear.backArgb, 0xFF0000FFu);
    EXPECT_EQ(gd::Get(CanvasState.pen).brushType, 3) << "the pen is made from the gradient";

    // Coincident points: refused, the gradient stays.
    GpBrush* kept = CanvasState.brush;
    SetLinearGradient(5, 5, 5, 5, 0, 0);
    EXPECT_EQ(GetLastStatus(), 3);
    EXPECT_EQ(CanvasState.brush, kept);

    SetRadialGradient(50, 40, 30, 20, 0xFFFFFFFFu, 0xFF000000u);
    EXPECT_EQ(CanvasState.brushKind, BrushKindRadialGradient);
    const gd::Object& radial = gd::Get(CanvasState.brush);
    EXPECT_EQ(radial.gradientFrom.X, 50);
    EXPECT_EQ(radial.gradientFrom.Y, 40);
    EXPECT_EQ(radial.argb, 0xFFFFFFFFu);
    EXPECT_EQ(radial.backArgb, 0xFF000000u);
    EXPECT_EQ(gd::Get(CanvasState.pen).brushType, 4);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Path), 0u) << "the ellipse's path is deleted";

    SetColor(0xFF00FF00u, 1);
    EXPECT_EQ(CanvasState.brushKind, BrushKindSolid);
    EXPECT_EQ(gd::Get(CanvasState.pen).brushType, 0);
}

TEST_F(PathTest, RoundedBoxRadiusIsLimitedToHalfTheShorterSide) {
    const struct {
        float w, h, radius;
        const char* firstArc; // null: DrawBox's rectangle
    } cases[] = {
        {100, 40, 10, "GdipAddPathArc(path#7, 5, 6, 20, 20, 180, 90)"},
        {100, 40, 50, "GdipAddPathArc(path#7, 5, 6, 40, 40, 180, 90)"},
        {-100, 40, 5, "GdipAddPathArc(path#7, -95, 6, 10, 10, 180, 90)"},
        {100, 40, 0, nullptr},
        {100, 40, -3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        OpenCanvas();
        DrawRoundedBox(5, 6, c.w, c.h, c.radius, CurrentColor);
        if (c.firstArc == nullptr) {
            EXPECT_THAT(Calls(), ElementsAre(::testing::StartsWith("GdipFillRectangle(")));
        } else {
            EXPECT_EQ(Calls().at(1), c.firstArc);
            EXPECT_EQ(gd::CountCalls("GdipAddPathArc"), 4u);
            EXPECT_EQ(gd::CountCalls("GdipFillPath"), 1u);
        }
        EXPECT_EQ(gd::LiveCount(gd::Kind::Path), 0u);
        EndDrawing();
        ShutdownGdiPlus();
        gd::Reset();
    }
    OpenCanvas();
    SetDrawMode(DrawModeOutline);
    DrawRoundedBox(5, 6, 100, 40, 10, 0xFF0000FF);
    EXPECT_EQ(gd::CountCalls("GdipDrawPath"), 1u);
    EXPECT_EQ(gd::CountCalls("GdipFillPath"), 0u);
}

TEST_F(PathTest, SmoothingSwitchesAntiAliasingOffAndOn) {
    OpenCanvas();
    EXPECT_EQ(Graphics().modes.smoothing, 4);
    SetSmoothing(0);
    EXPECT_EQ(Graphics().modes.smoothing, 3);
    SetSmoothing(1);
    EXPECT_EQ(Graphics().modes.smoothing, 4);
}

} // namespace
