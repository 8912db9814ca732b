// Reading .bmp files into host images: what is read and what is refused.
#include "bmp_file.h"

#include "host/bitmap.h"

#include <cstring>

namespace {

// .bmp files the reader must refuse, and the depths and row orders it reads.
TEST(BmpFileTest, ReadsWhatItCanAndRefusesTheRest) {
    // On libgdiplus an image's bitmap is a GDI+ bitmap, had only once GDI+
    // is started.
    if (OnLibGdiPlus) {
        if (std::string missing = GdiPlusMissing(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_EQ(InitGdiPlus(), 1);
    }
    std::vector<unsigned char> good = BmpFile(4, 4, Quadrant);
    auto with = [&](std::size_t at, std::vector<unsigned char> values) {
        std::vector<unsigned char> bytes = good;
        for (std::size_t i = 0; i < values.size(); ++i)
            bytes[at + i] = values[i];
        return bytes;
    };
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
        ScratchFile file(c.bytes);
        HostImage* image = ReadBmpFile(file.path.c_str());
        EXPECT_EQ(image, nullptr);
        FreeImage(image);
    }
    EXPECT_EQ(ReadBmpFile(u"C:\\no\\such\\file.bmp"), nullptr);
    EXPECT_EQ(ReadBmpFile(nullptr), nullptr);

    // 32 bits a pixel, top-down: the same picture.
    std::vector<unsigned char> top = {'B', 'M'};
    top.resize(54 + 4 * 4 * 4, 0);
    top[10] = 54;
    top[14] = 40;
    top[18] = 4;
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
            p[3] = 0x80;
        }
    for (const auto& bytes : {good, top}) {
        ScratchFile file(bytes);
        HostImage* image = ReadBmpFile(file.path.c_str());
        ASSERT_NE(image, nullptr);
        std::int32_t w = 0, h = 0;
        EXPECT_EQ(MeasureBitmap(ImageBitmap(image), &w, &h), 1);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const unsigned char* p = ImagePixels(image) + y * ImageStride(image) + 3 * x;
                EXPECT_EQ((Bgr{p[0], p[1], p[2]}), Quadrant(x, y)) << x << "," << y;
            }
        FreeImage(image);
    }
    if (OnLibGdiPlus)
        ShutdownGdiPlus();
}

} // namespace
