// The test picture drawn by Wine's GDI+, timed in-process, for comparing with
// ornavell-render on the Linux GDI+. Each run binds GDI+ afresh, as each
// ornavell-render run does, then draws the screen image (800x600 at the
// prefix's 96 dpi, saved as PNG by GDI+'s own encoder) and one page on the
// default printer (from creating its device context to the end of the
// document). Prints the medians over RUNS runs, in milliseconds:
//   picture wine screen MS
//   picture wine page MS dpi D
// wine_picture [RUNS] [PNG-PATH]
#include "host/image.h"
#include "host/internal/loader.h"
#include "host/win32/runtime_parts.h"
#include "internal/ornavell_internal.h"
#include "test_picture.h"

#include "timing.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace ornavell;

namespace {

struct EncoderId {
    DWORD data1;
    WORD data2, data3;
    BYTE data4[8];
};
constexpr EncoderId Png{
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

bool DrawScreen(const wchar_t* pngPath) {
    using Save = GpStatus(WINAPI*)(GpImage*, const wchar_t*, const EncoderId*, const void*);
    auto save =
        reinterpret_cast<Save>(GetLibraryFunction(GdiPlusApi.library, u"GdipSaveImageToFile"));
    HostImage* image = CreateImage(800, 600, 24);
    if (image == nullptr || save == nullptr)
        return false;
    DrawTestPicture(ImageOutput(image), UnitPixel);
    GpImage* bitmap = nullptr;
    bool saved =
        GdiPlusApi.GdipCreateBitmapFromHBITMAP(ImageBitmap(image), nullptr, &bitmap) == Ok &&
        save(bitmap, pngPath, &Png, nullptr) == Ok;
    if (bitmap != nullptr)
        GdiPlusApi.GdipDisposeImage(bitmap);
    FreeImage(image);
    return saved;
}

// One page on the default printer; its resolution in dpi, or 0 on failure.
int DrawPage() {
    wchar_t name[256];
    DWORD size = 256;
    if (!GetDefaultPrinterW(name, &size))
        return 0;
    HDC dc = CreateDCW(L"WINSPOOL", name, nullptr, nullptr);
    if (dc == nullptr)
        return 0;
    int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = L"Ornavell bench";
    bool printed = false;
    if (StartDocW(dc, &document) > 0) {
        if (StartPage(dc) > 0) {
            DrawingOutput output = RegisterPrinterOutput(dc);
            DrawTestPicture(output, UnitMillimeter);
            UnregisterOutput(output);
            printed = EndPage(dc) > 0;
        }
        printed = EndDoc(dc) > 0 && printed;
    }
    DeleteDC(dc);
    return printed ? dpi : 0;
}

} // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 11;
    wchar_t pngPath[MAX_PATH] = L"wine_picture.png";
    if (argc > 2)
        MultiByteToWideChar(CP_ACP, 0, argv[2], -1, pngPath, MAX_PATH);
    std::vector<double> screen, page;
    int dpi = 0;
    for (int run = 0; run < std::max(runs, 1); ++run) {
        double start = Now();
        if (InitGdiPlus() == 0) {
            std::fprintf(stderr, "wine_picture: GDI+ cannot be started\n");
            return 1;
        }
        if (!DrawScreen(pngPath)) {
            std::fprintf(stderr, "wine_picture: the screen image could not be drawn and saved\n");
            return 1;
        }
        double drawn = Now();
        dpi = DrawPage();
        double printed = Now();
        ShutdownGdiPlus();
        if (dpi == 0) {
            std::fprintf(stderr, "wine_picture: no page printed on the default printer\n");
            return 1;
        }
        screen.push_back(drawn - start);
        page.push_back(printed - drawn);
    }
    std::printf("picture wine screen %.1f\n", Median(screen) * 1e3);
    std::printf("picture wine page %.1f dpi %d\n", Median(page) * 1e3, dpi);
    return 0;
}
