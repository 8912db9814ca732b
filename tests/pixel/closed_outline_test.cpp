// A closed figure outlined with a wide pen covers its band, the points less
// than half the pen from its outline: joined where the figure starts as at
// every other corner, and at half-pixel positions as exactly as at whole
// ones. Each case draws one figure and checks every pixel whose centre lies
// clearly inside or outside the band (more than 0.75 pixel from its edge,
// so anti-aliased edges are left out; a missing join or an edge one pixel
// off is not).
#include "fixture.h"
#include "gdiplus/values.h"

#include <cmath>
#include <string>

namespace {

constexpr float Side = 120.0f; // pixels
constexpr float Margin = 0.75f;

enum class Figure { Box, Polygon, Circle, ClosedPath };

struct Case {
    const char* name;
    Figure figure;
    float at;                // the figure's left and top edge, in pixels
    GpUnit unit = UnitPixel; // the page unit it is drawn in
    float pen = 9.0f;        // the pen's width, in pixels
};

// Whether (x, y) lies in the band of a figure at c.at: for the square ones
// with mitred corners, so the band is the outer square less the inner one.
bool InBand(const Case& c, float x, float y) {
    float Half = c.pen / 2.0f;
    if (c.figure == Figure::Circle) {
        float r = Side / 2.0f;
        float d = std::hypot(x - (c.at + r), y - (c.at + r));
        return std::fabs(d - r) < Half;
    }
    auto within = [&](float grow) {
        return x > c.at - grow && x < c.at + Side + grow && y > c.at - grow &&
               y < c.at + Side + grow;
    };
    return within(Half) && !within(-Half);
}

class ClosedOutlineTest : public PixelTest, public ::testing::WithParamInterface<Case> {
  protected:
    // Drawing units per pixel on the 96-dpi image.
    static float Unit(const Case& c) { return c.unit == UnitInch ? 1.0f / 96.0f : 1.0f; }

    void Outline(const Case& c) {
        float k = Unit(c), x = c.at * k, y = c.at * k, s = Side * k;
        switch (c.figure) {
        case Figure::Box:
            DrawBox(x, y, s, s, CurrentColor);
            break;
        case Figure::Polygon: {
            const PointF corners[] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
            DrawPolygon(corners, 4, CurrentColor);
            break;
        }
        case Figure::Circle:
            DrawEllipse(x + s / 2, y + s / 2, s / 2, s / 2, CurrentColor);
            break;
        case Figure::ClosedPath:
            BeginPath();
            MoveTo(x, y);
            LineTo(x + s, y);
            LineTo(x + s, y + s);
            LineTo(x, y + s);
            ClosePath();
            StrokePath(CurrentColor);
            break;
        }
    }
};

TEST_P(ClosedOutlineTest, CoversItsBandJoinedWhereItStarts) {
    const Case& c = GetParam();
    Open();
    ClearCanvas(0xFFFFFFFFu);
    ASSERT_EQ(SetPageUnit(c.unit, 1.0f), 0);
    SetColor(0xFF000000u, c.pen * Unit(c));
    SetDrawMode(DrawModeOutline);
    Outline(c);
    EndDrawing();
    int wrong = 0, firstX = 0, firstY = 0;
    int from = static_cast<int>(c.at - c.pen), to = static_cast<int>(c.at + Side + c.pen);
    for (int y = from; y < to; ++y)
        for (int x = from; x < to; ++x) {
            // A pixel's centre is on whole coordinates.
            bool inside = InBand(c, x, y), clear = true;
            for (float dx : {-Margin, 0.0f, Margin})
                for (float dy : {-Margin, 0.0f, Margin})
                    clear = clear && InBand(c, x + dx, y + dy) == inside;
            if (clear && Ink(x, y) != inside && wrong++ == 0)
                firstX = x, firstY = y;
        }
    EXPECT_EQ(wrong, 0) << "pixels off the band, the first at (" << firstX << ", " << firstY << ")";
}

INSTANTIATE_TEST_SUITE_P(
    WholeAndHalfPixels, ClosedOutlineTest,
    ::testing::Values(Case{"Box", Figure::Box, 100.0f},
                      Case{"BoxOnHalfPixels", Figure::Box, 100.5f},
                      Case{"Polygon", Figure::Polygon, 100.0f},
                      Case{"PolygonOnHalfPixels", Figure::Polygon, 100.5f},
                      Case{"Circle", Figure::Circle, 100.0f},
                      Case{"CircleOnHalfPixels", Figure::Circle, 100.5f},
                      Case{"ClosedPath", Figure::ClosedPath, 100.0f},
                      Case{"ClosedPathOnHalfPixels", Figure::ClosedPath, 100.5f},
                      // A pen of a twentieth of an inch on an inch page, where
                      // a GDI+ may make it in world units.
                      Case{"BoxOnAnInchPage", Figure::Box, 100.0f, UnitInch, 4.8f},
                      Case{"CircleOnAnInchPage", Figure::Circle, 100.0f, UnitInch, 4.8f}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
