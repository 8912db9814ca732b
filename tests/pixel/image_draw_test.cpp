// Images drawn as images: nearest-pixel scaling, tints, and pixels a program
// writes, on a real GDI+.
#include "bmp_file.h"

#include "host/bitmap.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class ImageDrawTest : public PixelTest {
  protected:
    HostImage* tile = nullptr;
    ImageHandle quadrants = 0;

    void TearDown() override {
        FreeImage(tile);
        PixelTest::TearDown();
    }

    // The 4x4 quadrant image, written straight into a host image's rows.
    void MakeQuadrants() {
        tile = CreateImage(4, 4, 24);
        ASSERT_NE(tile, nullptr);
        unsigned char* rows = WritableImagePixels(tile);
        ASSERT_NE(rows, nullptr);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                Bgr c = Quadrant(x, y);
                unsigned char* p = rows + y * ImageStride(tile) + 3 * x;
                p[0] = static_cast<unsigned char>(c.b);
                p[1] = static_cast<unsigned char>(c.g);
                p[2] = static_cast<unsigned char>(c.r);
            }
        quadrants = ImageFromBitmap(ImageBitmap(tile));
        ASSERT_NE(quadrants, 0u);
    }
    static bool Pure(Bgr p) { return p == Red || p == Green || p == Blue || p == Yellow; }
};

// Ten times as large, nearest pixels give blocks of one colour with hard
// edges: every pixel of the box is one of the four colours, and each
// quadrant is 20 pixels wide to a pixel. Bicubic blends across the middle.
// libgdiplus 6.1 takes the interpolation mode and smooths whatever it is.
TEST_F(ImageDrawTest, NearestPixelScalingHasHardEdges) {
    MakeQuadrants();
    OpenWhite(1, 0);
    SetImageQuality(ImageNearest);
    DrawImage(quadrants, 100, 100, 40, 40);
    SaveState();
    SetImageQuality(ImageBicubic);
    DrawImage(quadrants, 200, 100, 40, 40);
    RestoreState(); // nearest again
    DrawImagePart(quadrants, 0, 0, 4, 4, 300, 100, 40, 40);
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    int blended = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 200; x < 240; ++x)
            blended += !Pure(Pixel(x, y));
    EXPECT_GT(blended, 100);
    for (int left : {100, 300}) {
        SCOPED_TRACE(left);
        int impure = 0, redAcross = 0, redDown = 0;
        for (int y = 100; y < 140; ++y)
            for (int x = left; x < left + 40; ++x)
                impure += !Pure(Pixel(x, y));
        for (int x = left; x < left + 40; ++x)
            redAcross += Pixel(x, 110) == Red;
        for (int y = 100; y < 140; ++y)
            redDown += Pixel(left + 10, y) == Red;
        EXPECT_EQ(impure, 0);
        EXPECT_NEAR(redAcross, 20, 1);
        EXPECT_NEAR(redDown, 20, 1);
    }
}

// A tint of half alpha draws the image half transparent: on white, each
// channel half way to 255. A red tint keeps the red channel only.
TEST_F(ImageDrawTest, AHalfTintedImagesPixelsAreAtHalfAlpha) {
    MakeQuadrants();
    OpenWhite(1, 0);
    SetImageTint(Rgba(255, 255, 255, 128));
    DrawImage(quadrants, 100, 100, 40, 40);
    SaveState();
    SetImageTint(Rgba(255, 0, 0));
    DrawImagePart(quadrants, 0, 0, 4, 4, 200, 100, 40, 40);
    RestoreState(); // half alpha again
    DrawImagePart(quadrants, 2, 2, 2, 2, 300, 100, 20, 20);
    SetImageTint(Rgba(255, 255, 255));
    DrawImage(quadrants, 400, 100, 40, 40);
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    auto near = [](Bgr p, Bgr q) {
        return std::abs(p.b - q.b) <= 3 && std::abs(p.g - q.g) <= 3 && std::abs(p.r - q.r) <= 3;
    };
    const struct {
        int x, y;
        Bgr expected;
    } cases[] = {
        {110, 110, {128, 128, 255}}, {130, 110, {128, 255, 128}}, {110, 130, {255, 128, 128}},
        {130, 130, {128, 255, 255}}, {210, 110, {0, 0, 255}},     {230, 110, {0, 0, 0}},
        {230, 130, {0, 0, 255}},     {310, 110, {128, 255, 255}}, {410, 110, Red},
        {430, 130, Yellow},
    };
    for (const auto& c : cases) {
        Bgr got = Pixel(c.x, c.y);
        EXPECT_TRUE(near(got, c.expected))
            << c.x << "," << c.y << ": " << got.b << " " << got.g << " " << got.r;
    }
}

// What a program writes into an image's rows is what the image holds: a
// drawing goes over it, a new image handle of it draws it, SaveImage saves it
// and the view shows what was drawn.
TEST_F(ImageDrawTest, WrittenPixelsAreSeenByDrawingDrawImageAndSaveImage) {
    unsigned char* rows = WritableImagePixels(image);
    ASSERT_NE(rows, nullptr);
    const int stride = ImageStride(image);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            unsigned char* p = rows + y * stride + 3 * x;
            p[0] = static_cast<unsigned char>(x % 256); // blue across
            p[1] = static_cast<unsigned char>(y % 256); // green down
            p[2] = 40;
        }
    Open();
    EXPECT_EQ(WritableImagePixels(image), nullptr) << "not while a canvas is open on it";
    DrawBox(0, 0, 10, 10, 0xFF000000);
    EndDrawing();
    EXPECT_EQ(Pixel(5, 5), Black);
    EXPECT_EQ(Pixel(100, 50), (Bgr{100, 50, 40}));
    // The same view, written again after the drawing, shows the drawing.
    EXPECT_EQ(rows[5 * stride + 15], 0);
    rows[300 * stride + 3 * 300 + 2] = 200;
    // Another image of it draws the written pixels.
    HostImage* copy = CreateImage(Width, Height, 24);
    ImageHandle handle = ImageFromBitmap(ImageBitmap(image));
    ASSERT_NE(handle, 0u);
    ASSERT_NE(BeginDrawing(ImageOutput(copy)), nullptr);
    DrawImage(handle, 0, 0, Width, Height);
    EndDrawing();
    const unsigned char* drawn = ImagePixels(copy);
    EXPECT_EQ(drawn[300 * stride + 3 * 300 + 2], 200);
    EXPECT_EQ(drawn[50 * stride + 3 * 100 + 0], 100);
    EXPECT_EQ(drawn[5 * stride + 15], 0);
    FreeImage(copy);
    // SaveImage saves them: read back as a .bmp.
    std::string name = "ornavell-written-" + std::to_string(ProcessId()) + ".bmp";
    ASSERT_EQ(SaveImage(image, name.c_str()), 1);
    std::u16string path(name.begin(), name.end());
    HostImage* read = ReadBmpFile(path.c_str());
    std::remove(name.c_str());
    ASSERT_NE(read, nullptr);
    const unsigned char* saved = ImagePixels(read);
    EXPECT_EQ(saved[300 * stride + 3 * 300 + 2], 200);
    EXPECT_EQ(saved[50 * stride + 3 * 100 + 1], 50);
    FreeImage(read);
    EXPECT_EQ(WritableImagePixels(nullptr), nullptr);
}

} // namespace
