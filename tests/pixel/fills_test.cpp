// Hatches, images, textures and the generic monospace family on the 800x600
// image.
#include "bmp_file.h"
#include "gdiplus/values.h"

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

// Every hatch style draws its own 8x8 cell on the device grid, the pictures
// of GDI+'s HatchStyle enumeration (its pixels as Wine's GDI+ draws them;
// the three plain diagonals are shaded, their lines dark).
constexpr std::uint8_t HatchCells[53][8] = {
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // 0 Horizontal
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // 1 Vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // 2 ForwardDiagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // 3 BackwardDiagonal
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // 4 Cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // 5 DiagonalCross
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}, // 6 05Percent
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, // 7 10Percent
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, // 8 20Percent
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}, // 9 25Percent
    {0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11}, // 10 30Percent
    {0xAA, 0x55, 0xAA, 0x51, 0xAA, 0x55, 0xAA, 0x15}, // 11 40Percent
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, // 12 50Percent
    {0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB, 0x55}, // 13 60Percent
    {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}, // 14 70Percent
    {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF}, // 15 75Percent
    {0xEF, 0xFF, 0xFE, 0xFF, 0xEF, 0xFF, 0xFE, 0xFF}, // 16 80Percent
    {0xFF, 0xFF, 0xFF, 0xF7, 0xFF, 0xFF, 0xFF, 0x7F}, // 17 90Percent
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}, // 18 LightDownwardDiagonal
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}, // 19 LightUpwardDiagonal
    {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99}, // 20 DarkDownwardDiagonal
    {0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99}, // 21 DarkUpwardDiagonal
    {0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83}, // 22 WideDownwardDiagonal
    {0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1}, // 23 WideUpwardDiagonal
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}, // 24 LightVertical
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, // 25 LightHorizontal
    {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}, // 26 NarrowVertical
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}, // 27 NarrowHorizontal
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}, // 28 DarkVertical
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, // 29 DarkHorizontal
    {0x00, 0x00, 0x88, 0x44, 0x22, 0x11, 0x00, 0x00}, // 30 DashedDownwardDiagonal
    {0x00, 0x00, 0x11, 0x22, 0x44, 0x88, 0x00, 0x00}, // 31 DashedUpwardDiagonal
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00}, // 32 DashedHorizontal
    {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08}, // 33 DashedVertical
    {0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04}, // 34 SmallConfetti
    {0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D}, // 35 LargeConfetti
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18}, // 36 ZigZag
    {0x00, 0x18, 0x25, 0xC0, 0x00, 0x18, 0x25, 0xC0}, // 37 Wave
    {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81}, // 38 DiagonalBrick
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}, // 39 HorizontalBrick
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51}, // 40 Weave
    {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0}, // 41 Plaid
    {0x00, 0x10, 0x08, 0x10, 0x00, 0x80, 0x01, 0x80}, // 42 Divot
    {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00}, // 43 DottedGrid
    {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00}, // 44 DottedDiamond
    {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01}, // 45 Shingle
    {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99}, // 46 Trellis
    {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8}, // 47 Sphere
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // 48 SmallGrid
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99}, // 49 SmallCheckerBoard
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}, // 50 LargeCheckerBoard
    {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01}, // 51 OutlinedDiamond
    {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00}, // 52 SolidDiamond
};

TEST_F(FillsTest, EachHatchStyleDrawsItsCell) {
    OpenWhite(1, 0);
    for (int style = 0; style < 53; ++style) {
        SetHatch(style, 0xFF000000u, 0xFFFFFFFFu);
        DrawBox(48.0f * (style % 13), 48.0f * (style / 13), 32, 32, CurrentColor);
    }
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    for (int style = 0; style < 53; ++style) {
        int x0 = 48 * (style % 13), y0 = 48 * (style / 13);
        int wrong = 0;
        for (int y = 8; y < 24; ++y)
            for (int x = 8; x < 24; ++x)
                wrong +=
                    Ink(x0 + x, y0 + y) != ((HatchCells[style][y % 8] & (0x80 >> (x % 8))) != 0);
        EXPECT_EQ(wrong, 0) << "hatch style " << style;
    }
}

// The image is drawn mirrored at its edges, so that the box's edges keep the
// image's edge colours (not blended with the transparency beyond the image).
TEST_F(FillsTest, AnImagesCornersLandInTheBoxsCorners) {
    LoadQuadrants();
    OpenWhite(1, 0);
    DrawImage(quadrants, 100, 200, 200, 100);
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    struct {
        int x, y;
        Bgr colour;
    } corners[] = {{102, 202, Red},   {297, 202, Green}, {102, 297, Blue}, {297, 297, Yellow},
                   {150, 225, Red},   {250, 225, Green}, {150, 275, Blue}, {250, 275, Yellow},
                   {297, 225, Green}, {150, 297, Blue},  {98, 250, White}, {302, 250, White},
                   {200, 198, White}, {200, 302, White}};
    for (const auto& c : corners) {
        Bgr got = Pixel(c.x, c.y);
        EXPECT_TRUE(Near(got, c.colour))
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
