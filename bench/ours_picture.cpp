// The test picture drawn by the Linux GDI+ (gdiplus/linux), timed in-process
// with the same steps as wine_picture times under Wine: each run binds GDI+
// afresh, draws the 800x600 screen image at 96 dpi and saves it as PNG, then
// draws one A4 page at 600 dpi as a one-page PDF, and copies that PDF into a
// file.
// Then, with GDI+ bound once, as a program drawing picture after picture
// does, each run draws and saves the screen image, then the page and its PDF
// (measured against bench/cairo_picture, which draws the same with cairo).
// Prints the medians over RUNS runs, in milliseconds:
//   picture ours screen MS
//   picture ours page MS dpi 600
//   picture ours pdf MS
//   picture ours bound-screen MS
//   picture ours bound-page MS      (with its PDF)
// ours_picture [RUNS] [DIRECTORY]
#include "host/image.h"
#include "host/linux/files.h"
#include "host/runtime.h"
#include "ornavell.h"
#include "test_picture.h"

#include "timing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace ornavell;

namespace {

// The 800x600 screen image drawn at 96 dpi and saved as PNG; false when the
// file was not written.
bool SaveScreen(const std::string& png) {
    HostImage* image = CreateImage(800, 600, 24);
    DrawTestPicture(ImageOutput(image), UnitPixel);
    bool saved = SaveImage(image, png.c_str()) != 0;
    FreeImage(image);
    return saved;
}

// The A4 page at 600 dpi, drawn.
HostPage* DrawPage() {
    HostPage* sheet = CreatePage(600.0f);
    DrawTestPicture(PageOutput(sheet), UnitMillimeter);
    return sheet;
}

// The page written as PDF, then freed; false when the file was not written.
bool SavePdf(HostPage* sheet, const std::string& pdf) {
    bool saved = SavePageAsPdf(sheet, pdf.c_str()) != 0;
    FreePage(sheet);
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    int runs = std::max(argc > 1 ? std::atoi(argv[1]) : 11, 1);
    std::string directory = argc > 2 ? argv[2] : ".";
    std::string png = directory + "/ours.png", pdf = directory + "/ours.pdf";
    StartRuntime();
    std::vector<double> screen, page, converted;
    for (int run = 0; run < runs; ++run) {
        double start = Now();
        if (InitGdiPlus() == 0) {
            std::fprintf(stderr, "ours_picture: GDI+ cannot be started\n");
            return 1;
        }
        bool saved = SaveScreen(png);
        double drawn = Now();
        HostPage* sheet = DrawPage();
        double printed = Now();
        saved = SavePdf(sheet, pdf) && saved;
        double done = Now();
        ShutdownGdiPlus();
        if (!saved) {
            std::fprintf(stderr, "ours_picture: the PNG or the PDF could not be written\n");
            return 1;
        }
        screen.push_back(drawn - start);
        page.push_back(printed - drawn);
        converted.push_back(done - printed);
    }
    std::vector<double> boundScreen, boundPage;
    bool bound = InitGdiPlus() != 0;
    for (int run = 0; bound && run < runs; ++run) {
        double start = Now();
        bool saved = SaveScreen(png);
        double drawn = Now();
        saved = SavePdf(DrawPage(), pdf) && saved;
        double done = Now();
        if (!saved) {
            std::fprintf(stderr, "ours_picture: the PNG or the PDF could not be written\n");
            return 1;
        }
        boundScreen.push_back(drawn - start);
        boundPage.push_back(done - drawn);
    }
    ShutdownGdiPlus();
    EndRuntime();
    if (!bound) {
        std::fprintf(stderr, "ours_picture: GDI+ cannot be started\n");
        return 1;
    }
    std::printf("picture ours screen %.1f\n", Median(screen) * 1e3);
    std::printf("picture ours page %.1f dpi 600\n", Median(page) * 1e3);
    std::printf("picture ours pdf %.1f\n", Median(converted) * 1e3);
    std::printf("picture ours bound-screen %.1f\n", Median(boundScreen) * 1e3);
    std::printf("picture ours bound-page %.1f\n", Median(boundPage) * 1e3);
    return 0;
}
