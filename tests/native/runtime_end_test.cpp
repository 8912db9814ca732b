// The runtime's end unloads gdiplus.dll: the library must have shut GDI+
// down before, through the function it gives the runtime at startup.
#include "fixture.h"

namespace {

using RuntimeEndTest = DoubleTest;

TEST_F(RuntimeEndTest, StartupRegistersAShutdownThatEndsAnOpenCanvas) {
    EXPECT_EQ(gd::Double().atRuntimeEnd, nullptr);
    OpenCanvas();
    ASSERT_EQ(SetFont(u"Arial", 12.0f, 0), 0);
    SaveState();
    ASSERT_NE(gd::Double().atRuntimeEnd, nullptr);

    gd::Double().atRuntimeEnd();
    EXPECT_EQ(GdiPlusApi.ready, 0);
    EXPECT_EQ(CanvasState.graphics, nullptr);
    EXPECT_EQ(gd::LiveCount(), 0u);
    EXPECT_EQ(gd::Double().librariesOpen, 0);
    EXPECT_EQ(gd::Double().currentOutput, 0u);
    EXPECT_EQ(gd::CountCalls("GdiplusShutdown"), 1u);

    // What a program might still do afterwards reaches no entry.
    ForgetCalls();
    EXPECT_EQ(DrawBox(1, 2, 3, 4, 0xFF0000FFu), 0);
    EXPECT_EQ(BeginDrawing(Output), nullptr);
    EXPECT_EQ(EndDrawing(), 0);
    EXPECT_EQ(ShutdownGdiPlus(), 0);
    gd::Double().atRuntimeEnd();
    for (const std::string& name : gd::CallNames())
        EXPECT_EQ(name, "CloseCurrentOutput");
}

TEST_F(RuntimeEndTest, AfterTheProgramsOwnShutdownItDoesNothing) {
    ASSERT_EQ(InitGdiPlus(), 1);
    ShutdownGdiPlus();
    ForgetCalls();
    ASSERT_NE(gd::Double().atRuntimeEnd, nullptr);
    gd::Double().atRuntimeEnd();
    EXPECT_THAT(Calls(), ::testing::IsEmpty());
}

// The runtime may take the open output away on its own (a page NextPage
// ends, an image freed): the canvas on it is ended first, and a canvas can
// open again after.
TEST_F(RuntimeEndTest, StartupRegistersAnEndOfTheCanvasForAnOutputTakenAway) {
    OpenCanvas();
    SaveState();
    BeginGroup();
    ASSERT_NE(gd::Double().atOutputClosing, nullptr);
    gd::Double().atOutputClosing();
    EXPECT_EQ(CanvasState.graphics, nullptr);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Graphics), 0u);
    EXPECT_EQ(gd::Double().currentOutput, 0u);
    // With no canvas open it does nothing.
    ForgetCalls();
    gd::Double().atOutputClosing();
    EXPECT_THAT(Calls(), ::testing::IsEmpty());
    EXPECT_NE(BeginDrawing(Output), nullptr);
}

} // namespace
