// The picture decoders of the GDI+ of gdiplus/linux, called directly: what
// each format saves reads back through a stream, and hostile bytes are
// refused with a status, never a crash or a picture of undecoded memory.
#include "gdiplus/linux/exports.h"
#include "gdiplus/values.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <tiffio.h>
#include <unistd.h>
#include <vector>

using namespace ornavell;

namespace {

// A stream over bytes, read through its table as GDI+ reads any IStream.
struct BytesStream {
    ComStream com;
    std::vector<unsigned char> bytes;
    std::uint64_t at = 0;

    static BytesStream* Self(ComStream* s) { return reinterpret_cast<BytesStream*>(s); }
    static ComResult Read(ComStream* s, void* to, std::uint32_t n, std::uint32_t* got) {
        BytesStream* b = Self(s);
        std::uint64_t k = std::min<std::uint64_t>(n, b->bytes.size() - b->at);
        std::copy_n(b->bytes.data() + b->at, k, static_cast<unsigned char*>(to));
        b->at += k;
        *got = static_cast<std::uint32_t>(k);
        return k == n ? ComOk : 1;
    }
    static ComResult Seek(ComStream* s, std::int64_t move, std::uint32_t origin,
                          std::uint64_t* position) {
        BytesStream* b = Self(s);
        std::int64_t base = origin == 0 ? 0 : origin == 1 ? b->at : b->bytes.size();
        b->at = static_cast<std::uint64_t>(base + move);
        if (position != nullptr)
            *position = b->at;
        return ComOk;
    }
    static ComResult Stat(ComStream* s, ComStreamStat* stat, std::uint32_t) {
        *stat = {};
        stat->type = 2;
        stat->size = Self(s)->bytes.size();
        return ComOk;
    }
    static constexpr ComStreamCalls calls = {nullptr, nullptr, nullptr, Read,    nullptr,
                                             Seek,    nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, Stat,    nullptr};
    explicit BytesStream(std::vector<unsigned char> b) : com{&calls}, bytes(std::move(b)) {}
};

class CodecTest : public ::testing::Test {
  protected:
    std::uintptr_t token = 0;
    std::string dir;
    void SetUp() override {
        GdiplusStartupInput input{};
        input.GdiplusVersion = 1;
        ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
        char pattern[] = "/tmp/ornavell-codec-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::system(("rm -rf " + dir).c_str());
        GdiplusShutdown(token);
    }

    // A 7x5 picture in four colours, saved with the encoder, read back.
    std::vector<unsigned char> Saved(std::uint32_t encoder) {
        GpImage* image = nullptr;
        EXPECT_EQ(GdipCreateBitmapFromScan0(7, 5, 0, PixelFormat24bppRgb, nullptr, &image), Ok);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                Paint(image, x, y, Colour(x, y));
        std::u16string name = u"/tmp/x";
        std::string path = dir + "/saved";
        std::u16string wide(path.begin(), path.end());
        ComGuid id = ImageEncoder(encoder);
        EXPECT_EQ(GdipSaveImageToFile(image, wide.c_str(), &id, nullptr), Ok);
        GdipDisposeImage(image);
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static ARGB Colour(int x, int y) {
        static const ARGB four[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
        return four[(x >= 4) + 2 * (y >= 3)];
    }
    static void Paint(GpImage* image, int x, int y, ARGB c) {
        GpGraphics* g = nullptr;
        GdipGetImageGraphicsContext(image, &g);
        GpBrush* b = nullptr;
        GdipCreateSolidFill(c, &b);
        GdipFillRectangle(g, b, static_cast<REAL>(x), static_cast<REAL>(y), 1, 1);
        GdipDeleteBrush(b);
        GdipDeleteGraphics(g);
    }
    static GpStatus Decode(std::vector<unsigned char> bytes, GpImage** image) {
        BytesStream stream(std::move(bytes));
        return GdipCreateBitmapFromStream(&stream.com, image);
    }
};

struct Format {
    const char* name;
    std::uint32_t encoder;
    int tolerance;
};
const Format formats[] = {{"PNG", 0x557CF406, 0},
                          {"BMP", 0x557CF400, 0},
                          {"GIF", 0x557CF402, 0},
                          {"TIFF", 0x557CF405, 0},
                          {"JPEG", 0x557CF401, 80}};

// Each format reads back through a stream at its size and colours (JPEG
// near them away from the quadrants' borders, which its blocks blur); the
// same bytes cut short in their picture data are refused.
TEST_F(CodecTest, EachFormatReadsBackAndRefusesItselfCutShort) {
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        std::vector<unsigned char> bytes = Saved(f.encoder);
        ASSERT_GT(bytes.size(), 32u);
        GpImage* image = nullptr;
        ASSERT_EQ(Decode(bytes, &image), Ok);
        std::uint32_t w = 0, h = 0;
        GdipGetImageWidth(image, &w);
        GdipGetImageHeight(image, &h);
        EXPECT_EQ(w, 7u);
        EXPECT_EQ(h, 5u);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                if (f.tolerance > 0 && (x == 3 || x == 4 || y == 2 || y == 3))
                    continue;
                ARGB got = 0, want = Colour(x, y);
                GdipBitmapGetPixel(image, x, y, &got);
                for (int shift : {0, 8, 16})
                    EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), f.tolerance)
                        << x << "," << y;
            }
        GdipDisposeImage(image);
        for (std::size_t keep : {bytes.size() / 2, bytes.size() - 20}) {
            std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + keep);
            image = nullptr;
            EXPECT_NE(Decode(cut, &image), Ok) << "cut to " << keep;
            EXPECT_EQ(image, nullptr);
        }
    }
}

std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
    std::vector<unsigned char> out;
    for (int v : values)
        out.push_back(static_cast<unsigned char>(v));
    return out;
}

// Headers claiming more pixels than the limit are refused before any pixel
// memory is taken (a few bytes would otherwise ask for gigabytes); a TIFF
// whose first directory is missing, and bytes of no format, are refused.
TEST_F(CodecTest, BombsFramelessFilesAndNoiseAreRefused) {
    std::vector<unsigned char> bmp = Saved(0x557CF400);
    std::vector<unsigned char> hugeBmp = bmp;
    for (int at : {18, 22}) // 30000 x 30000
        hugeBmp[at] = 0x30, hugeBmp[at + 1] = 0x75, hugeBmp[at + 2] = 0, hugeBmp[at + 3] = 0;
    std::vector<unsigned char> gif = Saved(0x557CF402);
    std::vector<unsigned char> hugeGif = gif; // logical screen 65535 x 65535
    hugeGif[6] = hugeGif[7] = hugeGif[8] = hugeGif[9] = 0xFF;
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"BMP 30000 x 30000", hugeBmp},
        {"GIF screen 65535 x 65535", hugeGif},
        {"TIFF with no directory", Bytes({'I', 'I', 42, 0, 0, 0, 0, 0})},
        {"TIFF directory past the end", Bytes({'I', 'I', 42, 0, 0xF0, 0xFF, 0, 0})},
        {"noise", Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
    };
    for (const auto& c : cases) {
        GpImage* image = nullptr;
        EXPECT_NE(Decode(c.bytes, &image), Ok) << c.name;
        EXPECT_EQ(image, nullptr) << c.name;
    }
}

// Of a TIFF of several pages only the first is decoded: a 3x2 red page
// followed by a 5x4 blue one reads as the red page.
TEST_F(CodecTest, OnlyATiffsFirstPageIsDecoded) {
    std::string path = dir + "/pages.tif";
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    const struct {
        std::uint32_t w, h;
        unsigned char r, g, b;
    } pages[] = {{3, 2, 255, 0, 0}, {5, 4, 0, 0, 255}};
    for (const auto& p : pages) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, p.w);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, p.h);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        std::vector<unsigned char> row;
        for (std::uint32_t x = 0; x < p.w; ++x)
            row.insert(row.end(), {p.r, p.g, p.b});
        for (std::uint32_t y = 0; y < p.h; ++y)
            ASSERT_EQ(TIFFWriteScanline(tiff, row.data(), y, 0), 1);
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
    std::ifstream in(path, std::ios::binary);
    GpImage* image = nullptr;
    ASSERT_EQ(Decode({std::istreambuf_iterator<char>(in), {}}, &image), Ok);
    std::uint32_t w = 0, h = 0;
    ARGB c = 0;
    GdipGetImageWidth(image, &w);
    GdipGetImageHeight(image, &h);
    GdipBitmapGetPixel(image, 1, 1, &c);
    EXPECT_EQ(w, 3u);
    EXPECT_EQ(h, 2u);
    EXPECT_EQ(c, 0xFFFF0000u);
    GdipDisposeImage(image);
}

} // namespace
