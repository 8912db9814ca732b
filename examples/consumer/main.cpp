// A small chart drawn with Ornavell: shown in a window until the user closes
// it, then printed on one page once the print dialog is confirmed.
//
//   chart              the window, then the print dialog
//   chart --save FILE  no window and no printing: the picture into FILE, a
//                      .png, .bmp, .jpg, .gif or .tif by its extension
#include "host/events.h"
#include "host/image.h"
#include "host/image_control.h"
#include "host/print.h"
#include "host/runtime.h"
#include "host/window.h"
#include "ornavell.h"

#include <cstdint>
#include <cstring>

using namespace ornavell;

namespace {

constexpr int Width = 400;
constexpr int Height = 300;

// Colours are 0xAABBGGRR: red in the lowest byte, alpha (255 opaque) highest.
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Black = 0xFF000000;
constexpr Color Bars[] = {0xFFC07030, 0xFF3090E0, 0xFF40B040, 0xFF4040D0};
constexpr float Values[] = {120, 200, 90, 160};

// The chart in a Width x Height box of drawing units.
void DrawChart() {
    ClearCanvas(White);
    SetColor(Black, 2);
    SetFont(u"Arial", 20, FontBold);
    DrawTextAt(20, 10, u"Rainfall", CurrentColor);
    DrawLineXY(40, 270, 380, 270, CurrentColor);
    DrawLineXY(40, 50, 40, 270, CurrentColor);
    for (int i = 0; i < 4; ++i)
        DrawBox(60 + i * 80.0f, 270 - Values[i], 50, Values[i], Bars[i]);
    DrawEllipse(360, 25, 10, 10, Bars[1]);
}

} // namespace

int main(int argc, char** argv) {
    const char* saveTo = argc == 3 && std::strcmp(argv[1], "--save") == 0 ? argv[2] : nullptr;
    StartRuntime();
    if (InitGdiPlus() == 0) {
        EndRuntime();
        return 1;
    }
    HostImage* image = CreateImage(Width, Height, 24);
    if (BeginDrawing(ImageOutput(image)) != nullptr) {
        DrawChart();
        EndDrawing();
    }

    int status = 0;
    if (saveTo != nullptr) {
        status = SaveImage(image, saveTo) ? 0 : 1;
    } else {
        OpenWindow(Width, Height, u"Ornavell chart",
                   WindowTitleBar | WindowSystemMenu | WindowCentred);
        CreateImageControl(0, 0, Width, Height, ImageBitmap(image));
        while (WaitEvent() != EventCloseRequest) {
        }
        if (ShowPrintDialog() != 0 && StartPrinting(u"Ornavell chart") != 0) {
            if (BeginDrawing(PrinterOutput()) != nullptr) {
                // On paper a drawing unit is half a millimetre: 200 x 150 mm.
                SetPageUnit(UnitMillimeter, 0.5f);
                DrawChart();
                EndDrawing();
            }
            StopPrinting();
        }
    }
    ShutdownGdiPlus();
    EndRuntime(); // frees the image, the window and the printer's resources
    return status;
}
