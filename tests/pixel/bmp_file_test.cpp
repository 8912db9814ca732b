// Reading .bmp files into host images: what is read and what is refused.
#include "bmp_file.h"

#include "host/bitmap.h"

#include <cstring>
#include <string>

namespace {

// .bmp files the reader must refuse, and the depths and row orders it reads.
TEST(BmpFileTest, ReadsWhatItCanAndRefusesTheRest) {
    // On the Linux host an image's bitmap is a GDI+ bitmap, had only once
    // GDI+ is started.
    if (OnLinuxHost) {
        ASSERT_EQ(InitGdiPlus(), 1);
    }
    std::vector<unsigned char> good = BmpFile(4, 4, Quadrant);
    // Each call copies the 102-byte good file (54 of header, four rows of 12) and overwrites bytes
    // from one offset, so a refusal can be put down to that one field.
    auto with = [&](std::size_t at, std::vector<unsigned char> values) {
        std::vector<unsigned char> bytes = good;
        for (std::size_t i = 0; i < values.size(); ++i)
            bytes[at + i] = values[i];
        return bytes;
    };
    // Header fields are little-endian: pixel offset at 10, header size at 14, width at 18, height
    // at 22, bits a pixel at 28, compression at 30. The huge width is 0x40000000, whose 24-bit row
    // wraps to 0 bits in 32-bit arithmetic; the most negative height has no positive counterpart
    // in 32 bits.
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
        // Reached even when the check above fails, so an image wrongly made is still released.
        FreeImage(image);
    }
    EXPECT_EQ(ReadBmpFile(u"C:\\no\\such\\file.bmp"), nullptr);
    EXPECT_EQ(ReadBmpFile(nullptr), nullptr);

    // 32 bits a pixel, top-down: the same picture.
    std::vector<unsigned char> top = {'B', 'M'};
    // Rows of four 32-bit pixels take 16 bytes and need no padding: 54 + 64 = 118 bytes. The file
    // size field at 2 stays zero, and the file must be read all the same.
    top.resize(54 + 4 * 4 * 4, 0);
    top[10] = 54;
    top[14] = 40;
    top[18] = 4;
    // A negative height marks rows stored top first.
    std::int32_t minusFour = -4;
    std::memcpy(&top[22], &minusFour, 4);
    top[26] = 1;
    top[28] = 32;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            Bgr c = Quadrant(x, y);
            // The row is not flipped here as it is in BmpFile: pixel (1, 2) starts at 54 + 32 + 4
            // = 90.
            unsigned char* p = &top[54 + 16 * y + 4 * x];
            p[0] = static_cast<unsigned char>(c.b);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.r);
            // The fourth byte must neither blend nor shift the colours, which are compared exactly
            // below.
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
                // Whatever the file's depth or row order, the image holds its top row first, three
                // bytes a pixel, blue first.
                const unsigned char* p = ImagePixels(image) + y * ImageStride(image) + 3 * x;
                // The extra parentheses keep the macro from splitting its arguments at the commas
                // in the braces.
                EXPECT_EQ((Bgr{p[0], p[1], p[2]}), Quadrant(x, y)) << x << "," << y;
            }
        FreeImage(image);
    }
    if (OnLinuxHost)
        ShutdownGdiPlus();
}

// Rows of a 24-bit file are padded to 4 bytes: widths 1, 3 and 5 pad by 1, 3
// and 1 bytes (2 by 2; 4 by none), each bottom-up and top-down. The padding
// holds junk, which must not show.
TEST(BmpFileTest, ReadsPaddedRowsPixelForPixel) {
    if (OnLinuxHost) {
        ASSERT_EQ(InitGdiPlus(), 1);
    }
    // Blue changes with x and green with y, so no two pixels match and a shifted or swapped row
    // shows. Every value fits a byte: the lowest red, at (4, 2), is 250 - 120 - 14 = 116.
    auto colour = +[](int x, int y) { return Bgr{40 * x + 10, 60 * y + 20, 250 - 30 * x - 7 * y}; };
    constexpr int Height = 3;
    for (int width : {1, 2, 3, 4, 5})
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + (topDown ? " top-down" : " bottom-up"));
            std::vector<unsigned char> bytes = BmpFile(width, Height, colour);
            // Taken back from the file's size: at width 3, (90 - 54) / 3 = 12, of which bytes 9 to
            // 11 are padding.
            std::size_t stride = (bytes.size() - 54) / Height;
            for (std::size_t row = 0; row < Height; ++row)
                for (std::size_t at = 3 * width; at < stride; ++at)
                    bytes[54 + row * stride + at] = 0xEE;
            if (topDown) { // the same rows, top first
                std::vector<unsigned char> flipped(bytes.begin(), bytes.begin() + 54);
                // The last row stored bottom-up is the picture's top one, so it is copied first,
                // junk padding included.
                for (int row = Height - 1; row >= 0; --row)
                    flipped.insert(flipped.end(), bytes.begin() + 54 + row * stride,
                                   bytes.begin() + 54 + (row + 1) * stride);
                std::int32_t negative = -Height;
                std::memcpy(&flipped[22], &negative, 4);
                bytes = flipped;
            }
            ScratchFile file(bytes);
            HostImage* image = ReadBmpFile(file.path.c_str());
            ASSERT_NE(image, nullptr);
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < width; ++x) {
                    const unsigned char* p = ImagePixels(image) + y * ImageStride(image) + 3 * x;
                    EXPECT_EQ((Bgr{p[0], p[1], p[2]}), colour(x, y)) << x << "," << y;
                }
            FreeImage(image);
        }
    if (OnLinuxHost)
        ShutdownGdiPlus();
}

} // namespace
