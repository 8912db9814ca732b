// The double itself: its lean mode keeps the ledger it exists for, a path
// string is the run its call names, and it catches a GDI+ call made after
// shutdown.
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

// A path string is the run the call names, as GDI+ reads it: a text box's
// lines each name their part of one long text, and the double stays linear
// in it.
TEST_F(DoubleSelfTest, APathStringIsTheRunItsLengthNames) {
    gd::Double().config.lean = true;
    OpenCanvas();
    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdiPlusApi.GdipGetFamily(CanvasState.font, &family), Ok);
    const RectF layout{0, 0, 0, 0};
    const struct {
        std::int32_t length;
        const char* run;
    } cases[] = {{2, "He"}, {-1, "Hello"}, {0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        GpPath* path = nullptr;
        GdiPlusApi.GdipCreatePath(0, &path);
        EXPECT_EQ(
            GdiPlusApi.GdipAddPathString(path, u"Hello", c.length, family, 0, 12, &layout, nullptr),
            Ok);
        EXPECT_THAT(gd::Get(path).strings, ::testing::ElementsAre(c.run));
        GdiPlusApi.GdipDeletePath(path);
    }
    GdiPlusApi.GdipDeleteFontFamily(family);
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
