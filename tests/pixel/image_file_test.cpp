// Picture files on a real GDI+: each format saved with SaveImage and read
// back with LoadImageFile, parts of an image drawn with DrawImagePart, and
// bad files refused without a crash, a kept file or a live image.
#include "bmp_file.h"
#include "gdiplus/entry_types.h"
#include "internal/image_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#if !defined(_WIN32)
#include <dirent.h>
#include <unistd.h>
#endif

namespace {

constexpr int SourceWidth = 64;
constexpr int SourceHeight = 48;

// The quadrant colours of the source picture, by pixel.
Bgr SourceColour(int x, int y) {
    return y < SourceHeight / 2 ? (x < SourceWidth / 2 ? Red : Green)
                                : (x < SourceWidth / 2 ? Blue : Yellow);
}

std::vector<unsigned char> FileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A kept file of tests/pixel/fixtures (under Wine through its drive for
// the root).
std::vector<unsigned char> FixtureBytes(const std::string& fixture) {
#if defined(_WIN32)
    return FileBytes("Z:" ORNAVELL_SOURCE_DIR "/tests/pixel/fixtures/" + fixture);
#else
    return FileBytes(ORNAVELL_SOURCE_DIR "/tests/pixel/fixtures/" + fixture);
#endif
}

void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Files in the working directory left behind by a save, besides the targets.
int FilesStartingWith(const std::string& prefix) {
#if defined(_WIN32)
    (void)prefix;
    return 0;
#else
    int n = 0;
    DIR* directory = opendir(".");
    while (dirent* entry = directory ? readdir(directory) : nullptr)
        n += std::string(entry->d_name).rfind(prefix, 0) == 0 ||
             std::string(entry->d_name).rfind("." + prefix, 0) == 0;
    if (directory)
        closedir(directory);
    return n;
#endif
}

class ImageFileTest : public PixelTest {
  protected:
    HostImage* source = nullptr;
    std::vector<std::string> made;

    void SetUp() override {
        PixelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        source = CreateImage(SourceWidth, SourceHeight, 24);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(BeginDrawing(ImageOutput(source)), nullptr);
        const int w = SourceWidth / 2, h = SourceHeight / 2;
        DrawBox(0, 0, w, h, 0xFF0000FFLL); // red
        DrawBox(w, 0, w, h, 0xFF00FF00LL); // green
        DrawBox(0, h, w, h, 0xFFFF0000LL); // blue
        DrawBox(w, h, w, h, 0xFF00FFFFLL); // yellow
        EndDrawing();
    }

    void TearDown() override {
        for (const std::string& name : made)
            std::remove(name.c_str());
        FreeImage(source);
        PixelTest::TearDown();
    }

    // Named by process: another test process in the same directory (ctest
    // runs them side by side) must not write or remove this one's files.
    std::string Name(const std::string& suffix) {
        made.push_back(Prefix() + suffix);
        return made.back();
    }
    static std::string Prefix() {
        return "ornavell-image-file-" + std::to_string(ProcessId()) + "-";
    }

    // The loaded image's pixel (x, y) as B, G, R, read from GDI+'s bitmap.
    static Bgr Decoded(ImageHandle handle, int x, int y) {
        ARGB argb = 0;
        ExtraEntry<entry_type::GdipBitmapGetPixel>("GdipBitmapGetPixel")(FindImage(handle)->image,
                                                                         x, y, &argb);
        return {static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
                static_cast<int>(argb >> 16 & 0xFF)};
    }
};

// Lossless formats come back pixel for pixel; a JPEG within a tolerance, its
// quadrants' insides close to their colours.
TEST_F(ImageFileTest, EachFormatDecodesToTheColoursSaved) {
    struct Case {
        const char* extension;
        int tolerance; // per channel, at every pixel; for JPEG inside the quadrants only
    };
    for (const Case& c : {Case{"png", 0}, Case{"BMP", 0}, Case{"gif", 0}, Case{"tif", 0},
                          Case{"TIFF", 0}, Case{"jpg", 24}, Case{"jpeg", 24}}) {
        SCOPED_TRACE(c.extension);
        std::string name = Name(std::string("formats.") + c.extension);
        ASSERT_EQ(SaveImage(source, name.c_str()), 1);
        ImageHandle loaded = LoadImageFile(name.c_str());
        ASSERT_NE(loaded, 0u) << "status " << GetLastStatus();
        std::int32_t w = 0, h = 0;
        EXPECT_EQ(GetImageSize(loaded, &w, &h), 0);
        EXPECT_EQ(w, SourceWidth);
        EXPECT_EQ(h, SourceHeight);
        int wrong = 0;
        for (int y = 0; y < SourceHeight; ++y)
            for (int x = 0; x < SourceWidth; ++x) {
                bool edge = std::abs(x - SourceWidth / 2) < 4 || std::abs(y - SourceHeight / 2) < 4;
                if (c.tolerance > 0 && edge)
                    continue;
                Bgr got = Decoded(loaded, x, y), want = SourceColour(x, y);
                wrong += std::abs(got.b - want.b) > c.tolerance ||
                         std::abs(got.g - want.g) > c.tolerance ||
                         std::abs(got.r - want.r) > c.tolerance;
            }
        EXPECT_EQ(wrong, 0);
        DisposeImage(loaded);
        EXPECT_EQ(GetLastStatus(), Ok);
    }
}

// The source rectangle is in image pixels and the box in drawing
// coordinates: the top-right quadrant (green) fills the whole box.
TEST_F(ImageFileTest, DrawImagePartPutsTheChosenQuadrantInTheBox) {
    std::string name = Name("part.png");
    ASSERT_EQ(SaveImage(source, name.c_str()), 1);
    ImageHandle loaded = LoadImageFile(name.c_str());
    ASSERT_NE(loaded, 0u);
    Open();
    ClearCanvas(0xFFFFFFFFu);
    DrawImagePart(loaded, SourceWidth / 2, 0, SourceWidth / 2, SourceHeight / 2, 100, 100, 320,
                  240);
    DrawImagePart(loaded, 0, SourceHeight / 2, SourceWidth / 2, SourceHeight / 2, 500, 100, 64, 48);
    EndDrawing();
    EXPECT_EQ(GetLastStatus(), Ok);
    // Away from the box's edges, where GDI+ may blend with what is beside.
    // Bicubic scaling reaches two source pixels (20 here) across an edge.
    for (int y = 125; y < 315; y += 4)
        for (int x = 125; x < 395; x += 4)
            ASSERT_EQ(Pixel(x, y), Green) << x << "," << y;
    for (int y = 106; y < 142; y += 2)
        for (int x = 506; x < 558; x += 2)
            ASSERT_EQ(Pixel(x, y), Blue) << x << "," << y;
    EXPECT_EQ(Pixel(95, 200), White);
    EXPECT_EQ(Pixel(425, 200), White);
    EXPECT_EQ(Pixel(200, 345), White);
    DisposeImage(loaded);
}

#if !defined(_WIN32)
// How many descriptors the process has open (with the directory's own).
int OpenDescriptors() {
    int count = 0;
    if (DIR* fds = opendir("/proc/self/fd")) {
        while (readdir(fds))
            ++count;
        closedir(fds);
    }
    return count;
}
#endif

// Loading leaves no handle on the file: it can be removed at once (Windows
// refuses to remove a file open without delete sharing), and on Linux no
// descriptor more is open.
TEST_F(ImageFileTest, TheFileIsNotHeldAfterLoading) {
    for (const char* extension : {"png", "gif", "tif", "jpg", "bmp"}) {
        SCOPED_TRACE(extension);
        std::string name = Name(std::string("held.") + extension);
        ASSERT_EQ(SaveImage(source, name.c_str()), 1);
#if !defined(_WIN32)
        int before = OpenDescriptors();
#endif
        ImageHandle loaded = LoadImageFile(name.c_str());
        ASSERT_NE(loaded, 0u);
#if !defined(_WIN32)
        EXPECT_EQ(OpenDescriptors(), before);
#endif
        EXPECT_EQ(std::remove(name.c_str()), 0);
        std::int32_t w = 0, h = 0;
        EXPECT_EQ(GetImageSize(loaded, &w, &h), 0);
        EXPECT_EQ(w, SourceWidth);
        DisposeImage(loaded);
    }
}

// Cut short, garbled, empty, too large, not a picture, not a file: 0, a
// kept status, and no image left alive.
TEST_F(ImageFileTest, BadFilesGiveZeroAndAStatus) {
    std::map<std::string, std::vector<unsigned char>> good;
    for (const char* extension : {"png", "gif", "tif", "jpg", "bmp"}) {
        std::string name = Name(std::string("good.") + extension);
        ASSERT_EQ(SaveImage(source, name.c_str()), 1);
        good[extension] = FileBytes(name);
        ASSERT_GT(good[extension].size(), 100u);
    }
    struct Bad {
        std::string what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Bad> bad{{"empty.png", {}}, {"text.png", {'h', 'e', 'l', 'l', 'o', '\n'}}};
    for (auto& [extension, bytes] : good) {
        bad.push_back({"half." + extension, {bytes.begin(), bytes.begin() + bytes.size() / 2}});
        bad.push_back({"head." + extension, {bytes.begin(), bytes.begin() + 12}});
    }
    // Garbled: a PNG whose compressed data is noise, a BMP of 7 bits per
    // pixel, a GIF whose data is noise, a TIFF whose first directory lies
    // beyond its end.
    auto garbled = [&good](const char* extension, std::size_t at, std::size_t count) {
        std::vector<unsigned char> b = good[extension];
        for (std::size_t i = at; i < at + count && i < b.size(); ++i)
            b[i] = static_cast<unsigned char>(b[i] ^ 0x5A ^ (i * 37));
        return b;
    };
    const std::vector<unsigned char>& png = good["png"];
    auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(idat, png.end());
    // Nothing in the file tells the library beforehand: GDI+ refuses it.
    bad.push_back(
        {"noise.png", garbled("png", static_cast<std::size_t>(idat - png.begin()) + 4, 16)});
    std::vector<unsigned char> depth = good["bmp"];
    depth[28] = 7;
    bad.push_back({"depth.bmp", depth});
    std::vector<unsigned char> gif = good["gif"];
    gif.resize(gif.size() - 1); // the trailer
    bad.push_back({"noise.gif", garbled("gif", 13 + 3 * 4, gif.size())});
    std::vector<unsigned char> tiff = good["tif"];
    tiff[4] = tiff[5] = tiff[6] = 0x7F;
    bad.push_back({"directory.tif", tiff});
    // 30000 x 30000: within a side, beyond the largest image in all.
    std::vector<unsigned char> huge(good["png"].begin(), good["png"].begin() + 33);
    for (int at : {16, 20}) {
        huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = 0x75, huge[at + 3] = 0x30;
    }
    bad.push_back({"huge.png", huge});
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        std::string name = Name("bad-" + b.what);
        WriteBytes(name, b.bytes);
        GetLastStatus();
        EXPECT_EQ(LoadImageFile(name.c_str()), 0u);
        EXPECT_NE(GetLastStatus(), Ok);
        EXPECT_TRUE(CanvasState.images.empty());
        EXPECT_EQ(std::remove(name.c_str()), 0) << "the file is still held";
    }
    for (const char* path : {"ornavell-no-such-file.png", ".", "ornavell-\xC3(.png"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(LoadImageFile(path), 0u);
        EXPECT_NE(GetLastStatus(), Ok);
    }
    EXPECT_TRUE(CanvasState.images.empty());
}

// The kept hostile files (tests/pixel/fixtures), each refused before or by
// GDI+ with no image alive and the file removable at once (Windows refuses
// to remove a file still open without delete sharing): a PNG chunk 2^31 - 1
// bytes long, a JPEG declaring 32767 x 16384 (beyond the default limit), a
// JPEG cut in half with its end marker put back, a TIFF with no strips, a
// tiled TIFF whose tiles stop half-way down, and two that pass the checks
// and fail in GDI+'s decoders (a TIFF whose JPEG strip is noise, a GIF with
// an impossible code size).
TEST_F(ImageFileTest, HostileFilesAreRefusedAndLeftRemovable) {
    struct Case {
        const char* fixture;
        GpStatus status; // Ok: any failure GDI+ reports
    } cases[] = {{"chunk-2g.png", UnknownImageFormat},
                 {"huge-32767x16384.jpg", OutOfMemory},
                 {"half-then-end.jpg", UnknownImageFormat},
                 {"no-frame.tif", UnknownImageFormat},
                 {"tiles-short.tif", UnknownImageFormat},
                 {"noise-strip.tif", Ok},
                 {"bad-code-size.gif", Ok}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::vector<unsigned char> bytes = FixtureBytes(c.fixture);
        ASSERT_FALSE(bytes.empty());
        std::string name = Name(std::string("hostile-") + c.fixture);
        WriteBytes(name, bytes);
        GetLastStatus();
        EXPECT_EQ(LoadImageFile(name.c_str()), 0u);
        GpStatus status = GetLastStatus();
        if (c.status != Ok)
            EXPECT_EQ(status, c.status);
        else
            EXPECT_NE(status, Ok);
        EXPECT_TRUE(CanvasState.images.empty());
        EXPECT_EQ(std::remove(name.c_str()), 0) << "the file is still held";
    }
}

// Files a careful reader takes: a JPEG with 250 comment segments before its
// frame, and a TIFF of 10,000 pages, of which the first is the picture.
TEST_F(ImageFileTest, ManySegmentsOrPagesStillLoad) {
    std::string comments = Name("comments.jpg");
    WriteBytes(comments, FixtureBytes("comments-250.jpg"));
    ImageHandle loaded = LoadImageFile(comments.c_str());
    ASSERT_NE(loaded, 0u) << "status " << GetLastStatus();
    std::int32_t w = 0, h = 0;
    GetImageSize(loaded, &w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 24);
    Bgr left = Decoded(loaded, 4, 12), right = Decoded(loaded, 28, 12);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 60);
    DisposeImage(loaded);

    // Every page 2 x 2 RGB pixels, grey, each page's directory linking the
    // next; the first page's pixels white.
    std::vector<unsigned char> tiff{'I', 'I', 42, 0, 14, 0, 0, 0, 8, 0, 8, 0, 8, 0};
    auto put16 = [&tiff](std::uint32_t v) {
        tiff.push_back(static_cast<unsigned char>(v));
        tiff.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
    constexpr int Pages = 10000;
    for (int page = 0; page < Pages; ++page) {
        std::uint32_t directory = static_cast<std::uint32_t>(tiff.size());
        std::uint32_t strip = directory + 2 + 9 * 12 + 4;
        put16(9);
        // Tag, type (3 short, 4 long), count, value; the bits per sample at 8.
        for (auto [tag, type, count, value] : {std::array{256u, 3u, 1u, 2u},
                                               {257u, 3u, 1u, 2u},
                                               {258u, 3u, 3u, 8u},
                                               {259u, 3u, 1u, 1u},
                                               {262u, 3u, 1u, 2u},
                                               {273u, 4u, 1u, strip},
                                               {277u, 3u, 1u, 3u},
                                               {278u, 3u, 1u, 2u},
                                               {279u, 4u, 1u, 12u}}) {
            put16(tag), put16(type), put32(count);
            type == 4 || count > 1 ? put32(value) : (put16(value), put16(0));
        }
        put32(page + 1 < Pages ? strip + 12 : 0);
        tiff.insert(tiff.end(), 12, page == 0 ? 255 : 128);
    }
    std::string pages = Name("pages.tif");
    WriteBytes(pages, tiff);
    loaded = LoadImageFile(pages.c_str());
    ASSERT_NE(loaded, 0u) << "status " << GetLastStatus();
    GetImageSize(loaded, &w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(Decoded(loaded, 1, 1), White);
    DisposeImage(loaded);
}

// Odd widths, whose rows GDI+ pads to four bytes: the saved GIF (saved from
// an 8-bit copy with rows of its own) and the other lossless formats come
// back pixel for pixel.
TEST_F(ImageFileTest, OddWidthsKeepTheirPixels) {
    for (int width : {5, 7}) {
        HostImage* odd = CreateImage(width, 3, 24);
        ASSERT_NE(BeginDrawing(ImageOutput(odd)), nullptr);
        SetSmoothing(0);
        for (int x = 0; x < width; ++x)
            DrawBox(static_cast<float>(x), 0, 1, 3,
                    0xFF000000u | (x * 40u) << 8 | (255u - x * 30u));
        DrawBox(0, 1, 2, 1, 0xFFFFFFFFu);
        EndDrawing();
        for (const char* extension : {"gif", "png", "bmp", "tif"}) {
            SCOPED_TRACE(std::to_string(width) + " wide, " + extension);
            std::string name = Name("odd." + std::to_string(width) + "." + extension);
            ASSERT_EQ(SaveImage(odd, name.c_str()), 1);
            ImageHandle loaded = LoadImageFile(name.c_str());
            ASSERT_NE(loaded, 0u) << "status " << GetLastStatus();
            int wrong = 0;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x) {
                    const unsigned char* p = ImagePixels(odd) + y * ImageStride(odd) + x * 3;
                    wrong += !(Decoded(loaded, x, y) == Bgr{p[0], p[1], p[2]});
                }
            EXPECT_EQ(wrong, 0);
            DisposeImage(loaded);
        }
        FreeImage(odd);
    }
}

// An unknown extension, a directory and a place that does not exist: 0, and
// nothing written, temporary files included; a good save replaces the file.
TEST_F(ImageFileTest, AFailedSaveLeavesNothingBehind) {
    std::string prefix = Prefix() + "save";
    std::filesystem::create_directory(prefix + "-dir.png");
    int before = FilesStartingWith(prefix);
    for (std::string path : {prefix + ".xyz", prefix + "-missing/x.png", prefix + "-dir.png"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(SaveImage(source, path.c_str()), 0);
    }
    EXPECT_EQ(SaveImage(source, "ornavell-\xC3(.png"), 0);
    EXPECT_EQ(SaveImage(nullptr, "x.png"), 0);
    EXPECT_EQ(FilesStartingWith(prefix), before);
    std::filesystem::remove(prefix + "-dir.png");
    --before;
    std::string name = Name("save.png");
    WriteBytes(name, {'o', 'l', 'd'});
    ASSERT_EQ(SaveImage(source, name.c_str()), 1);
    std::vector<unsigned char> png = FileBytes(name);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(FilesStartingWith(prefix), before + 1);
}

// A JPEG's quality chooses its size: a busy picture at 30 is smaller than at
// the encoder's own quality, which is smaller than at 95. The lossless
// formats take a quality and ignore it; a quality outside 1..100 writes
// nothing, whatever the format.
TEST_F(ImageFileTest, AJpegsQualityChoosesItsSizeAndTheLosslessFormatsIgnoreIt) {
    Open();
    unsigned seed = 1;
    for (int y = 0; y < Height; y += 6)
        for (int x = 0; x < Width; x += 6) {
            seed = seed * 1103515245u + 12345u;
            DrawBox(static_cast<float>(x), static_cast<float>(y), 6, 6,
                    0xFF000000LL | ((seed >> 8) & 0xFFFFFF));
        }
    EndDrawing();
    std::string low = Name("q30.jpg"), own = Name("own.jpg"), high = Name("q95.jpg");
    ASSERT_EQ(SaveImage(image, low.c_str(), 30), 1);
    ASSERT_EQ(SaveImage(image, own.c_str()), 1);
    std::u16string wide(high.begin(), high.end());
    ASSERT_EQ(SaveImage(image, wide.c_str(), 95), 1);
    std::size_t lowSize = FileBytes(low).size(), ownSize = FileBytes(own).size(),
                highSize = FileBytes(high).size();
    EXPECT_LT(lowSize, ownSize);
    EXPECT_LT(ownSize, highSize);
    std::printf("JPEG of an 800x600 picture of 6-pixel cells: %zu bytes at 30, %zu at the "
                "encoder's own quality, %zu at 95\n",
                lowSize, ownSize, highSize);
    // Ours decodes on the GDI+ it runs on to the colours saved.
    std::string quadrants = Name("quadrants.jpg");
    ASSERT_EQ(SaveImage(source, quadrants.c_str(), 50), 1);
    ImageHandle loaded = LoadImageFile(quadrants.c_str());
    ASSERT_NE(loaded, 0u) << "status " << GetLastStatus();
    int wrong = 0;
    for (int y = 2; y < SourceHeight; y += 5)
        for (int x = 2; x < SourceWidth; x += 5) {
            if (std::abs(x - SourceWidth / 2) < 8 || std::abs(y - SourceHeight / 2) < 8)
                continue;
            Bgr got = Decoded(loaded, x, y), want = SourceColour(x, y);
            wrong += std::abs(got.b - want.b) > 24 || std::abs(got.g - want.g) > 24 ||
                     std::abs(got.r - want.r) > 24;
        }
    EXPECT_EQ(wrong, 0);
    DisposeImage(loaded);
    std::string plain = Name("plain.png"), given = Name("given.png");
    ASSERT_EQ(SaveImage(image, plain.c_str()), 1);
    ASSERT_EQ(SaveImage(image, given.c_str(), 30), 1);
    EXPECT_EQ(FileBytes(plain), FileBytes(given));
    for (int quality : {0, 101, -1}) {
        for (const char* extension : {"jpg", "png"}) {
            std::string refused = Name(std::string("refused.") + extension);
            EXPECT_EQ(SaveImage(image, refused.c_str(), quality), 0) << quality << extension;
            EXPECT_TRUE(FileBytes(refused).empty());
        }
    }
}

// Before InitGdiPlus, and after ShutdownGdiPlus, a save gives 0 and writes
// nothing, on both hosts.
TEST_F(ImageFileTest, ASaveBeforeGdiPlusStartsGivesZero) {
    ShutdownGdiPlus(); // frees every image
    HostImage* early = CreateImage(8, 8, 24);
    ASSERT_NE(early, nullptr);
    std::string name = Name("early.png");
    EXPECT_EQ(SaveImage(early, name.c_str()), 0);
    EXPECT_EQ(SaveImage(early, name.c_str(), 50), 0);
    EXPECT_TRUE(FileBytes(name).empty());
    ASSERT_EQ(InitGdiPlus(), 1);
    EXPECT_EQ(SaveImage(early, name.c_str()), 1);
    FreeImage(early);
}

} // namespace

#if !defined(_WIN32)
namespace {

// Another reader sees the same pixels: ImageMagick's, from the PNG written.
TEST_F(ImageFileTest, ASavedPngReadsTheSameInImageMagick) {
    if (access("/usr/bin/convert", X_OK) != 0)
        GTEST_SKIP() << "/usr/bin/convert is missing; install imagemagick (scripts/setup)";
    std::string name = Name("other.png"), raw = Name("other.rgb");
    ASSERT_EQ(SaveImage(source, name.c_str()), 1);
    std::string command = "/usr/bin/convert " + name + " -depth 8 rgb:" + raw;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<unsigned char> rgb = FileBytes(raw);
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(SourceWidth * SourceHeight * 3));
    int wrong = 0;
    for (int y = 0; y < SourceHeight; ++y)
        for (int x = 0; x < SourceWidth; ++x) {
            const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * SourceWidth + x) * 3];
            wrong += !(Bgr{p[2], p[1], p[0]} == SourceColour(x, y));
        }
    EXPECT_EQ(wrong, 0);
}

// A disk too small for the file: the encoder may say Ok for a file cut
// short (libgdiplus's PNG writer does), so each format is checked whole
// before it is renamed into place; nothing is left on the full disk.
TEST_F(ImageFileTest, ASaveOntoAFullDiskGivesZeroAndLeavesNothing) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    std::string disk = Name("full-disk");
    std::filesystem::create_directory(disk);
    std::string mount = "mount -t tmpfs -o size=16k tmpfs " + disk + " 2>/dev/null";
    if (std::system(mount.c_str()) != 0) {
        std::filesystem::remove(disk);
        GTEST_SKIP() << "cannot mount a tmpfs here";
    }
    // Noise does not compress: every format is larger than the disk.
    HostImage* noisy = CreateImage(200, 200, 24);
    ASSERT_NE(BeginDrawing(ImageOutput(noisy)), nullptr);
    SetSmoothing(0);
    std::uint32_t seed = 12345;
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 200; x += 2) {
            seed = seed * 1664525u + 1013904223u;
            DrawBox(static_cast<float>(x), static_cast<float>(y), 2, 2, (seed >> 8) | 0xFF000000u);
        }
    EndDrawing();
    for (const char* file : {"/full.png", "/full.bmp", "/full.jpg", "/full.tif"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(SaveImage(noisy, (disk + file).c_str()), 0);
        EXPECT_TRUE(std::filesystem::is_empty(disk)) << "something was left on the full disk";
    }
    FreeImage(noisy);
    std::system(("umount " + disk).c_str());
    std::filesystem::remove(disk);
}

} // namespace
#endif

#if !defined(_WIN32)
#include "host/shared/host_supplies.h"

namespace {

// A PNG writer that reports success for what it wrote: a whole PNG of one
// grey pixel, or the same without its end chunk (as a full disk can leave
// it). The save checks the file, not the writer's word.
template <bool Ended> bool LyingPngWriter(const SavedPixels&, const HostPath& name) {
    std::vector<unsigned char> png{
        0x89, 'P',  'N',  'G',  '\r', '\n', 0x1A, '\n', 0,    0,    0,    13,   'I', 'H',
        'D',  'R',  0,    0,    0,    1,    0,    0,    0,    1,    8,    0,    0,   0,
        0,    0x3A, 0x7E, 0x9B, 0x55, 0,    0,    0,    10,   'I',  'D',  'A',  'T', 0x78,
        0x9C, 0x63, 0x68, 0x00, 0x00, 0x00, 0x82, 0x00, 0x81, 0x77, 0xCD, 0x72, 0xB6};
    if (Ended)
        png.insert(png.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    WriteBytes(name, png);
    return true;
}

TEST_F(ImageFileTest, APngWrittenWithoutItsEndChunkIsNotSaved) {
    const SaveEntries* gdip = ImageSaveEntries();
    ASSERT_NE(gdip, nullptr);
    std::string prefix = Prefix() + "lying";
    for (bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "whole" : "without its end chunk");
        std::string name = Name("lying.png");
        const unsigned char grey[4] = {128, 128, 128, 0};
        EXPECT_EQ(SavePixels(*gdip, {grey, 4, 1, 1, 96, 96, 4}, name, EncoderQuality,
                             ended ? LyingPngWriter<true> : LyingPngWriter<false>),
                  ended ? 1 : 0);
        EXPECT_EQ(FilesStartingWith(prefix), ended ? 1 : 0) << "a file or temporary is left";
        std::remove(name.c_str());
    }
}

} // namespace
#endif

#if !defined(_WIN32)
#include "gallery.h"

namespace {

// The gallery's shipped tile.png is DrawGalleryTile's picture as it draws
// now (scripts/gallery-tile makes it again).
TEST_F(ImageFileTest, TheGallerysTilePngIsItsTileDrawing) {
    ImageHandle shipped = LoadImageFile(ORNAVELL_SOURCE_DIR "/examples/gallery/tile.png");
    ASSERT_NE(shipped, 0u) << "status " << GetLastStatus();
    HostImage* tile = CreateImage(GalleryTileSize, GalleryTileSize, 24);
    DrawGalleryTile(ImageOutput(tile));
    std::int32_t w = 0, h = 0;
    GetImageSize(shipped, &w, &h);
    ASSERT_EQ(w, GalleryTileSize);
    ASSERT_EQ(h, GalleryTileSize);
    int differ = 0;
    for (int y = 0; y < GalleryTileSize; ++y)
        for (int x = 0; x < GalleryTileSize; ++x) {
            const unsigned char* p = ImagePixels(tile) + y * ImageStride(tile) + x * 3;
            differ += !(Decoded(shipped, x, y) == Bgr{p[0], p[1], p[2]});
        }
    EXPECT_EQ(differ, 0) << "run scripts/gallery-tile";
    FreeImage(tile);
    DisposeImage(shipped);
}

} // namespace
#endif
