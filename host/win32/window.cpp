// Top-level windows: fixed frame around an exact client area, centred, and a
// close request that only raises an event.
#include "host/window.h"
#include "common/utf_path.h"
#include "host/events.h"
#include "host/win32/runtime_parts.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

namespace ornavell {

const wchar_t* const RuntimeWindowClass = L"OrnavellRuntimeWindow";

namespace {

// Open windows, the most recent last. A window leaves the list when it is
// destroyed, by us or by anyone else.
std::vector<HWND> windows;

DWORD StyleFor(std::uint32_t kind) {
    // No WS_THICKFRAME, WS_MINIMIZEBOX or WS_MAXIMIZEBOX: the frame is fixed.
    DWORD style = (kind & WindowTitleBar) ? WS_CAPTION : (WS_POPUP | WS_BORDER);
    if (kind & WindowSystemMenu)
        style |= WS_SYSMENU;
    return style;
}

// The mouse messages passed on as events, and the button each one names.
struct MouseMessage {
    UINT message;
    std::int32_t code;
    std::int32_t button;
};
constexpr MouseMessage MouseMessages[] = {
    {WM_LBUTTONDOWN, EventMouseDown, MouseLeft},
    {WM_RBUTTONDOWN, EventMouseDown, MouseRight},
    {WM_MBUTTONDOWN, EventMouseDown, MouseMiddle},
    {WM_LBUTTONUP, EventMouseUp, MouseLeft},
    {WM_RBUTTONUP, EventMouseUp, MouseRight},
    {WM_MBUTTONUP, EventMouseUp, MouseMiddle},
    {WM_MOUSEMOVE, EventMouseMove, 0},
};

} // namespace

LRESULT CALLBACK RuntimeWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The image control lets the mouse through: over it, the position is
    // the window's client position all the same.
    for (const MouseMessage& mouse : MouseMessages)
        if (mouse.message == message)
            RaiseEvent({mouse.code, 0, mouse.button, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    switch (message) {
    case WM_CLOSE:
        // The close box, Alt+F4 and the system menu's Close all arrive here.
        // The program decides when the window goes, so it is not destroyed.
        RaiseEvent({EventCloseRequest, 0, 0, 0, 0});
        return 0;
    // Passed on as well: Alt+F4 and the menu keys still work.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        RaiseEvent({EventKeyDown, static_cast<std::int32_t>(wParam), 0, 0, 0});
        break;
    case WM_NCDESTROY:
        windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HostWindow* OpenWindow(int clientWidth, int clientHeight, const char16_t* title,
                       std::uint32_t kind) {
    DWORD style = StyleFor(kind);
    RECT frame{0, 0, clientWidth, clientHeight};
    if (!AdjustWindowRectEx(&frame, style, FALSE, 0))
        return nullptr;
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    if (kind & WindowCentred) {
        x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    HWND window =
        CreateWindowExW(0, RuntimeWindowClass, reinterpret_cast<const wchar_t*>(title), style, x, y,
                        width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr)
        return nullptr;
    windows.push_back(window);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return reinterpret_cast<HostWindow*>(window);
}

HostWindow* OpenWindow(int clientWidth, int clientHeight, const char* title, std::uint32_t kind) {
    std::u16string utf16;
    if (title != nullptr && !PathToUtf16(title, utf16))
        return nullptr;
    return OpenWindow(clientWidth, clientHeight, utf16.c_str(), kind);
}

HWND CurrentWindow() {
    return windows.empty() ? nullptr : windows.back();
}

bool AnyWindowOpen() {
    return !windows.empty();
}

void DestroyAllWindows() {
    // Each destruction takes its window off the list.
    while (!windows.empty()) {
        HWND window = windows.back();
        if (!DestroyWindow(window))
            windows.pop_back(); // not ours to destroy any more
    }
}

} // namespace ornavell
