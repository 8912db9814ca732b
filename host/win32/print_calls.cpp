#include "host/win32/print_calls.h"

namespace ornavell {

namespace {

// comdlg32 brings half a dozen DLLs with it (comctl32, shell32, winspool,
// ...), some 20 ms of a program's start, for a dialog shown at the end of a
// run if at all; winspool is wanted only to ask a printer what paper it
// takes. Each is loaded from the system directory when first called, and
// freed at the runtime's end.
struct LazyLibrary {
    const wchar_t* file;
    HMODULE module;
};
LazyLibrary dialogLibrary{L"comdlg32.dll", nullptr};
LazyLibrary spoolerLibrary{L"winspool.drv", nullptr};

// The function, or null when the library or the function cannot be had.
template <typename Function> Function Load(LazyLibrary& library, const char* name) {
    if (library.module == nullptr)
        library.module = LoadLibraryExW(library.file, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library.module == nullptr)
        return nullptr;
    // void(*)() matches every function type, so the cast draws no warning.
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(GetProcAddress(library.module, name)));
}

using PrintDlgCall = decltype(PrintCallTable::printDlg);
using DeviceCapabilitiesCall = decltype(PrintCallTable::deviceCapabilities);
PrintDlgCall loadedPrintDlg;
DeviceCapabilitiesCall loadedDeviceCapabilities;

BOOL WINAPI PrintDlgOnFirstUse(PRINTDLGW* dialog) {
    if (loadedPrintDlg == nullptr)
        loadedPrintDlg = Load<PrintDlgCall>(dialogLibrary, "PrintDlgW");
    // Without the library, as a dialog that failed: no printer is chosen.
    return loadedPrintDlg != nullptr ? loadedPrintDlg(dialog) : FALSE;
}

int WINAPI DeviceCapabilitiesOnFirstUse(const wchar_t* device, const wchar_t* port, WORD capability,
                                        wchar_t* output, const DEVMODEW* mode) {
    if (loadedDeviceCapabilities == nullptr)
        loadedDeviceCapabilities =
            Load<DeviceCapabilitiesCall>(spoolerLibrary, "DeviceCapabilitiesW");
    // Without it, as a printer that has no such capability.
    return loadedDeviceCapabilities != nullptr
               ? loadedDeviceCapabilities(device, port, capability, output, mode)
               : -1;
}

void Release(LazyLibrary& library) {
    if (library.module != nullptr)
        FreeLibrary(library.module);
    library.module = nullptr;
}

} // namespace

PrintCallTable PrintCalls = {
    PrintDlgOnFirstUse, StartDocW, StartPage,  EndPage,  EndDoc,
    AbortDoc,           DeleteDC,  GlobalFree, ResetDCW, DeviceCapabilitiesOnFirstUse,
    CreateDCW,          ExtEscape};

void ReleasePrintLibraries() {
    Release(dialogLibrary);
    Release(spoolerLibrary);
    loadedPrintDlg = nullptr;
    loadedDeviceCapabilities = nullptr;
}

} // namespace ornavell
