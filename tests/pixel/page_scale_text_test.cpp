// Text drawn under a page scale other than 1 lies where the same text in the
// same device size lies at scale 1, and measures as wide: GDI+ pads a line
// with no format by a sixth of its em in drawing units, whatever the page
// scale. A GDI+ that pads by a sixth of the font's size in world units puts
// a 5 mm line 0.42 mm left at scale 0.5 and a 4 mm one 0.67 mm right at
// scale 2 (1.6 and 2.5 pixels at 96 dpi), and measures it 3.8% narrower at
// 0.5.
#include "fixture.h"

#include <cmath>

namespace {

struct Case {
    const char* name;
    float scale; // the page scale, in millimetres
    float size;  // the font's size in millimetres
    bool box;    // DrawTextBox rather than DrawTextAt
};

constexpr const char* Words = "Held-out words wrap inside this box";

struct InkBox {
    int left = -1, top = -1, right = -1, bottom = -1;
};

class PageScaleTextTest : public PixelTest, public ::testing::WithParamInterface<Case> {
  protected:
    // Draws the case at page scale scale, its place and font in millimetres
    // over it; returns GetTextWidth's width in millimetres.
    float Draw(const Case& c, float scale) {
        OpenWhite(1.0f, 0);
        SetPageUnit(UnitMillimeter, scale);
        SetFont("Arial", c.size / scale, 0);
        float k = 1.0f / scale;
        if (c.box)
            DrawTextBox(10 * k, 10 * k, 60 * k, 30 * k, Words, TextLeft, CurrentColor);
        else
            DrawTextAt(15 * k, 20 * k, "Clipped on the right", CurrentColor);
        float width = GetTextWidth("Clipped on the right") * scale;
        EXPECT_EQ(GetLastStatus(), Ok);
        EndDrawing();
        return width;
    }

    InkBox Ink() const {
        InkBox box;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (PixelTest::Ink(x, y)) {
                    box.left = box.left < 0 || x < box.left ? x : box.left;
                    box.right = x > box.right ? x : box.right;
                    box.top = box.top < 0 ? y : box.top;
                    box.bottom = y;
                }
        return box;
    }
};

TEST_P(PageScaleTextTest, LiesAndMeasuresAsAtScaleOne) {
    const Case& c = GetParam();
    float width = Draw(c, 1.0f);
    InkBox upright = Ink();
    float scaledWidth = Draw(c, c.scale);
    InkBox scaled = Ink();
    ASSERT_GE(upright.left, 0) << c.name;
    EXPECT_NEAR(scaled.left, upright.left, 1) << c.name;
    EXPECT_NEAR(scaled.right, upright.right, 1) << c.name;
    EXPECT_NEAR(scaled.top, upright.top, 1) << c.name;
    EXPECT_NEAR(scaled.bottom, upright.bottom, 1) << c.name;
    EXPECT_NEAR(scaledWidth, width, 0.01f * width) << c.name;
}

const Case Cases[] = {
    {"a 5 mm line at scale 0.5", 0.5f, 5.0f, false},
    {"a 5 mm line at scale 2", 2.0f, 5.0f, false},
    {"a 4 mm box at scale 2", 2.0f, 4.0f, true},
    {"a 4 mm box at scale 0.25", 0.25f, 4.0f, true},
};

INSTANTIATE_TEST_SUITE_P(Texts, PageScaleTextTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.index);
                         });

} // namespace
