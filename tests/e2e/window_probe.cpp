// Looks at and acts on top-level windows from outside the program, as
// another program would (all windows named by their exact title):
//
//   window_probe style TITLE        its style bits, client and window size,
//                                   and the system's fixed-frame metrics
//   window_probe enabled TITLE...   "TITLE 1" or "TITLE 0" per window
//   window_probe close post|send TITLE
//                                   a WM_CLOSE posted, or sent (handled by
//                                   the window's thread inside its wait)
//   window_probe front TITLE        opens a window of its own titled TITLE,
//                                   brings it to the front and keeps it
//                                   until it is closed (two minutes at most)
//
// Exit code 0 on success, 1 when a window is not there, 2 on bad usage.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

HWND Find(const wchar_t* title) {
    HWND window = FindWindowW(nullptr, title);
    if (window == nullptr)
        std::printf("missing %ls\n", title);
    return window;
}

int Style(const wchar_t* title) {
    HWND window = Find(title);
    if (window == nullptr)
        return 1;
    LONG style = GetWindowLongW(window, GWL_STYLE);
    RECT client{}, frame{};
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    std::printf("sizing_border %d\nminimize_box %d\nmaximize_box %d\ncaption %d\nsystem_menu %d\n",
                (style & WS_THICKFRAME) != 0, (style & WS_MINIMIZEBOX) != 0,
                (style & WS_MAXIMIZEBOX) != 0, (style & WS_CAPTION) == WS_CAPTION,
                (style & WS_SYSMENU) != 0);
    std::printf("client %ld %ld\n", client.right - client.left, client.bottom - client.top);
    std::printf("window %ld %ld\n", frame.right - frame.left, frame.bottom - frame.top);
    std::printf("fixed_frame %d %d\ncaption_height %d\n", GetSystemMetrics(SM_CXFIXEDFRAME),
                GetSystemMetrics(SM_CYFIXEDFRAME), GetSystemMetrics(SM_CYCAPTION));
    return 0;
}

int Enabled(int count, wchar_t** titles) {
    int status = 0;
    for (int i = 0; i < count; ++i) {
        HWND window = Find(titles[i]);
        if (window == nullptr)
            status = 1;
        else
            std::printf("%ls %d\n", titles[i], IsWindowEnabled(window) ? 1 : 0);
    }
    return status;
}

int Close(const wchar_t* how, const wchar_t* title) {
    HWND window = Find(title);
    if (window == nullptr)
        return 1;
    if (std::wcscmp(how, L"post") == 0)
        return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_NORMAL, 10000, &result) ? 0 : 1;
}

LRESULT CALLBACK FrontProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY || message == WM_TIMER)
        PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

int Front(const wchar_t* title) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FrontProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"OrnavellProbeFront";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, title, WS_OVERLAPPEDWINDOW, 100,
                                  100, 300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr)
        return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    SetTimer(window, 1, 120000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    int status = 2;
    if (argc == 3 && std::wcscmp(argv[1], L"style") == 0)
        status = Style(argv[2]);
    else if (argc >= 3 && std::wcscmp(argv[1], L"enabled") == 0)
        status = Enabled(argc - 2, argv + 2);
    else if (argc == 4 && std::wcscmp(argv[1], L"close") == 0)
        status = Close(argv[2], argv[3]);
    else if (argc == 3 && std::wcscmp(argv[1], L"front") == 0)
        status = Front(argv[2]);
    std::fflush(stdout);
    return status;
}
