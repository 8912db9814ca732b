// What the Win32 host's corrections of Wine's GDI+ cost: each wrapped entry
// the library calls, against the entry gdiplus.dll itself exports, on an
// 800x600 24-bit image, the same objects and arguments. The wrappers draw a
// wide closed outline as its band widened and filled, compute a font's
// height from its family's metrics on a graphics that is not at 96 dpi,
// draw a line whose pixel pen has an anchor cap under a world that scales
// moved to the device, fill an ellipse flattened finely, and pad text at a
// page scale other than 1 by the em in drawing units; where a GDI+ needs
// none of them they call straight through (a line with no anchor cap asks
// the pen for its caps first). Prints the medians
// over RUNS rounds of CALLS calls, in microseconds a call, and their ratio:
//   correction NAME WRAPPED_US RAW_US RATIO
// correction_cost [RUNS [CALLS]]   (5 rounds of 200 calls)
#include "host/image.h"
#include "host/runtime.h"
#include "internal/ornavell_internal.h"
#include "ornavell.h"

#include "timing.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace ornavell;

namespace {

template <typename Function> Function Raw(const char* name) {
    // The module the library loaded, unwrapped.
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"gdiplus.dll"), name)));
}

// The median over runs rounds of calls calls of draw, in microseconds a
// call.
template <typename Draw> double PerCall(int runs, int calls, Draw draw) {
    std::vector<double> rounds;
    for (int r = 0; r < runs; ++r) {
        double start = Now();
        for (int i = 0; i < calls; ++i)
            draw(i);
        rounds.push_back((Now() - start) * 1e6 / calls);
    }
    return Median(rounds);
}

template <typename Wrapped, typename Unwrapped>
void Report(const char* name, int runs, int calls, Wrapped wrapped, Unwrapped raw) {
    double w = PerCall(runs, calls, wrapped);
    double r = PerCall(runs, calls, raw);
    std::printf("correction %s %.2f %.2f %.2f\n", name, w, r, w / r);
}

} // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    int calls = argc > 2 ? std::atoi(argv[2]) : 200;
    StartRuntime();
    if (InitGdiPlus() == 0 || runs < 1 || calls < 1)
        return 1;
    HostImage* image = CreateImage(800, 600, 24);
    if (BeginDrawing(ImageOutput(image)) == nullptr)
        return 1;
    ClearCanvas(0xFFFFFFFFu);
    GpGraphics* g = CanvasState.graphics;
    GpPen* pen = nullptr;
    GdiPlusApi.GdipCreatePen1(0xFF000000u, 9.0f, UnitPixel, &pen);

    using Box = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpPen*, REAL, REAL, REAL, REAL);
    Box rawRectangle = Raw<Box>("GdipDrawRectangle");
    Box rawEllipse = Raw<Box>("GdipDrawEllipse");
    Report(
        "box-9px", runs, calls,
        [&](int i) { GdiPlusApi.GdipDrawRectangle(g, pen, 100.0f + i % 50, 100, 300, 200); },
        [&](int i) { rawRectangle(g, pen, 100.0f + i % 50, 100, 300, 200); });
    Report(
        "ellipse-9px", runs, calls,
        [&](int i) { GdiPlusApi.GdipDrawEllipse(g, pen, 100.0f + i % 50, 100, 300, 200); },
        [&](int i) { rawEllipse(g, pen, 100.0f + i % 50, 100, 300, 200); });

    // A 2-pixel line with flat caps, and with an arrow anchor under a world
    // scaled by 4.
    using Line = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpPen*, REAL, REAL, REAL, REAL);
    Line rawLine = Raw<Line>("GdipDrawLine");
    GpPen* thin = nullptr;
    GdiPlusApi.GdipCreatePen1(0xFF000000u, 2.0f, UnitPixel, &thin);
    Report(
        "line-2px", runs, calls,
        [&](int i) { GdiPlusApi.GdipDrawLine(g, thin, 100.0f + i % 50, 100, 600, 400); },
        [&](int i) { rawLine(g, thin, 100.0f + i % 50, 100, 600, 400); });
    GdiPlusApi.GdipSetPenEndCap(thin, CapArrowAnchor);
    GdiPlusApi.GdipScaleWorldTransform(g, 4.0f, 4.0f, 0);
    Report(
        "arrow-line-2px-world4", runs, calls,
        [&](int i) { GdiPlusApi.GdipDrawLine(g, thin, 25.0f + i % 12, 25, 150, 100); },
        [&](int i) { rawLine(g, thin, 25.0f + i % 12, 25, 150, 100); });
    GdiPlusApi.GdipResetWorldTransform(g);
    GdiPlusApi.GdipDeletePen(thin);

    // A filled ellipse, flattened to a quarter pixel where the fill is coarse.
    using FillBox = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpBrush*, REAL, REAL, REAL, REAL);
    FillBox rawFillEllipse = Raw<FillBox>("GdipFillEllipse");
    GpBrush* black = nullptr;
    GdiPlusApi.GdipCreateSolidFill(0xFF000000u, &black);
    Report(
        "fill-ellipse", runs, calls,
        [&](int i) { GdiPlusApi.GdipFillEllipse(g, black, 100.0f + i % 50, 100, 300, 200); },
        [&](int i) { rawFillEllipse(g, black, 100.0f + i % 50, 100, 300, 200); });

    // A line of text in a 5 mm font at a page scale of 0.5.
    using DrawString = GpStatus(GDIPLUS_CALL*)(GpGraphics*, UtfText, std::int32_t, GpFont*,
                                               const RectF*, GpStringFormat*, GpBrush*);
    DrawString rawDrawString = Raw<DrawString>("GdipDrawString");
    GpFontFamily* arial = nullptr;
    GpFont* fiveMm = nullptr;
    GdiPlusApi.GdipCreateFontFamilyFromName(u"Arial", nullptr, &arial);
    GdiPlusApi.GdipCreateFont(arial, 5.0f, 0, UnitMillimeter, &fiveMm);
    GdiPlusApi.GdipSetPageUnit(g, UnitMillimeter);
    GdiPlusApi.GdipSetPageScale(g, 0.5f);
    const RectF at{20.0f, 20.0f, 0.0f, 0.0f};
    const char16_t* line = u"The quick brown fox jumps over the lazy dog";
    Report(
        "text-page-scale-0.5", runs, calls,
        [&](int) { GdiPlusApi.GdipDrawString(g, line, -1, fiveMm, &at, nullptr, black); },
        [&](int) { rawDrawString(g, line, -1, fiveMm, &at, nullptr, black); });
    GdiPlusApi.GdipSetPageScale(g, 1.0f);
    GdiPlusApi.GdipSetPageUnit(g, UnitPixel);
    GdiPlusApi.GdipDeleteFont(fiveMm);
    GdiPlusApi.GdipDeleteFontFamily(arial);
    GdiPlusApi.GdipDeleteBrush(black);

    // A font's height on a 300-dpi bitmap in millimetres.
    using Height = GpStatus(GDIPLUS_CALL*)(GpFont*, GpGraphics*, REAL*);
    using FromScan0 = GpStatus(GDIPLUS_CALL*)(std::int32_t, std::int32_t, std::int32_t,
                                              std::int32_t, std::uint8_t*, GpImage**);
    using SetResolution = GpStatus(GDIPLUS_CALL*)(GpImage*, REAL, REAL);
    GpImage* bitmap = nullptr;
    GpGraphics* high = nullptr;
    Raw<FromScan0>("GdipCreateBitmapFromScan0")(8, 8, 0, 0x00021808, nullptr, &bitmap);
    Raw<SetResolution>("GdipBitmapSetResolution")(bitmap, 300.0f, 300.0f);
    GdiPlusApi.GdipGetImageGraphicsContext(bitmap, &high);
    GdiPlusApi.GdipSetPageUnit(high, UnitMillimeter);
    GpFontFamily* family = nullptr;
    GpFont* font = nullptr;
    GdiPlusApi.GdipCreateFontFamilyFromName(u"Arial", nullptr, &family);
    GdiPlusApi.GdipCreateFont(family, 30.0f, 0, UnitMillimeter, &font);
    Height rawHeight = Raw<Height>("GdipGetFontHeight");
    REAL h = 0.0f;
    Report(
        "font-height-300dpi", runs, calls,
        [&](int) { GdiPlusApi.GdipGetFontHeight(font, high, &h); },
        [&](int) { rawHeight(font, high, &h); });

    GdiPlusApi.GdipDeleteFont(font);
    GdiPlusApi.GdipDeleteFontFamily(family);
    GdiPlusApi.GdipDeleteGraphics(high);
    GdiPlusApi.GdipDisposeImage(bitmap);
    GdiPlusApi.GdipDeletePen(pen);
    EndDrawing();
    ShutdownGdiPlus();
    EndRuntime();
    return 0;
}
