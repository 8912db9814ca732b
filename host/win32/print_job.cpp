// A print job on the chosen printer: one document, its page begun at the
// start and ended at the stop.
#include "host/print.h"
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
    if (StartDocW(dc, &document) <= 0)
        return 0;
    if (StartPage(dc) <= 0) {
        // Nobody will stop a job reported as not started: drop it now rather
        // than leave an empty document open on the spooler.
        AbortDoc(dc);
        return 0;
    }
    jobDC = dc;
    return 1;
}

void StopPrinting() {
    if (jobDC == nullptr)
        return;
    ReleasePrinterOutput();
    EndPage(jobDC);
    EndDoc(jobDC);
    jobDC = nullptr;
}

HDC RunningJobDC() {
    return jobDC;
}

void AbandonPrintJob() {
    if (jobDC == nullptr)
        return;
    ReleasePrinterOutput();
    AbortDoc(jobDC);
    jobDC = nullptr;
}

} // namespace ornavell
