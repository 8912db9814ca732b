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
    return dc;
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
        PrintCalls = {FakePrintDlg, FakeStartDoc,          FakeStartPage, FakeEndPage,
                      FakeEndDoc,   FakeAbortDoc,          FakeDeleteDC,  FakeGlobalFree,
                      FakeResetDC,  FakeDeviceCapabilities};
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
