// One DrawPolyline against the same segments drawn one DrawLineXY each, on a
// real GDI+: Wine's gdiplus.dll in the Windows build, the Linux GDI+
// (gdiplus/linux) natively.
// The line runs through SEGMENTS + 1 points about the centre of an 800x600
// 24-bit image, with the current pen, 1 pixel wide unless given, in three shapes:
//   spiral  30 turns out from radius 10 to 280: short segments (about 3
//           pixels for 10,000) that never cross;
//   zigzag  round a circle, radius 250 and 200 by turns: segments of 50
//           pixels, crossing their neighbours ever more densely;
//   chart   a line chart across the image, left to right: two waves of 8
//           and 97 periods, so each segment rises or falls by up to a few
//           dozen pixels over a tenth of one.
// Each road draws on a fresh white canvas. Prints the medians over RUNS
// draws, in milliseconds, the drawing calls alone, their ratio, and how many
// pixels the two pictures differ by (the polyline joins its segments, the
// single lines do not):
//   polyline GDIPLUS SHAPE SEGMENTS POLYLINE_MS LINES_MS RATIO DIFFERING_PIXELS
// (SHAPE is followed by -WIDTHpx for a pen other than 1 pixel wide.)
// polyline_cost [RUNS [SEGMENTS [SMOOTHING [JOIN [WIDTH]]]]]
//   5 runs of 10000 segments, anti-aliased (SMOOTHING 1; 0 none), mitred
//   (JOIN 0; 1 bevel, 2 round), with a 1-pixel pen unless given.
#include "host/image.h"
#include "host/runtime.h"
#include "ornavell.h"

#include "timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace ornavell;

namespace {

constexpr int Width = 800, Height = 600;
// The SetSmoothing and SetLineJoin of both roads: a canvas's defaults unless
// given.
int Smoothing = 1;
int Join = JoinMiter;
// The pen's width in pixels: 1 unless given.
float PenWidth = 1.0f;

constexpr double Pi = 3.14159265358979;

enum class Shape { Spiral, Zigzag, Chart };

std::vector<PointF> Line(int segments, Shape shape) {
    std::vector<PointF> points(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        double along = static_cast<double>(i) / segments;
        PointF& point = points[static_cast<std::size_t>(i)];
        if (shape == Shape::Chart) {
            double y =
                300 + 150 * std::sin(2 * Pi * 8 * along) + 80 * std::sin(2 * Pi * 97 * along);
            point = {static_cast<float>(20 + 760 * along), static_cast<float>(y)};
            continue;
        }
        bool zigzag = shape == Shape::Zigzag;
        double angle = zigzag ? 2 * Pi * along : 30 * 2 * Pi * along;
        double radius = zigzag ? (i % 2 ? 200 : 250) : 10 + 270 * along;
        point = {static_cast<float>(400 + radius * std::cos(angle)),
                 static_cast<float>(300 + radius * std::sin(angle))};
    }
    return points;
}

// Seconds draw() takes on a fresh white canvas on image; negative when the
// canvas cannot be opened or GDI+ refuses a call.
template <typename Draw> double TimeOne(HostImage* image, Draw draw) {
    if (BeginDrawing(ImageOutput(image)) == nullptr)
        return -1;
    ClearCanvas(0xFFFFFFFFu);
    SetColor(0xFF000000u, PenWidth);
    SetSmoothing(Smoothing);
    SetLineJoin(Join);
    double start = Now();
    draw();
    double taken = Now() - start;
    EndDrawing();
    return GetLastStatus() == Ok ? taken : -1;
}

long DifferingPixels(HostImage* a, HostImage* b) {
    long differing = 0;
    const unsigned char* pa = ImagePixels(a);
    const unsigned char* pb = ImagePixels(b);
    int stride = ImageStride(a);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const unsigned char* ca = pa + y * stride + 3 * x;
            const unsigned char* cb = pb + y * stride + 3 * x;
            differing += ca[0] != cb[0] || ca[1] != cb[1] || ca[2] != cb[2];
        }
    return differing;
}

} // namespace

int main(int argc, char** argv) {
    int runs = std::max(argc > 1 ? std::atoi(argv[1]) : 5, 1);
    int segments = std::max(argc > 2 ? std::atoi(argv[2]) : 10000, 1);
    if (argc > 3)
        Smoothing = std::atoi(argv[3]);
    if (argc > 4)
        Join = std::atoi(argv[4]);
    if (argc > 5)
        PenWidth = static_cast<float>(std::atof(argv[5]));
    StartRuntime();
    if (InitGdiPlus() == 0) {
        std::fprintf(stderr, "polyline_cost: GDI+ cannot be started\n");
        return 1;
    }
    HostImage* polylineImage = CreateImage(Width, Height, 24);
    HostImage* linesImage = CreateImage(Width, Height, 24);
    bool failed = polylineImage == nullptr || linesImage == nullptr;
    static const struct {
        Shape shape;
        const char* name;
    } shapes[] = {{Shape::Spiral, "spiral"}, {Shape::Zigzag, "zigzag"}, {Shape::Chart, "chart"}};
    for (const auto& [shape, name] : shapes) {
        const std::vector<PointF> points = Line(segments, shape);
        std::vector<double> polyline, lines;
        for (int run = 0; run < runs && !failed; ++run) {
            // Alternate which goes first, so drift favours neither.
            for (int road = 0; road < 2 && !failed; ++road) {
                if ((road + run) % 2 == 0) {
                    polyline.push_back(TimeOne(polylineImage, [&points] {
                        DrawPolyline(points.data(), static_cast<std::int32_t>(points.size()),
                                     CurrentColor);
                    }));
                    failed = polyline.back() < 0;
                } else {
                    lines.push_back(TimeOne(linesImage, [&points] {
                        for (std::size_t i = 1; i < points.size(); ++i)
                            DrawLineXY(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y,
                                       CurrentColor);
                    }));
                    failed = lines.back() < 0;
                }
            }
        }
        if (failed)
            break;
        double p = Median(polyline), l = Median(lines);
        char shown[32];
        if (PenWidth == 1.0f)
            std::snprintf(shown, sizeof shown, "%s", name);
        else
            std::snprintf(shown, sizeof shown, "%s-%gpx", name, static_cast<double>(PenWidth));
        std::printf("polyline %s %s %d %.2f %.2f %.3f %ld\n", GdiPlusName, shown, segments, p * 1e3,
                    l * 1e3, p / l, DifferingPixels(polylineImage, linesImage));
        std::fflush(stdout);
    }
    FreeImage(polylineImage);
    FreeImage(linesImage);
    ShutdownGdiPlus();
    EndRuntime();
    if (failed)
        std::fprintf(stderr,
                     "polyline_cost: a canvas could not be opened or GDI+ refused a draw\n");
    return failed;
}
