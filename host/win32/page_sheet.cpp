// Pages that state their own paper. A job's pages may each have their own
// paper and orientation (SetPaper during a job, applied with ResetDC for the
// page NextPage begins). A printer driver that writes PostScript may still
// write every page on the first page's sheet: it states the sheet once, in
// the document's setup, and only the page's own coordinates follow the new
// device mode (measured under Wine 8: a Letter page after an A4 one is drawn
// for Letter on an A4 sheet). Such a page is corrected through the driver's
// pass-through escape, which puts PostScript of ours in the page right after
// the driver's own page setup: the page's save is ended, the sheet is set
// to the page's paper (setpagedevice, which resets the coordinates), the
// save is begun again, so that the driver's restore at the page's end keeps
// the new sheet, and the coordinates are set as the device context has them.
//
// Whether a driver needs this is found by behaviour, once per printer: a
// probe prints two pages, A4 then Letter, into a temporary file through a
// DC of its own, and the correction is used only when that file is
// PostScript whose second page does not state Letter's size, and whose
// pages are each within the save the correction relies on. A driver that
// states each page's sheet, or writes anything but PostScript, is left as
// it is.
#include "host/print.h"
#include "host/win32/print_calls.h"
#include "host/win32/runtime_parts.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace ornavell {

namespace {

struct Sheet {
    int width; // points, upright
    int height;
};

// The sheets as PostScript printers' descriptions give them.
bool SheetOf(std::int32_t paper, Sheet& sheet) {
    static const struct {
        std::int32_t paper;
        Sheet sheet;
    } sheets[] = {{PaperA4, {595, 842}},
                  {PaperLetter, {612, 792}},
                  {PaperLegal, {612, 1008}},
                  {PaperA3, {842, 1191}},
                  {PaperA5, {420, 595}}};
    for (const auto& s : sheets)
        if (s.paper == paper) {
            sheet = s.sheet;
            return true;
        }
    return false;
}

enum class Probe { NotYet, Needed, NotNeeded };
Probe probe = Probe::NotYet;
std::wstring probedDevice; // the printer the finding is for

struct JobSheets {
    bool known = false; // the first page's paper is one of ours
    std::int32_t firstPaper = 0, firstOrientation = 0;
    bool corrected = false; // a page of the job has set its own sheet
} job;

std::string ReadWhole(const wchar_t* path) {
    std::string text;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[16384];
    DWORD got = 0;
    while (text.size() < (1u << 24) && ReadFile(file, buffer, sizeof buffer, &got, nullptr) &&
           got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    return text;
}

// What the probe's file says of the driver: it needs the correction when it
// is PostScript whose second page neither states Letter's size nor lies
// outside the page's save.
bool NeedsSheets(const std::string& text) {
    if (text.rfind("%!PS", 0) != 0)
        return false;
    std::size_t first = text.find("\n%%Page:");
    std::size_t second = first == std::string::npos ? first : text.find("\n%%Page:", first + 1);
    if (second == std::string::npos)
        return false;
    std::size_t end = text.find("\n%%Trailer", second);
    std::string page = text.substr(second, end == std::string::npos ? end : end - second);
    bool statesLetter =
        page.find("612 792") != std::string::npos || page.find("[612 792]") != std::string::npos;
    return !statesLetter && page.find("/pgsave save def") != std::string::npos &&
           page.find("pgsave restore") != std::string::npos;
}

// Two pages, A4 then Letter, into a temporary file on the chosen printer.
bool ProbeNeedsSheets(const DEVNAMES* names, const DEVMODEW* chosen, std::size_t modeSize) {
    const auto* text = reinterpret_cast<const wchar_t*>(names);
    wchar_t folder[MAX_PATH + 1] = {}, path[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"orn", 0, path) == 0)
        return false;
    std::vector<unsigned char> copy(reinterpret_cast<const unsigned char*>(chosen),
                                    reinterpret_cast<const unsigned char*>(chosen) + modeSize);
    auto* mode = reinterpret_cast<DEVMODEW*>(copy.data());
    mode->dmPaperSize = PaperA4;
    mode->dmOrientation = Portrait;
    mode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
    bool needed = false;
    HDC dc = PrintCalls.createDC(text + names->wDriverOffset, text + names->wDeviceOffset, nullptr,
                                 mode);
    if (dc != nullptr) {
        DOCINFOW document{};
        document.cbSize = sizeof document;
        document.lpszDocName = L"Paper probe";
        document.lpszOutput = path;
        if (PrintCalls.startDoc(dc, &document) > 0) {
            bool pages = PrintCalls.startPage(dc) > 0 && PrintCalls.endPage(dc) > 0;
            mode->dmPaperSize = PaperLetter;
            pages = pages && PrintCalls.resetDC(dc, mode) != nullptr &&
                    PrintCalls.startPage(dc) > 0 && PrintCalls.endPage(dc) > 0;
            if (pages && PrintCalls.endDoc(dc) > 0)
                needed = NeedsSheets(ReadWhole(path));
            else if (!pages)
                PrintCalls.abortDoc(dc);
        }
        PrintCalls.deleteDC(dc);
    }
    DeleteFileW(path);
    return needed;
}

// Whether the chosen printer's driver needs the correction; probed once for
// each printer.
bool DriverNeedsSheets(HDC dc) {
    int escape = PASSTHROUGH;
    if (PrintCalls.extEscape(dc, QUERYESCSUPPORT, sizeof escape,
                             reinterpret_cast<const char*>(&escape), 0, nullptr) <= 0)
        return false;
    HGLOBAL namesBlock = ChosenDevNames(), modeBlock = ChosenDevMode();
    auto* names = namesBlock ? static_cast<const DEVNAMES*>(GlobalLock(namesBlock)) : nullptr;
    auto* mode = modeBlock ? static_cast<const DEVMODEW*>(GlobalLock(modeBlock)) : nullptr;
    if (names != nullptr && mode != nullptr) {
        std::wstring device = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
        if (probe == Probe::NotYet || device != probedDevice) {
            std::size_t size = GlobalSize(modeBlock);
            probe = size >= sizeof(DEVMODEW) && ProbeNeedsSheets(names, mode, size)
                        ? Probe::Needed
                        : Probe::NotNeeded;
            probedDevice = device;
        }
    }
    if (mode != nullptr)
        GlobalUnlock(modeBlock);
    if (names != nullptr)
        GlobalUnlock(namesBlock);
    return probe == Probe::Needed;
}

} // namespace

void BeginJobSheets(std::int32_t paper, std::int32_t orientation) {
    Sheet sheet{};
    job = JobSheets{};
    job.known = SheetOf(paper, sheet) && (orientation == Portrait || orientation == Landscape);
    job.firstPaper = paper;
    job.firstOrientation = orientation;
}

bool StatePageSheet(HDC dc, std::int32_t paper, std::int32_t orientation) {
    Sheet sheet{};
    if (!job.known || !SheetOf(paper, sheet) ||
        (!job.corrected && paper == job.firstPaper && orientation == job.firstOrientation) ||
        !DriverNeedsSheets(dc))
        return true;
    int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    int left = GetDeviceCaps(dc, PHYSICALOFFSETX), top = GetDeviceCaps(dc, PHYSICALOFFSETY);
    if (dpiX <= 0 || dpiY <= 0)
        return true;
    bool landscape = orientation == Landscape;
    // The page's height as it lies, in device pixels, as the sheet has it.
    int high = static_cast<int>((landscape ? sheet.width : sheet.height) * dpiY / 72.0 + 0.5);
    // A document begun in portrait shows each page as it lies, its picture
    // upright; one begun in landscape has every page shown turned a quarter
    // (the driver marks the whole document so), so each page lies across
    // its sheet and its picture is turned the way the driver turns a
    // landscape page.
    char code[512];
    int n = 0;
    if (job.firstOrientation == Portrait) {
        int w = landscape ? sheet.height : sheet.width, h = landscape ? sheet.width : sheet.height;
        n = std::snprintf(code, sizeof code,
                          "\npgsave restore\n<< /PageSize [%d %d] >> setpagedevice\n"
                          "/pgsave save def\n72 %d div 72 %d div scale %d %d translate 1 -1 "
                          "scale\n",
                          w, h, dpiX, dpiY, left, high - top);
    } else {
        int w = landscape ? sheet.width : sheet.height, h = landscape ? sheet.height : sheet.width;
        n = std::snprintf(code, sizeof code,
                          "\npgsave restore\n<< /PageSize [%d %d] >> setpagedevice\n"
                          "/pgsave save def\n72 %d div 72 %d div scale %d %d translate 1 -1 "
                          "scale -90 rotate\n",
                          w, h, dpiY, dpiX, top, left);
    }
    std::vector<char> data(static_cast<std::size_t>(n) + sizeof(WORD));
    WORD size = static_cast<WORD>(n);
    std::memcpy(data.data(), &size, sizeof size);
    std::memcpy(data.data() + sizeof size, code, static_cast<std::size_t>(n));
    if (PrintCalls.extEscape(dc, PASSTHROUGH, static_cast<int>(data.size()), data.data(), 0,
                             nullptr) <= 0)
        return false;
    job.corrected = true;
    return true;
}

void ForgetSheetProbe() {
    probe = Probe::NotYet;
    probedDevice.clear();
    job = JobSheets{};
}

} // namespace ornavell
