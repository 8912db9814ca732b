// Every public operation before GDI+ is bound and after it is shut down: all
// entries are null then, so any call that reaches one crashes the test.
#include "fixture.h"

#include <functional>

using ::testing::IsEmpty;

namespace {

// A table row. The checks sit inside the callable, so a row carries its own expected result and
// the test loop needs no knowledge of signatures. The callables take no arguments and run once for
// each of the two unbound states, so a row must not depend on which state it is in.
struct Operation {
    // Used only as trace text in failure messages. It is not looked up anywhere, so suffixes such
    // as (UTF-8) or (red) are free to tell apart rows that call the same function name.
    const char* name;
    std::function<void()> call;
};

// One row per public operation of the library. Results are checked where an
// operation has one; the others must simply come back without a GDI+ call.
const Operation operations[] = {
    {"BeginDrawing", [] { EXPECT_EQ(BeginDrawing(7), nullptr); }},
    {"ClearCanvas", [] { EXPECT_EQ(ClearCanvas(0xFF0000FFu), 0); }},
    {"SetDrawMode", [] { EXPECT_EQ(SetDrawMode(DrawModeOutline), 0); }},
    {"SetColor", [] { EXPECT_EQ(SetColor(0xFF0000FFu, 2.0f), 0); }},
    {"RebuildBrush", [] { EXPECT_EQ(RebuildBrush(), 0); }},
    {"RebuildPen", [] { EXPECT_EQ(RebuildPen(), 0); }},
    {"BrushFor(CurrentColor)", [] { EXPECT_EQ(BrushFor(CurrentColor), nullptr); }},
    {"BrushFor(red)", [] { EXPECT_EQ(BrushFor(0xFF0000FF), nullptr); }},
    {"PenFor(CurrentColor)", [] { EXPECT_EQ(PenFor(CurrentColor), nullptr); }},
    {"PenFor(red)", [] { EXPECT_EQ(PenFor(0xFF0000FF), nullptr); }},
    {"SetFont", [] { EXPECT_EQ(SetFont(u"Arial", 12.0f, 0), GdiplusNotInitialized); }},
    {"DrawBox", [] { EXPECT_EQ(DrawBox(1, 2, 3, 4, 0xFF0000FF), 0); }},
    {"DrawEllipse", [] { EXPECT_EQ(DrawEllipse(1, 2, 3, 4, 0xFF0000FF), 0); }},
    {"DrawLineXY", [] { EXPECT_EQ(DrawLineXY(1, 2, 3, 4, 0xFF0000FF), 0); }},
    {"DrawLine", [] { EXPECT_EQ(DrawLine(1, 2, 3, 4, 0xFF0000FF), 0); }},
    {"DrawTextAt", [] { EXPECT_EQ(DrawTextAt(1, 2, u"x", 0xFF0000FF), 0); }},
    {"GetTextHeight", [] { EXPECT_EQ(GetTextHeight(u"x"), 0.0f); }},
    {"GetTextWidth", [] { EXPECT_EQ(GetTextWidth(u"x"), 0.0f); }},
    {"RotateAt", [] { EXPECT_EQ(RotateAt(1, 2, 30), 0); }},
    {"ScaleBy", [] { EXPECT_EQ(ScaleBy(2, 2), 0); }},
    {"SaveState", [] { EXPECT_EQ(SaveState(), 0); }},
    {"RestoreState", [] { EXPECT_EQ(RestoreState(), 0); }},
    {"GetLastStatus", [] { EXPECT_EQ(GetLastStatus(), Ok); }},
    {"TranslateBy", [] { EXPECT_EQ(TranslateBy(1, 2), 0); }},
    {"ShearBy", [] { EXPECT_EQ(ShearBy(1, 2), 0); }},
    {"SetTransform", [] { EXPECT_EQ(SetTransform(1, 0, 0, 1, 2, 3), 0); }},
    {"ResetTransform", [] { EXPECT_EQ(ResetTransform(), 0); }},
    {"BeginGroup", [] { EXPECT_EQ(BeginGroup(), 0); }},
    {"EndGroup", [] { EXPECT_EQ(EndGroup(), 0); }},
    {"SetPageUnit", [] { EXPECT_EQ(SetPageUnit(UnitMillimeter, 1), 0); }},
    {"GetDpiX", [] { EXPECT_EQ(GetDpiX(), 0.0f); }},
    {"GetDpiY", [] { EXPECT_EQ(GetDpiY(), 0.0f); }},
    {"DrawArc", [] { EXPECT_EQ(DrawArc(1, 2, 3, 4, 0, 90, 0xFF0000FF), 0); }},
    {"DrawPie", [] { EXPECT_EQ(DrawPie(1, 2, 3, 4, 0, 90, 0xFF0000FF), 0); }},
    {"DrawBezier", [] { EXPECT_EQ(DrawBezier(1, 2, 3, 4, 5, 6, 7, 8, 0xFF0000FF), 0); }},
    {"DrawPolygon",
     [] {
         // Three distinct points with a matching count, so that the 0 comes from the missing
         // canvas and not from too few points.
         const PointF points[] = {{1, 2}, {3, 4}, {5, 0}};
         EXPECT_EQ(DrawPolygon(points, 3, 0xFF0000FF), 0);
     }},
    {"DrawPolyline",
     [] {
         // Valid input here too, for the same reason as in the polygon row.
         const PointF points[] = {{1, 2}, {3, 4}, {5, 0}};
         EXPECT_EQ(DrawPolyline(points, 3, 0xFF0000FF), 0);
     }},
    {"SetLineWidth", [] { EXPECT_EQ(SetLineWidth(2), 0); }},
    {"SetDashStyle", [] { EXPECT_EQ(SetDashStyle(DashDot), 0); }},
    {"SetLineCaps", [] { EXPECT_EQ(SetLineCaps(CapRound, CapRound), 0); }},
    {"DrawTextAt(UTF-8)", [] { EXPECT_EQ(DrawTextAt(1, 2, "x", 0xFF0000FF), 0); }},
    {"GetTextHeight(UTF-8)", [] { EXPECT_EQ(GetTextHeight("x"), 0.0f); }},
    {"GetTextWidth(UTF-8)", [] { EXPECT_EQ(GetTextWidth("x"), 0.0f); }},
    {"SetFont(UTF-8)", [] { EXPECT_EQ(SetFont("Arial", 12.0f, 0), GdiplusNotInitialized); }},
    {"SetHatch", [] { EXPECT_EQ(SetHatch(1, 0xFF000000u, 0xFFFFFFFFu), 0); }},
    {"ImageFromBitmap", [] { EXPECT_EQ(ImageFromBitmap(reinterpret_cast<void*>(0xB170)), 0u); }},
    {"DisposeImage", [] { EXPECT_EQ(DisposeImage(1), 0); }},
    {"DrawImage", [] { EXPECT_EQ(DrawImage(1, 0, 0, 4, 4), 0); }},
    {"SetTexture", [] { EXPECT_EQ(SetTexture(1), 0); }},
    {"TranslateTexture", [] { EXPECT_EQ(TranslateTexture(1, 2), 0); }},
    {"ScaleTexture", [] { EXPECT_EQ(ScaleTexture(2, 2), 0); }},
    {"RotateTexture", [] { EXPECT_EQ(RotateTexture(30), 0); }},
    {"ResetTexture", [] { EXPECT_EQ(ResetTexture(), 0); }},
    {"SetSmoothing", [] { EXPECT_EQ(SetSmoothing(0), 0); }},
    {"SetLineJoin", [] { EXPECT_EQ(SetLineJoin(JoinRound), 0); }},
    {"SetMiterLimit", [] { EXPECT_EQ(SetMiterLimit(2), 0); }},
    {"DrawRoundedBox", [] { EXPECT_EQ(DrawRoundedBox(1, 2, 30, 40, 5, 0xFF0000FF), 0); }},
    {"BeginPath", [] { EXPECT_EQ(BeginPath(), 0); }},
    {"MoveTo", [] { EXPECT_EQ(MoveTo(1, 2), 0); }},
    {"LineTo", [] { EXPECT_EQ(LineTo(3, 4), 0); }},
    {"BezierTo", [] { EXPECT_EQ(BezierTo(1, 2, 3, 4, 5, 6), 0); }},
    {"ArcTo", [] { EXPECT_EQ(ArcTo(1, 2, 3, 4, 0, 90), 0); }},
    {"ClosePath", [] { EXPECT_EQ(ClosePath(), 0); }},
    {"FillPath", [] { EXPECT_EQ(FillPath(0xFF0000FF), 0); }},
    {"StrokePath", [] { EXPECT_EQ(StrokePath(CurrentColor), 0); }},
    {"SetFillRule", [] { EXPECT_EQ(SetFillRule(FillWinding), 0); }},
    {"ClipBox", [] { EXPECT_EQ(ClipBox(1, 2, 3, 4), 0); }},
    {"ClipPath", [] { EXPECT_EQ(ClipPath(), 0); }},
    {"ResetClip", [] { EXPECT_EQ(ResetClip(), 0); }},
    {"SetLinearGradient",
     [] { EXPECT_EQ(SetLinearGradient(0, 0, 9, 0, 0xFF000000u, 0xFFFFFFFFu), 0); }},
    {"SetRadialGradient",
     [] { EXPECT_EQ(SetRadialGradient(0, 0, 9, 9, 0xFF000000u, 0xFFFFFFFFu), 0); }},
    // Text layout.
    {"DrawTextBox", [] { EXPECT_EQ(DrawTextBox(1, 2, 30, 40, u"x", TextCentre, 0xFF0000FF), 0); }},
    {"DrawTextBox(UTF-8)", [] { EXPECT_EQ(DrawTextBox(1, 2, 30, 40, "x", 0, 0xFF0000FF), 0); }},
    {"MeasureTextBox", [] { EXPECT_EQ(MeasureTextBox(30, u"x", 0, nullptr), 0.0f); }},
    {"MeasureTextBox(UTF-8)", [] { EXPECT_EQ(MeasureTextBox(30, "x", 0, nullptr), 0.0f); }},
    {"SetTextAlign", [] { EXPECT_EQ(SetTextAlign(TextRight | TextBaseline), 0); }},
    {"GetFontMetrics",
     [] {
         // A real structure is passed, so InvalidParameter cannot be put down to a null pointer.
         // This row and the SetFont rows are the ones that expect an error status; GetLastStatus
         // still expects Ok.
         FontMetrics metrics{};
         EXPECT_EQ(GetFontMetrics(&metrics), InvalidParameter);
     }},
    {"GetTextAdvance", [] { EXPECT_EQ(GetTextAdvance(u"x"), 0.0f); }},
    {"GetTextAdvance(UTF-8)", [] { EXPECT_EQ(GetTextAdvance("x"), 0.0f); }},
    {"EndDrawing", [] { EXPECT_EQ(EndDrawing(), 0); }},
    {"ShutdownGdiPlus", [] { EXPECT_EQ(ShutdownGdiPlus(), 0); }},
};

// Runs the same table in two states. They differ because a bind and shutdown could leave behind
// handles or entries that a fresh start does not have.
class UnboundTest : public DoubleTest, public ::testing::WithParamInterface<bool> {
  protected:
    // false: before InitGdiPlus; true: after a full bind and shutdown.
    void Unbind() {
        if (GetParam()) {
            // The bind has to succeed, or the state after a shutdown would be no different from
            // the one before a bind. ASSERT_EQ returns from the enclosing function without a
            // value, which is why Unbind is void.
            ASSERT_EQ(InitGdiPlus(), 1);
            ShutdownGdiPlus();
        }
        // Whatever the bind and shutdown recorded must go, or the first row would be blamed for
        // it.
        ForgetCalls();
    }
};

TEST_P(UnboundTest, EveryOperationCallsNoEntry) {
    Unbind();
    // Rows run in table order with no reset between them, so each starts from what the earlier
    // ones left. BeginDrawing comes first, so the drawing rows also show that a refused canvas
    // leaves nothing usable behind. ShutdownGdiPlus comes last and, in the AfterShutdown state, is
    // a second shutdown in a row.
    for (const Operation& operation : operations) {
        // The table's expectations all sit in shared lambdas; the trace adds the row's name to
        // their failures and to those of the call check below.
        SCOPED_TRACE(operation.name);
        operation.call();
        // Closing the current output is the host's, not GDI+'s.
        for (const std::string& name : gd::CallNames())
            EXPECT_EQ(name, "CloseCurrentOutput");
        // Keeps a stray call with the row that made it; otherwise every later row would report it
        // again.
        ForgetCalls();
    }
    // SetColor, RebuildPen and RebuildBrush have run by now. A pen or brush that is not null here
    // would be a handle no GDI+ call had created, and later drawing could pick it up.
    EXPECT_EQ(CanvasState.pen, nullptr);
    EXPECT_EQ(CanvasState.brush, nullptr);
}

// The generator turns the flag into a readable suffix: false gives BeforeInit and true gives
// AfterShutdown. The two names must differ, because test names within a suite have to be unique.
INSTANTIATE_TEST_SUITE_P(States, UnboundTest, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? "AfterShutdown" : "BeforeInit";
});

} // namespace
