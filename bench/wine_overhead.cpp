// The library's cost over GDI+ itself, timed under Wine on its real
// gdiplus.dll: batches of DrawBox, DrawLine, DrawTextAt and a filled
// DrawPolygon of 10,000 points, a DrawPolyline of 10,000 segments and a
// FillPath of a path of 100 segments, with CurrentColor
// alternate with batches of the very same flat-API calls made straight through
// GdiPlusApi's entries, with the same graphics, pen, brush and font, on one
// 24-bit image. Each batch pair gives a ratio library / raw; the median over
// all pairs is printed as "ratio NAME R".
#include "host/image.h"
#include "internal/ornavell_internal.h"
#include "internal/text_parts.h"
#include "raw_text_box.h"

#include "timing.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace ornavell;

namespace {

constexpr int Batches = 41;
constexpr RectF CaptionLayout{105.0f, 39.0f, 0.0f, 0.0f};

// The coordinates move a little from call to call, the same way in both
// loops, so neither side can profit from a repeated identical call.
float Offset(int i) {
    return static_cast<float>(i % 8);
}

// A star-shaped outline of 10,000 points about the image's centre, made once.
const std::vector<PointF>& Polygon() {
    static const std::vector<PointF> points = [] {
        std::vector<PointF> p;
        for (int i = 0; i < 10000; ++i) {
            double angle = i * 2.0 * 3.14159265358979 / 10000.0;
            double radius = i % 2 ? 200.0 : 180.0;
            p.push_back({static_cast<REAL>(400.0 + radius * std::cos(angle)),
                         static_cast<REAL>(300.0 + radius * std::sin(angle))});
        }
        return p;
    }();
    return points;
}

// A centred box of two lines (raw_text_box.h), laid out once in main.
using bench::boxLines;
using bench::boxText;
using bench::RawTextBox;

// The zigzag of 10,000 segments DrawPolyline strokes: its points alternate
// between the polygon's two radii.
const std::vector<PointF>& Polyline() {
    static const std::vector<PointF> points = [] {
        std::vector<PointF> p = Polygon();
        p.push_back(p.front());
        return p;
    }();
    return points;
}

struct Case {
    const char* name;
    std::int32_t drawMode;
    int callsPerBatch;
    void (*library)(int i);
    void (*raw)(int i);
};

const Case cases[] = {
    {"DrawBox", DrawModeOutline, 400,
     [](int i) { DrawBox(5.0f + Offset(i), 39.0f, 100.0f, 100.0f, CurrentColor); },
     [](int i) {
         GdiPlusApi.GdipDrawRectangle(CanvasState.graphics, CanvasState.pen, 5.0f + Offset(i),
                                      39.0f, 100.0f, 100.0f);
     }},
    {"DrawLine", DrawModeOutline, 400,
     [](int i) { DrawLine(5.0f + Offset(i), 39.0f, 100.0f, 100.0f, CurrentColor); },
     [](int i) {
         float x = 5.0f + Offset(i);
         GdiPlusApi.GdipDrawLine(CanvasState.graphics, CanvasState.pen, x, 39.0f, x + 100.0f,
                                 139.0f);
     }},
    {"DrawTextAt", 0, 100, [](int) { DrawTextAt(105.0f, 39.0f, u"96 x 96 DPI", CurrentColor); },
     [](int) {
         GdiPlusApi.GdipSetTextRenderingHint(CanvasState.graphics, CanvasState.textRenderingHint);
         GdiPlusApi.GdipDrawString(CanvasState.graphics, u"96 x 96 DPI", -1, CanvasState.font,
                                   &CaptionLayout, nullptr, CanvasState.brush);
     }},
    {"DrawPolygon(10000)", 0, 5, [](int) { DrawPolygon(Polygon().data(), 10000, CurrentColor); },
     [](int) {
         GdiPlusApi.GdipFillPolygon2(CanvasState.graphics, CanvasState.brush, Polygon().data(),
                                     10000);
     }},
    {"DrawTextBox", 0, 100,
     [](int) { DrawTextBox(5.0f, 39.0f, 200.0f, 60.0f, boxText, TextCentre, CurrentColor); },
     [](int) { RawTextBox(); }},
    {"DrawPolyline(10000)", 0, 5, [](int) { DrawPolyline(Polyline().data(), 10001, CurrentColor); },
     [](int) {
         GdiPlusApi.GdipDrawLines(CanvasState.graphics, CanvasState.pen, Polyline().data(), 10001);
     }},
    // The current path, built in main: a closed figure of 100 segments
    // round the polygon.
    {"FillPath", 0, 100, [](int) { FillPath(CurrentColor); },
     [](int) {
         GdiPlusApi.GdipFillPath(CanvasState.graphics, CanvasState.brush, CanvasState.path.path);
     }},
};

double TimeBatch(void (*body)(int), int calls) {
    double start = Now();
    for (int i = 0; i < calls; ++i)
        body(i);
    return Now() - start;
}

} // namespace

int main() {
    if (InitGdiPlus() == 0) {
        std::fprintf(stderr, "wine_overhead: GDI+ cannot be started\n");
        return 1;
    }
    HostImage* image = CreateImage(800, 600, 24);
    if (BeginDrawing(ImageOutput(image)) == nullptr) {
        std::fprintf(stderr, "wine_overhead: no canvas on the image\n");
        return 1;
    }
    ClearCanvas(0xFFFFFFFFu);
    SetColor(0xFF000000u, 1.0f);
    SetFont(u"Arial", 12.0f, 0);
    // The font's advances and metrics, measured by the first box of a font.
    if (MeasureTextBox(200.0f, boxText, TextCentre, nullptr) == 0.0f ||
        !LayOutText(boxText, 200.0f, TextCentre, -1, boxLines) || boxLines.size() != 2) {
        std::fprintf(stderr, "wine_overhead: the box text is not two lines\n");
        return 1;
    }
    for (int i = 0; i < 10000; i += 100)
        LineTo(Polygon()[static_cast<std::size_t>(i)].X, Polygon()[static_cast<std::size_t>(i)].Y);
    ClosePath();

    for (const Case& c : cases) {
        SetDrawMode(c.drawMode);
        // Warm both roads up before anything counts.
        TimeBatch(c.library, c.callsPerBatch);
        TimeBatch(c.raw, c.callsPerBatch);
        std::vector<double> ratios, library, raw;
        for (int b = 0; b < Batches; ++b) {
            // Alternate which goes first, so drift favours neither.
            double l, r;
            if (b % 2 == 0) {
                l = TimeBatch(c.library, c.callsPerBatch);
                r = TimeBatch(c.raw, c.callsPerBatch);
            } else {
                r = TimeBatch(c.raw, c.callsPerBatch);
                l = TimeBatch(c.library, c.callsPerBatch);
            }
            ratios.push_back(l / r);
            library.push_back(l / c.callsPerBatch);
            raw.push_back(r / c.callsPerBatch);
        }
        std::printf("ratio %s %.3f\n", c.name, Median(ratios));
        std::printf("time %s library %.2f us raw %.2f us (median per call, %d batches of %d)\n",
                    c.name, Median(library) * 1e6, Median(raw) * 1e6, Batches, c.callsPerBatch);
        std::fflush(stdout);
    }

    EndDrawing();
    FreeImage(image);
    ShutdownGdiPlus();
    return 0;
}
