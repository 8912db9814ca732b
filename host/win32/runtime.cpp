// The runtime's start and end.
#include "host/runtime.h"
#include "host/loader.h"
#include "host/output.h"
#include "host/win32/runtime_parts.h"

namespace ornavell {

void StartRuntime() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = RuntimeWindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = RuntimeWindowClass;
    RegisterClassExW(&windowClass);
}

void EndRuntime() {
    // An output still open holds a bitmap or the printer's DC, which could
    // then be neither freed nor deleted.
    CloseCurrentOutput();
    CloseAllLibraries();
    // A job still running here was never finished; it must not reach the
    // printer half-drawn.
    AbandonPrintJob();
    ReleasePrintDialog();
    DestroyAllControls();
    DestroyAllWindows();
    FreeAllImages();
    UnregisterClassW(RuntimeWindowClass, GetModuleHandleW(nullptr));
}

} // namespace ornavell
