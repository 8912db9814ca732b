#include "host/win32/print_calls.h"

namespace ornavell {

namespace {

using PrintDlgCall = BOOL(WINAPI*)(PRINTDLGW*);

// comdlg32 brings half a dozen DLLs with it (comctl32, shell32, winspool,
// ...), some 20 ms of a program's start, for a dialog that is shown at the
// end of a run if at all: it is loaded from the system directory when the
// dialog is first asked for, and freed with the dialog's settings.
HMODULE dialogLibrary;
PrintDlgCall loadedPrintDlg;

BOOL WINAPI PrintDlgOnFirstUse(PRINTDLGW* dialog) {
    if (loadedPrintDlg == nullptr) {
        dialogLibrary = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (dialogLibrary == nullptr)
            return FALSE; // as a dialog that failed: no printer is chosen
        // void(*)() matches every function type, so no cast warning.
        loadedPrintDlg = reinterpret_cast<PrintDlgCall>(
            reinterpret_cast<void (*)()>(GetProcAddress(dialogLibrary, "PrintDlgW")));
        if (loadedPrintDlg == nullptr) {
            FreeLibrary(dialogLibrary);
            dialogLibrary = nullptr;
            return FALSE;
        }
    }
    return loadedPrintDlg(dialog);
}

} // namespace

PrintCallTable PrintCalls = {PrintDlgOnFirstUse, StartDocW, StartPage, EndPage,
                             EndDoc,             AbortDoc,  DeleteDC,  GlobalFree};

void ReleasePrintLibraries() {
    if (dialogLibrary != nullptr)
        FreeLibrary(dialogLibrary);
    dialogLibrary = nullptr;
    loadedPrintDlg = nullptr;
}

} // namespace ornavell
