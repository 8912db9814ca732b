// Paragraphs of runs in several fonts on the double, which measures every
// UTF-16 unit half an em wide with no padding, with one family's metrics
// for every font: a 10-unit run's character is 5 units, a 20-unit one's 10.
#include "drawn_strings.h"
#include "fixture.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr float Ascent = 1854.0f / 2048.0f;  // per em
constexpr float Spacing = 2355.0f / 2048.0f; // per em
constexpr float Room = 10.0f / 6;            // a sixth of the first run's em
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

class TextRunsTest : public DoubleTest {
  protected:
    void OpenWithFont() {
        OpenCanvas();
        ASSERT_EQ(SetFont(u"Arial", 10, 0), 0);
        GetLastStatus();
        ForgetCalls();
    }
    // The strings drawn, in the double's log.
    using Drawn = DrawnString;
    static std::vector<Drawn> Drawns() { return DrawnStrings(); }
};

// Two runs, the second twice the size: the paragraph wraps across them, the
// runs of a line share its baseline and the line is as tall as its tallest
// run; the current font is untouched and the runs' fonts are gone after.
TEST_F(TextRunsTest, RunsWrapAsOneParagraphOnOneBaseline) {
    OpenWithFont();
    GpFont* current = CanvasState.font;
    const TextRun runs[] = {{"aaa ", "Arial", 10, 0, CurrentColor},
                            {"bbb ccc", "Arial", 20, FontBold, 0xFF0000FF}};
    std::int32_t lines = 0;
    EXPECT_FLOAT_EQ(MeasureTextRuns(60 + 2 * Room, runs, 2, 0, &lines), 2 * 20 * Spacing);
    EXPECT_EQ(lines, 2);
    std::size_t fontsBefore = gd::LiveCount(gd::Kind::Font);
    ForgetCalls();
    EXPECT_EQ(DrawTextRuns(0, 0, 60 + 2 * Room, 100, runs, 2, TextLeft), 0);
    std::vector<Drawn> drawn = Drawns();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].text, "aaa");
    EXPECT_EQ(drawn[1].text, "bbb");
    EXPECT_EQ(drawn[2].text, "ccc");
    EXPECT_NE(drawn[0].font, drawn[1].font) << "each run in its font";
    EXPECT_EQ(drawn[1].font, drawn[2].font) << "one font for one family, size and style";
    EXPECT_FLOAT_EQ(drawn[0].x, Room);
    EXPECT_FLOAT_EQ(drawn[1].x, Room + 20);
    // One baseline: the smaller run's top lower by the difference of ascents.
    EXPECT_FLOAT_EQ(drawn[0].y + 10 * Ascent, drawn[1].y + 20 * Ascent);
    EXPECT_FLOAT_EQ(drawn[1].y, 0);
    EXPECT_FLOAT_EQ(drawn[2].y, 20 * Spacing);
    EXPECT_EQ(CanvasState.font, current);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Font), fontsBefore) << "the runs' fonts are released";
    EXPECT_EQ(gd::LiveCount(gd::Kind::Brush), 1u) << "the red brush is released";
    EXPECT_EQ(gd::CountCalls("GdipSaveGraphics"), gd::CountCalls("GdipRestoreGraphics"));
    EXPECT_FLOAT_EQ(GetTextAdvance(u"ab"), 10) << "the current font measures as before";
}

// A word may change font inside it and still not break there; the flags
// place and trim lines as in a box.
TEST_F(TextRunsTest, FlagsPlaceAndTrimAsInABox) {
    OpenWithFont();
    const TextRun word[] = {{"aa", "Arial", 10, 0, CurrentColor},
                            {"bb cc", "Arial", 10, FontItalic, CurrentColor}};
    std::int32_t lines = 0;
    MeasureTextRuns(15 + 2 * Room, word, 2, 0, &lines);
    EXPECT_EQ(lines, 2) << "\"aabb\" is one word";
    DrawTextRuns(100, 50, 40 + 2 * Room, 100, word, 2, TextRight | TextBaseline);
    std::vector<Drawn> drawn = Drawns();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_FLOAT_EQ(drawn[1].x, drawn[0].x + 10) << "the word's two runs join";
    EXPECT_FLOAT_EQ(drawn[2].x, 100 + Room + 40 - 10) << "right-aligned";
    EXPECT_FLOAT_EQ(drawn[2].y, 50 - 10 * Ascent) << "the baseline at y";
    // Justified: the first line spans the box, the last is left-aligned.
    ForgetCalls();
    const TextRun text[] = {{"aa b ", "Arial", 10, 0, CurrentColor},
                            {"cc dddddd", "Arial", 10, FontBold, CurrentColor}};
    DrawTextRuns(0, 0, 50 + 2 * Room, 100, text, 2, TextJustify);
    drawn = Drawns();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_FLOAT_EQ(drawn[2].x, Room + 40) << "\"cc\" ends at the box's inner edge";
    EXPECT_FLOAT_EQ(drawn[3].x, Room);
    // An ellipsis on the last line the box holds.
    ForgetCalls();
    DrawTextRuns(0, 0, 40 + 2 * Room, 1.5f * 10 * Spacing, text, 2, TextEllipsis);
    drawn = Drawns();
    ASSERT_FALSE(drawn.empty());
    EXPECT_THAT(drawn.back().call, ::testing::HasSubstr("\"\\u2026\", 1,"));
    EXPECT_LT(drawn.back().y, 10 * Spacing) << "on the first line";
}

// Bad runs and boxes draw nothing and keep InvalidParameter; no runs, or a
// box with no room, just draw nothing.
TEST_F(TextRunsTest, BadRunsDrawNothingAndKeepAStatus) {
    OpenWithFont();
    const TextRun good = {"abc", "Arial", 10, 0, CurrentColor};
    struct Case {
        const char* name;
        TextRun run;
        std::int32_t count;
        bool nullRuns;
    };
    const Case cases[] = {
        {"NullRuns", good, 1, true},
        {"NegativeCount", good, -1, false},
        {"NullText", {nullptr, "Arial", 10, 0, CurrentColor}, 1, false},
        {"NullFamily", {"abc", nullptr, 10, 0, CurrentColor}, 1, false},
        {"ZeroSize", {"abc", "Arial", 0, 0, CurrentColor}, 1, false},
        {"NegativeSize", {"abc", "Arial", -3, 0, CurrentColor}, 1, false},
        {"NaNSize", {"abc", "Arial", NaN, 0, CurrentColor}, 1, false},
        {"InfiniteSize", {"abc", "Arial", Inf, 0, CurrentColor}, 1, false},
    };
    for (const Case& c : cases) {
        // A bad run after a good one spoils the call.
        const TextRun runs[] = {good, c.run};
        const TextRun* at = c.nullRuns ? nullptr : runs;
        std::int32_t count = c.count < 0 ? -1 : 2;
        std::int32_t lines = 7;
        EXPECT_EQ(MeasureTextRuns(100, at, count, 0, &lines), 0.0f) << c.name;
        EXPECT_EQ(lines, 0) << c.name;
        EXPECT_EQ(GetLastStatus(), InvalidParameter) << c.name;
        EXPECT_EQ(DrawTextRuns(0, 0, 100, 100, at, count, 0), 0);
        EXPECT_EQ(GetLastStatus(), InvalidParameter) << c.name;
    }
    for (float bad : {NaN, Inf}) {
        DrawTextRuns(bad, 0, 100, 100, &good, 1, 0);
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
        DrawTextRuns(0, 0, 100, bad, &good, 1, 0);
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
        EXPECT_EQ(MeasureTextRuns(bad, &good, 1, 0, nullptr), 0.0f);
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
    }
    DrawTextRuns(0, 0, 100, 100, &good, 0, 0);
    DrawTextRuns(0, 0, 0, 100, &good, 1, 0);
    DrawTextRuns(0, 0, 100, -1, &good, 1, 0);
    EXPECT_EQ(MeasureTextRuns(-5, &good, 1, 0, nullptr), 0.0f);
    EXPECT_EQ(GetLastStatus(), Ok);
    int strings = 0;
    for (const std::string& call : Calls())
        strings += call.rfind("GdipDrawString", 0) == 0;
    EXPECT_EQ(strings, 0);
    // Invalid UTF-8 is drawn as U+FFFD, not refused.
    ForgetCalls();
    const TextRun broken = {"a\xC3 b", "Arial", 10, 0, CurrentColor};
    std::int32_t lines = 0;
    EXPECT_GT(MeasureTextRuns(100, &broken, 1, 0, &lines), 0.0f);
    EXPECT_EQ(lines, 1);
}

// A million characters over a thousand runs: laid out in one pass.
TEST_F(TextRunsTest, AMillionCharactersInRunsAreLaidOutInLinearTime) {
    OpenWithFont();
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "aaaa ";
    std::vector<TextRun> runs;
    for (int i = 0; i < 1000; ++i)
        runs.push_back({text.c_str(), "Arial", i % 2 ? 10.0f : 12.0f, i % 3, CurrentColor});
    auto start = std::chrono::steady_clock::now();
    std::int32_t lines = 0;
    MeasureTextRuns(60 + 2 * Room, runs.data(), 1000, 0, &lines);
    DrawTextRuns(0, 0, 60 + 2 * Room, 30, runs.data(), 1000, TextEllipsis);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(lines, 50000);
    EXPECT_LT(seconds, 5.0);
}

} // namespace
