// The image control: a static control showing a bitmap at its natural size.
#include "host/image_control.h"
#include "host/win32/runtime_parts.h"

#include <vector>

namespace ornavell {

namespace {
std::vector<HWND> controls;
}

HostControl* CreateImageControl(int x, int y, int width, int height, void* bitmap) {
    HWND parent = CurrentWindow();
    if (parent == nullptr)
        return nullptr;
    HWND control =
        CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, x, y, width,
                        height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (control == nullptr)
        return nullptr;
    controls.push_back(control);
    // The control paints the bitmap only while no memory DC has it selected;
    // closing the image's drawing output has seen to that.
    SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    return reinterpret_cast<HostControl*>(control);
}

void DestroyAllControls() {
    // A control destroyed with its window already is no longer a window.
    for (HWND control : controls)
        if (IsWindow(control))
            DestroyWindow(control);
    controls.clear();
}

} // namespace ornavell
