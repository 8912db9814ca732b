// The double itself: its lean mode keeps the ledger it exists for, and it
// catches a GDI+ call made after shutdown.
#include "fixture.h"

using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

using DoubleSelfTest = DoubleTest;

TEST_F(DoubleSelfTest, LeanModeRecordsNoCallsButKeepsTheLedger) {
    gd::Double().config.lean = true;
    OpenCanvas();
    GpPen* pen = nullptr;
    GdiPlusApi.GdipCreatePen1(0xFF000000u, 1.0f, UnitPixel, &pen);
    gd::FailCall("GdipFillRectangle", 3, 1);
    EXPECT_EQ(GdiPlusApi.GdipFillRectangle(CanvasState.graphics, CanvasState.brush, 0, 0, 1, 1), 3);
    EXPECT_EQ(gd::Get(pen).width, 1.0f);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Pen), 2u);
    GdiPlusApi.GdipDeletePen(pen);
    GdiPlusApi.GdipDeletePen(pen);
    EXPECT_THAT(gd::Double().errors, SizeIs(1));
    EXPECT_THAT(Calls(), IsEmpty());
    gd::Double().errors.clear();
}

TEST_F(DoubleSelfTest, ACallAfterShutdownIsAnError) {
    OpenCanvas();
    EndDrawing();
    GpMatrix* matrix = nullptr;
    GdiPlusApi.GdipCreateMatrix(&matrix);
    auto createMatrix = GdiPlusApi.GdipCreateMatrix;
    auto deleteMatrix = GdiPlusApi.GdipDeleteMatrix;
    deleteMatrix(matrix);
    ShutdownGdiPlus();
    createMatrix(&matrix);
    ASSERT_THAT(gd::Double().errors, SizeIs(1));
    EXPECT_THAT(gd::Double().errors[0], ::testing::HasSubstr("after GdiplusShutdown"));
    gd::Double().errors.clear();
    gd::Reset(); // the matrix made after shutdown is not the test's to count
}

} // namespace
