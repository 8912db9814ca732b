// UTF-8 texts reach GDI+ as the UTF-16 they encode, ill-formed parts as
// U+FFFD; and Rgba composes the library's byte order.
#include "fixture.h"

#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TextEncodingTest = DoubleTest;

// The text GdipDrawString received, as the double writes it.
std::string DrawnText(const char* utf8) {
    gd::Double().calls.clear();
    DrawTextAt(1, 2, utf8, CurrentColor);
    std::vector<std::string> calls = gd::CallTexts();
    if (calls.empty())
        return "<no call>";
    const std::string& call = calls.back();
    std::size_t from = call.find(", ") + 2;
    return call.substr(from, call.find("\", ", from) + 1 - from);
}

TEST_F(TextEncodingTest, Utf8BecomesUtf16AndIllFormedPartsOneReplacementEach) {
    const struct {
        const char* utf8;
        const char* utf16;
    } cases[] = {
        {"Ornavell", "\"Ornavell\""},
        {"", "\"\""},
        {"\xC3\xA9t\xC3\xA9", "\"\\u00E9t\\u00E9\""},
        {"\xE2\x82\xAC", "\"\\u20AC\""},
        {"\xC2\x80", "\"\\u0080\""},                // the first two-byte sequence
        {"\xDF\xBF", "\"\\u07FF\""},                // the last two-byte sequence
        {"\xE0\xA0\x80", "\"\\u0800\""},            // the first three-byte one
        {"\xEF\xBF\xBF", "\"\\uFFFF\""},            // the last three-byte one
        {"\xF0\x90\x80\x80", "\"\\uD800\\uDC00\""}, // the first surrogate pair
        {"\xF0\x9F\x98\x80!", "\"\\uD83D\\uDE00!\""},
        {"\xF4\x8F\xBF\xBF", "\"\\uDBFF\\uDFFF\""}, // the last code point
        {"a\x80z", "\"a\\uFFFDz\""},                // a lone continuation byte
        {"\xFF\xFE", "\"\\uFFFD\\uFFFD\""},
        {"\xC3z", "\"\\uFFFDz\""},                                // cut short by a letter
        {"z\xC3", "\"z\\uFFFD\""},                                // cut short by the end
        {"\xF0\x9F\x98", "\"\\uFFFD\""},                          // one maximal part
        {"\xC0\xAF", "\"\\uFFFD\\uFFFD\""},                       // overlong
        {"\xF0\x8F\xBF\xBF", "\"\\uFFFD\\uFFFD\\uFFFD\\uFFFD\""}, // U+FFFF overlong
        {"\xE0\x80\xAF", "\"\\uFFFD\\uFFFD\\uFFFD\""},
        {"\xED\xA0\x80", "\"\\uFFFD\\uFFFD\\uFFFD\""},            // a surrogate
        {"\xF4\x90\x80\x80", "\"\\uFFFD\\uFFFD\\uFFFD\\uFFFD\""}, // beyond U+10FFFF
        {"\xE2\x82z", "\"\\uFFFDz\""},
    };
    OpenCanvas();
    for (const auto& c : cases)
        EXPECT_EQ(DrawnText(c.utf8), c.utf16) << "from " << testing::PrintToString(c.utf8);
}

// Around the length held without allocating, and well beyond it.
TEST_F(TextEncodingTest, LongTextsAreConvertedWhole) {
    OpenCanvas();
    for (int units : {499, 500, 501, 1500}) {
        std::string utf8;
        std::string expected = "\"";
        for (int i = 0; i < units; ++i) {
            utf8 += i % 2 ? "\xC3\xA9" : "x";
            expected += i % 2 ? "\\u00E9" : "x";
        }
        EXPECT_EQ(DrawnText(utf8.c_str()), expected + "\"") << units << " units";
    }
}

TEST_F(TextEncodingTest, MeasuresAndFontsTakeUtf8AndNullIsRefused) {
    OpenCanvas();
    EXPECT_EQ(GetTextWidth("\xC3\xA9t\xC3\xA9"), GetTextWidth(u"\u00e9t\u00e9"));
    EXPECT_EQ(GetTextHeight("x"), GetTextHeight(u"x"));
    EXPECT_EQ(SetFont("Courier New", 10.0f, 0), 0);
    EXPECT_EQ(gd::Get(CanvasState.font).family, "Courier New");
    ForgetCalls();
    const char* none = nullptr;
    EXPECT_EQ(DrawTextAt(1, 2, none, CurrentColor), 0);
    EXPECT_EQ(GetTextWidth(none), 0.0f);
    EXPECT_EQ(GetTextHeight(none), 0.0f);
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST(RgbaTest, ComposesRedLowestAlphaHighest) {
    static_assert(Rgba(0x11, 0x22, 0x33, 0x44) == 0x44332211u);
    EXPECT_EQ(Rgba(255, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(Rgba(0, 0, 0, 0), 0u);
    EXPECT_EQ(ToArgb(Rgba(0x12, 0x34, 0x56)), 0xFF123456u);
}

} // namespace
