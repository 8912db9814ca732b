// How DrawPolygon's time grows with its point count on a real GDI+: Wine's
// gdiplus.dll in the Windows build, the Linux GDI+ (gdiplus/linux) natively. One polygon of N
// points drawn onto an 800x600 24-bit image, outlined with a 1-pixel pen and
// filled, in two shapes round a circle of radius 250:
//   ring    every other point 2 pixels in: short edges, never collinear,
//           much the same ink whatever N;
//   zigzag  every other point 50 pixels in: N edges of 50 pixels whose
//           strokes overlap more densely as N grows.
// Prints the median over RUNS draws of each, in milliseconds, the
// DrawPolygon call alone:
//   polygon GDIPLUS SHAPE MODE N MS   (GDIPLUS wine or ours, MODE
//                                      outlined or filled)
// polygon_cost [RUNS [N...]]   (N 1000 10000 100000 unless given)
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

std::vector<PointF> Polygon(int count, double inset) {
    std::vector<PointF> points(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        double angle = 2 * 3.14159265358979 * i / count;
        double radius = i % 2 ? 250 - inset : 250;
        points[static_cast<std::size_t>(i)] = {static_cast<float>(400 + radius * std::cos(angle)),
                                               static_cast<float>(300 + radius * std::sin(angle))};
    }
    return points;
}

// Seconds one DrawPolygon of points takes on a fresh white canvas.
double TimeOne(HostImage* image, const std::vector<PointF>& points, std::int32_t mode) {
    if (BeginDrawing(ImageOutput(image)) == nullptr)
        return -1;
    ClearCanvas(0xFFFFFFFFu);
    SetColor(0xFF000000u, 1.0f);
    SetDrawMode(mode);
    double start = Now();
    DrawPolygon(points.data(), static_cast<std::int32_t>(points.size()), CurrentColor);
    double taken = Now() - start;
    EndDrawing();
    return GetLastStatus() == Ok ? taken : -1;
}

} // namespace

int main(int argc, char** argv) {
    int runs = std::max(argc > 1 ? std::atoi(argv[1]) : 3, 1);
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i)
        counts.push_back(std::max(std::atoi(argv[i]), 1));
    if (counts.empty())
        counts = {1000, 10000, 100000};
    StartRuntime();
    if (InitGdiPlus() == 0) {
        std::fprintf(stderr, "polygon_cost: GDI+ cannot be started\n");
        return 1;
    }
    HostImage* image = CreateImage(800, 600, 24);
    int failed = image == nullptr;
    const struct {
        const char* name;
        double inset;
    } shapes[] = {{"ring", 2}, {"zigzag", 50}};
    const struct {
        const char* name;
        std::int32_t mode;
    } modes[] = {{"outlined", DrawModeOutline}, {"filled", 0}};
    for (const auto& shape : shapes) {
        for (const auto& mode : modes) {
            for (int count : counts) {
                if (failed)
                    break;
                std::vector<PointF> points = Polygon(count, shape.inset);
                std::vector<double> times;
                for (int run = 0; run < runs && !failed; ++run) {
                    times.push_back(TimeOne(image, points, mode.mode));
                    failed = times.back() < 0;
                }
                if (!failed)
                    std::printf("polygon %s %s %s %d %.2f\n", GdiPlusName, shape.name, mode.name,
                                count, Median(times) * 1e3);
                std::fflush(stdout);
            }
        }
    }
    FreeImage(image);
    ShutdownGdiPlus();
    EndRuntime();
    if (failed)
        std::fprintf(stderr, "polygon_cost: a canvas could not be opened or GDI+ refused a draw\n");
    return failed;
}
