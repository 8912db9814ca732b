// A program that keeps its files beside itself, as a user's often does: it
// reads logo.png from its working directory, shows it in a window until the
// window is closed, and writes what it showed to seen.png there.
#include "host/events.h"
#include "host/image.h"
#include "host/image_control.h"
#include "host/runtime.h"
#include "host/window.h"
#include "ornavell.h"

using namespace ornavell;

int main() {
    StartRuntime();
    if (InitGdiPlus() == 0) {
        EndRuntime();
        return 1;
    }
    HostImage* image = CreateImage(200, 100, 24);
    ImageHandle logo = LoadImageFile("logo.png");
    if (BeginDrawing(ImageOutput(image)) != nullptr) {
        ClearCanvas(0xFFFFFFFF);
        if (logo != 0)
            DrawImage(logo, 50, 25, 100, 50);
        EndDrawing();
    }
    OpenWindow(200, 100, u"Beside probe", WindowTitleBar | WindowSystemMenu | WindowCentred);
    CreateImageControl(0, 0, 200, 100, ImageBitmap(image));
    while (WaitEvent() != EventCloseRequest) {
    }
    int saved = SaveImage(image, "seen.png");
    ShutdownGdiPlus();
    EndRuntime();
    return logo != 0 && saved != 0 ? 0 : 3;
}
