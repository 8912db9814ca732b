/*
 * Checks against a test double how GDI+ entry points are bound into the GdiPlusApi table, when
 * GDI+ is started and what a shutdown undoes. The tests set up the double first, with an entry
 * that will not resolve, a library that will not load or a call that fails, because binding reads
 * that setup. They then compare the table, the ready flag and the log of calls with what the case
 * should leave.
 */
#include "fixture.h"

#include <cstdio>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each line of the included list expands to one statement that adds 1 when its pointer is bound,
// so the count follows the list without being kept by hand.
int ResolvedEntries() {
    int n = 0;
#define GDIPLUS_ENTRY(use, result, name, parameters) n += GdiPlusApi.name != nullptr;
#include "gdiplus/entries.h"
#undef GDIPLUS_ENTRY
    return n;
}

int ResolvedOptionalEntries() {
    int n = 0;
#define GDIPLUS_ENTRY(use, result, name, parameters) n += GdiPlusApi.name != nullptr;
#include "gdiplus/optional_entries.h"
#undef GDIPLUS_ENTRY
    return n;
}

using BindingTest = DoubleTest;

// The optional list is bound after the required one, and cleared with it.
TEST_F(BindingTest, BindsTheOptionalEntriesThereAreAndForgetsThemAtShutdown) {
    // With an empty optional list the counts below would compare 0 with 0 and prove nothing.
    ASSERT_GT(GdiPlusOptionalEntryCount, 0);
    ASSERT_EQ(InitGdiPlus(), 1);
    EXPECT_EQ(ResolvedOptionalEntries(), GdiPlusOptionalEntryCount);
    ShutdownGdiPlus();
    EXPECT_EQ(ResolvedOptionalEntries(), 0);

    // The first binding is already undone, so this affects only the second one, which must still
    // succeed with one optional pointer left null.
    gd::Double().config.unresolved.insert("GdipDrawLines");
    ASSERT_EQ(InitGdiPlus(), 1);
    EXPECT_EQ(ResolvedEntries(), GdiPlusEntryCount);
    EXPECT_EQ(ResolvedOptionalEntries(), GdiPlusOptionalEntryCount - 1);
    EXPECT_EQ(GdiPlusApi.GdipDrawLines, nullptr);
}

// An operation whose optional entry this GDI+ lacks calls nothing, makes no
// temporary, and says why through GetLastStatus.
TEST_F(BindingTest, AnOperationWithoutItsOptionalEntryDrawsNothingAndKeepsNotImplemented) {
    gd::Double().config.unresolved.insert("GdipDrawLines");
    OpenCanvas();
    const PointF line[] = {{0, 0}, {5, 5}, {10, 0}};
    // The current pen and an explicit colour take different paths; the second would otherwise
    // create a temporary pen, which the empty log rules out.
    for (Color color : {CurrentColor, Color{0xFF0000FF}}) {
        ForgetCalls();
        EXPECT_EQ(DrawPolyline(line, 3, color), 0);
        EXPECT_THAT(Calls(), IsEmpty());
        EXPECT_EQ(GetLastStatus(), NotImplemented);
    }
    // Refused input never reaches the missing entry, so nothing is kept.
    EXPECT_EQ(DrawPolyline(line, 1, CurrentColor), 0);
    EXPECT_EQ(GetLastStatus(), Ok);
}

TEST_F(BindingTest, StartsGdiPlusWithTheFixedStartupRecord) {
    EXPECT_EQ(InitGdiPlus(), 1);
    EXPECT_EQ(GdiPlusApi.ready, 1);
    EXPECT_EQ(ResolvedEntries(), GdiPlusEntryCount);
    // Looking up the entries leaves no line in the log, so these two calls are the whole list.
    EXPECT_THAT(Calls(), ElementsAre("OpenLibrary(\"gdiplus.dll\") -> library",
                                     "GdiplusStartup(&, {1, null, 0, 1}, null)"));
    EXPECT_NE(GdiPlusApi.token, 0u);
}

TEST_F(BindingTest, WithoutTheDllNothingIsBoundOrStarted) {
    gd::Double().config.loadable = false;
    EXPECT_EQ(InitGdiPlus(), 0);
    EXPECT_EQ(GdiPlusApi.ready, 0);
    EXPECT_EQ(ResolvedEntries(), 0);
    EXPECT_THAT(Calls(), ElementsAre("OpenLibrary(\"gdiplus.dll\") -> null"));
}

TEST_F(BindingTest, FailedStartupClosesTheLibraryAndNoCanvasOpens) {
    gd::FailCall("GdiplusStartup", 17);
    EXPECT_EQ(InitGdiPlus(), 0);
    EXPECT_EQ(GdiPlusApi.ready, 0);
    EXPECT_EQ(ResolvedEntries(), 0); // they pointed into the unloaded module
    EXPECT_EQ(BeginDrawing(Output), nullptr);
    // BeginDrawing adds nothing after CloseLibrary: it is refused before any GDI+ call.
    EXPECT_THAT(gd::CallNames(), ElementsAre("OpenLibrary", "GdiplusStartup", "CloseLibrary"));
}

// The result is both what InitGdiPlus returns and the ready flag: 0 when the missing entry stops
// the start, 1 when it does not.
struct MissingEntry {
    const char* name;
    std::int32_t result;
};

class MissingEntryTest : public DoubleTest, public ::testing::WithParamInterface<MissingEntry> {};

// An entry the library calls must be there before GDI+ starts; one it only
// binds may be missing.
TEST_P(MissingEntryTest, RefusesToStartOnlyWhenACalledEntryIsMissing) {
    gd::Double().config.unresolved.insert(GetParam().name);
    EXPECT_EQ(InitGdiPlus(), GetParam().result);
    EXPECT_EQ(GdiPlusApi.ready, GetParam().result);
    if (GetParam().result == 0) {
        // The refusal comes before startup, so there is nothing to shut down, but the opened
        // library is closed and the entries already found are cleared.
        EXPECT_EQ(gd::CountCalls("GdiplusStartup"), 0u);
        EXPECT_EQ(gd::CountCalls("CloseLibrary"), 1u);
        EXPECT_EQ(ResolvedEntries(), 0);
    } else {
        EXPECT_EQ(ResolvedEntries(), GdiPlusEntryCount - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, MissingEntryTest,
                         ::testing::Values(MissingEntry{"GdiplusStartup", 0},
                                           MissingEntry{"GdipDrawLine", 0},
                                           MissingEntry{"GdipMeasureString", 0},
                                           MissingEntry{"GdipRotateWorldTransform", 1},
                                           MissingEntry{"GdipGetGenericFontFamilyMonospace", 0}));

TEST_F(BindingTest, ShutdownStopsGdiPlusOnceAndThenNoCanvasOpens) {
    ASSERT_EQ(InitGdiPlus(), 1);
    // Copied now because the expected shutdown call is built from it after the shutdown.
    std::uintptr_t token = GdiPlusApi.token;
    ForgetCalls();
    EXPECT_EQ(ShutdownGdiPlus(), 0);
    EXPECT_EQ(GdiPlusApi.ready, 0);
    char expected[64];
    // The log shows the token as eight upper-case hex digits, so 0x1A2B would read
    // GdiplusShutdown(0x00001A2B).
    std::snprintf(expected, sizeof expected, "GdiplusShutdown(0x%08X)",
                  static_cast<unsigned>(token));
    // The order matters: GDI+ must stop while its module is still loaded.
    EXPECT_THAT(Calls(), ElementsAre(expected, "CloseLibrary()"));

    // The module is gone: a second shutdown and a canvas request call nothing.
    ForgetCalls();
    EXPECT_EQ(ShutdownGdiPlus(), 0);
    EXPECT_EQ(BeginDrawing(Output), nullptr);
    EXPECT_THAT(Calls(), IsEmpty());

    // Binding again after a shutdown starts afresh.
    EXPECT_EQ(InitGdiPlus(), 1);
    EXPECT_EQ(ResolvedEntries(), GdiPlusEntryCount);
    EXPECT_NE(BeginDrawing(Output), nullptr);
}

TEST_F(BindingTest, ShutdownWithoutStartupCallsNothing) {
    EXPECT_EQ(ShutdownGdiPlus(), 0);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(GdiPlusApi.ready, 0);
}

} // namespace
