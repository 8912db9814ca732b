// The runtime's start and end.
#include "host/runtime.h"
#include "host/internal/loader.h"
#include "host/output.h"
#include "host/win32/runtime_parts.h"

namespace ornavell {

namespace {
void (*releaseFirst)();
}

void AtRuntimeEnd(void (*release)()) {
    releaseFirst = release;
}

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
    // Whoever still draws through a library or on an output closed below
    // must stop first, or it is left calling into an unloaded module.
    if (releaseFirst != nullptr) {
        void (*release)() = releaseFirst;
        releaseFirst = nullptr;
        release();
    }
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
    // What was raised and never waited for belongs to the windows just gone.
    ForgetEvents();
    FreeAllImages();
    UnregisterClassW(RuntimeWindowClass, GetModuleHandleW(nullptr));
}

} // namespace ornavell
