// The test program: the picture in a window, then, once the window is closed
// and the print dialog confirmed, the same picture on one printed page.
#include "test_picture.h"

#include "host/events.h"
#include "host/image.h"
#include "host/image_control.h"
#include "host/print.h"
#include "host/runtime.h"
#include "host/window.h"
#include "ornavell.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace ornavell;

namespace {

constexpr int ClientWidth = 800;
constexpr int ClientHeight = 600;
constexpr const char16_t* WindowTitle = u"Ornavell printer test 01";
constexpr const char16_t* DocumentName = u"Ornavell() Print Test";

// The same program on both hosts: entered at wWinMain on Windows (a GUI
// program, no console), at main on Linux.
int RunProgram() {
    StartRuntime();
    // Without GDI+ there is nothing to show: end quietly.
    if (InitGdiPlus() != 0) {
        OpenWindow(ClientWidth, ClientHeight, WindowTitle,
                   WindowTitleBar | WindowSystemMenu | WindowCentred);
        HostImage* image = CreateImage(ClientWidth, ClientHeight, 24);
        // Drawn before anything shows the image: the control's first paint
        // is the finished picture.
        DrawTestPicture(ImageOutput(image), UnitPixel);
        CreateImageControl(0, 0, ClientWidth, ClientHeight, ImageBitmap(image));
        while (WaitEvent() != EventCloseRequest) {
        }

        // The window stays on screen behind the dialog and while the page is
        // drawn; the runtime's end takes it down.
        if (ShowPrintDialog() != 0 && StartPrinting(DocumentName) != 0) {
            DrawTestPicture(PrinterOutput(), UnitMillimeter);
            StopPrinting();
        }
        ShutdownGdiPlus();
    }

    // Libraries, control, window, image and printer resources go here.
    EndRuntime();
    return 0;
}

} // namespace

#ifdef _WIN32
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return RunProgram();
}
#else
int main() {
    return RunProgram();
}
#endif
