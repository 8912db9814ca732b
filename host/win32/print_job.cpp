// A print job on the chosen printer: one document, its page begun at the
// start and ended at the stop.
#include "host/print.h"
#include "host/win32/print_calls.h"
#include "host/win32/runtime_parts.h"

namespace ornavell {

namespace {
HDC jobDC; // the printer's DC while a job runs
}

std::int32_t StartPrinting(const char16_t* documentName) {
    HDC dc = ChosenPrinterDC();
    if (dc == nullptr || jobDC != nullptr)
        return 0;
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = reinterpret_cast<const wchar_t*>(documentName);
    document.lpszOutput = nullptr; // the printer itself, not a file
    if (PrintCalls.startDoc(dc, &document) <= 0)
        return 0;
    if (PrintCalls.startPage(dc) <= 0) {
        // Nobody will stop a job reported as not started: drop it now rather
        // than leave an empty document open on the spooler.
        PrintCalls.abortDoc(dc);
        return 0;
    }
    jobDC = dc;
    return 1;
}

std::int32_t StopPrinting() {
    if (jobDC == nullptr)
        return 0;
    ReleasePrinterOutput();
    HDC dc = jobDC;
    jobDC = nullptr;
    // The page is ended first, always: some systems close a page left open
    // at the document's end, others fail the document. A page the printer
    // did not take leaves a document that must not print without it.
    if (PrintCalls.endPage(dc) <= 0) {
        PrintCalls.abortDoc(dc);
        return 0;
    }
    // The spooler may still turn the document down here (stopped, or not
    // taking jobs): the page is then lost, and only this result says so.
    return PrintCalls.endDoc(dc) > 0 ? 1 : 0;
}

HDC RunningJobDC() {
    return jobDC;
}

void AbandonPrintJob() {
    if (jobDC == nullptr)
        return;
    ReleasePrinterOutput();
    PrintCalls.abortDoc(jobDC);
    jobDC = nullptr;
}

} // namespace ornavell
