// Tab stops, line spacing, letter spacing and justification on the double,
// which measures every UTF-16 unit half an em wide with no padding: at the
// 10-unit font used here a character is 5 units.
#include "drawn_strings.h"
#include "fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

constexpr float Em = 10.0f;
constexpr float Spacing = 2355.0f / 2048.0f * Em;
constexpr float Room = Em / 6; // kept inside each edge of a box
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

class TextSettingsTest : public DoubleTest {
  protected:
    void OpenWithFont() {
        OpenCanvas();
        ASSERT_EQ(SetFont(u"Arial", Em, 0), 0);
        GetLastStatus();
        ForgetCalls();
    }
    // The strings drawn, in the double's log.
    using Drawn = DrawnString;
    static std::vector<Drawn> Drawns() { return DrawnStrings(); }
};

// A tab goes to the next stop beyond where the line is: four ems by default,
// SetTabWidth's units once set; a tab at a stop goes to the next one.
TEST_F(TextSettingsTest, TabsAdvanceToTheNextStop) {
    OpenWithFont();
    EXPECT_FLOAT_EQ(GetTextAdvance(u"a\tb"), 40 + 5);
    EXPECT_EQ(SetTabWidth(30), 0);
    const struct {
        const char16_t* text;
        float advance;
    } cases[] = {
        {u"a\tb", 35},   {u"\tb", 35},        {u"aaaaaa\tb", 65}, // the tab starts on a stop
        {u"a\t\tb", 65}, {u"aaaaaaa\tb", 65},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GetTextAdvance(c.text), c.advance) << testing::PrintToString(c.text);
    // Drawn where they are measured: "b" at its stop, a box's stops counted
    // from its inner edge.
    DrawTextAt(100, 0, u"a\tb", CurrentColor);
    DrawTextBox(0, 0, 200, 50, u"a\tb", TextLeft, CurrentColor);
    std::vector<Drawn> drawn = Drawns();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[1].text, "b");
    EXPECT_FLOAT_EQ(drawn[1].x, 130);
    EXPECT_EQ(drawn[3].text, "b");
    EXPECT_FLOAT_EQ(drawn[3].x, Room + 30);
}

// Each setter refuses what it cannot use, keeps InvalidParameter and leaves
// the setting as it was; a new canvas starts from the defaults again.
TEST_F(TextSettingsTest, BadSettingsChangeNothingAndKeepInvalidParameter) {
    OpenWithFont();
    ASSERT_EQ(SetTabWidth(30), 0);
    ASSERT_EQ(SetLineSpacing(2), 0);
    ASSERT_EQ(SetLetterSpacing(1), 0);
    ASSERT_EQ(GetLastStatus(), Ok);
    const float tabbed = GetTextAdvance(u"a\tb"), spaced = GetTextAdvance(u"ab");
    std::int32_t lines = 0;
    const float height = MeasureTextBox(100, u"a\nb", 0, &lines);
    EXPECT_FLOAT_EQ(height, 2 * 2 * Spacing);
    for (float bad : {0.0f, -1.0f, NaN, Inf, -Inf}) {
        EXPECT_EQ(SetTabWidth(bad), 0);
        EXPECT_EQ(GetLastStatus(), InvalidParameter) << "tab width " << bad;
        EXPECT_EQ(SetLineSpacing(bad), 0);
        EXPECT_EQ(GetLastStatus(), InvalidParameter) << "line spacing " << bad;
    }
    for (float bad : {NaN, Inf, -Inf, -1000.5f}) {
        EXPECT_EQ(SetLetterSpacing(bad), 0);
        EXPECT_EQ(GetLastStatus(), InvalidParameter) << "letter spacing " << bad;
    }
    EXPECT_FLOAT_EQ(GetTextAdvance(u"a\tb"), tabbed);
    EXPECT_FLOAT_EQ(GetTextAdvance(u"ab"), spaced);
    EXPECT_FLOAT_EQ(MeasureTextBox(100, u"a\nb", 0, &lines), height);
    // Tiny and negative values that can be used are taken.
    EXPECT_EQ(SetLetterSpacing(-2), 0);
    EXPECT_EQ(SetLineSpacing(0.5f), 0);
    EXPECT_EQ(GetLastStatus(), Ok);
    EXPECT_FLOAT_EQ(GetTextAdvance(u"ab"), 10 - 2 * 2);
    EXPECT_FLOAT_EQ(MeasureTextBox(100, u"a\nb", 0, &lines), Spacing);

    EndDrawing();
    ASSERT_NE(BeginDrawing(Output), nullptr);
    ASSERT_EQ(SetFont(u"Arial", Em, 0), 0);
    EXPECT_FLOAT_EQ(GetTextAdvance(u"a\tb"), 45);
    EXPECT_FLOAT_EQ(GetTextAdvance(u"ab"), 10);
    EXPECT_FLOAT_EQ(MeasureTextBox(100, u"a\nb", 0, &lines), 2 * Spacing);
}

// Letter spacing falls after every character (a base and its marks), in the
// measures and where the characters are drawn; the line breaks with it.
TEST_F(TextSettingsTest, LetterSpacingFallsAfterEveryCharacter) {
    OpenWithFont();
    ASSERT_EQ(SetLetterSpacing(3), 0);
    EXPECT_FLOAT_EQ(GetTextAdvance(u"ab"), 16);
    EXPECT_FLOAT_EQ(GetTextAdvance(u"e\u0301b"), 10 + 5 + 6) << "the mark with its base";
    DrawTextAt(0, 0, u"abc", CurrentColor);
    std::vector<Drawn> drawn = Drawns();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_FLOAT_EQ(drawn[1].x, 8);
    EXPECT_FLOAT_EQ(drawn[2].x, 16);
    // "aaa bbb" is 35 wide alone, 56 spaced: two lines in a 40-wide box.
    std::int32_t lines = 0;
    MeasureTextBox(40 + 2 * Room, u"aaa bbb", 0, &lines);
    EXPECT_EQ(lines, 2);
}

// A justified line spans the box (the extra room over its spaces); a
// paragraph's last line, and a line with no space, stays left-aligned.
TEST_F(TextSettingsTest, JustifiedLinesSpanTheBoxButTheLast) {
    OpenWithFont();
    DrawTextBox(0, 0, 50 + 2 * Room, 100, u"aa b cc dddddd\nee f", TextJustify, CurrentColor);
    std::vector<Drawn> drawn = Drawns();
    std::vector<std::string> texts;
    for (const Drawn& d : drawn)
        texts.push_back(d.text);
    EXPECT_THAT(texts, ElementsAre("aa", "b", "cc", "dddddd", "ee", "f"));
    ASSERT_EQ(drawn.size(), 6u);
    // "aa b cc" is 35 wide: 15 more over two spaces.
    EXPECT_FLOAT_EQ(drawn[0].x, Room);
    EXPECT_FLOAT_EQ(drawn[1].x, Room + 15 + 7.5f);
    EXPECT_FLOAT_EQ(drawn[2].x, Room + 50 - 10) << "the line ends at the box's inner edge";
    EXPECT_FLOAT_EQ(drawn[3].x, Room) << "a line with no space";
    EXPECT_FLOAT_EQ(drawn[5].x, Room + 15) << "the paragraph's last line is not stretched";
    EXPECT_FLOAT_EQ(drawn[5].y, 2 * Spacing);
}

// Line spacing scales the distance between lines in a box and its measure.
TEST_F(TextSettingsTest, LineSpacingScalesTheLines) {
    OpenWithFont();
    ASSERT_EQ(SetLineSpacing(1.5f), 0);
    std::int32_t lines = 0;
    EXPECT_FLOAT_EQ(MeasureTextBox(100, u"a\nb\nc", 0, &lines), 3 * 1.5f * Spacing);
    EXPECT_EQ(lines, 3);
    DrawTextBox(0, 0, 100, 2 * 1.5f * Spacing, u"a\nb\nc", TextLeft, CurrentColor);
    std::vector<Drawn> drawn = Drawns();
    ASSERT_EQ(drawn.size(), 2u) << "the third line is below the box";
    EXPECT_FLOAT_EQ(drawn[1].y, 1.5f * Spacing);
}

// The words measured belong to the font: another font measures them again.
TEST_F(TextSettingsTest, WordsAreMeasuredAgainForANewFont) {
    OpenWithFont();
    auto measuresOfWord = [] {
        int n = 0;
        for (const std::string& call : Calls())
            n += call.rfind("GdipMeasureString", 0) == 0 &&
                 call.find("\"wxyz\", 4") != std::string::npos;
        return n;
    };
    GetTextAdvance(u"wxyz");
    ASSERT_EQ(measuresOfWord(), 1);
    GetTextAdvance(u"wxyz");
    ASSERT_EQ(measuresOfWord(), 1) << "kept for the font";
    ASSERT_EQ(SetFont(u"Courier New", Em, FontBold), 0);
    GetTextAdvance(u"wxyz");
    EXPECT_EQ(measuresOfWord(), 2) << "measured again in the new font";
    EndDrawing();
    EXPECT_TRUE(CanvasState.textMeasures.words.empty());
}

} // namespace
