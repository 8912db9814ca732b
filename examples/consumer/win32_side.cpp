// A program's own Win32 and GDI+ code beside Ornavell's, in one file: the
// library keeps its names in namespace ornavell and imposes no <windows.h>
// settings, so ANSI MessageBox, MinGW's GDI+ classes under
// `using namespace Gdiplus` and a Color of the program's own all compile
// next to it.
#include <windows.h>

#include <gdiplus.h>

#include "host/window.h"
#include "ornavell.h"

using namespace Gdiplus;

// The program's own colour type; Ornavell's is ornavell::Color.
struct Color {
    unsigned char red, green, blue;
};

// Ornavell's colours are 0xAABBGGRR.
std::uint32_t ToOrnavell(const ::Color& color) {
    return 0xFF000000u | color.blue << 16 | color.green << 8 | color.red;
}

void Warn(const char* text) {
    MessageBox(nullptr, text, "Chart", MB_OK | MB_ICONWARNING);
}

Status DrawWithBoth(HDC dc, const ::Color& accent) {
    // GDI+'s own classes, straight from MinGW's headers.
    Graphics graphics(dc);
    SolidBrush brush(Gdiplus::Color(255, accent.red, accent.green, accent.blue));
    Status status = graphics.FillRectangle(&brush, 0, 0, 10, 10);
    // Ornavell's, by their qualified names.
    ornavell::DrawBox(10, 10, 20, 20, ToOrnavell(accent));
    ornavell::GpStatus flat = ornavell::Ok;
    return status == Ok && flat == ornavell::Ok ? Ok : GenericError;
}
