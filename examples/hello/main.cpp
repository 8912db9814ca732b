// A first Ornavell program: a picture drawn into an image, shown in a window
// until the user closes it.
#include "host/events.h"
#include "host/image.h"
#include "host/image_control.h"
#include "host/runtime.h"
#include "host/window.h"
#include "ornavell.h"

using namespace ornavell;

int main() {
    StartRuntime();
    if (InitGdiPlus() == 0) { // no GDI+ to draw with
        EndRuntime();
        return 1;
    }
    HostImage* image = CreateImage(320, 200, 24);
    if (BeginDrawing(ImageOutput(image)) != nullptr) {
        ClearCanvas(0xFFFFFFFF);                     // colours are 0xAABBGGRR: white
        SetColor(0xFF000000, 4);                     // black, a pen 4 pixels wide
        DrawEllipse(160, 100, 140, 80, 0xFFF0D0A0);  // centre and radii, light blue
        DrawLineXY(90, 140, 230, 140, CurrentColor); // with the current pen
        SetFont(u"sans-serif", 40, FontBold);
        DrawTextAt(105, 75, u"Hello", 0xFF2020C0); // the text's top-left corner, red
        EndDrawing();
    }
    OpenWindow(320, 200, u"Hello, Ornavell", WindowTitleBar | WindowSystemMenu | WindowCentred);
    CreateImageControl(0, 0, 320, 200, ImageBitmap(image));
    while (WaitEvent() != EventCloseRequest) {
    }
    ShutdownGdiPlus();
    EndRuntime(); // frees the image and the window
    return 0;
}
