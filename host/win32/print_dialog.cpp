// Choosing the printer: the system print dialog, or the default printer
// without it. The printer's DC and the device-mode and device-names memory
// are kept until the runtime ends, so a second dialog starts from the first
// one's choices (and the paper SetPaper asked for).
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

void FreeBlock(HGLOBAL& block) {
    if (block != nullptr)
        PrintCalls.globalFree(block);
    block = nullptr;
}

// The dialog's blocks become ours; the old ones go unless the dialog handed
// the same ones back.
void TakeBlocks(const PRINTDLGW& dialog) {
    if (devMode != dialog.hDevMode)
        FreeBlock(devMode);
    if (devNames != dialog.hDevNames)
        FreeBlock(devNames);
    devMode = dialog.hDevMode;
    devNames = dialog.hDevNames;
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

// The default printer's settings without its DC (withDC false) or with it.
// false, and nothing changed, when there is no default printer.
bool AskForDefault(bool withDC) {
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    // The system fills in blocks of its own: it takes none of ours here.
    dialog.Flags = PD_RETURNDEFAULT | (withDC ? PD_RETURNDC : 0);
    BOOL found = PrintCalls.printDlg(&dialog);
    if (!found || dialog.hDevNames == nullptr || (withDC && dialog.hDC == nullptr)) {
        if (dialog.hDC != nullptr)
            PrintCalls.deleteDC(dialog.hDC);
        if (dialog.hDevMode != nullptr)
            PrintCalls.globalFree(dialog.hDevMode);
        if (dialog.hDevNames != nullptr)
            PrintCalls.globalFree(dialog.hDevNames);
        return false;
    }
    if (withDC)
        ForgetPrinterDC();
    TakeBlocks(dialog);
    if (withDC)
        printerDC = dialog.hDC;
    return true;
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

std::int32_t UseDefaultPrinter() {
    return AskForDefault(true) ? 1 : 0;
}

HDC ChosenPrinterDC() {
    return printerDC;
}

HGLOBAL ChosenDevMode() {
    return devMode;
}

HGLOBAL ChosenDevNames() {
    // Before any printer is chosen, the default printer's, as the dialog
    // would start from.
    if (devNames == nullptr)
        AskForDefault(false);
    return devNames;
}

void ReleasePrintDialog() {
    ForgetPrinterDC();
    FreeBlock(devMode);
    FreeBlock(devNames);
    ForgetPaper();
    ReleasePrintLibraries();
}

} // namespace ornavell
