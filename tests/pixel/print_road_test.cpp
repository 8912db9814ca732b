// The print road's Win32 calls, with a recording stand-in for the print
// dialog and the spooler: their order, what a failure of each does, and what
// the runtime's end releases. The dialog hands out a memory DC and real
// global blocks, so deleting and freeing them stays checkable.
#include "host/print.h"
#include "host/runtime.h"
#include "host/win32/print_calls.h"
#include "ornavell.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace ornavell;
using Calls = std::vector<std::string>;

namespace {

struct Recording {
    std::vector<std::string> calls;
    std::map<std::string, int> results; // what a job call returns; 1 unless set
    std::map<const void*, std::string> names;
    int dialogs = 0;
    std::wstring documentName;
    bool toFile = false;
    std::wstring outputFile;
    bool hasDefault = true;                // a default printer for PD_RETURNDEFAULT
    std::vector<WORD> papers{1, 5, 9, 11}; // what the printer takes: no A3
    int landscapeAngle = 90;               // DC_ORIENTATION; 0: no landscape
    short resetPaper = 0, resetOrientation = 0;
    bool resetFails = false;
    bool passThrough = false;  // the driver takes PostScript of ours
    std::string probeOutput;   // what it writes into the paper probe's file
    std::string passedThrough; // what the job's pages were given, one after another
} rec;

std::string Name(const void* handle) {
    auto it = rec.names.find(handle);
    return it == rec.names.end() ? "unknown" : it->second;
}

int JobCall(const char* call, HDC dc) {
    rec.calls.push_back(std::string(call) + "(" + Name(dc) + ")");
    auto it = rec.results.find(call);
    return it == rec.results.end() ? 1 : it->second;
}

// A device-names block naming printer "Fake" on port "FILE:".
HGLOBAL FakeDevNames() {
    const wchar_t strings[] = L"\0Fake\0FILE:\0";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + sizeof strings);
    auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
    constexpr WORD first = sizeof(DEVNAMES) / sizeof(wchar_t);
    names->wDriverOffset = first;
    names->wDeviceOffset = first + 1;
    names->wOutputOffset = first + 6;
    std::copy(std::begin(strings), std::end(strings), reinterpret_cast<wchar_t*>(names + 1));
    GlobalUnlock(block);
    return block;
}

BOOL WINAPI FakePrintDlg(PRINTDLGW* dialog) {
    ++rec.dialogs;
    std::string n = std::to_string(rec.dialogs);
    bool asksDefault = (dialog->Flags & PD_RETURNDEFAULT) != 0;
    if (asksDefault && (!rec.hasDefault || dialog->hDevMode != nullptr)) {
        rec.calls.push_back("PrintDlgW(default) -> none");
        return FALSE;
    }
    // A second dialog starts from the first one's blocks and hands them back.
    if (dialog->hDevMode == nullptr) {
        dialog->hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW));
        rec.names[dialog->hDevMode] = "devmode" + n;
    }
    if (dialog->hDevNames == nullptr) {
        dialog->hDevNames = FakeDevNames();
        rec.names[dialog->hDevNames] = "devnames" + n;
    }
    if (asksDefault && (dialog->Flags & PD_RETURNDC) == 0) {
        rec.calls.push_back("PrintDlgW(default)");
        return TRUE;
    }
    dialog->hDC = CreateCompatibleDC(nullptr);
    rec.names[dialog->hDC] = "dc" + n;
    rec.calls.push_back(std::string(asksDefault ? "PrintDlgW(default)" : "PrintDlgW()") + " -> dc" +
                        n);
    return TRUE;
}
// A driver reads only the fields the mode marks as set (dmFields).
HDC WINAPI FakeResetDC(HDC dc, const DEVMODEW* mode) {
    rec.resetPaper = (mode->dmFields & DM_PAPERSIZE) != 0 ? mode->dmPaperSize : 0;
    rec.resetOrientation = (mode->dmFields & DM_ORIENTATION) != 0 ? mode->dmOrientation : 0;
    rec.calls.push_back("ResetDCW(" + Name(dc) + ")");
    return rec.resetFails ? nullptr : dc;
}
int WINAPI FakeDeviceCapabilities(const wchar_t* device, const wchar_t* port, WORD capability,
                                  wchar_t* output, const DEVMODEW*) {
    EXPECT_EQ(std::wstring(device), L"Fake");
    EXPECT_EQ(std::wstring(port), L"FILE:");
    if (capability == DC_ORIENTATION)
        return rec.landscapeAngle;
    if (output != nullptr)
        std::copy(rec.papers.begin(), rec.papers.end(), reinterpret_cast<WORD*>(output));
    return static_cast<int>(rec.papers.size());
}
HDC WINAPI FakeCreateDC(const wchar_t*, const wchar_t* device, const wchar_t*, const DEVMODEW*) {
    EXPECT_EQ(std::wstring(device), L"Fake");
    HDC dc = CreateCompatibleDC(nullptr);
    rec.names[dc] = "probe";
    rec.calls.push_back("CreateDCW()");
    return dc;
}
int WINAPI FakeExtEscape(HDC dc, int escape, int inputSize, const char* input, int, char*) {
    if (escape == QUERYESCSUPPORT)
        return rec.passThrough && *reinterpret_cast<const int*>(input) == PASSTHROUGH;
    rec.calls.push_back("PASSTHROUGH(" + Name(dc) + ")");
    rec.passedThrough.append(input + sizeof(WORD), static_cast<std::size_t>(inputSize) - 2);
    return inputSize - 2;
}
int WINAPI FakeStartDoc(HDC dc, const DOCINFOW* document) {
    rec.documentName = document->lpszDocName;
    rec.toFile = document->lpszOutput != nullptr;
    rec.outputFile = rec.toFile ? document->lpszOutput : L"";
    return JobCall("StartDocW", dc);
}
int WINAPI FakeStartPage(HDC dc) {
    return JobCall("StartPage", dc);
}
int WINAPI FakeEndPage(HDC dc) {
    return JobCall("EndPage", dc);
}
int WINAPI FakeEndDoc(HDC dc) {
    // The probe's document, as the driver would have written it.
    if (Name(dc) == "probe") {
        HANDLE file = CreateFileW(rec.outputFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD put = 0;
        WriteFile(file, rec.probeOutput.data(), static_cast<DWORD>(rec.probeOutput.size()), &put,
                  nullptr);
        CloseHandle(file);
    }
    return JobCall("EndDoc", dc);
}
int WINAPI FakeAbortDoc(HDC dc) {
    return JobCall("AbortDoc", dc);
}
BOOL WINAPI FakeDeleteDC(HDC dc) {
    rec.calls.push_back("DeleteDC(" + Name(dc) + ")");
    return DeleteDC(dc);
}
HGLOBAL WINAPI FakeGlobalFree(HGLOBAL block) {
    rec.calls.push_back("GlobalFree(" + Name(block) + ")");
    return GlobalFree(block);
}

class PrintRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rec = Recording{};
        PrintCalls = {FakePrintDlg, FakeStartDoc,           FakeStartPage, FakeEndPage,
                      FakeEndDoc,   FakeAbortDoc,           FakeDeleteDC,  FakeGlobalFree,
                      FakeResetDC,  FakeDeviceCapabilities, FakeCreateDC,  FakeExtEscape};
        StartRuntime();
    }
    void TearDown() override { EndRuntime(); }

    // The dialog confirmed and the job begun; the log then starts empty.
    void StartJob() {
        ASSERT_EQ(ShowPrintDialog(), 1);
        ASSERT_EQ(StartPrinting(u"Road test"), 1);
        rec.calls.clear();
    }
};

TEST_F(PrintRoadTest, APageDrawnAndStoppedEndsThePageThenTheDocument) {
    ASSERT_EQ(ShowPrintDialog(), 1);
    ASSERT_EQ(StartPrinting(u"Road test"), 1);
    EXPECT_EQ(rec.documentName, L"Road test");
    EXPECT_FALSE(rec.toFile);
    ASSERT_EQ(InitGdiPlus(), 1);
    ASSERT_NE(BeginDrawing(PrinterOutput()), nullptr);
    DrawBox(10, 10, 100, 100, CurrentColor);
    EndDrawing();
    ShutdownGdiPlus();
    EXPECT_EQ(StopPrinting(), 1);
    EXPECT_EQ(rec.calls, (Calls{"PrintDlgW() -> dc1", "StartDocW(dc1)", "StartPage(dc1)",
                                "EndPage(dc1)", "EndDoc(dc1)"}));
    EXPECT_EQ(PrinterOutput(), 0u) << "the page's output outlived the job";
}

struct Failing {
    const char* call; // the job call that returns failure
    int result;
    int started;                    // what StartPrinting returns
    int stopped;                    // what StopPrinting returns
    std::vector<std::string> calls; // from StartDocW on
    friend void PrintTo(const Failing& f, std::ostream* os) { *os << f.call << " " << f.result; }
};

class FailingCallTest : public PrintRoadTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(FailingCallTest, IsReportedAndLeavesNoDocumentOpen) {
    const Failing& f = GetParam();
    rec.results[f.call] = f.result;
    ASSERT_EQ(ShowPrintDialog(), 1);
    rec.calls.clear();
    EXPECT_EQ(StartPrinting(u"Road test"), f.started);
    EXPECT_EQ(StopPrinting(), f.stopped);
    EXPECT_EQ(rec.calls, f.calls);
    // Over either way: a new job may start on the same printer.
    rec.results.clear();
    rec.calls.clear();
    EXPECT_EQ(StartPrinting(u"Road test"), 1);
    EXPECT_EQ(StopPrinting(), 1);
    EXPECT_EQ(rec.calls,
              (Calls{"StartDocW(dc1)", "StartPage(dc1)", "EndPage(dc1)", "EndDoc(dc1)"}));
}

INSTANTIATE_TEST_SUITE_P(
    Road, FailingCallTest,
    ::testing::Values(
        Failing{"EndPage",
                0,
                1,
                0,
                {"StartDocW(dc1)", "StartPage(dc1)", "EndPage(dc1)", "AbortDoc(dc1)"}},
        Failing{"EndPage",
                -1,
                1,
                0,
                {"StartDocW(dc1)", "StartPage(dc1)", "EndPage(dc1)", "AbortDoc(dc1)"}},
        Failing{
            "EndDoc", 0, 1, 0, {"StartDocW(dc1)", "StartPage(dc1)", "EndPage(dc1)", "EndDoc(dc1)"}},
        Failing{"StartPage", 0, 0, 0, {"StartDocW(dc1)", "StartPage(dc1)", "AbortDoc(dc1)"}},
        Failing{"StartDocW", 0, 0, 0, {"StartDocW(dc1)"}}),
    [](const auto& info) {
        return std::string(info.param.call) + (info.param.result < 0 ? "Error" : "Zero");
    });

TEST_F(PrintRoadTest, ANewDialogReplacesTheDCAndKeepsItsBlocks) {
    ASSERT_EQ(ShowPrintDialog(), 1);
    ASSERT_EQ(ShowPrintDialog(), 1);
    EXPECT_EQ(rec.calls, (Calls{"PrintDlgW() -> dc1", "PrintDlgW() -> dc2", "DeleteDC(dc1)"}));
    rec.calls.clear();
    EndRuntime();
    EXPECT_EQ(rec.calls, (Calls{"DeleteDC(dc2)", "GlobalFree(devmode1)", "GlobalFree(devnames1)"}));
    rec.calls.clear();
    StartRuntime();
}

TEST_F(PrintRoadTest, TheRuntimesEndAbandonsARunningJobThenReleasesThePrinter) {
    StartJob();
    EndRuntime();
    EXPECT_EQ(rec.calls, (Calls{"AbortDoc(dc1)", "DeleteDC(dc1)", "GlobalFree(devmode1)",
                                "GlobalFree(devnames1)"}));
    rec.calls.clear();
    StartRuntime();
    EXPECT_EQ(StopPrinting(), 0);
    EXPECT_EQ(StartPrinting(u"Road test"), 0) << "no printer is chosen any more";
    EXPECT_TRUE(rec.calls.empty());
}

// Several pages make one document: each NextPage ends a page and begins the
// next, and a canvas left open on the page is ended with it.
TEST_F(PrintRoadTest, NextPageEndsTheCanvasAndThePageAndBeginsTheNext) {
    StartJob();
    ASSERT_EQ(InitGdiPlus(), 1);
    ASSERT_NE(BeginDrawing(PrinterOutput()), nullptr);
    EXPECT_EQ(NextPage(), 1);
    // The first canvas is over, so a new one opens on the second page.
    ASSERT_NE(BeginDrawing(PrinterOutput()), nullptr);
    EndDrawing();
    EXPECT_EQ(NextPage(), 1);
    EXPECT_EQ(StopPrinting(), 1);
    ShutdownGdiPlus();
    EXPECT_EQ(rec.calls, (Calls{"EndPage(dc1)", "StartPage(dc1)", "EndPage(dc1)", "StartPage(dc1)",
                                "EndPage(dc1)", "EndDoc(dc1)"}));
    rec.calls.clear();
    EXPECT_EQ(NextPage(), 0) << "no job runs";
    EXPECT_TRUE(rec.calls.empty());
}

// A page that cannot end or begin abandons the whole document, never half of
// it printed as if whole.
TEST_F(PrintRoadTest, ANextPageThatFailsAbandonsTheWholeJob) {
    ASSERT_EQ(ShowPrintDialog(), 1);
    for (const char* failing : {"EndPage", "StartPage"}) {
        SCOPED_TRACE(failing);
        ASSERT_EQ(StartPrinting(u"Road test"), 1);
        rec.calls.clear();
        rec.results[failing] = 0;
        EXPECT_EQ(NextPage(), 0);
        EXPECT_EQ(StopPrinting(), 0);
        EXPECT_EQ(PrinterOutput(), 0u);
        Calls expected = {"EndPage(dc1)"};
        if (std::string(failing) == "StartPage")
            expected.push_back("StartPage(dc1)");
        expected.push_back("AbortDoc(dc1)");
        EXPECT_EQ(rec.calls, expected);
        rec.results.clear();
        rec.calls.clear();
        EXPECT_EQ(StartPrinting(u"Road test"), 1) << "the printer is free again";
        EXPECT_EQ(StopPrinting(), 1);
        rec.calls.clear();
    }
}

TEST_F(PrintRoadTest, TheDefaultPrinterIsChosenWithoutTheDialog) {
    EXPECT_EQ(UseDefaultPrinter(), 1);
    EXPECT_EQ(StartPrinting(u"Road test"), 1);
    EXPECT_EQ(StopPrinting(), 1);
    EXPECT_EQ(rec.calls, (Calls{"PrintDlgW(default) -> dc1", "StartDocW(dc1)", "StartPage(dc1)",
                                "EndPage(dc1)", "EndDoc(dc1)"}));
    // Asked again, the new choice replaces the old one and its blocks.
    rec.calls.clear();
    EXPECT_EQ(UseDefaultPrinter(), 1);
    EXPECT_EQ(rec.calls, (Calls{"PrintDlgW(default) -> dc2", "DeleteDC(dc1)",
                                "GlobalFree(devmode1)", "GlobalFree(devnames1)"}));
    // With none, nothing changes: the printer chosen before stays.
    rec.calls.clear();
    rec.hasDefault = false;
    EXPECT_EQ(UseDefaultPrinter(), 0);
    EXPECT_EQ(StartPrinting(u"Road test"), 1);
    EXPECT_EQ(StopPrinting(), 1);
    EXPECT_EQ(rec.calls, (Calls{"PrintDlgW(default) -> none", "StartDocW(dc2)", "StartPage(dc2)",
                                "EndPage(dc2)", "EndDoc(dc2)"}));
}

struct PaperCase {
    std::int32_t paper, orientation;
    int result;
};

// The paper is refused for values that are none, or that the printer cannot
// take; taken, it reaches the printer's DC before the job starts.
TEST_F(PrintRoadTest, SetPaperIsCheckedAgainstThePrinterAndAppliedToTheJob) {
    const PaperCase cases[] = {
        {PaperA3, Portrait, 0}, // the printer lists no A3
        {PaperA4, 3, 0},        // no such orientation
        {7, Portrait, 0},       // no such paper
        {0, 0, 0},              // nothing at all
        {PaperLetter, Landscape, 1},
    };
    ASSERT_EQ(ShowPrintDialog(), 1);
    for (const PaperCase& c : cases)
        EXPECT_EQ(SetPaper(c.paper, c.orientation), c.result) << c.paper << " " << c.orientation;
    rec.calls.clear();
    EXPECT_EQ(StartPrinting(u"Road test"), 1);
    EXPECT_EQ(StopPrinting(), 1);
    EXPECT_EQ(rec.calls, (Calls{"ResetDCW(dc1)", "StartDocW(dc1)", "StartPage(dc1)", "EndPage(dc1)",
                                "EndDoc(dc1)"}));
    EXPECT_EQ(rec.resetPaper, PaperLetter);
    EXPECT_EQ(rec.resetOrientation, Landscape);

    rec.landscapeAngle = 0; // a printer that cannot turn the page
    EXPECT_EQ(SetPaper(PaperA4, Landscape), 0);
    EXPECT_EQ(SetPaper(PaperA4, Portrait), 1);
}

// Asked for before any printer is chosen, the paper is the default printer's
// settings, which the dialog then starts from.
TEST_F(PrintRoadTest, APaperSetBeforeTheDialogIsWhatTheDialogStartsFrom) {
    EXPECT_EQ(SetPaper(PaperA5, Portrait), 1);
    ASSERT_EQ(ShowPrintDialog(), 1);
    EXPECT_EQ(rec.calls, (Calls{"PrintDlgW(default)", "PrintDlgW() -> dc2"}));
    rec.hasDefault = false;
    EndRuntime();
    StartRuntime();
    rec.calls.clear();
    EXPECT_EQ(SetPaper(PaperA4, Portrait), 0) << "no printer at all";
}

TEST_F(PrintRoadTest, PrintingToAFileNamesTheFileAndPrintsOneDocument) {
    ASSERT_EQ(ShowPrintDialog(), 1);
    EXPECT_EQ(StartPrintingToFile(u"Road test", nullptr), 0);
    EXPECT_EQ(StartPrintingToFile(u"Road test", u""), 0);
    EXPECT_EQ(StartPrintingToFile(u"Road test", u"C:\\pages.ps"), 1);
    EXPECT_TRUE(rec.toFile);
    EXPECT_EQ(rec.outputFile, L"C:\\pages.ps");
    EXPECT_EQ(NextPage(), 1);
    EXPECT_EQ(StopPrinting(), 1);
}

// A paper asked for during a job is the next page's: the DC is reset between
// the pages, once, and the page after keeps it.
TEST_F(PrintRoadTest, APaperSetDuringAJobAppliesFromTheNextPage) {
    StartJob();
    EXPECT_EQ(SetPaper(PaperLetter, Landscape), 1);
    EXPECT_TRUE(rec.calls.empty()) << "the current page keeps its paper";
    EXPECT_EQ(NextPage(), 1);
    EXPECT_EQ(rec.resetPaper, PaperLetter);
    EXPECT_EQ(rec.resetOrientation, Landscape);
    EXPECT_EQ(NextPage(), 1);
    EXPECT_EQ(SetPaper(PaperA3, Portrait), 0) << "the printer lists no A3";
    EXPECT_EQ(NextPage(), 1);
    EXPECT_EQ(StopPrinting(), 1);
    EXPECT_EQ(rec.calls, (Calls{"EndPage(dc1)", "ResetDCW(dc1)", "StartPage(dc1)", "EndPage(dc1)",
                                "StartPage(dc1)", "EndPage(dc1)", "StartPage(dc1)", "EndPage(dc1)",
                                "EndDoc(dc1)"}));
    // A DC that cannot be reset abandons the job, as a page that cannot begin.
    ASSERT_EQ(StartPrinting(u"Road test"), 1);
    ASSERT_EQ(SetPaper(PaperA4, Portrait), 1);
    rec.calls.clear();
    rec.resetFails = true;
    EXPECT_EQ(NextPage(), 0);
    EXPECT_EQ(StopPrinting(), 0);
    EXPECT_EQ(rec.calls, (Calls{"EndPage(dc1)", "ResetDCW(dc1)", "AbortDoc(dc1)"}));
}

// A PostScript driver that writes every page on the first page's sheet, as
// its probe's file shows, is given each later page's sheet through its
// pass-through escape; a driver whose second page states its own sheet, or
// that takes no PostScript of ours, is left alone. Probed once.
TEST_F(PrintRoadTest, APageOnAnotherPaperStatesItsSheetWhereTheDriverWouldNot) {
    const std::string firstSheetOnly = "%!PS-Adobe-3.0\n%%Pages: 2\n%%Page: 1 1\n/pgsave save def\n"
                                       "pgsave restore\nshowpage\n%%Page: 2 2\n/pgsave save def\n"
                                       "50 3250 translate\npgsave restore\nshowpage\n%%Trailer\n";
    const std::string ownSheets = "%!PS-Adobe-3.0\n%%Page: 1 1\n/pgsave save def\npgsave restore\n"
                                  "%%Page: 2 2\n<< /PageSize [612 792] >> setpagedevice\n"
                                  "/pgsave save def\npgsave restore\n%%Trailer\n";
    const struct {
        bool passThrough;
        std::string probeOutput;
        bool corrected;
    } drivers[] = {
        {true, firstSheetOnly, true}, {true, ownSheets, false}, {false, firstSheetOnly, false}};
    for (const auto& driver : drivers) {
        SCOPED_TRACE(driver.probeOutput.substr(0, 40));
        EndRuntime();
        rec = Recording{};
        rec.passThrough = driver.passThrough;
        rec.probeOutput = driver.probeOutput;
        StartRuntime();
        ASSERT_EQ(SetPaper(PaperA4, Portrait), 1);
        StartJob(); // on dc2: SetPaper asked for the default printer first
        for (const auto& page : {std::pair{PaperA4, Landscape}, std::pair{PaperLetter, Portrait},
                                 std::pair{PaperA4, Portrait}}) {
            ASSERT_EQ(SetPaper(page.first, page.second), 1);
            ASSERT_EQ(NextPage(), 1);
        }
        EXPECT_EQ(StopPrinting(), 1);
        Calls probe = {"CreateDCW()",    "StartDocW(probe)", "StartPage(probe)",
                       "EndPage(probe)", "ResetDCW(probe)",  "StartPage(probe)",
                       "EndPage(probe)", "EndDoc(probe)",    "DeleteDC(probe)"};
        Calls page = {"EndPage(dc2)", "ResetDCW(dc2)", "StartPage(dc2)"};
        Calls expected = page;
        if (driver.passThrough)
            expected.insert(expected.end(), probe.begin(), probe.end());
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                expected.insert(expected.end(), page.begin(), page.end());
            if (driver.corrected)
                expected.push_back("PASSTHROUGH(dc2)");
        }
        expected.insert(expected.end(), {"EndPage(dc2)", "EndDoc(dc2)"});
        EXPECT_EQ(rec.calls, expected);
        if (!driver.corrected) {
            EXPECT_EQ(rec.passedThrough, "");
            continue;
        }
        // Each page's own sheet as it lies, the page's save begun again
        // round it; the last page, back on the first page's paper, too.
        std::vector<std::string> sheets;
        for (std::size_t at = rec.passedThrough.find("/PageSize ["); at != std::string::npos;
             at = rec.passedThrough.find("/PageSize [", at + 1))
            sheets.push_back(
                rec.passedThrough.substr(at + 11, rec.passedThrough.find(']', at) - at - 11));
        EXPECT_EQ(sheets, (std::vector<std::string>{"842 595", "612 792", "595 842"}));
        EXPECT_NE(rec.passedThrough.find("pgsave restore\n<< /PageSize [842 595] >> setpagedevice\n"
                                         "/pgsave save def\n"),
                  std::string::npos);
    }
}

// A file needs no dialog: with no printer chosen, the default one is chosen
// as UseDefaultPrinter would, and kept. With none at all, nothing starts.
TEST_F(PrintRoadTest, PrintingToAFileWithNoPrinterChosenUsesTheDefault) {
    EXPECT_EQ(StartPrintingToFile(u"Road test", u"C:\\pages.ps"), 1);
    EXPECT_EQ(StopPrinting(), 1);
    EXPECT_EQ(StartPrinting(u"Road test"), 1) << "the default printer stays chosen";
    EXPECT_EQ(StopPrinting(), 1);
    EXPECT_EQ(rec.calls, (Calls{"PrintDlgW(default) -> dc1", "StartDocW(dc1)", "StartPage(dc1)",
                                "EndPage(dc1)", "EndDoc(dc1)", "StartDocW(dc1)", "StartPage(dc1)",
                                "EndPage(dc1)", "EndDoc(dc1)"}));
    EndRuntime();
    StartRuntime();
    rec.hasDefault = false;
    rec.calls.clear();
    EXPECT_EQ(StartPrintingToFile(u"Road test", u"C:\\pages.ps"), 0);
    EXPECT_EQ(rec.calls, (Calls{"PrintDlgW(default) -> none"}));
}

// The UTF-8 forms reach the printer as the UTF-16 ones; a name or path that
// is not UTF-8 starts nothing.
TEST_F(PrintRoadTest, Utf8NamesAndPathsStartTheSameJobs) {
    ASSERT_EQ(ShowPrintDialog(), 1);
    rec.calls.clear();
    EXPECT_EQ(StartPrinting("R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC"), 1);
    EXPECT_EQ(rec.documentName, L"R\u00E9sum\u00E9 \u20AC");
    EXPECT_FALSE(rec.toFile);
    EXPECT_EQ(StopPrinting(), 1);
    EXPECT_EQ(StartPrintingToFile("Pages", "C:\\p\xC3\xA4ges.ps"), 1);
    EXPECT_EQ(rec.outputFile, L"C:\\p\u00E4ges.ps");
    EXPECT_EQ(StopPrinting(), 1);
    rec.calls.clear();
    const char* bad[] = {"\xFF", "cut \xC3", "\xED\xA0\x80 surrogate", nullptr};
    for (const char* name : bad) {
        EXPECT_EQ(StartPrinting(name), 0);
        EXPECT_EQ(StartPrintingToFile(name, "C:\\pages.ps"), 0);
        EXPECT_EQ(StartPrintingToFile("Pages", name), 0);
    }
    EXPECT_TRUE(rec.calls.empty());
}

// The page's geometry is the running job's DC's, in millimetres.
TEST_F(PrintRoadTest, ThePageGeometryIsTheJobsDeviceInMillimetres) {
    PageGeometry geometry{-1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(GetPageGeometry(&geometry), 1) << "no job runs";
    EXPECT_EQ(geometry.dpiX, -1.0f);
    StartJob();
    EXPECT_EQ(GetPageGeometry(nullptr), 1);
    ASSERT_EQ(GetPageGeometry(&geometry), 0);
    HDC dc = CreateCompatibleDC(nullptr); // like the fake printer's
    float dpi = static_cast<float>(GetDeviceCaps(dc, LOGPIXELSX));
    EXPECT_EQ(geometry.dpiX, dpi);
    EXPECT_FLOAT_EQ(geometry.printableWidth, GetDeviceCaps(dc, HORZRES) * 25.4f / dpi);
    EXPECT_FLOAT_EQ(geometry.printableHeight,
                    GetDeviceCaps(dc, VERTRES) * 25.4f / GetDeviceCaps(dc, LOGPIXELSY));
    DeleteDC(dc);
    StopPrinting();
}

} // namespace
