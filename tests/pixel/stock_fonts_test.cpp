// Text in a prefix without the font mapping, as a stock Wine prefix is.
#include "fixture.h"

#include <cstdlib>

namespace {

// Run only in a prefix without the font mapping (see CMakeLists.txt), where
// neither "Arial" nor the generic sans-serif family can be had.
TEST(StockFonts, ArialStillGivesAFontAndTextIsInked) {
    if (std::getenv("ORNAVELL_STOCK_FONTS") == nullptr)
        GTEST_SKIP() << "needs a prefix without the font mapping";
    ASSERT_EQ(InitGdiPlus(), 1);
    GpFontFamily* family = nullptr;
    ASSERT_NE(GdiPlusApi.GdipCreateFontFamilyFromName(u"Arial", nullptr, &family), Ok)
        << "this prefix maps Arial";
    family = nullptr;
    ASSERT_NE(GdiPlusApi.GdipGetGenericFontFamilySansSerif(&family), Ok)
        << "this prefix has a sans-serif family";
    HostImage* image = CreateImage(800, 600, 24);
    ASSERT_NE(BeginDrawing(ImageOutput(image)), nullptr);
    ClearCanvas(0xFFFFFFFFu);
    SetColor(0xFF000000u, 1);
    EXPECT_EQ(SetFont(u"Arial", 30, 0), 0);
    EXPECT_NE(CanvasState.font, nullptr);
    DrawTextAt(100, 100, u"Ornavell", CurrentColor);
    float width = GetTextWidth(u"Ornavell");
    EndDrawing();
    int ink = 0;
    for (int y = 100; y < 150; ++y)
        for (int x = 100; x < 400; ++x)
            ink += ImagePixels(image)[y * ImageStride(image) + 3 * x] < 128;
    EXPECT_GT(ink, 200);
    EXPECT_GT(width, 50.0f);
    FreeImage(image);
    ShutdownGdiPlus();
}

} // namespace
