// The system print dialog. The printer's DC and the dialog's device-mode and
// device-names memory are kept until the runtime ends, so a second dialog
// starts from the first one's choices.
#include "host/print.h"
#include "host/win32/print_calls.h"
#include "host/win32/runtime_parts.h"

namespace ornavell {

namespace {

HDC printerDC;
HGLOBAL devMode;
HGLOBAL devNames;

void ForgetPrinterDC() {
    AbandonPrintJob();
    if (printerDC != nullptr)
        PrintCalls.deleteDC(printerDC);
    printerDC = nullptr;
}

// The dialog is modal to its owner, which it disables while it shows. The
// foreground window may be another program's (a close request can come from
// outside while that one is in front): only a window of ours will do.
HWND DialogOwner() {
    HWND foreground = GetForegroundWindow();
    DWORD process = 0;
    if (foreground != nullptr && GetWindowThreadProcessId(foreground, &process) != 0 &&
        process == GetCurrentProcessId())
        return foreground;
    return CurrentWindow();
}

} // namespace

std::int32_t ShowPrintDialog() {
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = DialogOwner();
    dialog.hDevMode = devMode;
    dialog.hDevNames = devNames;
    // Copies and collation are left to the printer driver.
    dialog.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_ALLPAGES;
    dialog.nCopies = 1;
    dialog.nFromPage = 1;
    dialog.nToPage = 65535;
    dialog.nMinPage = 1;
    dialog.nMaxPage = 65535;
    BOOL confirmed = PrintCalls.printDlg(&dialog);
    // The dialog may have replaced either block; what it hands back is ours.
    devMode = dialog.hDevMode;
    devNames = dialog.hDevNames;
    if (!confirmed || dialog.hDC == nullptr) {
        if (dialog.hDC != nullptr)
            PrintCalls.deleteDC(dialog.hDC);
        return 0;
    }
    ForgetPrinterDC();
    printerDC = dialog.hDC;
    return 1;
}

HDC ChosenPrinterDC() {
    return printerDC;
}

void ReleasePrintDialog() {
    ForgetPrinterDC();
    if (devMode != nullptr)
        PrintCalls.globalFree(devMode);
    if (devNames != nullptr)
        PrintCalls.globalFree(devNames);
    devMode = nullptr;
    devNames = nullptr;
    ReleasePrintLibraries();
}

} // namespace ornavell
