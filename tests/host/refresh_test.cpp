#include "fixture.h"

#include "host/image.h"
#include "host/image_control.h"
#include "host/output.h"

namespace {

class RefreshTest : public HostTest {
  protected:
    HostImage* shown = nullptr;
    HostImage* hidden = nullptr;
    HWND control = nullptr;

    void SetUp() override {
        HostTest::SetUp();
        shown = CreateImage(Width, Height, 24);
        hidden = CreateImage(Width, Height, 24);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(hidden, nullptr);
        control =
            reinterpret_cast<HWND>(CreateImageControl(0, 0, Width, Height, ImageBitmap(shown)));
        ASSERT_NE(control, nullptr);
        Painted();
    }

    // Lets every paint asked for happen; the control then needs none.
    void Painted() {
        Settle();
        ASSERT_FALSE(NeedsPaint());
    }

    bool NeedsPaint() const { return GetUpdateRect(control, nullptr, FALSE) != 0; }

    // Fills the image through its drawing output, as the library draws.
    static void Fill(HostImage* image, COLORREF colour) {
        HDC dc = static_cast<HDC>(OpenOutput(ImageOutput(image)));
        ASSERT_NE(dc, nullptr);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, Width, Height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        CloseCurrentOutput();
    }

    // What the window shows at client position (x, y).
    COLORREF OnWindow(int x, int y) const {
        HDC dc = GetDC(window);
        COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return colour;
    }
};

TEST_F(RefreshTest, DrawingIntoTheShownImageShowsOnceTheWaitComes) {
    EXPECT_EQ(OnWindow(10, 10), RGB(0, 0, 0)); // a new image is black
    Fill(shown, RGB(255, 0, 0));
    Settle();
    EXPECT_EQ(OnWindow(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(OnWindow(Width - 1, Height - 1), RGB(255, 0, 0));
}

// Which drawing asks the control to repaint.
TEST_F(RefreshTest, ClosingTheShownImagesOutputOrRefreshingItRepaints) {
    Fill(hidden, RGB(0, 255, 0));
    EXPECT_FALSE(NeedsPaint()) << "an image no control shows";
    RefreshImage(hidden);
    EXPECT_FALSE(NeedsPaint()) << "refreshing an image no control shows";
    RefreshImage(nullptr);
    EXPECT_FALSE(NeedsPaint()) << "refreshing no image";

    Fill(shown, RGB(0, 255, 0));
    EXPECT_TRUE(NeedsPaint()) << "the output of the image shown closed";
    Painted();
    RefreshImage(shown);
    EXPECT_TRUE(NeedsPaint()) << "refreshing the image shown";
    Painted();
    EXPECT_EQ(OnWindow(Width / 2, Height / 2), RGB(0, 255, 0));
}

// An image freed while a control shows it leaves the control showing
// nothing, not a deleted bitmap.
TEST_F(RefreshTest, FreeingTheShownImageTakesItFromTheControl) {
    ASSERT_NE(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    FreeImage(shown);
    shown = nullptr;
    EXPECT_EQ(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    Settle(); // it still paints, with nothing to show
}

} // namespace
