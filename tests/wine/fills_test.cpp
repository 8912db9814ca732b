// Hatches, images, textures, the generic font families and .bmp files under
// Wine, on the 800x600 image.
#include "fixture.h"

#include "host/bitmap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks hatches, images, textures, fonts and .bmp reading by drawing through the library and
// reading pixels back once the drawing has ended. Picture data takes one path: BmpFile builds the
// bytes in memory, WriteFile puts them in a temporary file, and ReadBmpFile turns that file into a
// host image, which LoadQuadrants wraps in a handle for the image and texture tests. The fixture
// keeps the file's path and that image so that TearDown can clean up after a failed test too. The
// stock font test stands outside the fixture and starts and stops GDI+ itself.
constexpr Bgr Red{0, 0, 255}, Green{0, 255, 0}, Blue{255, 0, 0}, Yellow{0, 255, 255},
    White{255, 255, 255}, Black{0, 0, 0};

// A 24-bit .bmp, bottom-up, width x height, each pixel from colour(x, y)
// (y from the top).
std::vector<unsigned char> BmpFile(int width, int height, Bgr (*colour)(int, int)) {
    // Rows are padded to a multiple of 4 bytes: width 4 gives 12 bytes as it is, width 5 gives 15,
    // rounded up to 16.
    int stride = (width * 3 + 3) & ~3;
    // 54 is the 14-byte file header plus the 40-byte info header. The zero fill also serves as row
    // padding and as the compression field at 30, where 0 means uncompressed.
    std::vector<unsigned char> bytes(54 + static_cast<std::size_t>(stride) * height, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    // Planes and bits per pixel are 16-bit fields; their high bytes stay zero.
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Bgr c = colour(x, y);
            // The file stores the bottom row first, so for height 4 the top row, y = 0, goes into
            // the last stored row, at 54 + 12 * 3 = 90.
            unsigned char* p =
                &bytes[54 + static_cast<std::size_t>(stride) * (height - 1 - y) + 3 * x];
            p[0] = static_cast<unsigned char>(c.b);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.r);
        }
    return bytes;
}

// Four 2x2 quadrants: red top left, green top right, blue bottom left,
// yellow bottom right.
Bgr Quadrant(int x, int y) {
    return y < 2 ? (x < 2 ? Red : Green) : (x < 2 ? Blue : Yellow);
}

class FillsTest : public WineTest {
  protected:
    // The last file WriteFile named; empty until then, which tells TearDown there is nothing to
    // delete.
    std::u16string path;
    // Owned by the fixture and kept until TearDown, so it outlives the drawing done with
    // quadrants.
    HostImage* tile = nullptr;
    ImageHandle quadrants = 0;

    void TearDown() override {
        if (!path.empty())
            DeleteFileW(reinterpret_cast<const wchar_t*>(path.c_str()));
        // Still null in the tests that load no picture.
        FreeImage(tile);
        WineTest::TearDown();
    }

    // bytes written to a file of its own; its path in path.
    void WriteFile(const std::vector<unsigned char>& bytes) {
        // An ASSERT that fails in here returns from this helper only, not from the test that
        // called it.
        wchar_t directory[MAX_PATH], name[MAX_PATH];
        ASSERT_NE(GetTempPathW(MAX_PATH, directory), 0u);
        // With 0 as the unique number Windows picks an unused name and creates the file at once;
        // _wfopen then reopens it for writing.
        ASSERT_NE(GetTempFileNameW(directory, L"bmp", 0, name), 0u);
        // Set before the file is opened, so TearDown removes it even if a later step fails. The
        // casts work because wchar_t is 16 bits wide on Windows.
        path.assign(reinterpret_cast<const char16_t*>(name));
        FILE* file = _wfopen(name, L"wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    // The 4x4 quadrant image, read from a .bmp file.
    void LoadQuadrants() {
        WriteFile(BmpFile(4, 4, Quadrant));
        tile = ReadBmpFile(path.c_str());
        ASSERT_NE(tile, nullptr);
        quadrants = ImageFromBitmap(ImageBitmap(tile));
        ASSERT_NE(quadrants, 0u);
    }

    // A channel may be off by up to 39. Any two colours of the palette differ by 255 in some
    // channel, so a pixel is near one of them at most.
    static bool Near(Bgr a, Bgr b) {
        return std::abs(a.b - b.b) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.r - b.r) < 40;
    }
};

TEST_F(FillsTest, AHatchAlternatesItsTwoColoursWithItsPeriod) {
    OpenWhite(1, 0);
    constexpr std::int32_t HatchStyleVertical = 1;
    SetHatch(HatchStyleVertical, 0xFF0000FFu, 0xFF00FF00u); // red on green
    DrawBox(100, 100, 200, 100, CurrentColor);
    SetColor(0xFF000000u, 1);
    DrawBox(400, 100, 10, 10, CurrentColor); // SetColor ends the hatch
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    // Along a row: red and green both, and each pixel as the one 8 further.
    int red = 0, green = 0;
    // 170 columns inside the box; the furthest one compared, 279 + 8 = 287, is still short of its
    // right edge at 300.
    for (int x = 110; x < 280; ++x) {
        Bgr here = Pixel(x, 150);
        red += Near(here, Red);
        green += Near(here, Green);
        EXPECT_EQ(here, Pixel(x + 8, 150)) << "x " << x;
        EXPECT_EQ(here, Pixel(x, 160)) << "x " << x; // vertical lines
    }
    // One red column in 8 gives 21 or 22 in 170, so the bound of 19 leaves some slack.
    EXPECT_GT(red, 170 / 8 - 2);
    EXPECT_GT(green, 170 / 2);
    // No pixel is a blend or a third colour.
    EXPECT_EQ(red + green, 170);
    EXPECT_EQ(Pixel(95, 150), White);
    EXPECT_EQ(Pixel(405, 105), Black);
}

TEST_F(FillsTest, AnImagesCornersLandInTheBoxsCorners) {
    LoadQuadrants();
    OpenWhite(1, 0);
    DrawImage(quadrants, 100, 200, 200, 100);
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    // The 4x4 picture is stretched to 200x100, so its quadrants meet at (200, 250). The samples
    // lie 2 or 3 pixels inside the corners, at the middle of two quadrants, and 2 pixels outside
    // each edge.
    struct {
        int x, y;
        Bgr colour;
    } corners[] = {{102, 202, Red},   {297, 202, Green},  {102, 297, Blue}, {297, 297, Yellow},
                   {150, 225, Red},   {250, 275, Yellow}, {98, 250, White}, {302, 250, White},
                   {200, 198, White}, {200, 302, White}};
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
        // Each sample is the centre of a 20-pixel quadrant: tile 1 starts at 50, so x = 60 is red
        // and x + 20 = 80 green. k % 3 spreads the samples over three rows of tiles.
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
    // Scans inwards from the right edge over a strip 50 rows high, so the text at 100 and the one
    // at 200 don't mix.
    auto lastInkColumn = [this](int y0) {
        for (int x = Width - 1; x >= 0; --x)
            if (InkIn(x, y0, x + 1, y0 + 50) > 0)
                return x;
        return -1;
    };
    int first = lastInkColumn(100), second = lastInkColumn(200);
    // Also rules out -1, the answer for no ink, which two blank lines would share.
    EXPECT_GT(first, 100);
    EXPECT_NEAR(first, second, 1);
    // Over ten glyphs this allows 0.05 pixels of difference per advance.
    EXPECT_NEAR(narrow, wide, 0.5f);
}

// .bmp files the reader must refuse, and the depths and row orders it reads.
TEST_F(FillsTest, ReadBmpFileReadsWhatItCanAndRefusesTheRest) {
    std::vector<unsigned char> good = BmpFile(4, 4, Quadrant);
    // A copy of the good file with the bytes from offset at replaced; good itself stays intact for
    // the later cases.
    auto with = [&](std::size_t at, std::vector<unsigned char> values) {
        std::vector<unsigned char> bytes = good;
        for (std::size_t i = 0; i < values.size(); ++i)
            bytes[at + i] = values[i];
        return bytes;
    };
    // Each entry breaks one thing in the 102-byte good file. Numbers are little-endian: the huge
    // width is 0x40000000, which overflows 32 signed bits once multiplied by 3, and the most
    // negative height has no positive counterpart in 32 bits. Other negative heights are legal, as
    // they mark a top-down file.
    struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } bad[] = {
        {"empty", {}},
        {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 54)},
        {"last row cut short", std::vector<unsigned char>(good.begin(), good.end() - 1)},
        {"not a bitmap", with(0, {'P', 'K'})},
        {"8 bits a pixel", with(28, {8})},
        {"16 bits a pixel", with(28, {16})},
        {"run-length coded", with(30, {1})},
        {"no width", with(18, {0, 0, 0, 0})},
        {"negative width", with(18, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"no height", with(22, {0, 0, 0, 0})},
        {"most negative height", with(22, {0, 0, 0, 0x80})},
        {"huge width", with(18, {0, 0, 0, 0x40})},
        {"pixels past the end", with(10, {0xFF, 0xFF, 0, 0})},
        {"small header", with(14, {12})},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        WriteFile(c.bytes);
        HostImage* image = ReadBmpFile(path.c_str());
        EXPECT_EQ(image, nullptr);
        FreeImage(image);
        // Every WriteFile call takes a new name and path holds just the latest, so each file is
        // deleted before the next round.
        DeleteFileW(reinterpret_cast<const wchar_t*>(path.c_str()));
    }
    EXPECT_EQ(ReadBmpFile(u"C:\\no\\such\\file.bmp"), nullptr);
    EXPECT_EQ(ReadBmpFile(nullptr), nullptr);

    // 32 bits a pixel, top-down: the same picture.
    std::vector<unsigned char> top = {'B', 'M'};
    // Four bytes a pixel make 16-byte rows, which need no padding. The file size field at 2 stays
    // zero, and the file must still be read.
    top.resize(54 + 4 * 4 * 4, 0);
    top[10] = 54;
    top[14] = 40;
    top[18] = 4;
    // A negative height says that the top row comes first.
    std::int32_t minusFour = -4;
    std::memcpy(&top[22], &minusFour, 4);
    top[26] = 1;
    top[28] = 32;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            Bgr c = Quadrant(x, y);
            unsigned char* p = &top[54 + 16 * y + 4 * x];
            p[0] = static_cast<unsigned char>(c.b);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.r);
            // The fourth byte must not alter the colours that are read.
            p[3] = 0x80;
        }
    for (const auto& bytes : {good, top}) {
        WriteFile(bytes);
        HostImage* image = ReadBmpFile(path.c_str());
        ASSERT_NE(image, nullptr);
        std::int32_t w = 0, h = 0;
        EXPECT_EQ(MeasureBitmap(ImageBitmap(image), &w, &h), 1);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // Whatever the file's depth and row order, the image holds 3 bytes a pixel in
                // blue, green, red order, top row first.
                const unsigned char* p = ImagePixels(image) + y * ImageStride(image) + 3 * x;
                EXPECT_EQ((Bgr{p[0], p[1], p[2]}), Quadrant(x, y)) << x << "," << y;
            }
        FreeImage(image);
        DeleteFileW(reinterpret_cast<const wchar_t*>(path.c_str()));
    }
}

// Run only in a prefix without the font mapping (see CMakeLists.txt), where
// neither "Arial" nor the generic sans-serif family can be had.
TEST(StockFonts, ArialStillGivesAFontAndTextIsInked) {
    if (std::getenv("ORNAVELL_STOCK_FONTS") == nullptr)
        GTEST_SKIP() << "needs a prefix without the font mapping";
    ASSERT_EQ(InitGdiPlus(), 1);
    GpFontFamily* family = nullptr;
    // Both lookups have to fail first; otherwise SetFont could find Arial or the generic family
    // and the test would prove nothing about doing without them.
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
    // Counts pixels whose blue byte is below half; with black text on white that takes in the
    // darker edge pixels as well as the solid ones.
    for (int y = 100; y < 150; ++y)
        for (int x = 100; x < 400; ++x)
            ink += ImagePixels(image)[y * ImageStride(image) + 3 * x] < 128;
    EXPECT_GT(ink, 200);
    EXPECT_GT(width, 50.0f);
    FreeImage(image);
    ShutdownGdiPlus();
}

} // namespace
