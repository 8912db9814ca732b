// The Win32 calls of the print road. The dialog and the job call the system
// through this table, so that a test can stand in for the dialog and the
// spooler, see the order of the calls and make any one of them fail.
#pragma once

#include <windows.h>

#include <commdlg.h>

namespace ornavell {

struct PrintCallTable {
    BOOL(WINAPI* printDlg)(PRINTDLGW*);
    int(WINAPI* startDoc)(HDC, const DOCINFOW*);
    int(WINAPI* startPage)(HDC);
    int(WINAPI* endPage)(HDC);
    int(WINAPI* endDoc)(HDC);
    int(WINAPI* abortDoc)(HDC);
    BOOL(WINAPI* deleteDC)(HDC);
    HGLOBAL(WINAPI* globalFree)(HGLOBAL);
    HDC(WINAPI* resetDC)(HDC, const DEVMODEW*);
    int(WINAPI* deviceCapabilities)(const wchar_t* device, const wchar_t* port, WORD capability,
                                    wchar_t* output, const DEVMODEW* mode);
    // A second DC of the printer (the paper probe's, page_sheet.cpp) and
    // the driver's escapes.
    HDC(WINAPI* createDC)
    (const wchar_t* driver, const wchar_t* device, const wchar_t* port, const DEVMODEW* mode);
    int(WINAPI* extEscape)(HDC, int escape, int inputSize, const char* input, int outputSize,
                           char* output);
};

// The system's own functions unless a test has replaced them. The dialog's
// library (comdlg32) and the spooler's (winspool) are loaded when first
// called.
extern PrintCallTable PrintCalls;

// Frees the libraries loaded on first use; the runtime's end calls it.
void ReleasePrintLibraries();

} // namespace ornavell
