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
};

// The system's own functions unless a test has replaced them; the dialog's
// library is loaded on the dialog's first use.
extern PrintCallTable PrintCalls;

// Frees the dialog's library if it was loaded; the runtime's end calls it.
void ReleasePrintLibraries();

} // namespace ornavell
