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

BOOL WINAPI FakePrintDlg(PRINTDLGW* dialog) {
    ++rec.dialogs;
    std::string n = std::to_string(rec.dialogs);
    // A second dialog starts from the first one's blocks and hands them back.
    if (dialog->hDevMode == nullptr) {
        dialog->hDevMode = GlobalAlloc(GMEM_MOVEABLE, 64);
        rec.names[dialog->hDevMode] = "devmode" + n;
    }
    if (dialog->hDevNames == nullptr) {
        dialog->hDevNames = GlobalAlloc(GMEM_MOVEABLE, 64);
        rec.names[dialog->hDevNames] = "devnames" + n;
    }
    dialog->hDC = CreateCompatibleDC(nullptr);
    rec.names[dialog->hDC] = "dc" + n;
    rec.calls.push_back("PrintDlgW() -> dc" + n);
    return TRUE;
}
int WINAPI FakeStartDoc(HDC dc, const DOCINFOW* document) {
    rec.documentName = document->lpszDocName;
    rec.toFile = document->lpszOutput != nullptr;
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
        PrintCalls = {FakePrintDlg, FakeStartDoc, FakeStartPage, FakeEndPage,
                      FakeEndDoc,   FakeAbortDoc, FakeDeleteDC,  FakeGlobalFree};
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

} // namespace
