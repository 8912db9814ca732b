// A small chart drawn with Ornavell: shown in a window until the user closes
// it, then printed once the print dialog is confirmed: the chart on one page,
// its table of values on a second, as one document.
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
constexpr const char16_t* Months[] = {u"April", u"May", u"June", u"July"};
constexpr const char16_t* Amounts[] = {u"120 mm", u"200 mm", u"90 mm", u"160 mm"};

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

// The values as a table, each row with its bar's colour, the amounts
// right-aligned in their column.
void DrawTable() {
    SetColor(Black, 1);
    SetFont(u"Arial", 20, FontBold);
    DrawTextAt(20, 10, u"Rainfall, by month", CurrentColor);
    SetFont(u"Arial", 14, 0);
    for (int i = 0; i < 4; ++i) {
        float y = 60 + i * 32.0f;
        DrawBox(20, y, 20, 20, Bars[i]);
        DrawTextBox(50, y, 150, 20, Months[i], TextLeft | TextMiddle, CurrentColor);
        DrawTextBox(200, y, 120, 20, Amounts[i], TextRight | TextMiddle, CurrentColor);
        DrawLineXY(20, y + 26, 320, y + 26, CurrentColor);
    }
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
            // On paper a drawing unit is half a millimetre: 200 x 150 mm.
            if (BeginDrawing(PrinterOutput()) != nullptr) {
                SetPageUnit(UnitMillimeter, 0.5f);
                DrawChart();
                EndDrawing();
            }
            if (NextPage() != 0 && BeginDrawing(PrinterOutput()) != nullptr) {
                SetPageUnit(UnitMillimeter, 0.5f);
                DrawTable();
                EndDrawing();
            }
            StopPrinting(); // one job of both pages, or none
        }
    }
    ShutdownGdiPlus();
    EndRuntime(); // frees the image, the window and the printer's resources
    return status;
}
