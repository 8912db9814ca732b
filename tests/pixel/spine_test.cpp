#include "fixture.h"
#include "gdiplus/entry_types.h"

#include <cstdlib>

namespace {

using SpineTest = PixelTest;

int ResolvedEntries() {
    int n = 0;
#define GDIPLUS_ENTRY(use, result, name, parameters) n += GdiPlusApi.name != nullptr;
#include "gdiplus/entries.h"
#undef GDIPLUS_ENTRY
    return n;
}

TEST_F(SpineTest, AllEightyEntriesResolve) {
    EXPECT_EQ(GdiPlusApi.ready, 1);
    EXPECT_EQ(ResolvedEntries(), GdiPlusEntryCount);
}

TEST_F(SpineTest, CanvasDefaultsReadBackFromGdiPlus) {
    using GetInt = entry_type::GdipGetSmoothingMode; // as every mode reader
    Open();
    GpGraphics* g = CanvasState.graphics;
    GpUnit unit = -1;
    REAL scale = 0;
    EXPECT_EQ(GdiPlusApi.GdipGetPageUnit(g, &unit), Ok);
    EXPECT_EQ(GdiPlusApi.GdipGetPageScale(g, &scale), Ok);
    EXPECT_EQ(unit, UnitPixel);
    EXPECT_EQ(scale, 1.0f);
    struct {
        const char* getter;
        std::int32_t expected;
    } modes[] = {{"GdipGetSmoothingMode", 4},      {"GdipGetCompositingMode", 0},
                 {"GdipGetCompositingQuality", 3}, {"GdipGetInterpolationMode", 7},
                 {"GdipGetPixelOffsetMode", 3},    {"GdipGetTextRenderingHint", 0}};
    for (const auto& mode : modes) {
        auto get = ExtraEntry<GetInt>(mode.getter);
        ASSERT_NE(get, nullptr) << mode.getter;
        std::int32_t value = -1;
        EXPECT_EQ(get(g, &value), Ok) << mode.getter;
        EXPECT_EQ(value, mode.expected) << mode.getter;
    }
    std::array<REAL, 6> e = WorldElements();
    const REAL identity[6] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(e[i], identity[i]) << "element " << i;
    EXPECT_NE(CanvasState.pen, nullptr);
    EXPECT_NE(CanvasState.brush, nullptr);
    EXPECT_NE(CanvasState.font, nullptr);
    EXPECT_NE(CanvasState.matrix, nullptr);
}

TEST_F(SpineTest, ClearCanvasTurnsTheImageRed) {
    EXPECT_EQ(Pixel(0, 0), (Bgr{0, 0, 0})); // a new image is black
    Open();
    ClearCanvas(0xFF0000FFu);
    EndDrawing();
    for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {400, 300}, {0, 599}, {799, 599}})
        EXPECT_EQ(Pixel(x, y), (Bgr{0x00, 0x00, 0xFF})) << x << "," << y;
}

TEST_F(SpineTest, ArialTwelvePixelsIsAboutFourteenHigh) {
    Open();
    ASSERT_EQ(SetFont(u"Arial", 12.0f, 0), 0);
    REAL height = 0;
    EXPECT_EQ(GdiPlusApi.GdipGetFontHeight(CanvasState.font, CanvasState.graphics, &height), Ok);
    EXPECT_NEAR(height, 13.8f, 0.1f);
}

TEST_F(SpineTest, NoCanvasOpensAfterShutdown) {
    ShutdownGdiPlus();
    EXPECT_EQ(GdiPlusApi.ready, 0);
    EXPECT_EQ(BeginDrawing(ImageOutput(image)), nullptr);
}

// A pen on a millimetre page is as wide as asked, in millimetres: the
// printed picture's 1 mm lines rely on it. Wine makes pens only in world and
// pixel units, and the library's world-unit retry draws the same width while
// the world is the identity. libgdiplus makes the millimetre pen but draws it
// as wide in device units (2 pixels here, 1 point for the picture's 1 mm pen
// on its PostScript page) unless the Linux host corrects the width.
TEST_F(SpineTest, PenOnAMillimetrePageIsAsWideAsAsked) {
    const float perMm = 96.0f / 25.4f;
    OpenWhite(1.0f, 0);
    GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, UnitMillimeter);
    SetColor(0xFF000000u, 2.0f);
    EXPECT_NE(CanvasState.pen, nullptr);
    DrawLine(50, 10, 0, 100, CurrentColor);
    EndDrawing();
    const int row = static_cast<int>(60 * perMm);
    int width = InkIn(0, row, Width, row + 1);
    EXPECT_NEAR(width, 2 * perMm, 1.0);
    EXPECT_GT(
        InkIn(static_cast<int>(50 * perMm) - 5, row, static_cast<int>(50 * perMm) + 6, row + 1), 0)
        << "the line is 50 mm in";
}

// Run by its own CTest entry with gdiplus.dll disabled.
TEST(NoGdiPlus, InitGdiPlusReturnsZero) {
    if (std::getenv("ORNAVELL_NO_GDIPLUS") == nullptr)
        GTEST_SKIP() << "needs WINEDLLOVERRIDES=gdiplus=d";
    EXPECT_EQ(InitGdiPlus(), 0);
    EXPECT_EQ(GdiPlusApi.ready, 0);
    EXPECT_EQ(GdiPlusApi.library, nullptr);
}

} // namespace
