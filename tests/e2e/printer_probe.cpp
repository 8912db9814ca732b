// Asks the default printer what the test picture's caption will measure on
// its page: the resolution, the printable area's offset from the paper's
// corner, and the 30 mm caption font's line height and the width of
// "Ornavell", as the library reports them in millimetres. The print checks
// take their expectations from here rather than from fixed figures, because
// GDI+ implementations disagree on these (one computes a millimetre font's
// height at 96 dpi whatever the printer's resolution).
#include "host/win32/runtime_parts.h"
#include "internal/ornavell_internal.h"

#include <winspool.h>

#include <cstdio>
#include <vector>

using namespace ornavell;

namespace {

// Wine takes its printers from the spooler at each start; the name shows
// which queue it took for the default.
HDC DefaultPrinterDC() {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0)
        return nullptr;
    std::vector<wchar_t> name(size);
    if (!GetDefaultPrinterW(name.data(), &size))
        return nullptr;
    std::printf("printer %ls\n", name.data());
    return CreateDCW(L"WINSPOOL", name.data(), nullptr, nullptr);
}

} // namespace

int main() {
    HDC dc = DefaultPrinterDC();
    if (dc == nullptr) {
        std::printf("error no default printer\n");
        return 1;
    }
    const double mmPerPixelX = 25.4 / GetDeviceCaps(dc, LOGPIXELSX);
    const double mmPerPixelY = 25.4 / GetDeviceCaps(dc, LOGPIXELSY);
    std::printf("dpi %d %d\n", GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY));
    std::printf("offset_mm %.4f %.4f\n", GetDeviceCaps(dc, PHYSICALOFFSETX) * mmPerPixelX,
                GetDeviceCaps(dc, PHYSICALOFFSETY) * mmPerPixelY);

    int status = 1;
    DrawingOutput output = RegisterPrinterOutput(dc);
    if (InitGdiPlus() != 0 && BeginDrawing(output) != nullptr) {
        // The page as the test picture sets it up: millimetres, scale 1.
        GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, 6);
        GdiPlusApi.GdipSetPageScale(CanvasState.graphics, 1.0f);
        SetFont(u"Arial", 30.0f, 0);
        std::printf("line_height_mm %.4f\n", GetTextHeight(u""));
        std::printf("text_width_mm %.4f\n", GetTextWidth(u"Ornavell"));
        EndDrawing();
        status = 0;
    } else {
        std::printf("error no canvas on the printer\n");
    }
    if (GdiPlusApi.ready)
        ShutdownGdiPlus();
    UnregisterOutput(output);
    DeleteDC(dc);
    return status;
}
