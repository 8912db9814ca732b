// The paper and orientation asked for with SetPaper: checked against what
// the printer takes, written into its device mode (which the dialog starts
// from) and applied to its DC when a job starts, and between a job's pages
// for the page NextPage begins.
#include "host/print.h"
#include "host/win32/print_calls.h"
#include "host/win32/runtime_parts.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ornavell {

namespace {

std::int32_t paperWanted; // 0: the printer's own
std::int32_t orientationWanted;
// The running job's current page's, as its device mode had them.
std::int32_t pagePaper;
std::int32_t pageOrientation;

bool KnownPaper(std::int32_t paper) {
    return paper == PaperLetter || paper == PaperLegal || paper == PaperA3 || paper == PaperA4 ||
           paper == PaperA5;
}

// Whether the printer named in devNames lists the paper and, for landscape,
// can turn the page.
bool PrinterTakes(HGLOBAL devNames, std::int32_t paper, std::int32_t orientation) {
    auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
    if (names == nullptr)
        return false;
    const auto* text = reinterpret_cast<const wchar_t*>(names);
    const wchar_t* device = text + names->wDeviceOffset;
    const wchar_t* port = text + names->wOutputOffset;
    bool takes = false;
    int count = PrintCalls.deviceCapabilities(device, port, DC_PAPERS, nullptr, nullptr);
    if (count > 0 && count < 4096) {
        std::vector<WORD> papers(static_cast<std::size_t>(count));
        if (PrintCalls.deviceCapabilities(device, port, DC_PAPERS,
                                          reinterpret_cast<wchar_t*>(papers.data()),
                                          nullptr) == count)
            takes = std::find(papers.begin(), papers.end(), paper) != papers.end();
    }
    // DC_ORIENTATION gives the angle a landscape page is turned by, 0 when
    // the printer has no landscape.
    if (takes && orientation == Landscape)
        takes = PrintCalls.deviceCapabilities(device, port, DC_ORIENTATION, nullptr, nullptr) > 0;
    GlobalUnlock(devNames);
    return takes;
}

} // namespace

std::int32_t SetPaper(std::int32_t paper, std::int32_t orientation) {
    if (!KnownPaper(paper) || (orientation != Portrait && orientation != Landscape))
        return 0;
    HGLOBAL names = ChosenDevNames();
    if (names == nullptr || !PrinterTakes(names, paper, orientation))
        return 0;
    paperWanted = paper;
    orientationWanted = orientation;
    ApplyPaper(ChosenDevMode());
    return 1;
}

bool WantsPaper() {
    return paperWanted != 0;
}

void ApplyPaper(HGLOBAL devMode) {
    if (paperWanted == 0 || devMode == nullptr)
        return;
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(devMode));
    if (mode == nullptr)
        return;
    // A device mode too short to hold the fields is left as it is.
    if (GlobalSize(devMode) >= offsetof(DEVMODEW, dmPaperSize) + sizeof mode->dmPaperSize) {
        mode->dmOrientation = static_cast<short>(orientationWanted);
        mode->dmPaperSize = static_cast<short>(paperWanted);
        mode->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
    }
    GlobalUnlock(devMode);
}

namespace {

// Applies the paper asked for to the printer's DC (ResetDC) and notes what
// the page begun next is on. false when the DC cannot be reset.
bool ResetToPaper(HDC dc, bool reset) {
    HGLOBAL devMode = ChosenDevMode();
    auto* mode = devMode != nullptr ? static_cast<DEVMODEW*>(GlobalLock(devMode)) : nullptr;
    bool done = true;
    if (mode != nullptr && reset) {
        GlobalUnlock(devMode);
        ApplyPaper(devMode);
        mode = static_cast<DEVMODEW*>(GlobalLock(devMode));
        done = mode != nullptr && PrintCalls.resetDC(dc, mode) != nullptr;
    }
    bool fields = mode != nullptr &&
                  GlobalSize(devMode) >= offsetof(DEVMODEW, dmPaperSize) + sizeof mode->dmPaperSize;
    pagePaper = fields && (mode->dmFields & DM_PAPERSIZE) != 0 ? mode->dmPaperSize : 0;
    pageOrientation = fields && (mode->dmFields & DM_ORIENTATION) != 0 ? mode->dmOrientation : 0;
    if (mode != nullptr)
        GlobalUnlock(devMode);
    return done;
}

} // namespace

void ApplyPaperToJob(HDC dc) {
    ResetToPaper(dc, paperWanted != 0);
    BeginJobSheets(pagePaper, pageOrientation);
}

bool ApplyPaperToNextPage(HDC dc) {
    if (paperWanted == 0 || (paperWanted == pagePaper && orientationWanted == pageOrientation))
        return true;
    return ResetToPaper(dc, true);
}

bool StateNextPageSheet(HDC dc) {
    return StatePageSheet(dc, pagePaper, pageOrientation);
}

void ForgetPaper() {
    paperWanted = 0;
    orientationWanted = 0;
    pagePaper = 0;
    pageOrientation = 0;
    ForgetSheetProbe();
}

} // namespace ornavell
