#include "fixture.h"

#include <limits>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<int, int>;

using ShapesTest = PixelTest;

// Each shape in pixels (an identity world on a pixel page), with a 3-pixel
// pen. Ink is looked for within 2 pixels of a point (a wide curved stroke may
// leave a one-pixel seam where its segments join); the blank points keep 4
// pixels or more off every edge.
TEST_F(ShapesTest, EachShapeInksWhereItsGeometrySays) {
    struct {
        const char* name;
        std::int32_t mode;
        void (*draw)();
        std::vector<Point> ink, blank;
    } cases[] = {
        {"box outline",
         DrawModeOutline,
         [] { DrawBox(100, 100, 200, 100, CurrentColor); },
         {{100, 150}, {300, 150}, {200, 100}, {200, 200}, {100, 100}, {300, 200}},
         {{200, 150},
          {104, 150},
          {296, 150},
          {200, 104},
          {200, 196},
          {95, 150},
          {305, 150},
          {200, 95},
          {200, 205}}},
        {"box fill",
         0,
         [] { DrawBox(100, 100, 200, 100, CurrentColor); },
         {{102, 102}, {200, 150}, {297, 197}},
         {{97, 150}, {303, 150}, {200, 97}, {200, 203}}},
        {"ellipse outline",
         DrawModeOutline,
         [] { DrawEllipse(400, 300, 100, 50, CurrentColor); },
         {{300, 300}, {500, 300}, {400, 250}, {400, 350}},
         {{400, 300},
          {305, 300},
          {495, 300},
          {400, 255},
          {400, 345},
          {295, 300},
          {505, 300},
          {400, 245},
          {400, 355},
          {310, 256},
          {490, 344}}},
        // Inside its bounding box but outside the ellipse stays white.
        {"ellipse fill",
         0,
         [] { DrawEllipse(400, 300, 100, 50, CurrentColor); },
         {{400, 300}, {303, 300}, {497, 300}, {400, 253}, {400, 347}},
         {{296, 300}, {504, 300}, {400, 246}, {400, 354}, {305, 255}, {495, 345}}},
        // A line is stroked even in fill mode, and ends where it should.
        {"line",
         0,
         [] { DrawLine(100, 500, 200, 0, CurrentColor); },
         {{101, 500}, {200, 500}, {299, 500}},
         {{200, 495}, {200, 505}, {96, 500}, {304, 500}}},
        {"line from two points",
         DrawModeOutline,
         [] { DrawLineXY(600, 100, 700, 200, CurrentColor); },
         {{650, 150}, {602, 102}, {698, 198}},
         {{650, 140}, {650, 160}, {596, 96}, {704, 204}}},
    };
    for (const auto& c : cases) {
        OpenWhite(3.0f, c.mode);
        c.draw();
        EndDrawing();
        for (auto [x, y] : c.ink)
            EXPECT_GT(InkIn(x - 2, y - 2, x + 3, y + 3), 0) << c.name << " near " << x << "," << y;
        for (auto [x, y] : c.blank)
            EXPECT_EQ(Pixel(x, y), (Bgr{255, 255, 255})) << c.name << " at " << x << "," << y;
    }
}

// CurrentColor draws in the current colour; any other value in its own.
TEST_F(ShapesTest, OtherColoursDrawInTheirOwnColour) {
    OpenWhite(3.0f, 0);
    SetColor(0xFF0000FFu, 3.0f); // red
    DrawBox(10, 10, 20, 20, CurrentColor);
    DrawBox(50, 10, 20, 20, 0xFFFF0000LL); // blue
    SetDrawMode(DrawModeOutline);
    DrawBox(90, 10, 20, 20, 0xFF00FF00LL); // green
    DrawLine(10, 50, 100, 0, CurrentColor);
    EndDrawing();
    EXPECT_EQ(Pixel(20, 20), (Bgr{0, 0, 255}));
    EXPECT_EQ(Pixel(60, 20), (Bgr{255, 0, 0}));
    EXPECT_EQ(Pixel(90, 20), (Bgr{0, 255, 0}));
    EXPECT_EQ(Pixel(100, 20), (Bgr{255, 255, 255}));
    EXPECT_EQ(Pixel(60, 50), (Bgr{0, 0, 255}));
}

} // namespace

namespace {

// Wine's GDI+ draws no grey on an image, whatever the smoothing mode; the
// Linux GDI+ shades a curve's edges, as GDI+ documents anti-aliasing. The
// pixel tests therefore count as ink whatever is darker than mid-grey.
TEST_F(ShapesTest, CurveEdgesAreExactOnWineAndShadedOnLinux) {
    OpenWhite(3.0f, DrawModeOutline);
    DrawEllipse(400, 300, 100, 50, CurrentColor);
    EndDrawing();
    int grey = 0, ink = 0;
    for (int y = 240; y < 360; ++y)
        for (int x = 290; x < 510; ++x) {
            Bgr p = Pixel(x, y);
            ink += p == Bgr{0, 0, 0};
            grey += p != Bgr{0, 0, 0} && p != Bgr{255, 255, 255};
        }
    EXPECT_GT(ink, 500);
    if (OnWine)
        EXPECT_EQ(grey, 0);
    else
        EXPECT_GT(grey, 200);
}

} // namespace

namespace {

// GDI+ answers Ok for a coordinate that is not finite, and libgdiplus draws
// a line to (NaN, 100) as a column of 100 pixels: the library hands GDI+
// no such call and keeps InvalidParameter.
TEST_F(ShapesTest, ACoordinateThatIsNotFiniteDrawsNothingAndIsKept) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    OpenWhite(1.0f, 0);
    DrawLineXY(0, 0, nan, 100, CurrentColor);
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    DrawBox(nan, 0, 100, 100, CurrentColor);
    DrawEllipse(50, 50, inf, 10, CurrentColor);
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    EndDrawing();
    EXPECT_EQ(InkIn(0, 0, Width, Height), 0);
}

} // namespace
