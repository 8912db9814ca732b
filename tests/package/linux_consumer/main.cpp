// The test picture's shapes and a caption, drawn on Linux with the calls a
// Windows program makes, into a 400 x 300 image saved as PNG and onto an A4
// page saved as PDF.
//   sketch IMAGE.png PAGE.pdf
#include "host/image.h"
#include "host/linux/files.h"
#include "host/runtime.h"
#include "ornavell.h"

#include <cstdio>

using namespace ornavell;

namespace {

constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t Blue = 0xFFC07030;

// In drawing units: pixels on the image, millimetres on the page.
void Sketch() {
    ClearCanvas(White);
    SetDrawMode(DrawModeOutline);
    SetColor(Black, 2);
    SetFont(u"Arial", 20, FontBold);
    DrawTextAt(10, 10, u"Sketch", CurrentColor);
    DrawBox(10, 10, GetTextWidth(u"Sketch"), GetTextHeight(u""), CurrentColor);
    DrawBox(10, 60, 100, 100, CurrentColor);
    DrawLine(10, 60, 100, 100, CurrentColor);
    DrawEllipse(200, 110, 50, 50, Blue);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: sketch IMAGE.png PAGE.pdf\n", stderr);
        return 2;
    }
    StartRuntime();
    if (InitGdiPlus() == 0) {
        std::fputs("sketch: GDI+ cannot be started\n", stderr);
        EndRuntime();
        return 1;
    }
    int status = 0;
    HostImage* image = CreateImage(400, 300, 24);
    if (BeginDrawing(ImageOutput(image)) != nullptr) {
        Sketch();
        EndDrawing();
    }
    if (SaveImage(image, argv[1]) == 0) {
        std::fputs("sketch: the image was not saved\n", stderr);
        status = 1;
    }
    HostPage* page = CreatePage(300);
    if (BeginDrawing(PageOutput(page)) != nullptr) {
        SetPageUnit(UnitMillimeter, 1);
        Sketch();
        EndDrawing();
    }
    if (SavePageAsPdf(page, argv[2]) == 0) {
        std::fputs("sketch: the page was not saved\n", stderr);
        status = 1;
    }
    ShutdownGdiPlus();
    EndRuntime();
    return status;
}
