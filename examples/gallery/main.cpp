// The gallery program: the sheet of every operation in a window, then, once
// the window is closed and the print dialog confirmed, on one printed page.
#include "gallery.h"

#include "host/events.h"
#include "host/image.h"
#include "host/image_control.h"
#include "host/print.h"
#include "host/runtime.h"
#include "host/window.h"
#include "ornavell.h"

#include <windows.h>

using namespace ornavell;

namespace {

constexpr int ClientWidth = 800;
constexpr int ClientHeight = 680; // six rows of cells: 178 mm at 96 dpi
constexpr const char16_t* WindowTitle = u"Ornavell gallery";
constexpr const char16_t* DocumentName = u"Ornavell gallery";

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    StartRuntime();
    if (InitGdiPlus() != 0) {
        OpenWindow(ClientWidth, ClientHeight, WindowTitle,
                   WindowTitleBar | WindowSystemMenu | WindowCentred);
        // The picture the image and texture cells show, drawn by the library
        // into a small bitmap of the host's; GDI+ keeps its own copy.
        HostImage* tile = CreateImage(GalleryTileSize, GalleryTileSize, 24);
        DrawGalleryTile(ImageOutput(tile));
        ImageHandle picture = ImageFromBitmap(ImageBitmap(tile));
        FreeImage(tile);

        HostImage* sheet = CreateImage(ClientWidth, ClientHeight, 24);
        DrawGallery(ImageOutput(sheet), UnitPixel, picture);
        CreateImageControl(0, 0, ClientWidth, ClientHeight, ImageBitmap(sheet));
        while (WaitEvent() != EventCloseRequest) {
        }

        if (ShowPrintDialog() != 0 && StartPrinting(DocumentName) != 0) {
            DrawGallery(PrinterOutput(), UnitMillimeter, picture);
            StopPrinting();
        }
        DisposeImage(picture);
        ShutdownGdiPlus();
    }
    EndRuntime();
    return 0;
}
