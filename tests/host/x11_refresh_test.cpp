// Image controls on X: what the window shows, read back by another client.
#include "x11_fixture.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class X11RefreshTest : public X11Test {
  protected:
    HostImage* shown = nullptr;
    HostImage* hidden = nullptr;

    void SetUp() override {
        X11Test::SetUp();
        ASSERT_EQ(InitGdiPlus(), 1) << "GDI+ cannot be loaded";
        shown = CreateImage(Width, Height, 24);
        hidden = CreateImage(Width, Height, 24);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(hidden, nullptr);
        ASSERT_NE(CreateImageControl(0, 0, Width, Height, ImageBitmap(shown)), nullptr);
        Settle();
    }

    // Fills the image through its drawing output, as a program draws.
    static void Fill(HostImage* image, Color colour) {
        ASSERT_NE(BeginDrawing(ImageOutput(image)), nullptr);
        ClearCanvas(colour);
        EndDrawing();
    }

    // What the window shows at client position (x, y).
    Rgb OnWindow(int x, int y) const {
        XImage* image = XGetImage(observer, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return {-1, -1, -1};
        unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
    }

    // Wipes the window to its ground from outside, with no Expose: only a
    // repaint of the runtime's own brings the picture back.
    void Wipe() const {
        XClearArea(observer, window, 0, 0, 0, 0, False);
        XSync(observer, False);
    }
};

constexpr Rgb Black{0, 0, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Ground{240, 240, 240};

TEST_F(X11RefreshTest, DrawingIntoTheShownImageShowsOnceTheWaitComes) {
    EXPECT_EQ(OnWindow(10, 10), Black); // a new image is black
    Fill(shown, 0xFF0000FF);            // red: 0xAABBGGRR
    EXPECT_EQ(OnWindow(10, 10), Black) << "painted before the wait";
    Settle();
    EXPECT_EQ(OnWindow(10, 10), Red);
    EXPECT_EQ(OnWindow(Width - 1, Height - 1), Red);
}

// Which calls repaint the control: the shown image's output closing and
// RefreshImage of it, not those of another image or of none.
TEST_F(X11RefreshTest, ClosingTheShownImagesOutputOrRefreshingItRepaints) {
    Wipe();
    Fill(hidden, 0xFF00FF00);
    RefreshImage(hidden);
    RefreshImage(nullptr);
    Settle();
    EXPECT_EQ(OnWindow(10, 10), Ground) << "another image's drawing or refresh repainted";

    RefreshImage(shown);
    Settle();
    EXPECT_EQ(OnWindow(10, 10), Black);
    Fill(shown, 0xFF00FF00);
    Settle();
    EXPECT_EQ(OnWindow(Width / 2, Height / 2), Green);
}

// The server keeps no copy: a part of the window exposed again (another
// window over it gone) is painted from the image.
TEST_F(X11RefreshTest, AnExposedPartIsPaintedAgain) {
    Fill(shown, 0xFF0000FF);
    Settle();
    Window cover = XCreateSimpleWindow(observer, DefaultRootWindow(observer), 0, 0, 2000, 2000, 0,
                                       0, 0x0000FF);
    XSetWindowAttributes unmanaged{};
    unmanaged.override_redirect = True;
    XChangeWindowAttributes(observer, cover, CWOverrideRedirect, &unmanaged);
    XMapWindow(observer, cover);
    XSync(observer, False);
    XDestroyWindow(observer, cover);
    XSync(observer, False);
    Settle();
    EXPECT_EQ(OnWindow(10, 10), Red);
    EXPECT_EQ(OnWindow(Width - 1, Height - 1), Red);
}

// A freed image is shown no more: the control shows the window's ground.
TEST_F(X11RefreshTest, AFreedImageIsShownNoMore) {
    Fill(shown, 0xFF0000FF);
    Settle();
    FreeImage(shown);
    Settle();
    EXPECT_EQ(OnWindow(10, 10), Ground);
    Wipe(); // and an Expose puts nothing there either
    XClearArea(observer, window, 0, 0, 0, 0, True);
    XSync(observer, False);
    Settle();
    EXPECT_EQ(OnWindow(10, 10), Ground);
}

} // namespace
