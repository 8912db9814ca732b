// The Linux runtime's own parts on libgdiplus: images that keep their pixels
// between canvases and report the resolution they are given, PNG files, and
// PostScript pages that open once and end whether or not the library took
// their graphics.
#include "fixture.h"
#include "host/linux/files.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using LinuxHostTest = PixelTest;

std::string TemporaryPath(const char* name) {
    return "/tmp/ornavell-" + std::to_string(getpid()) + "-" + name;
}

TEST_F(LinuxHostTest, AnImageKeepsItsPixelsFromOneCanvasToTheNext) {
    OpenWhite(1.0f, 0);
    DrawBox(10, 10, 20, 20, CurrentColor);
    EndDrawing();
    Open(); // no clearing this time
    DrawBox(100, 10, 20, 20, 0xFF0000FFLL);
    EndDrawing();
    EXPECT_EQ(Pixel(20, 20), (Bgr{0, 0, 0}));
    EXPECT_EQ(Pixel(110, 20), (Bgr{0, 0, 255}));
    EXPECT_EQ(Pixel(300, 300), (Bgr{255, 255, 255}));
}

// The screen picture scales its world by the resolution GDI+ reports.
TEST_F(LinuxHostTest, AnImageReportsTheResolutionItIsGiven) {
    for (float dpi : {96.0f, 144.0f, 2400.0f}) {
        SetImageResolution(image, dpi, dpi / 2);
        Open();
        REAL x = 0, y = 0;
        GdiPlusApi.GdipGetDpiX(CanvasState.graphics, &x);
        GdiPlusApi.GdipGetDpiY(CanvasState.graphics, &y);
        EndDrawing();
        EXPECT_EQ(x, dpi);
        EXPECT_EQ(y, dpi / 2);
    }
    SetImageResolution(image, 0.0f, 96.0f); // refused: the last one holds
    Open();
    REAL x = 0;
    GdiPlusApi.GdipGetDpiX(CanvasState.graphics, &x);
    EXPECT_EQ(x, 2400.0f);
}

// Read back by GDI+'s own decoder: blue stays blue, red stays red.
TEST_F(LinuxHostTest, APngHoldsTheImagesColours) {
    using FromFile = GpStatus (*)(const char16_t*, GpImage**);
    using GetPixel = GpStatus (*)(GpImage*, std::int32_t, std::int32_t, ARGB*);
    OpenWhite(1.0f, 0);
    DrawBox(0, 0, 10, 10, 0xFFFF0000LL);  // blue
    DrawBox(10, 0, 10, 10, 0xFF0000FFLL); // red
    EndDrawing();
    std::string path = TemporaryPath("colours.png");
    ASSERT_EQ(SaveImageAsPng(image, path.c_str()), 1);
    GpImage* read = nullptr;
    std::u16string wide(path.begin(), path.end());
    ASSERT_EQ(ExtraEntry<FromFile>("GdipCreateBitmapFromFile")(wide.c_str(), &read), Ok);
    ARGB blue = 0, red = 0, white = 0;
    auto get = ExtraEntry<GetPixel>("GdipBitmapGetPixel");
    get(read, 5, 5, &blue);
    get(read, 15, 5, &red);
    get(read, 400, 300, &white);
    GdiPlusApi.GdipDisposeImage(read);
    std::remove(path.c_str());
    EXPECT_EQ(blue, 0xFF0000FFu);
    EXPECT_EQ(red, 0xFFFF0000u);
    EXPECT_EQ(white, 0xFFFFFFFFu);
}

TEST_F(LinuxHostTest, APageOpensOnceAndBecomesOnePdfPage) {
    HostPage* page = CreatePage(600.0f);
    ASSERT_NE(page, nullptr);
    std::string pdf = TemporaryPath("page.pdf");
    EXPECT_EQ(SavePageAsPdf(page, pdf.c_str()), 0) << "nothing drawn yet";
    ASSERT_NE(BeginDrawing(PageOutput(page)), nullptr);
    REAL dpi = 0;
    GdiPlusApi.GdipGetDpiX(CanvasState.graphics, &dpi);
    EXPECT_EQ(dpi, 600.0f);
    DrawBox(10, 10, 100, 100, CurrentColor);
    EndDrawing();
    EXPECT_EQ(BeginDrawing(PageOutput(page)), nullptr) << "a second canvas on an ended page";
    EXPECT_EQ(SavePageAsPdf(page, pdf.c_str()), 1);
    FILE* f = std::fopen(pdf.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char head[5] = {};
    EXPECT_EQ(std::fread(head, 1, 5, f), 5u);
    std::fclose(f);
    EXPECT_EQ(std::string(head, 5), "%PDF-");
    std::remove(pdf.c_str());
    FreePage(page);
}

// Opened and closed with no canvas made on it, the page's graphics is still
// the runtime's to delete: LeakSanitizer fails the run if it is not, and the
// page still ends.
TEST_F(LinuxHostTest, APageOpenedWithoutACanvasIsEndedByTheRuntime) {
    HostPage* page = CreatePage(300.0f);
    ASSERT_NE(OpenOutput(PageOutput(page)), nullptr);
    CloseCurrentOutput();
    std::string pdf = TemporaryPath("blank.pdf");
    EXPECT_EQ(SavePageAsPdf(page, pdf.c_str()), 1);
    std::remove(pdf.c_str());
    FreePage(page);
}

TEST_F(LinuxHostTest, BadPagesAndImagesAreRefused) {
    for (float dpi : {0.0f, -300.0f, 1.0f / 0.0f})
        EXPECT_EQ(CreatePage(dpi), nullptr) << dpi;
    EXPECT_EQ(CreateImage(0, 10, 24), nullptr);
    EXPECT_EQ(CreateImage(10, 10, 32), nullptr);
    EXPECT_EQ(CreateImage(1 << 16, 10, 24), nullptr);
    EXPECT_EQ(SaveImageAsPng(nullptr, "/tmp/x.png"), 0);
    EXPECT_EQ(SavePageAsPdf(nullptr, "/tmp/x.pdf"), 0);
}

} // namespace
