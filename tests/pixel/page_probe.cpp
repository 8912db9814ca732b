// What the test picture's caption measures on a page of the Linux GDI+, printed for
// measure.py like the Windows build's printer probe: the resolution, the
// printable area's offset from the paper's corner (none: the PostScript page
// is the whole sheet), and the 30 mm caption font's line height and the width
// of "Ornavell" as the library reports them in millimetres.
//   page_probe DPI
#include "host/linux/files.h"
#include "host/runtime.h"
#include "internal/ornavell_internal.h"

#include <cstdio>
#include <cstdlib>

using namespace ornavell;

int main(int argc, char** argv) {
    float dpi = argc == 2 ? std::strtof(argv[1], nullptr) : 0.0f;
    if (!(dpi > 0.0f)) {
        std::printf("error usage: page_probe DPI\n");
        return 2;
    }
    StartRuntime();
    int status = 1;
    HostPage* page = CreatePage(dpi);
    if (InitGdiPlus() != 0 && BeginDrawing(PageOutput(page)) != nullptr) {
        float dpiX = 0.0f, dpiY = 0.0f;
        GdiPlusApi.GdipGetDpiX(CanvasState.graphics, &dpiX);
        GdiPlusApi.GdipGetDpiY(CanvasState.graphics, &dpiY);
        // The page as the test picture sets it up: millimetres, scale 1.
        GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, UnitMillimeter);
        GdiPlusApi.GdipSetPageScale(CanvasState.graphics, 1.0f);
        SetFont(u"Arial", 30.0f, 0);
        std::printf("printer linux-gdiplus\n");
        std::printf("dpi %g %g\n", dpiX, dpiY);
        std::printf("offset_mm 0 0\n");
        std::printf("line_height_mm %.4f\n", GetTextHeight(u""));
        std::printf("text_width_mm %.4f\n", GetTextWidth(u"Ornavell"));
        EndDrawing();
        status = 0;
    } else {
        std::printf("error no canvas on a page\n");
    }
    // EndRuntime shuts GDI+ down too (InitGdiPlus registers that).
    std::fflush(stdout);
    EndRuntime();
    return status;
}
