// A print job on the chosen printer: one document of one or more pages, its
// first page begun at the start, each further one by NextPage, the last
// ended at the stop.
#include "host/print.h"
#include "host/shared/host_supplies.h"
#include "host/win32/print_calls.h"
#include "host/win32/runtime_parts.h"

namespace ornavell {

namespace {

HDC jobDC; // the printer's DC while a job runs

std::int32_t BeginJob(const char16_t* documentName, const char16_t* outputFile) {
    // A file needs no dialog: with no printer chosen, the default one writes it.
    if (ChosenPrinterDC() == nullptr && outputFile != nullptr && jobDC == nullptr)
        UseDefaultPrinter();
    HDC dc = ChosenPrinterDC();
    if (dc == nullptr || jobDC != nullptr)
        return 0;
    ApplyPaperToJob(dc);
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = reinterpret_cast<const wchar_t*>(documentName);
    // Null: the printer itself.
    document.lpszOutput = reinterpret_cast<const wchar_t*>(outputFile);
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

} // namespace

std::int32_t StartPrinting(const char16_t* documentName) {
    return BeginJob(documentName, nullptr);
}

std::int32_t StartPrintingToFile(const char16_t* documentName, const char16_t* path) {
    // SaveImage's rule for the file's place: the spooler would write through
    // a link or into a device.
    if (path == nullptr || *path == 0 || !TargetIsFileOrNothing(path))
        return 0;
    return BeginJob(documentName, path);
}

std::int32_t NextPage() {
    if (jobDC == nullptr)
        return 0;
    // The page's output goes with the page: a canvas on it is ended first.
    ReleasePrinterOutput();
    // Half a document must never print as if whole: a page that cannot end
    // or begin abandons the job.
    // The next page on the paper asked for since this one began.
    if (PrintCalls.endPage(jobDC) <= 0 || !ApplyPaperToNextPage(jobDC) ||
        PrintCalls.startPage(jobDC) <= 0 || !StateNextPageSheet(jobDC)) {
        AbandonPrintJob();
        return 0;
    }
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

std::int32_t GetPageGeometry(PageGeometry* geometry) {
    if (jobDC == nullptr || geometry == nullptr)
        return 1;
    float dpiX = static_cast<float>(GetDeviceCaps(jobDC, LOGPIXELSX));
    float dpiY = static_cast<float>(GetDeviceCaps(jobDC, LOGPIXELSY));
    if (!(dpiX > 0.0f) || !(dpiY > 0.0f))
        return 1;
    auto across = [&](int index) { return GetDeviceCaps(jobDC, index) * 25.4f / dpiX; };
    auto down = [&](int index) { return GetDeviceCaps(jobDC, index) * 25.4f / dpiY; };
    *geometry = {across(PHYSICALWIDTH),
                 down(PHYSICALHEIGHT),
                 across(PHYSICALOFFSETX),
                 down(PHYSICALOFFSETY),
                 across(HORZRES),
                 down(VERTRES),
                 dpiX,
                 dpiY};
    return 0;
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
