// Text layout on the double: where lines break and trim, what DrawTextBox
// hands GDI+, alignment, metrics and advances. The double measures every
// UTF-16 unit half an em wide with no padding, so at the 10-unit font used
// here a character is 5 units and a 40-unit box holds 8.
#include "fixture.h"
#include "internal/text_parts.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Every expected position below is worked out from this size, which OpenWithFont also hands to
// SetFont, so the two cannot drift apart.
constexpr float Em = 10.0f;
// 1854 of the family's 2048 design units, scaled to the em: about 9.053 units from a line's top to
// its baseline.
constexpr float Ascent = 1854.0f / 2048.0f * Em;
// 2355 of 2048 design units at this em, about 11.499 units from one line's top to the next.
constexpr float Spacing = 2355.0f / 2048.0f * Em;
// The room a box keeps inside each of its edges (a sixth of an em).
constexpr float Room = Em / 6;

// Helpers shared by the plain tests here and by the parameterised fixtures derived from it. Lines
// looks at the layout alone, while Strings and ExpectOneStringAt read the double's log of what was
// drawn.
class TextLayoutTest : public DoubleTest {
  protected:
    // Clears the log last, so that what a test reads from it comes from its own calls and not from
    // the setup. A failed assertion here leaves only this helper; the test itself goes on.
    void OpenWithFont() {
        OpenCanvas();
        ASSERT_EQ(SetFont(u"Arial", Em, 0), 0);
        ForgetCalls();
    }
    // The lines as texts, an ellipsis shown as "~".
    static std::vector<std::u16string> Lines(const char16_t* text, float width, std::int32_t flags,
                                             std::int32_t maxLines = -1) {
        // LayOutText is called directly, without a box to draw, so a wrong break shows up as text
        // and not as a position.
        std::vector<TextLine> laid;
        EXPECT_TRUE(LayOutText(text, width, flags, maxLines, laid));
        std::vector<std::u16string> out;
        // Each line is an offset and a length into the caller's text, not a copy. The ellipsis is
        // a flag outside that length, which is why it is added here.
        for (const TextLine& line : laid)
            out.push_back(std::u16string(text + line.start, static_cast<std::size_t>(line.length)) +
                          (line.ellipsis ? u"~" : u""));
        return out;
    }
    // Picks the GdipDrawString entries out of the log in the order they were made; rfind from
    // position 0 matches only at the start of an entry.
    static std::vector<std::string> Strings() {
        std::vector<std::string> out;
        for (const std::string& call : Calls())
            if (call.rfind("GdipDrawString", 0) == 0)
                out.push_back(call);
        return out;
    }
    // That exactly one string was drawn, its layout box's corner at (x, y).
    static void ExpectOneStringAt(float x, float y) {
        std::vector<std::string> strings = Strings();
        // Stops here when the count is wrong, since the lines below index the first string.
        ASSERT_EQ(strings.size(), 1u);
        float atX = 0, atY = 0;
        // The layout rectangle is the first brace in the logged call: "{3, 4.5, 0, 0}" gives 3 and
        // 4.5. Text passed to a test using this must hold no brace of its own, or the search would
        // stop there.
        ASSERT_EQ(std::sscanf(std::strchr(strings[0].c_str(), '{'), "{%f, %f", &atX, &atY), 2);
        EXPECT_FLOAT_EQ(atX, x);
        EXPECT_FLOAT_EQ(atY, y);
    }
};

// One text to lay out and the lines expected of it, with "~" for an ellipsis as Lines writes it.
struct BreakCase {
    const char* name;
    const char16_t* text;
    // The width the characters may fill; the test adds the box's inner room on both sides.
    float width;
    std::int32_t flags;
    // -1 sets no limit. With 1, text that goes on past the first line is cut there, and
    // TextEllipsis then marks the cut.
    std::int32_t maxLines;
    std::vector<std::u16string> lines;
};

class BreakTest : public TextLayoutTest, public ::testing::WithParamInterface<BreakCase> {};

// At width 40, "aaa bbb" takes 35 and a third word would need 55, so it wraps. A full line must
// give up a character for its ellipsis: eight letters are 40, so seven stay and the ellipsis takes
// the last 5. The extra 0.01 keeps a line of exactly 40 from being lost to rounding when the room
// is added and taken off again.
TEST_P(BreakTest, BreaksAndTrimsWhereExpected) {
    OpenWithFont();
    const BreakCase& c = GetParam();
    // The width for the text, and the room the box keeps inside its edges.
    EXPECT_THAT(Lines(c.text, c.width + 2 * Room + 0.01f, c.flags, c.maxLines),
                ElementsAreArray(c.lines));
}

// U+1F600 is a surrogate pair (an em here), e + U+0301 one cluster (an em).
INSTANTIATE_TEST_SUITE_P(
    Texts, BreakTest,
    ::testing::Values(
        BreakCase{"AtSpaces", u"aaa bbb ccc", 40, 0, -1, {u"aaa bbb", u"ccc"}},
        BreakCase{"SpacesHangAtTheEnd", u"aaaaaaaa   bb", 40, 0, -1, {u"aaaaaaaa", u"bb"}},
        BreakCase{
            "ALongWordBetweenCharacters", u"abcdefghijkl", 25, 0, -1, {u"abcde", u"fghij", u"kl"}},
        BreakCase{"LeadingSpacesThenALongWord", u"  abcdefgh", 25, 0, -1, {u"  abc", u"defgh"}},
        BreakCase{"ExplicitBreaks", u"ab\ncd\r\nef\n", 40, 0, -1, {u"ab", u"cd", u"ef", u""}},
        BreakCase{"EmptyIsOneLine", u"", 40, 0, -1, {u""}},
        BreakCase{"NoWrapKeepsTheLine", u"aaa bbb ccc", 40, TextNoWrap, -1, {u"aaa bbb ccc"}},
        BreakCase{"NoWrapEllipsis",
                  u"aaa bbb ccc\nab",
                  40,
                  TextNoWrap | TextEllipsis,
                  -1,
                  {u"aaa bbb~", u"ab"}},
        BreakCase{"EllipsisAfterThePairNotInIt",
                  u"abc\U0001F600\U0001F600d",
                  30,
                  TextNoWrap | TextEllipsis,
                  -1,
                  {u"abc\U0001F600~"}},
        BreakCase{"APairIsNeverSplit", u"ab\U0001F600cd", 15, 0, -1, {u"ab", u"\U0001F600c", u"d"}},
        BreakCase{"MarksStayWithTheirBase",
                  u"e\u0301e\u0301e\u0301",
                  15,
                  0,
                  -1,
                  {u"e\u0301", u"e\u0301", u"e\u0301"}},
        BreakCase{"EllipsisOnTheLastLineThatFits",
                  u"aaa bbb ccc ddd",
                  40,
                  TextEllipsis,
                  1,
                  {u"aaa bbb~"}},
        BreakCase{
            "EllipsisTrimsALineThatIsFull", u"aaaaaaaa bbb", 40, TextEllipsis, 1, {u"aaaaaaa~"}},
        BreakCase{"NoEllipsisWhenAllFits", u"aaa bbb", 40, TextEllipsis, 1, {u"aaa bbb"}},
        BreakCase{
            "TheFirstMarkStaysWithItsBase", u"e\u0300e\u0300", 7, 0, -1, {u"e\u0300", u"e\u0300"}},
        BreakCase{"ALoneHighSurrogateIsACharacter",
                  u"\xD800"
                  u"ab",
                  7,
                  0,
                  -1,
                  {u"\xD800", u"a", u"b"}},
        BreakCase{"AJoinerKeepsItsSuccessor", u"a\u200Dbc", 12, 0, -1, {u"a\u200Db", u"c"}},
        BreakCase{"AZeroWidthSpaceIsABreak", u"aaaa\u200Bbbbb", 40, 0, -1, {u"aaaa", u"bbbb"}}),
    [](const auto& info) { return info.param.name; });

// Measuring and drawing have to agree on the breaks, or a caller sizing a box from the measured
// height would cut lines off.
TEST_F(TextLayoutTest, MeasureCountsTheLinesDrawTextBoxDraws) {
    OpenWithFont();
    std::int32_t lines = -1;
    // 41 rather than 40 leaves a unit to spare for rounding and is still too little for a ninth
    // character.
    const float w = 41 + 2 * Room;
    EXPECT_FLOAT_EQ(MeasureTextBox(w, u"aaa bbb ccc ddd eee", 0, &lines), 3 * Spacing);
    EXPECT_EQ(lines, 3);
    // Empty text still counts as one line and has its height.
    EXPECT_FLOAT_EQ(MeasureTextBox(w, u"", 0, &lines), Spacing);
    EXPECT_EQ(lines, 1);
    // Counted in characters, the first eight, up to the comma, take 40 and fit, which gives two
    // lines. Counted in bytes they would take 50, and the text would need three.
    EXPECT_FLOAT_EQ(MeasureTextBox(w, "d\xC3\xA9j\xC3\xA0 vu, d\xC3\xA9j\xC3\xA0", 0, &lines),
                    2 * Spacing)
        << "UTF-8, one unit a character";
    ForgetCalls();
    DrawTextBox(0, 0, w, 3 * Spacing, u"aaa bbb ccc ddd eee", 0, CurrentColor);
    EXPECT_EQ(Strings().size(), 5u) << "one string a word";
}

// Each bad value is tried as a width and as a height, and the null texts go through both the
// UTF-16 and the UTF-8 overloads.
TEST_F(TextLayoutTest, BadInputLaysOutNothing) {
    OpenWithFont();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float width : {0.0f, -5.0f, nan, inf}) {
        // Starts at -1 so that the 0 expected below must have been written by the call.
        std::int32_t lines = -1;
        EXPECT_EQ(MeasureTextBox(width, u"abc", 0, &lines), 0.0f) << width;
        EXPECT_EQ(lines, 0) << width;
        EXPECT_EQ(DrawTextBox(0, 0, width, 50, u"abc", 0, CurrentColor), 0);
        EXPECT_EQ(DrawTextBox(0, 0, 50, width, u"abc", 0, CurrentColor), 0);
        // Zero and negative numbers are ordinary positions, so only the values that are not finite
        // are tried as a corner.
        if (!std::isfinite(width)) {
            DrawTextBox(width, 0, 50, 50, u"abc", 0, CurrentColor);
            DrawTextBox(0, width, 50, 50, u"abc", 0, CurrentColor);
        }
    }
    std::int32_t lines = -1;
    // The casts choose the overload, as a bare nullptr would fit both.
    EXPECT_EQ(MeasureTextBox(40, static_cast<const char16_t*>(nullptr), 0, &lines), 0.0f);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(MeasureTextBox(40, static_cast<const char*>(nullptr), 0, nullptr), 0.0f);
    DrawTextBox(0, 0, 40, 40, static_cast<const char16_t*>(nullptr), 0, 0xFF0000FF);
    DrawTextBox(0, 0, 40, 40, static_cast<const char*>(nullptr), 0, 0xFF0000FF);
    EXPECT_EQ(GetTextAdvance(static_cast<const char16_t*>(nullptr)), 0.0f);
    EXPECT_EQ(GetTextAdvance(u""), 0.0f);
    EXPECT_THAT(Strings(), IsEmpty());
    // The calls gave up before setting a clip, not merely before drawing.
    EXPECT_EQ(gd::CountCalls("GdipSetClipRect"), 0u);
}

// A font can be chosen with no canvas open; the box operations then still
// do nothing, and keep nothing for GetLastStatus.
TEST_F(TextLayoutTest, AFontWithoutACanvasMeasuresNothing) {
    // Starts GDI+ without opening a canvas, which is enough for SetFont to succeed.
    ASSERT_EQ(InitGdiPlus(), 1);
    ASSERT_EQ(SetFont(u"Arial", Em, 0), 0);
    ForgetCalls();
    std::int32_t lines = -1;
    FontMetrics metrics{};
    EXPECT_EQ(MeasureTextBox(40, u"abc", 0, &lines), 0.0f);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(DrawTextBox(0, 0, 40, 40, u"abc", 0, CurrentColor), 0);
    // The status is returned to the caller but not kept, as the last check of this test shows.
    EXPECT_EQ(GetFontMetrics(&metrics), InvalidParameter);
    EXPECT_EQ(GetTextAdvance(u"abc"), 0.0f);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(GetLastStatus(), Ok);
}

TEST_F(TextLayoutTest, DrawsEachLineOnceClippedToTheBoxAndReleasesItsTemporaries) {
    OpenWithFont();
    // The box leaves 40 less two sixths of an em, about 36.7, so "aaa bbb" at 35 fits and "ccc"
    // wraps. The first word starts at 5 + 1.667 = 6.667 and the second four characters on, at
    // 26.667. Each word is passed as a pointer into the whole text with a length of 3, so the log
    // shows the rest of the text after it.
    DrawTextBox(5, 7, 40, 100, u"aaa bbb ccc", TextLeft, 0xFF0000FF);
    std::vector<std::string> calls = Calls();
    // The final 1 is GDI+'s intersect mode: the box narrows a clip already in effect instead of
    // replacing it.
    EXPECT_THAT(calls, Contains("GdipSetClipRect(graphics#1, 5, 7, 40, 100, 1)"));
    // Each word at its place, a sixth of an em inside the box.
    EXPECT_THAT(Strings(), ElementsAre(HasSubstr("\"aaa bbb ccc\", 3, font#8, {6.666"),
                                       HasSubstr("\"bbb ccc\", 3, font#8, {26.666"),
                                       HasSubstr("\"ccc\", 3, font#8, {6.666")));
    // Each saved graphics state is restored, so the box's clip does not outlive the call.
    EXPECT_EQ(gd::CountCalls("GdipSaveGraphics"), gd::CountCalls("GdipRestoreGraphics"));
    EXPECT_EQ(gd::LiveCount(gd::Kind::Brush), 1u) << "the temporary brush is gone";
    EXPECT_EQ(gd::LiveCount(gd::Kind::Image), 0u) << "the reference bitmap is gone";
    EXPECT_EQ(gd::LiveCount(gd::Kind::Graphics), 1u);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Font), 1u);
    // The advances are kept for the font: a second box measures only the
    // last word of each line on the device.
    ForgetCalls();
    DrawTextBox(5, 7, 40, 100, u"aaa bbb ccc", TextLeft, CurrentColor);
    EXPECT_EQ(gd::CountCalls("GdipMeasureString"), 2u);
    // With the advances already held, no reference bitmap is needed to measure on.
    EXPECT_EQ(gd::CountCalls("GdipCreateBitmapFromScan0"), 0u);
}

// The same breaks and words as in a filled box, but each word becomes a path of its own.
TEST_F(TextLayoutTest, OutlinedBoxesStrokeEachLineWithOnePenForTheBox) {
    OpenWithFont();
    SetDrawMode(DrawModeOutline);
    DrawTextBox(0, 0, 40, 100, u"aaa bbb ccc", 0, 0xFF0000FF);
    std::vector<std::string> paths;
    for (const std::string& call : Calls())
        if (call.rfind("GdipAddPathString", 0) == 0)
            paths.push_back(call);
    EXPECT_THAT(paths, ElementsAre(HasSubstr("\"aaa bbb ccc\", 3,"), HasSubstr("\"bbb ccc\", 3,"),
                                   HasSubstr("\"ccc\", 3,")));
    EXPECT_EQ(gd::CountCalls("GdipDrawPath"), 3u);
    EXPECT_EQ(gd::CountCalls("GdipCreatePen1"), 1u) << "one temporary pen for the box";
    // The one pen left belongs to the canvas; the temporary one has been deleted.
    EXPECT_EQ(gd::LiveCount(gd::Kind::Pen), 1u);
    // A string here would mean that a path was refused and the text filled instead.
    EXPECT_THAT(Strings(), IsEmpty());
}

// A set of flags and the corner the string's layout box must then have.
struct PlaceCase {
    const char* name;
    std::int32_t flags;
    float x, y; // of the one line "abcd" (20 wide, the double's width) in (100, 50, 60, 40)
};

class PlaceTest : public TextLayoutTest, public ::testing::WithParamInterface<PlaceCase> {};

// The text is a single word because each word is drawn as its own string, and ExpectOneStringAt
// wants exactly one.
TEST_P(PlaceTest, TheLineIsWhereTheFlagsPutIt) {
    OpenWithFont();
    DrawTextBox(100, 50, 60, 40, u"abcd", GetParam().flags, CurrentColor);
    ExpectOneStringAt(GetParam().x, GetParam().y);
}

// Centred, the 20-wide line starts at 100 + (60 - 20) / 2 = 120; right-aligned, at 160 - 20 less
// the inner room. The room is kept only at the sides, so top and bottom use the box's full height.
// With TextBaseline the box's y is the baseline itself, and the line's top lies an ascent above
// it.
INSTANTIATE_TEST_SUITE_P(
    Flags, PlaceTest,
    ::testing::Values(PlaceCase{"LeftTop", TextLeft | TextTop, 100 + Room, 50},
                      PlaceCase{"CentreMiddle", TextCentre | TextMiddle, 120,
                                50 + (40 - Spacing) / 2},
                      PlaceCase{"RightBottom", TextRight | TextBottom, 140 - Room, 90 - Spacing},
                      PlaceCase{"Baseline", TextBaseline, 100 + Room, 50 - Ascent}),
    [](const auto& info) { return info.param.name; });

// Two and a half spacings hold two whole lines. The second, "ccc ddd", takes 35 and its ellipsis 5
// more, within the 41 available, so no word is given up. The ellipsis is drawn as a separate
// string of one character.
TEST_F(TextLayoutTest, AnEllipsisEndsTheLastLineTheBoxHolds) {
    OpenWithFont();
    DrawTextBox(0, 0, 41 + 2 * Room, 2.5f * Spacing, u"aaa bbb ccc ddd eee", TextEllipsis,
                CurrentColor);
    EXPECT_THAT(Strings(),
                ElementsAre(HasSubstr("\"aaa bbb ccc ddd eee\", 3"),
                            HasSubstr("\"bbb ccc ddd eee\", 3"), HasSubstr("\"ccc ddd eee\", 3"),
                            HasSubstr("\"ddd eee\", 3"), HasSubstr("\"\\u2026\", 1")));
}

// Found by the fuzzer: the lines such a box holds were reserved room for.
TEST_F(TextLayoutTest, AnEnormousBoxDrawsItsFewLines) {
    OpenWithFont();
    // 1e30 divided by the line spacing is far more than a 32-bit count can hold, so the number of
    // lines must be bounded by the text.
    DrawTextBox(0, 0, 40, 1e30f, u"aaa bbb ccc", TextEllipsis, CurrentColor);
    // This box's bottom edge is at exactly 0, so lines placed from the bottom have ordinary
    // coordinates although its top is enormous.
    DrawTextBox(0, -1e30f, 40, 1e30f, u"aaa bbb ccc", TextBottom, CurrentColor);
    EXPECT_EQ(Strings().size(), 6u) << "two lines each, three words";
}

// A font whose line spacing overflows a float places no line, wherever the
// box puts its lines (the middle once asked for inf / inf).
TEST_F(TextLayoutTest, AFontTooLargeForItsSpacingDrawsNoLine) {
    // Does not use OpenWithFont, because the size has to be infinite; the double accepts it.
    OpenCanvas();
    ASSERT_EQ(SetFont(u"Arial", std::numeric_limits<float>::infinity(), 0), 0);
    for (std::int32_t flags : {0, TextMiddle, TextBottom, TextBaseline, TextEllipsis | TextMiddle})
        EXPECT_EQ(DrawTextBox(0, 100, 40, 4, u"aaa bbb", flags, CurrentColor), 0) << flags;
    EXPECT_THAT(Strings(), IsEmpty());
}

TEST_F(TextLayoutTest, LinesOutsideTheBoxAreNotHandedToGdiPlus) {
    OpenWithFont();
    // Four lines aligned to the bottom of a box one line high put the first three above its top
    // edge, where the clip would hide them anyway.
    DrawTextBox(0, 0, 40, Spacing, u"aaa\nbbb\nccc\nddd", TextBottom, CurrentColor);
    EXPECT_THAT(Strings(), ElementsAre(HasSubstr("\"ddd\", 3")));
}

TEST_F(TextLayoutTest, WithoutItsGdiPlusFunctionsABoxDrawsNothingAndKeepsNotImplemented) {
    for (const char* missing :
         {"GdipSetClipRect", "GdipGetLineSpacing", "GdipCreateBitmapFromScan0"}) {
        // Each round starts from blank records, so that the function pointers are looked up afresh
        // with just this one name missing. The name has to be set before GDI+ is started by
        // OpenWithFont.
        gd::Reset();
        CanvasState = CanvasRecord{};
        GdiPlusApi = GdiPlusRecord{};
        gd::Double().config.unresolved = {missing};
        OpenWithFont();
        // Reading the status clears it. As the first failure is the one kept, anything left from
        // the setup would hide the one expected below.
        GetLastStatus();
        DrawTextBox(0, 0, 40, 40, u"abc", 0, CurrentColor);
        EXPECT_THAT(Strings(), IsEmpty()) << missing;
        EXPECT_EQ(GetLastStatus(), NotImplemented) << missing;
        EndDrawing();
        ShutdownGdiPlus();
    }
}

// The page unit and its scale must not show in the results: for size 13 the ascent is about 11.77,
// the descent 2.75 and the spacing 14.95, with no factor of 0.225.
TEST_F(TextLayoutTest, MetricsComeFromTheFamilyInDrawingUnits) {
    OpenCanvas();
    FontMetrics m{1, 1, 1, 1};
    EXPECT_EQ(GetFontMetrics(nullptr), InvalidParameter);
    SetPageUnit(UnitMillimeter, 0.225f);
    ASSERT_EQ(SetFont(u"Arial", 13, 0), 0);
    ASSERT_EQ(GetFontMetrics(&m), 0);
    EXPECT_FLOAT_EQ(m.emSize, 13);
    EXPECT_FLOAT_EQ(m.ascent, 13 * 1854.0f / 2048);
    EXPECT_FLOAT_EQ(m.descent, 13 * 434.0f / 2048);
    EXPECT_FLOAT_EQ(m.lineSpacing, 13 * 2355.0f / 2048);
    // The family object fetched to read the metrics has been released.
    EXPECT_EQ(gd::LiveCount(gd::Kind::FontFamily), 0u);
    EndDrawing();
    // Without a canvas the call fails, and it overwrites the values left from the success above.
    EXPECT_EQ(GetFontMetrics(&m), InvalidParameter);
    EXPECT_EQ(m.lineSpacing, 0.0f) << "zeroed on failure";
}

// Unlike a call without a canvas, these failures are both returned and kept for GetLastStatus.
TEST_F(TextLayoutTest, MetricsOfAFamilyGdiPlusCannotGiveAreItsStatus) {
    const struct {
        const char* name;
        std::function<void()> fault;
        GpStatus status;
    } cases[] = {
        {"a metric refused", [] { gd::FailCall("GdipGetCellAscent", 7); }, 7},
        // No metric can be scaled to the em of a family of zero design units.
        {"a zero em height", [] { gd::Double().config.emHeight = 0; }, InvalidParameter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithFont();
        // Applied after the font is chosen, so that the fault meets only GetFontMetrics.
        c.fault();
        FontMetrics m{};
        EXPECT_EQ(GetFontMetrics(&m), c.status);
        EXPECT_EQ(m.ascent, 0.0f);
        EXPECT_EQ(GetLastStatus(), c.status);
        EXPECT_EQ(gd::LiveCount(gd::Kind::FontFamily), 0u);
        EndDrawing();
        ShutdownGdiPlus();
        // Removes this case's fault before the next one opens its canvas.
        gd::Reset();
    }
}

// The height was GDI+'s in page units (3.363 mm for Arial 13 at scale 0.225)
// while the width is in drawing units.
TEST_F(TextLayoutTest, TheTextHeightIsInDrawingUnitsUnderAPageScale) {
    OpenCanvas();
    SetPageUnit(UnitMillimeter, 0.225f);
    ASSERT_EQ(SetFont(u"Arial", 13, 0), 0);
    // Even empty text has one line's height: 13 * 2355 / 2048, about 14.949.
    EXPECT_NEAR(GetTextHeight(u""), 13 * 1.1499023f, 1e-3);
    EXPECT_NEAR(GetTextWidth(u"ab"), 13.0f * 0.225f, 1e-3) << "the double's own width";
}

TEST_F(TextLayoutTest, AdvancesLeaveOutThePaddingButKeepTrailingSpaces) {
    OpenWithFont();
    // The scale would triple the advances if they were taken in the world's units.
    ScaleBy(3, 3);
    EXPECT_FLOAT_EQ(GetTextAdvance(u"ab "), 15) << "whatever the world";
    // Three characters give 15; counting the five bytes would give 25.
    EXPECT_FLOAT_EQ(GetTextAdvance("\xC3\xA9t\xC3\xA9"), 15);
    // Advances add up, 10 + 15 = 25, so text can be placed piece by piece. Padding on each piece
    // would break this.
    EXPECT_FLOAT_EQ(GetTextAdvance(u"ab") + GetTextAdvance(u" cd"), GetTextAdvance(u"ab cd"));
}

TEST_F(TextLayoutTest, ACodePointIsMeasuredWhole) {
    OpenWithFont();
    // In the fifth case the literal is split because "a" is a hexadecimal digit and would
    // otherwise be read as part of the escape. The lone surrogate does not pair with the letter,
    // so each counts 5.
    const struct {
        const char16_t* text;
        float advance;
    } cases[] = {
        {u"\U00010000", 10}, // the first pair: two units
        {u"\U0010FFFF", 10},
        {u"\xD800", 5}, // a lone surrogate: one unit
        {u"\xD800"
         u"a",
         10},
        {u"e\u0300", 10},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GetTextAdvance(c.text), c.advance) << testing::PrintToString(c.text);
}

// The advances measured belong to the font: a new font, or a new canvas,
// measures its characters again, and the ones measured go with the canvas.
TEST_F(TextLayoutTest, AdvancesAreMeasuredAgainForANewFontAndForgottenWithTheCanvas) {
    OpenWithFont();
    // Counts the measuring calls that contain the accented letter, leaving out calls made for
    // other characters.
    auto measuresOfE = [] {
        int n = 0;
        for (const std::string& call : Calls())
            n += call.rfind("GdipMeasureString", 0) == 0 &&
                 call.find("\\u00E9") != std::string::npos;
        return n;
    };
    GetTextAdvance(u"\u00e9");
    ASSERT_EQ(measuresOfE(), 1);
    ASSERT_EQ(SetFont(u"Courier New", Em, 0), 0);
    ForgetCalls();
    GetTextAdvance(u"\u00e9");
    EXPECT_EQ(measuresOfE(), 1) << "measured again in the new font";
    EndDrawing();
    // Advances are held in two places, and both must be emptied. In the ascii table a negative
    // entry stands for a character not measured, since no advance here is below zero.
    EXPECT_THAT(CanvasState.textMeasures.advances, IsEmpty());
    for (float advance : CanvasState.textMeasures.ascii)
        ASSERT_LT(advance, 0.0f);
}

struct AlignCase {
    const char* name;
    std::int32_t align;
    float x, y; // for DrawTextAt(100, 50, "abcd"), 20 wide
};

class AlignTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

// A point has no inner room, so the positions come straight from it: right-aligned 100 - 20 = 80,
// centred 100 - 10 = 90. With TextBaseline the text's top is an ascent above y.
TEST_P(AlignTest, DrawTextAtPutsThePointWhereAsked) {
    OpenWithFont();
    SetTextAlign(GetParam().align);
    DrawTextAt(100, 50, u"abcd", CurrentColor);
    ExpectOneStringAt(GetParam().x, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, AlignTest,
    ::testing::Values(AlignCase{"LeftTop", TextLeft | TextTop, 100, 50},
                      AlignCase{"CentreMiddle", TextCentre | TextMiddle, 90, 50 - Spacing / 2},
                      AlignCase{"RightBottom", TextRight | TextBottom, 80, 50 - Spacing},
                      AlignCase{"CentreBaseline", TextCentre | TextBaseline, 90, 50 - Ascent}),
    [](const auto& info) { return info.param.name; });

// The alignment belongs to the canvas: one set before EndDrawing must not carry over to the next
// BeginDrawing.
TEST_F(TextLayoutTest, ANewCanvasStartsAtTheTopLeftCorner) {
    OpenWithFont();
    SetTextAlign(TextRight | TextBaseline);
    EndDrawing();
    ASSERT_NE(BeginDrawing(Output), nullptr);
    EXPECT_EQ(CanvasState.textAlign, 0);
}

// A million characters: laid out in one pass, without recursion.
TEST_F(TextLayoutTest, AMillionCharactersAreLaidOutInLinearTime) {
    OpenWithFont();
    std::u16string text;
    for (int i = 0; i < 200000; ++i)
        text += u"aaaa ";
    std::int32_t lines = 0;
    auto start = std::chrono::steady_clock::now();
    // Two words with the space between them take 45 of the 50 units, and a third would need 70.
    // The space after the second hangs, so 200000 words make 100000 lines and the last space adds
    // none.
    MeasureTextBox(50 + 2 * Room, text.c_str(), 0, &lines);
    // The box holds three lines, so six words are drawn. The last line's 45 leaves exactly 5 for
    // the ellipsis, the seventh string.
    DrawTextBox(0, 0, 50 + 2 * Room, 3 * Spacing, text.c_str(), TextEllipsis, CurrentColor);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(lines, 100000) << "two words a line";
    EXPECT_EQ(Strings().size(), 7u) << "two words a line, the last one's ellipsis";
    // A wide limit, meant to catch time that grows with the square of the length and not to
    // measure speed.
    EXPECT_LT(seconds, 5.0);
}

} // namespace
