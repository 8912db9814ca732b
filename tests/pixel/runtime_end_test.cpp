// The runtime's end with GDI+ started and a canvas open: it unloads
// gdiplus.dll, so the library must be shut down by then, and whatever the
// program calls afterwards (a cleanup at exit, say) must reach nothing.
#include "host/image.h"
#include "host/runtime.h"
#include "internal/ornavell_internal.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace ornavell;

namespace {

TEST(RuntimeEndTest, WithACanvasOpenLeavesEveryLaterCallHarmless) {
    StartRuntime();
    ASSERT_EQ(InitGdiPlus(), 1);
    HostImage* image = CreateImage(64, 64, 24);
    ASSERT_NE(BeginDrawing(ImageOutput(image)), nullptr);
    ASSERT_EQ(SetFont(u"Arial", 12.0f, 0), 0);
    SaveState();
    EndRuntime();

    EXPECT_EQ(GdiPlusApi.ready, 0);
    EXPECT_EQ(CanvasState.graphics, nullptr);
    EXPECT_EQ(GetModuleHandleW(L"gdiplus.dll"), nullptr) << "gdiplus.dll still loaded";
    // Each of these would run code in the unloaded module if anything were
    // still bound; a crash ends the test process with a failure.
    EXPECT_EQ(DrawBox(1, 2, 3, 4, 0xFF0000FFu), 0);
    EXPECT_EQ(DrawTextAt(1, 2, u"x", CurrentColor), 0);
    EXPECT_EQ(SetColor(0xFF00FF00u, 2.0f), 0);
    EXPECT_EQ(RestoreState(), 0);
    EXPECT_EQ(EndDrawing(), 0);
    EXPECT_EQ(ShutdownGdiPlus(), 0);
    // And GDI+ binds afresh.
    StartRuntime();
    ASSERT_EQ(InitGdiPlus(), 1);
    ShutdownGdiPlus();
    EndRuntime();
}

} // namespace
