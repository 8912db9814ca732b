// Image controls on X: a rectangle of a window's client area where an
// image's pixels are put (XPutImage), unscaled from its top-left corner.
// Not an X window of its own: the pointer's events are the window's, at its
// client positions, as the header promises. The X server keeps no copy, so
// the control is painted again on each Expose of its part, and when its image
// changes, with the next wait for events.
#include "host/image_control.h"
#include "host/image.h"
#include "host/linux/image_controls.h"
#include "host/linux/window_parts.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ornavell {

namespace {

struct ImageControl {
    Window window;
    int x, y, width, height;
    void* bitmap; // null once its image is freed
    bool pending; // to be painted at the next wait
};
std::vector<std::unique_ptr<ImageControl>> controls;

int Shift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0)
        mask >>= 1, ++shift;
    return shift;
}

// An 8-bit channel scaled into the bits of mask.
unsigned long Channel(int value, unsigned long mask) {
    unsigned long top = mask >> Shift(mask);
    return ((static_cast<unsigned long>(value) * top + 127) / 255) << Shift(mask);
}

bool LittleEndianHost() {
    const unsigned one = 1;
    return *reinterpret_cast<const unsigned char*>(&one) == 1;
}

// An image of the rows: the rows themselves where the server's pixels are
// 32-bit 0x00RRGGBB in the host's byte order (a 24-bit TrueColor screen, as
// Xvfb's and nearly every other's), else a copy converted pixel by pixel.
// The caller frees it with FreeImageOf.
XImage* ImageOf(const XConnection& c, const unsigned char* rows, int width, int height) {
    XImage* image =
        c.x->XCreateImage(c.display, c.visual, static_cast<unsigned>(c.depth), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (image == nullptr)
        return nullptr;
    bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                  image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                  image->byte_order == (LittleEndianHost() ? LSBFirst : MSBFirst) &&
                  image->bytes_per_line == width * 4;
    if (direct) {
        image->data = const_cast<char*>(reinterpret_cast<const char*>(rows));
        return image;
    }
    image->data = new (std::nothrow) char[static_cast<std::size_t>(image->bytes_per_line) *
                                          static_cast<std::size_t>(height)];
    if (image->data == nullptr) {
        XDestroyImage(image);
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        const unsigned char* p = rows + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, p += 4)
            XPutPixel(image, x, y,
                      Channel(p[2], image->red_mask) | Channel(p[1], image->green_mask) |
                          Channel(p[0], image->blue_mask));
    }
    return image;
}

void FreeImageOf(XImage* image, const unsigned char* rows) {
    if (reinterpret_cast<const unsigned char*>(image->data) == rows)
        image->data = nullptr; // the image's own rows: not Xlib's to free
    else
        delete[] image->data, image->data = nullptr;
    XDestroyImage(image);
}

// Puts the part of the control within (x, y, width, height) of the window.
void Paint(const XConnection& c, const RuntimeWindow& window, const ImageControl& control, int x,
           int y, int width, int height) {
    const unsigned char* rows = nullptr;
    int imageWidth = 0, imageHeight = 0;
    if (control.bitmap == nullptr ||
        !ShownPixels(control.bitmap, &rows, &imageWidth, &imageHeight)) {
        // Its image freed: the control shows the window's ground.
        c.x->XClearArea(c.display, window.id, control.x, control.y,
                        static_cast<unsigned>(control.width), static_cast<unsigned>(control.height),
                        False);
        return;
    }
    // The control's rectangle, the image's and the part asked, together.
    int left = std::max({x, control.x});
    int top = std::max({y, control.y});
    int right = std::min({x + width, control.x + control.width, control.x + imageWidth});
    int bottom = std::min({y + height, control.y + control.height, control.y + imageHeight});
    if (left >= right || top >= bottom)
        return;
    XImage* image = ImageOf(c, rows, imageWidth, imageHeight);
    if (image == nullptr)
        return;
    c.x->XPutImage(c.display, window.id, window.gc, image, left - control.x, top - control.y, left,
                   top, static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top));
    FreeImageOf(image, rows);
}

} // namespace

unsigned long PixelOf(const XConnection& c, int red, int green, int blue) {
    return Channel(red, c.visual->red_mask) | Channel(green, c.visual->green_mask) |
           Channel(blue, c.visual->blue_mask);
}

HostControl* CreateImageControl(int x, int y, int width, int height, void* bitmap) {
    const RuntimeWindow* window = CurrentWindow();
    if (window == nullptr || width <= 0 || height <= 0)
        return nullptr;
    auto control = std::unique_ptr<ImageControl>(
        new (std::nothrow) ImageControl{window->id, x, y, width, height, bitmap, true});
    if (control == nullptr)
        return nullptr;
    controls.push_back(std::move(control));
    return reinterpret_cast<HostControl*>(controls.back().get());
}

void RefreshImage(HostImage* image) {
    if (void* bitmap = ImageBitmap(image))
        RefreshControlsShowing(bitmap);
}

void RefreshControlsShowing(void* bitmap) {
    for (auto& control : controls)
        if (control->bitmap == bitmap)
            control->pending = true;
}

void ForgetControlsShowing(void* bitmap) {
    for (auto& control : controls)
        if (control->bitmap == bitmap)
            control->bitmap = nullptr, control->pending = true;
}

void PaintControls(const RuntimeWindow& window, int x, int y, int width, int height) {
    XConnection* c = Connection();
    if (c == nullptr)
        return;
    for (auto& control : controls)
        if (control->window == window.id)
            Paint(*c, window, *control, x, y, width, height);
}

void PaintPendingControls() {
    XConnection* c = Connection();
    for (auto& control : controls) {
        if (!control->pending)
            continue;
        control->pending = false;
        if (const RuntimeWindow* window = FindWindow(control->window); c && window)
            Paint(*c, *window, *control, control->x, control->y, control->width, control->height);
    }
}

void ForgetControlsOf(Window id) {
    controls.erase(std::remove_if(controls.begin(), controls.end(),
                                  [id](const auto& control) { return control->window == id; }),
                   controls.end());
}

void ForgetAllControls() {
    controls.clear();
}

} // namespace ornavell
