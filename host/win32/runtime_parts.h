// How the pieces of the Win32 runtime reach one another, and what each one
// hands the runtime's end to release.
#pragma once

#include "host/events.h"
#include "host/shared/output_registry.h"

#include <windows.h>

#include <cstdint>

namespace ornavell {

// The window class every runtime window uses; registered by StartRuntime.
extern const wchar_t* const RuntimeWindowClass;
LRESULT CALLBACK RuntimeWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Windows: the one controls go into, and whether any is still open.
HWND CurrentWindow();
bool AnyWindowOpen();
void DestroyAllWindows();

// Events raised from inside the window procedure for WaitEvent to return.
void RaiseEvent(const HostEvent& event);

// Drawing outputs of an image's bitmap and of a printer's page.
DrawingOutput RegisterImageOutput(HBITMAP bitmap);
// Whether the image output of bitmap is open, its bitmap in a memory DC.
bool ImageOpenForDrawing(HBITMAP bitmap);
DrawingOutput RegisterPrinterOutput(HDC printerDC);

// Image controls: those showing bitmap repaint it (its drawing has ended).
void RefreshControlsShowing(HBITMAP bitmap);
// Controls showing bitmap show nothing from now on: it is about to be deleted.
void ForgetControlsShowing(HBITMAP bitmap);
// Events raised and never waited for: dropped at the runtime's end.
void ForgetEvents();
void DestroyAllControls();
void FreeAllImages();

// Printing: the DC of the printer chosen in the dialog, the running job's DC,
// and releasing them.
HDC ChosenPrinterDC();
// The chosen printer's device mode and names (the default printer's before
// any is chosen; null when there is none).
HGLOBAL ChosenDevMode();
HGLOBAL ChosenDevNames();
// The paper of SetPaper: whether one was asked for; written into a device
// mode; applied to a printer's DC before its job starts; forgotten at the
// runtime's end.
bool WantsPaper();
void ApplyPaper(HGLOBAL devMode);
void ApplyPaperToJob(HDC dc);
// Between a job's pages: the paper asked for since the page began applied to
// the DC (false when it cannot be reset), then, once the next page has
// begun, its sheet stated where the driver would put it on the first page's
// (false when the driver refused it).
bool ApplyPaperToNextPage(HDC dc);
bool StateNextPageSheet(HDC dc);
void ForgetPaper();
// Pages that state their own sheet (page_sheet.cpp): the job's first page's
// paper, a later page's sheet stated after its StartPage, and forgetting the
// probe's finding with the printer.
void BeginJobSheets(std::int32_t paper, std::int32_t orientation);
bool StatePageSheet(HDC dc, std::int32_t paper, std::int32_t orientation);
void ForgetSheetProbe();
HDC RunningJobDC();
void ReleasePrinterOutput();
void AbandonPrintJob();
void ReleasePrintDialog();

} // namespace ornavell
