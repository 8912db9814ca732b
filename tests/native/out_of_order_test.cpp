// Calls made out of the program's own order: before GDI+ is bound, twice, or
// with a canvas still open when GDI+ goes away. Each of these once crashed
// through a null entry or leaked GDI+ and its objects.
#include "fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using OutOfOrderTest = DoubleTest;

TEST_F(OutOfOrderTest, SetFontWithoutGdiPlusCallsNothing) {
    EXPECT_EQ(SetFont(u"Arial", 12.0f, 0), GdiplusNotInitialized);
    ASSERT_EQ(InitGdiPlus(), 1);
    ShutdownGdiPlus();
    ForgetCalls();
    EXPECT_EQ(SetFont(u"Arial", 12.0f, 0), GdiplusNotInitialized);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(CanvasState.font, nullptr);
}

TEST_F(OutOfOrderTest, SecondInitGdiPlusKeepsTheFirstBinding) {
    ASSERT_EQ(InitGdiPlus(), 1);
    std::uintptr_t token = GdiPlusApi.token;
    ForgetCalls();
    EXPECT_EQ(InitGdiPlus(), 1);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(GdiPlusApi.token, token);
    // One shutdown then releases everything: the fixture checks that no
    // library is left open.
    ShutdownGdiPlus();
    EXPECT_EQ(gd::Double().librariesOpen, 0);
}

TEST_F(OutOfOrderTest, ShutdownEndsAnOpenCanvasFirst) {
    OpenCanvas();
    SaveState();
    ForgetCalls();
    ShutdownGdiPlus();
    // Everything the canvas owned goes while GDI+ still works, the output is
    // closed, and only then is GDI+ stopped.
    EXPECT_THAT(gd::CallNames(),
                ElementsAre("GdipDeleteGraphics", "GdipDeletePen", "GdipDeleteBrush",
                            "GdipDeleteFont", "GdipDeleteMatrix", "GdipDeleteMatrix",
                            "CloseCurrentOutput", "GdiplusShutdown", "CloseLibrary"));
    EXPECT_EQ(gd::LiveCount(), 0u);
    EXPECT_EQ(CanvasState.graphics, nullptr);
    EXPECT_TRUE(CanvasState.savedStates.empty());

    // With the entries cleared, the calls that follow must not reach them.
    ForgetCalls();
    EXPECT_EQ(DrawBox(1, 2, 3, 4, CurrentColor), 0);
    EXPECT_EQ(DrawTextAt(1, 2, u"x", 0xFF0000FFu), 0);
    EXPECT_EQ(EndDrawing(), 0);
    EXPECT_EQ(BeginDrawing(Output), nullptr);
    EXPECT_THAT(Calls(), ElementsAre("CloseCurrentOutput()"));
}

TEST_F(OutOfOrderTest, ShutdownReleasesAFontChosenWithoutACanvas) {
    ASSERT_EQ(InitGdiPlus(), 1);
    SetFont(u"Arial", 12.0f, 0);
    ASSERT_NE(CanvasState.font, nullptr);
    ForgetCalls();
    ShutdownGdiPlus();
    EXPECT_THAT(gd::CallNames(), ElementsAre("GdipDeleteFont", "CloseCurrentOutput",
                                             "GdiplusShutdown", "CloseLibrary"));
    EXPECT_EQ(CanvasState.font, nullptr);
}

} // namespace
