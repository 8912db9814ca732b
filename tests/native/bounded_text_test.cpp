// Runs of combining marks and other non-starters reach GDI+ cut to 30, in
// every text operation, and the measures agree with what is drawn. The
// double measures every UTF-16 unit half an em wide.
#include "fixture.h"
#include "internal/bounded_text.h"

#include <functional>
#include <string>

namespace {

using BoundedTextTest = DoubleTest;

// The count is of whole pieces, not UTF-16 units: a surrogate pair repeated 31 times gives 62
// units.
std::u16string Repeat(const char16_t* piece, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The table tests both sides of a range's edge: 0x02FF and 0x0370 are starters, while 0x0300 and
// 0x036F between them are not. Points above 0xFFFF are passed whole, not as surrogates.
TEST(NonStarterTest, MarksJoinersAndModifiersAreNonStarters) {
    const struct {
        char32_t point;
        bool non;
    } cases[] = {
        {U'a', false},   {0x02FF, false},  {0x0300, true},  {0x036F, true},    {0x0370, false},
        {0x0903, true},  {0x200B, false},  {0x200D, true},  {0xFE0F, true},    {0x1D167, true},
        {0x1F3FB, true}, {0x1F600, false}, {0xE0100, true}, {0x10FFFF, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NonStarter(c.point), c.non) << std::hex << static_cast<unsigned>(c.point);
}

TEST(BoundedTextCutTest, RunsBeyondThirtyLoseTheirExtraNonStarters) {
    // The longest run that stays whole: one letter and 30 marks, 31 units.
    const std::u16string a30 = u"a" + Repeat(u"\u0301", 30);
    // The limit counts code points, whatever their kind. In KindsCountTogether, 20 marks and 10
    // two-point pieces make 40 non-starters, and the 30 kept are the 20 marks and 5 pieces. A lone
    // surrogate counts as a starter, so the 30 marks after it are a new run and stay.
    const struct {
        const char* name;
        std::u16string text, kept;
    } cases[] = {
        {"ThirtyStay", a30, a30},
        {"TheThirtyFirstGoes", a30 + u"\u0301", a30},
        {"EachRunOnItsOwn", a30 + u"\u0301\u0302b" + Repeat(u"\u0302", 40) + u"c",
         a30 + u"b" + Repeat(u"\u0302", 30) + u"c"},
        {"AtTheStart", Repeat(u"\u0300", 31) + u"a", Repeat(u"\u0300", 30) + u"a"},
        {"KindsCountTogether", u"a" + Repeat(u"\u0301", 20) + Repeat(u"\uFE0F\u200D", 10),
         u"a" + Repeat(u"\u0301", 20) + Repeat(u"\uFE0F\u200D", 5)},
        {"APairIsOneMark", u"a" + Repeat(u"\U0001D167", 31), u"a" + Repeat(u"\U0001D167", 30)},
        {"ALoneSurrogateStartsAnew", a30 + u"\xD800" + Repeat(u"\u0301", 30),
         a30 + u"\xD800" + Repeat(u"\u0301", 30)},
    };
    for (const auto& c : cases) {
        BoundedText bounded(c.text.c_str());
        EXPECT_EQ(std::u16string(bounded.Text()), c.kept) << c.name;
        // This compares pointers, not contents: text with nothing to cut is handed back as the
        // caller's own buffer, which must therefore outlive its use through the BoundedText.
        if (c.kept == c.text) {
            EXPECT_EQ(bounded.Text(), c.text.c_str()) << c.name << ": no copy";
        }
    }
    EXPECT_EQ(BoundedText(nullptr).Text(), nullptr);
}

// The longest run of U+0301 in any text handed to GDI+ so far, and whether
// any text was.
int LongestRunHanded(bool& anyText) {
    int longest = 0;
    anyText = false;
    for (const std::string& call : gd::CallTexts()) {
        // A call with no quote in it carries no text.
        if (call.find('"') == std::string::npos)
            continue;
        anyText = anyText || call.find("\\u0301") != std::string::npos;
        int run = 0;
        for (std::size_t at = 0; at < call.size();) {
            if (call.compare(at, 6, "\\u0301") == 0) {
                longest = std::max(longest, ++run);
                at += 6;
            } else {
                run = 0;
                ++at;
            }
        }
    }
    return longest;
}

TEST_F(BoundedTextTest, EveryTextOperationHandsGdiPlusThirtyMarksAtMost) {
    // Both runs are over the limit, with a space and a letter between them to start the count
    // again.
    const std::u16string text = u"a" + Repeat(u"\u0301", 40) + u" b" + Repeat(u"\u0301", 1000);
    std::string utf8 = "a";
    for (int i = 0; i < 40; ++i)
        utf8 += "\xCC\x81";
    // The cases below keep this pointer, so the string must stay alive and unchanged until the
    // loop ends.
    const char16_t* t = text.c_str();
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"DrawTextAt", [t] { DrawTextAt(1, 2, t, CurrentColor); }},
        {"DrawTextAtUtf8", [&utf8] { DrawTextAt(1, 2, utf8.c_str(), CurrentColor); }},
        {"Outlined",
         [t] {
             SetDrawMode(DrawModeOutline);
             DrawTextAt(1, 2, t, CurrentColor);
         }},
        {"Aligned",
         [t] {
             SetTextAlign(TextRight);
             DrawTextAt(1, 2, t, CurrentColor);
         }},
        {"GetTextWidth", [t] { GetTextWidth(t); }},
        {"DrawTextBox", [t] { DrawTextBox(0, 0, 1000, 100, t, TextCentre, CurrentColor); }},
        {"OutlinedBox",
         [t] {
             SetDrawMode(DrawModeOutline);
             DrawTextBox(0, 0, 1000, 100, t, 0, CurrentColor);
         }},
    };
    for (const auto& c : cases) {
        OpenCanvas();
        ASSERT_EQ(SetFont(u"Arial", 10.0f, 0), 0);
        // Clears what opening the canvas and setting the font logged, so only the operation under
        // test is searched.
        ForgetCalls();
        c.call();
        bool anyText = false;
        // Equality, not an upper bound, so that cutting too much fails as well.
        EXPECT_EQ(LongestRunHanded(anyText), MaxNonStarters) << c.name;
        EXPECT_TRUE(anyText) << c.name;
        EndDrawing();
    }
}

TEST_F(BoundedTextTest, MeasuresAgreeWithWhatIsDrawn) {
    OpenCanvas();
    ASSERT_EQ(SetFont(u"Arial", 10.0f, 0), 0);
    std::u16string a30 = u"a" + Repeat(u"\u0301", 30);
    std::u16string a1000 = u"a" + Repeat(u"\u0301", 1000);
    EXPECT_FLOAT_EQ(GetTextAdvance(a1000.c_str()), GetTextAdvance(a30.c_str()));
    // Half of a 10-unit em is 5 for each unit, and 31 units make 155.
    EXPECT_FLOAT_EQ(GetTextAdvance(a30.c_str()), 31 * 5.0f);
    EXPECT_FLOAT_EQ(GetTextWidth(a1000.c_str()), GetTextWidth(a30.c_str()));
    std::int32_t lines = 0;
    // The second letter starts a new run, so each half is cut to 155 wide. Two need 310, more than
    // the 200 given, so they take two lines; uncut, one half alone would be 5005 wide.
    MeasureTextBox(200, (a1000 + a1000).c_str(), 0, &lines);
    EXPECT_EQ(lines, 2) << "two clusters of 155 units, one a line";
}

// A million marks on one letter: cut in one pass.
TEST_F(BoundedTextTest, AMillionMarksAreCutInLinearTime) {
    OpenCanvas();
    ASSERT_EQ(SetFont(u"Arial", 10.0f, 0), 0);
    // All but 30 of the marks go. Moving the rest of the text down for each one dropped would take
    // time that grows with the square of the length.
    std::u16string text = u"a" + Repeat(u"\u0301", 1000000);
    std::int32_t lines = 0;
    MeasureTextBox(1000, text.c_str(), 0, &lines);
    DrawTextBox(0, 0, 1000, 100, text.c_str(), 0, CurrentColor);
    // The cut text is 155 wide and fits the 1000 given.
    EXPECT_EQ(lines, 1);
}

} // namespace
