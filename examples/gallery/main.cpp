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

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <string>

using namespace ornavell;

namespace {

constexpr int ClientWidth = 800;
// Tall enough for the sheet's ten rows at 96 dpi (259 mm), and with the
// title bar within a 1024-pixel screen.
constexpr int ClientHeight = 980;
constexpr const char16_t* WindowTitle = u"Ornavell gallery";
constexpr const char16_t* DocumentName = u"Ornavell gallery";

#ifdef _WIN32
// tile.png in the program's own directory.
std::wstring TilePath() {
    wchar_t module[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring path(module, length < MAX_PATH ? length : 0);
    std::size_t slash = path.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + L"tile.png";
}
#else
// tile.png in the program's own directory (a UTF-8 path).
std::string TilePath() {
    char module[4096] = {};
    ssize_t length = readlink("/proc/self/exe", module, sizeof module - 1);
    std::string path(module, length > 0 ? static_cast<std::size_t>(length) : 0);
    std::size_t slash = path.find_last_of('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "tile.png";
}
#endif

// The same program on both hosts: entered at wWinMain on Windows, at main
// on Linux.
int RunProgram() {
    StartRuntime();
    if (InitGdiPlus() != 0) {
        OpenWindow(ClientWidth, ClientHeight, WindowTitle,
                   WindowTitleBar | WindowSystemMenu | WindowCentred);
        // The picture the image and texture cells show: tile.png beside the
        // program (DrawGalleryTile's picture, scripts/gallery-tile), or,
        // where it is missing, the same drawn into a small bitmap.
        ImageHandle picture = LoadImageFile(TilePath().c_str());
        if (picture == 0) {
            HostImage* tile = CreateImage(GalleryTileSize, GalleryTileSize, 24);
            DrawGalleryTile(ImageOutput(tile));
            picture = ImageFromBitmap(ImageBitmap(tile));
            FreeImage(tile);
        }

        // The written-pixels cell's picture: computed straight into an
        // image's rows, then made an image of the library's.
        HostImage* rows = CreateImage(GalleryPixelsSize, GalleryPixelsSize, 24);
        WriteGalleryPixels(WritableImagePixels(rows), ImageStride(rows));
        ImageHandle written = ImageFromBitmap(ImageBitmap(rows));
        FreeImage(rows);

        HostImage* sheet = CreateImage(ClientWidth, ClientHeight, 24);
        DrawGallery(ImageOutput(sheet), UnitPixel, picture, written);
        CreateImageControl(0, 0, ClientWidth, ClientHeight, ImageBitmap(sheet));
        while (WaitEvent() != EventCloseRequest) {
        }

        if (ShowPrintDialog() != 0 && StartPrinting(DocumentName) != 0) {
            DrawGallery(PrinterOutput(), UnitMillimeter, picture, written);
            StopPrinting();
        }
        DisposeImage(written);
        DisposeImage(picture);
        ShutdownGdiPlus();
    }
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
