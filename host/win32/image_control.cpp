// The image control: a static control showing a bitmap at its natural size,
// repainted when drawing into the bitmap ends.
#include "host/image_control.h"
#include "host/image.h"
#include "host/win32/runtime_parts.h"

#include <vector>

namespace ornavell {

namespace {

struct ImageControl {
    HWND window;
    HBITMAP bitmap;
};
std::vector<ImageControl> controls;

} // namespace

HostControl* CreateImageControl(int x, int y, int width, int height, void* bitmap) {
    HWND parent = CurrentWindow();
    if (parent == nullptr)
        return nullptr;
    HWND control =
        CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, x, y, width,
                        height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (control == nullptr)
        return nullptr;
    controls.push_back({control, static_cast<HBITMAP>(bitmap)});
    // The control paints the bitmap only while no memory DC has it selected;
    // closing the image's drawing output has seen to that.
    SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    return reinterpret_cast<HostControl*>(control);
}

void RefreshImage(HostImage* image) {
    HBITMAP bitmap = static_cast<HBITMAP>(ImageBitmap(image));
    if (bitmap != nullptr)
        RefreshControlsShowing(bitmap);
}

void RefreshControlsShowing(HBITMAP bitmap) {
    // The repaint comes with the next wait for events, once per control
    // however often it was asked for meanwhile.
    for (const ImageControl& control : controls)
        if (control.bitmap == bitmap && IsWindow(control.window))
            InvalidateRect(control.window, nullptr, FALSE);
}

void ForgetControlsShowing(HBITMAP bitmap) {
    for (ImageControl& control : controls) {
        if (control.bitmap != bitmap)
            continue;
        if (IsWindow(control.window))
            SendMessageW(control.window, STM_SETIMAGE, IMAGE_BITMAP, 0);
        control.bitmap = nullptr;
    }
}

void DestroyAllControls() {
    // A control destroyed with its window already is no longer a window.
    for (const ImageControl& control : controls)
        if (IsWindow(control.window))
            DestroyWindow(control.window);
    controls.clear();
}

} // namespace ornavell
