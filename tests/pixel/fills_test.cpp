// Hatches, images, textures and the generic monospace family on the 800x600
// image.
#include "bmp_file.h"

#include "host/bitmap.h"

#include <cstdlib>

namespace {

class FillsTest : public WineTest {
  protected:
    HostImage* tile = nullptr;
    ImageHandle quadrants = 0;

    void TearDown() override {
        FreeImage(tile);
        WineTest::TearDown();
    }

    // The 4x4 quadrant image, read from a .bmp file.
    void LoadQuadrants() {
        ScratchFile file(BmpFile(4, 4, Quadrant));
        tile = ReadBmpFile(file.path.c_str());
        ASSERT_NE(tile, nullptr);
        quadrants = ImageFromBitmap(ImageBitmap(tile));
        ASSERT_NE(quadrants, 0u);
    }

    static bool Near(Bgr a, Bgr b) {
        return std::abs(a.b - b.b) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.r - b.r) < 40;
    }
};

// The vertical hatch's lines are 8 pixels apart on Wine and 7 on libgdiplus.
TEST_F(FillsTest, AHatchAlternatesItsTwoColoursWithItsPeriod) {
    const int period = OnLibGdiPlus ? 7 : 8;
    OpenWhite(1, 0);
    constexpr std::int32_t HatchStyleVertical = 1;
    SetHatch(HatchStyleVertical, 0xFF0000FFu, 0xFF00FF00u); // red on green
    DrawBox(100, 100, 200, 100, CurrentColor);
    SetColor(0xFF000000u, 1);
    DrawBox(400, 100, 10, 10, CurrentColor); // SetColor ends the hatch
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    // Along a row: red and green both, and each pixel as the one a period
    // further.
    int red = 0, green = 0;
    for (int x = 110; x < 280; ++x) {
        Bgr here = Pixel(x, 150);
        red += Near(here, Red);
        green += Near(here, Green);
        EXPECT_EQ(here, Pixel(x + period, 150)) << "x " << x;
        EXPECT_EQ(here, Pixel(x, 160)) << "x " << x; // vertical lines
    }
    EXPECT_GT(red, 170 / period - 2);
    EXPECT_GT(green, 170 / 2);
    EXPECT_EQ(red + green, 170);
    EXPECT_EQ(Pixel(95, 150), White);
    EXPECT_EQ(Pixel(405, 105), Black);
}

// Whether p is colour c blended part way with white, as an edge blended with
// the transparency beyond the image comes out on a white canvas.
bool FadedTowardsWhite(Bgr p, Bgr c) {
    auto channel = [](int got, int want) {
        return want == 255 ? got >= 215 : got > want + 20 && got < 215;
    };
    return channel(p.b, c.b) && channel(p.g, c.g) && channel(p.r, c.r);
}

// The image is drawn mirrored at its edges, so that the box's edges keep the
// image's edge colours; Wine does so. libgdiplus blends the box's outer
// pixels with the transparency beyond the image instead (the mirroring is
// not applied), so there they fade towards the white canvas.
TEST_F(FillsTest, AnImagesCornersLandInTheBoxsCorners) {
    LoadQuadrants();
    OpenWhite(1, 0);
    DrawImage(quadrants, 100, 200, 200, 100);
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    struct {
        int x, y;
        Bgr colour;
        bool edge; // on the box's outer pixels
    } corners[] = {{102, 202, Red, true},    {297, 202, Green, true},   {102, 297, Blue, true},
                   {297, 297, Yellow, true}, {150, 225, Red, false},    {250, 225, Green, false},
                   {150, 275, Blue, false},  {250, 275, Yellow, false}, {297, 225, Green, true},
                   {150, 297, Blue, true},   {98, 250, White, false},   {302, 250, White, false},
                   {200, 198, White, false}, {200, 302, White, false}};
    for (const auto& c : corners) {
        Bgr got = Pixel(c.x, c.y);
        EXPECT_TRUE(OnLibGdiPlus && c.edge ? FadedTowardsWhite(got, c.colour) : Near(got, c.colour))
            << c.x << "," << c.y << ": " << got.r << " " << got.g << " " << got.b;
    }
}

TEST_F(FillsTest, ATextureTilesWithThePeriodItsScaleGives) {
    LoadQuadrants();
    OpenWhite(1, 0);
    SetTexture(quadrants);
    ScaleTexture(10, 10);   // a 40-pixel period
    TranslateTexture(1, 1); // 10 pixels: the tiles start at 10, 10 + 40k
    DrawBox(0, 0, 400, 400, CurrentColor);
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    for (int k = 0; k < 8; ++k) {
        int x = 10 + 40 * k + 10, y = 10 + 40 * (k % 3) + 10;
        SCOPED_TRACE("tile " + std::to_string(k));
        EXPECT_TRUE(Near(Pixel(x, y), Red));
        EXPECT_TRUE(Near(Pixel(x + 20, y), Green));
        EXPECT_TRUE(Near(Pixel(x, y + 20), Blue));
        EXPECT_TRUE(Near(Pixel(x + 20, y + 20), Yellow));
    }
}

// The rightmost glyph's last ink column of a text drawn at x: with equal
// advances "ii" and "Mi" end in the same column.
TEST_F(FillsTest, MonospaceGlyphAdvancesAreEqual) {
    OpenWhite(1, 0);
    ASSERT_EQ(SetFont(u"monospace", 40, 0), 0);
    EXPECT_EQ(GetLastStatus(), Ok);
    DrawTextAt(100, 100, u"iiMi", CurrentColor);
    DrawTextAt(100, 200, u"MMii", CurrentColor);
    float narrow = GetTextWidth(u"iiiiiiiiii");
    float wide = GetTextWidth(u"MMMMMMMMMM");
    EndDrawing();
    auto lastInkColumn = [this](int y0) {
        for (int x = Width - 1; x >= 0; --x)
            if (InkIn(x, y0, x + 1, y0 + 50) > 0)
                return x;
        return -1;
    };
    int first = lastInkColumn(100), second = lastInkColumn(200);
    EXPECT_GT(first, 100);
    EXPECT_NEAR(first, second, 1);
    EXPECT_NEAR(narrow, wide, 0.5f);
}

} // namespace
