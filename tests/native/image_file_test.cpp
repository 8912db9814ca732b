// LoadImageFile, GetImageSize and DrawImagePart on the GDI+ double: what
// reaches GDI+ for each kind of file, what is refused before it, and that
// the file-based bitmap never outlives the call.
#include "fixture.h"
#include "host/image.h"
#include "internal/image_table.h"

#include <cstdio>
#include <cstring>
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
    b.insert(b.end(), {0, 0, 0, 0, 'I', 'D', 'A', 'T', 1, 2, 3, 4}); // what only GDI+ reads
    if (ended)
        b.insert(b.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    return b;
}

// A GIF of one frame unless frameless; its data (two bytes) is not LZW,
// which only GDI+ reads.
Bytes Gif(std::uint16_t width, std::uint16_t height, bool frameless = false) {
    Bytes b{'G', 'I', 'F', '8', '9', 'a'};
    for (std::uint16_t v : {width, height})
        b.insert(b.end(), {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)});
    b.insert(b.end(), {0, 0, 0});
    if (!frameless)
        b.insert(b.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0});
    b.push_back(0x3B);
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

// A grey JPEG of one component: comment segments, the frame header, Huffman
// tables of one code each (DC size 0, end of block), the scan header, the
// coded blocks (two bits each, padded with ones), then the end marker.
// blocksCoded < 0: all of them.
Bytes Jpeg(std::uint16_t width, std::uint16_t height, int comments = 0, long blocksCoded = -1,
           bool ended = true) {
    Bytes b{0xFF, 0xD8};
    for (int i = 0; i < comments; ++i)
        b.insert(b.end(), {0xFF, 0xFE, 0, 4, 'h', 'i'});
    b.insert(b.end(), {0xFF, 0xC0, 0, 11, 8, static_cast<unsigned char>(height >> 8),
                       static_cast<unsigned char>(height), static_cast<unsigned char>(width >> 8),
                       static_cast<unsigned char>(width), 1, 1, 0x11, 0});
    for (unsigned char table : {0x00, 0x10}) {
        b.insert(b.end(), {0xFF, 0xC4, 0, 20, table, 1});
        b.insert(b.end(), 15, 0);
        b.push_back(0);
    }
    b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 0x3F, 0});
    long blocks = ((width + 7) / 8) * ((height + 7) / 8);
    long bits = 2 * (blocksCoded < 0 ? blocks : blocksCoded);
    b.insert(b.end(), static_cast<std::size_t>(bits / 8), 0);
    if (bits % 8)
        b.push_back(static_cast<unsigned char>(0xFF >> (bits % 8)));
    if (ended)
        b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// A little-endian TIFF: a directory at its end giving the size, and strips
// (or tiles of 16 x 16) of one byte each, as many as covered; pages more
// directories chained after it. An image with no strip or tile tags when
// covered is 0.
Bytes Tiff(std::uint32_t width, std::uint32_t height, std::size_t before, bool tiled = false,
           std::uint32_t covered = 1, int pages = 1) {
    Bytes b{'I', 'I', 42, 0, 0, 0, 0, 0};
    b.insert(b.end(), before, 0);
    std::size_t data = b.size();
    b.insert(b.end(), covered, 0x55);
    auto put32 = [&b](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    // Offsets and byte counts inline for one piece, else in arrays.
    std::size_t offsets = b.size();
    for (std::uint32_t i = 0; i < covered; ++i)
        b.insert(b.end(), {0, 0, 0, 0}),
            put32(offsets + 4 * i, static_cast<std::uint32_t>(data + i));
    std::size_t counts = b.size();
    for (std::uint32_t i = 0; i < covered; ++i)
        b.insert(b.end(), {1, 0, 0, 0});
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries{{256, width}, {257, height}};
    std::uint32_t offsetValue =
        covered == 1 ? static_cast<std::uint32_t>(data) : static_cast<std::uint32_t>(offsets);
    std::uint32_t countValue = covered == 1 ? 1 : static_cast<std::uint32_t>(counts);
    if (covered > 0 && tiled)
        entries.insert(entries.end(),
                       {{322, 16}, {323, 16}, {324, offsetValue}, {325, countValue}});
    else if (covered > 0)
        entries.insert(entries.end(), {{273, offsetValue}, {278, 1}, {279, countValue}});
    for (int page = 0; page < pages; ++page) {
        std::size_t directory = b.size();
        put32(page == 0 ? 4 : directory - 4, static_cast<std::uint32_t>(directory));
        b.insert(b.end(), {static_cast<unsigned char>(entries.size()), 0});
        for (auto [tag, value] : entries) {
            std::uint32_t count =
                (tag == 273 || tag == 279 || tag == 324 || tag == 325) ? covered : 1;
            b.insert(b.end(), {static_cast<unsigned char>(tag),
                               static_cast<unsigned char>(tag >> 8), 4, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            put32(b.size() - 8, count);
            put32(b.size() - 4, value);
        }
        b.insert(b.end(), {0, 0, 0, 0});
    }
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
    // A PNG whose second chunk says it is 2^31 - 1 bytes long.
    Bytes longChunk = Png(40, 30, false);
    longChunk.insert(longChunk.end(), {0x7F, 0xFF, 0xFF, 0xFF, 'I', 'D', 'A', 'T', 1, 2, 3, 4});
    longChunk.insert(longChunk.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    Bytes noData = Png(40, 30);
    std::memcpy(&noData[37], "tEXt", 4); // its one data chunk renamed
    const Case cases[] = {
        {"png", Png(40, 30), Ok, 40, 30},
        {"png without its end chunk", Png(40, 30, false), UnknownImageFormat, 0, 0},
        {"png with a chunk 2^31 - 1 long", longChunk, UnknownImageFormat, 0, 0},
        {"png without image data", noData, UnknownImageFormat, 0, 0},
        {"png 30000 x 30000", Png(30000, 30000), OutOfMemory, 0, 0},
        {"png 32768 wide", Png(32768, 1), OutOfMemory, 0, 0},
        {"png 32767 x 16384, beyond the default limit", Png(32767, 16384), OutOfMemory, 0, 0},
        {"png 16384 x 8192, at the default limit", Png(16384, 8192), Ok, 16384, 8192},
        {"png of width 0", Png(0, 30), UnknownImageFormat, 0, 0},
        {"gif", Gif(16, 16), Ok, 16, 16},
        {"gif without a frame", Gif(16, 16, true), UnknownImageFormat, 0, 0},
        {"bmp", Bmp(2, 2, 24, 16), Ok, 16, 16},
        {"bmp short of its pixels", Bmp(2, 2, 24, 15), UnknownImageFormat, 0, 0},
        {"bmp of 7 bits", Bmp(2, 2, 7, 16), UnknownImageFormat, 0, 0},
        {"bmp, rows top-down", Bmp(2, -2, 24, 16), Ok, 16, 16},
        {"jpeg", Jpeg(16, 16), Ok, 16, 16},
        {"jpeg after 250 comment segments", Jpeg(16, 16, 250), Ok, 16, 16},
        {"jpeg 32767 x 16384", Jpeg(32767, 16384), OutOfMemory, 0, 0},
        {"jpeg 60000 x 60000", Jpeg(60000, 60000), OutOfMemory, 0, 0},
        {"jpeg without its end marker", Jpeg(16, 16, 0, -1, false), UnknownImageFormat, 0, 0},
        {"jpeg coded half, then its end marker", Jpeg(64, 64, 0, 32), UnknownImageFormat, 0, 0},
        {"jpeg coded but for its last block", Jpeg(64, 64, 0, 63), UnknownImageFormat, 0, 0},
        {"tiff, directory at its end", Tiff(16, 16, 20000, false, 16), Ok, 16, 16},
        {"tiff, one strip", Tiff(16, 16, 0, false, 1), UnknownImageFormat, 0, 0},
        {"tiff without strips", Tiff(16, 16, 0, false, 0), UnknownImageFormat, 0, 0},
        {"tiff, tiles cover it", Tiff(40, 40, 0, true, 9), Ok, 16,
         16}, // the double decodes to 16 x 16
        {"tiff, tiles short of its height", Tiff(40, 40, 0, true, 6), UnknownImageFormat, 0, 0},
        {"tiff 40000 wide", Tiff(40000, 1, 0, false, 1), OutOfMemory, 0, 0},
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
        EXPECT_EQ(gd::CountCalls("GdipCreateBitmapFromStream"), c.status == Ok ? 1u : 0u);
        EXPECT_EQ(image != 0, c.status == Ok);
        std::int32_t w = -1, h = -1;
        if (image != 0) {
            EXPECT_EQ(GetImageSize(image, &w, &h), 0);
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
            ASSERT_EQ(gd::LiveCount(gd::Kind::Image), 1u);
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
    EXPECT_EQ(gd::CountCalls("GdipCreateBitmapFromStream"), 0u);
}

// A decode, a copy or a measure GDI+ refuses: 0, its status, nothing alive.
TEST_F(ImageFileTest, GdiPlusFailuresLeaveNothingAlive) {
    ASSERT_EQ(InitGdiPlus(), 1);
    Write(Gif(16, 16));
    for (const char* entry :
         {"GdipCreateBitmapFromStream", "GdipGetImageWidth", "GdipGetImageHeight"}) {
        SCOPED_TRACE(entry);
        gd::FailCall(entry, 7, 1);
        EXPECT_EQ(LoadImageFile(path.c_str()), 0u);
        EXPECT_EQ(GetLastStatus(), 7);
        EXPECT_EQ(gd::LiveCount(gd::Kind::Image), 0u);
    }
    // GDI+ disagrees with the header: a side too long, a pixel count beyond
    // the largest image or beyond the default limit with each side allowed,
    // no pixels at all.
    struct Decoded {
        std::uint32_t width, height;
        GpStatus status;
    } decoded[] = {{40000, 1, OutOfMemory},
                   {30000, 30000, OutOfMemory},
                   {16384, 16384, OutOfMemory},
                   {16384, 8192, Ok},
                   {0, 16, UnknownImageFormat}};
    for (const Decoded& d : decoded) {
        SCOPED_TRACE(std::to_string(d.width) + " x " + std::to_string(d.height));
        gd::Double().config.decodedSize = {d.width, d.height};
        ImageHandle image = LoadImageFile(path.c_str());
        EXPECT_EQ(GetLastStatus(), d.status);
        EXPECT_EQ(image != 0, d.status == Ok);
        DisposeImage(image);
        EXPECT_EQ(gd::LiveCount(gd::Kind::Image), 0u);
    }
}

// A smaller limit refuses a picture or a file beyond it before GDI+ sees
// it; values outside 1 .. LargestImagePixels change nothing.
TEST_F(ImageFileTest, TheLimitBoundsThePictureAndTheFile) {
    ASSERT_EQ(InitGdiPlus(), 1);
    for (std::int64_t bad :
         {std::int64_t{0}, std::int64_t{-1}, std::int64_t{LargestImagePixels + 1}}) {
        EXPECT_EQ(SetImageFileLimit(bad), InvalidParameter);
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
    }
    Write(Png(32767, 16384)); // beyond the default, within the largest image
    EXPECT_EQ(LoadImageFile(path.c_str()), 0u);
    EXPECT_EQ(GetLastStatus(), OutOfMemory);
    EXPECT_EQ(SetImageFileLimit(LargestImagePixels), Ok);
    ImageHandle image = LoadImageFile(path.c_str());
    EXPECT_NE(image, 0u);
    DisposeImage(image);
    EXPECT_EQ(SetImageFileLimit(1000), Ok);
    struct Case {
        const char* what;
        Bytes bytes;
        GpStatus status;
    } cases[] = {{"40 x 25", Png(40, 25), Ok},
                 {"40 x 26", Png(40, 26), OutOfMemory},
                 // 4 bytes a pixel and a megabyte more: within, and a byte over.
                 {"a file of the longest length", Bmp(2, 2, 24, 4000 + (1 << 20) - 54), Ok},
                 {"a file a byte longer", Bmp(2, 2, 24, 4000 + (1 << 20) - 53), OutOfMemory}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.bytes);
        ForgetCalls();
        image = LoadImageFile(path.c_str());
        EXPECT_EQ(GetLastStatus(), c.status);
        EXPECT_EQ(gd::CountCalls("GdipCreateBitmapFromStream"), c.status == Ok ? 1u : 0u);
        DisposeImage(image);
    }
}

// Of a TIFF of many pages GDI+ is handed the first alone: the bytes it
// reads end the chain of pages after it.
TEST_F(ImageFileTest, OnlyATiffsFirstPageReachesGdiPlus) {
    ASSERT_EQ(InitGdiPlus(), 1);
    Bytes tiff = Tiff(16, 16, 0, false, 16, 3);
    Write(tiff);
    ImageHandle image = LoadImageFile(path.c_str());
    ASSERT_NE(image, 0u);
    ComStream* stream = gd::Get(FindImage(image)->image).stream;
    ASSERT_NE(stream, nullptr);
    Bytes read(tiff.size() + 1);
    std::uint32_t got = 0;
    ASSERT_EQ(stream->calls->Seek(stream, 0, 0, nullptr), ComOk);
    stream->calls->Read(stream, read.data(), static_cast<std::uint32_t>(read.size()), &got);
    ASSERT_EQ(got, tiff.size());
    std::uint32_t first = read[4] | read[5] << 8;
    std::size_t link = first + 2 + 12 * read[first];
    EXPECT_NE(tiff[link], 0); // the file goes on to a second page
    EXPECT_EQ(Bytes(read.begin() + link, read.begin() + link + 4), Bytes(4, 0));
    read.resize(got);
    for (std::size_t i = 0; i < 4; ++i)
        read[link + i] = tiff[link + i];
    EXPECT_EQ(read, tiff); // nothing else changed
    DisposeImage(image);
}

// Without the optional entries, nothing is read and NotImplemented is kept.
TEST_F(ImageFileTest, MissingEntriesGiveNotImplemented) {
    gd::Double().config.unresolved = {"GdipCreateBitmapFromStream", "GdipDrawImageRectRect"};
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
