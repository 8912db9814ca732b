// LoadImageFile, GetImageSize and DrawImagePart on the GDI+ double: what
// reaches GDI+ for each kind of file, what is refused before it, and that
// the file-based bitmap never outlives the call.
#include "fixture.h"
#include "internal/image_table.h"

#include <cstdio>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Png(std::uint32_t width, std::uint32_t height, bool ended = true) {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int shift : {24, 16, 8, 0})
            b.push_back(static_cast<unsigned char>(v >> shift));
    b.insert(b.end(), {8, 2, 0, 0, 0, 1, 2, 3, 4});
    if (ended)
        b.insert(b.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    return b;
}

Bytes Gif(std::uint16_t width, std::uint16_t height) {
    Bytes b{'G', 'I', 'F', '8', '9', 'a'};
    for (std::uint16_t v : {width, height})
        b.insert(b.end(), {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)});
    b.insert(b.end(), {0, 0, 0, 0x3B});
    return b;
}

// A 24-bit uncompressed .bmp header and as many pixel bytes as given.
Bytes Bmp(std::int32_t width, std::int32_t height, std::uint16_t bits, std::size_t pixelBytes) {
    Bytes b(54 + pixelBytes, 0);
    auto put32 = [&b](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    b[26] = 1;
    b[28] = static_cast<unsigned char>(bits);
    return b;
}

// A JPEG of segments: an application segment of padding, the frame header,
// the scan header, a byte of data, then the end marker unless cut.
Bytes Jpeg(std::uint16_t width, std::uint16_t height, std::size_t padding, bool ended = true) {
    Bytes b{0xFF, 0xD8, 0xFF, 0xE0};
    std::size_t length = padding + 2;
    b.insert(b.end(),
             {static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)});
    b.insert(b.end(), padding, 0);
    b.insert(b.end(), {0xFF, 0xC0, 0, 11, 8, static_cast<unsigned char>(height >> 8),
                       static_cast<unsigned char>(height), static_cast<unsigned char>(width >> 8),
                       static_cast<unsigned char>(width), 1, 1, 0x11, 0});
    b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 0x3F, 0, 0x55});
    if (ended)
        b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// A little-endian TIFF whose one directory, at its end, gives the size.
Bytes Tiff(std::uint32_t width, std::uint32_t height, std::size_t before) {
    Bytes b{'I', 'I', 42, 0};
    std::uint32_t directory = static_cast<std::uint32_t>(8 + before);
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(directory >> (8 * i)));
    b.insert(b.end(), before, 0);
    b.insert(b.end(), {2, 0});
    for (auto [tag, value] : {std::pair{256u, width}, std::pair{257u, height}}) {
        b.insert(b.end(), {static_cast<unsigned char>(tag), static_cast<unsigned char>(tag >> 8), 4,
                           0, 1, 0, 0, 0});
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
    b.insert(b.end(), {0, 0, 0, 0});
    return b;
}

class ImageFileTest : public DoubleTest {
  protected:
    std::string path = "/tmp/ornavell-native-image-" + std::to_string(getpid());

    void TearDown() override {
        std::remove(path.c_str());
        DoubleTest::TearDown();
    }
    void Write(const Bytes& bytes) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        if (!bytes.empty()) // an empty vector's data() may be null
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
};

// Each file: whether GDI+ is asked to decode it, and the handle's size or
// the status kept when it is refused.
TEST_F(ImageFileTest, TheHeaderDecidesWhatReachesGdiPlus) {
    struct Case {
        const char* what;
        Bytes bytes;
        GpStatus status; // Ok: loaded
        std::int32_t width, height;
    };
    const Case cases[] = {
        {"png", Png(40, 30), Ok, 40, 30},
        {"png without its end chunk", Png(40, 30, false), UnknownImageFormat, 0, 0},
        {"png 30000 x 30000", Png(30000, 30000), OutOfMemory, 0, 0},
        {"png 32768 wide", Png(32768, 1), OutOfMemory, 0, 0},
        {"png 32767 x 16384", Png(32767, 16384), Ok, 32767, 16384},
        {"png of width 0", Png(0, 30), UnknownImageFormat, 0, 0},
        {"gif", Gif(16, 16), Ok, 16, 16},
        {"bmp", Bmp(2, 2, 24, 16), Ok, 16, 16},
        {"bmp short of its pixels", Bmp(2, 2, 24, 15), UnknownImageFormat, 0, 0},
        {"bmp of 7 bits", Bmp(2, 2, 7, 16), UnknownImageFormat, 0, 0},
        {"bmp, rows top-down", Bmp(2, -2, 24, 16), Ok, 16, 16},
        {"jpeg", Jpeg(16, 16, 10), Ok, 16, 16},
        {"jpeg, frame header past the first read", Jpeg(16, 16, 9000), Ok, 16, 16},
        {"jpeg 60000 x 60000", Jpeg(60000, 60000, 10), OutOfMemory, 0, 0},
        {"jpeg cut short", Jpeg(16, 16, 10, false), UnknownImageFormat, 0, 0},
        {"tiff, directory at its end", Tiff(16, 16, 20000), Ok, 16, 16},
        {"tiff 40000 wide", Tiff(40000, 1, 0), OutOfMemory, 0, 0},
        {"empty", {}, UnknownImageFormat, 0, 0},
        {"text", {'h', 'i', '\n'}, UnknownImageFormat, 0, 0},
    };
    ASSERT_EQ(InitGdiPlus(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.bytes);
        ForgetCalls();
        ImageHandle image = LoadImageFile(path.c_str());
        EXPECT_EQ(GetLastStatus(), c.status);
        EXPECT_EQ(gd::CountCalls("GdipCreateBitmapFromFile"), c.status == Ok ? 1u : 0u);
        EXPECT_EQ(image != 0, c.status == Ok);
        std::int32_t w = -1, h = -1;
        if (image != 0) {
            EXPECT_EQ(GetImageSize(image, &w, &h), 0);
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
            // Only the copy is alive: the file's own bitmap went in the call.
            ASSERT_EQ(gd::LiveCount(gd::Kind::Image), 1u);
            EXPECT_EQ(gd::Get(FindImage(image)->image).file, "");
            DisposeImage(image);
        }
        EXPECT_EQ(gd::LiveCount(gd::Kind::Image), 0u);
    }
}

// Not a file, not a name, not started, not bound: 0 and what is kept.
TEST_F(ImageFileTest, PathsThatNameNoFile) {
    EXPECT_EQ(LoadImageFile(u"/tmp"), 0u); // not bound: nothing kept
    EXPECT_EQ(GetLastStatus(), Ok);
    ASSERT_EQ(InitGdiPlus(), 1);
    struct Case {
        const char* path;
        GpStatus status;
    } cases[] = {{"/tmp", FileNotFound},
                 {"/nonexistent/x.png", FileNotFound},
                 {"/dev/null", FileNotFound},
                 {"", InvalidParameter},
                 {"bad-\xC3(.png", InvalidParameter},
                 {"bad-\xED\xA0\x80.png", InvalidParameter}}; // a surrogate
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LoadImageFile(c.path), 0u);
        EXPECT_EQ(GetLastStatus(), c.status);
    }
    EXPECT_EQ(LoadImageFile(static_cast<const char16_t*>(nullptr)), 0u);
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    EXPECT_EQ(gd::CountCalls("GdipCreateBitmapFromFile"), 0u);
}

// A decode, a copy or a measure GDI+ refuses: 0, its status, nothing alive.
TEST_F(ImageFileTest, GdiPlusFailuresLeaveNothingAlive) {
    ASSERT_EQ(InitGdiPlus(), 1);
    Write(Gif(16, 16));
    for (const char* entry : {"GdipCreateBitmapFromFile", "GdipCloneImage", "GdipGetImageWidth",
                              "GdipGetImageHeight"}) {
        SCOPED_TRACE(entry);
        gd::FailCall(entry, 7, 1);
        EXPECT_EQ(LoadImageFile(path.c_str()), 0u);
        EXPECT_EQ(GetLastStatus(), 7);
        EXPECT_EQ(gd::LiveCount(gd::Kind::Image), 0u);
    }
    gd::Double().config.decodedSize = {40000, 1}; // GDI+ disagrees with the header
    EXPECT_EQ(LoadImageFile(path.c_str()), 0u);
    EXPECT_EQ(GetLastStatus(), OutOfMemory);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Image), 0u);
}

// Without the optional entries, nothing is read and NotImplemented is kept.
TEST_F(ImageFileTest, MissingEntriesGiveNotImplemented) {
    gd::Double().config.unresolved = {"GdipCloneImage", "GdipDrawImageRectRect"};
    ASSERT_EQ(InitGdiPlus(), 1);
    Write(Gif(16, 16));
    EXPECT_EQ(LoadImageFile(path.c_str()), 0u);
    EXPECT_EQ(GetLastStatus(), NotImplemented);
    gd::Double().config.bitmaps[0xB0] = {4, 4};
    ImageHandle image = ImageFromBitmap(reinterpret_cast<void*>(0xB0));
    ASSERT_NE(BeginDrawing(Output), nullptr);
    ForgetCalls();
    DrawImagePart(image, 0, 0, 2, 2, 0, 0, 10, 10);
    EXPECT_EQ(GetLastStatus(), NotImplemented);
    EXPECT_THAT(Calls(), ::testing::IsEmpty());
}

// One GDI+ call with the box and the source as given, in pixels; refused
// values draw nothing and keep InvalidParameter.
TEST_F(ImageFileTest, DrawImagePartDrawsTheSourceRectangleOntoTheBox) {
    OpenCanvas();
    gd::Double().config.bitmaps[0xB0] = {8, 6};
    ImageHandle image = ImageFromBitmap(reinterpret_cast<void*>(0xB0));
    ForgetCalls();
    DrawImagePart(image, 4, 0, 4, 3, 10, 20, 200, 150);
    EXPECT_THAT(Calls(), ::testing::ElementsAre("GdipDrawImageRectRect(" +
                                                gd::HandleName(CanvasState.graphics) + ", " +
                                                gd::HandleName(FindImage(image)->image) +
                                                ", 10, 20, 200, 150, 4, 0, 4, 3, 2, null, null, "
                                                "null)"));
    EXPECT_EQ(GetLastStatus(), Ok);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float bad[][8] = {{0, 0, 0, 3, 0, 0, 1, 1},   {0, 0, 4, -3, 0, 0, 1, 1},
                            {nan, 0, 4, 3, 0, 0, 1, 1}, {0, 0, 4, 3, 0, 0, 0, 1},
                            {0, 0, 4, 3, 0, 0, 1, -1},  {0, 0, 4, 3, 0, nan, 1, 1}};
    for (const auto& a : bad) {
        ForgetCalls();
        DrawImagePart(image, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        EXPECT_THAT(Calls(), ::testing::IsEmpty());
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
    }
    DrawImagePart(image + 1, 0, 0, 1, 1, 0, 0, 1, 1); // unknown
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    std::int32_t w = -1, h = -1;
    EXPECT_EQ(GetImageSize(image, &w, &h), 0);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 6);
    DisposeImage(image);
    EXPECT_EQ(GetImageSize(image, &w, &h), InvalidParameter);
    EXPECT_EQ(GetImageSize(0, &w, nullptr), InvalidParameter);
    EXPECT_EQ(w, 8); // unchanged
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
}

} // namespace
