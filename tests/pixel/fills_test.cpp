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

// The vertical hatch's lines are 8 pixels apart.
TEST_F(FillsTest, AHatchAlternatesItsTwoColoursWithItsPeriod) {
    const int period = 8;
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

// The image is drawn as a texture tiled mirrored, so that the box's edges
// keep the image's edge colours (a plain tiling would blend the box's left
// columns and top rows half and half with the image's far edge).
TEST_F(FillsTest, AnImagesCornersLandInTheBoxsCorners) {
    LoadQuadrants();
    OpenWhite(1, 0);
    DrawImage(quadrants, 100, 200, 200, 100);
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    const Bgr topLeft = Red, topRight = Green, bottomLeft = Blue;
    struct {
        int x, y;
        Bgr colour;
    } corners[] = {{102, 202, topLeft}, {297, 202, topRight}, {102, 297, bottomLeft},
                   {297, 297, Yellow},  {150, 225, Red},      {250, 225, Green},
                   {150, 275, Blue},    {250, 275, Yellow},   {297, 225, Green},
                   {150, 297, Blue},    {98, 250, White},     {302, 250, White},
                   {200, 198, White},   {200, 302, White}};
    for (const auto& c : corners)
        EXPECT_TRUE(Near(Pixel(c.x, c.y), c.colour))
            << c.x << "," << c.y << ": " << Pixel(c.x, c.y).r << " " << Pixel(c.x, c.y).g << " "
            << Pixel(c.x, c.y).b;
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
