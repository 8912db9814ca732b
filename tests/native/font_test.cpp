/*
 * Exercises SetFont against a GDI+ double, checking which font ends up in CanvasState and which
 * calls led there. SetFont reads the page unit and scale, obtains a family, creates the font and
 * then deletes the family. Tests read the outcome through gd::Get and the recorded calls, so
 * ForgetCalls has to run before the call whose record is examined. Failures are injected by entry
 * name with gd::FailCall, or through the double's config. Two results are kept apart: the value
 * SetFont returns and the status GetLastStatus reports.
 */
#include "internal/family_check.h"
#include "fixture.h"

#include <climits>
#include <cmath>

using ::testing::ElementsAre;

namespace {

using FontTest = DoubleTest;

// One row of the mapping: the flags handed to SetFont and the style the created font must carry.
struct Style {
    std::int32_t flags;
    std::int32_t gdiplus;
};

class FontStyleTest : public DoubleTest, public ::testing::WithParamInterface<Style> {};

TEST_P(FontStyleTest, FlagsMapToGdiPlusStyleBits) {
    OpenCanvas();
    EXPECT_EQ(SetFont(u"Arial", 10.0f, GetParam().flags), 0);
    EXPECT_EQ(gd::Get(CanvasState.font).style, GetParam().gdiplus);
}

// Bits 4 and 8 pass through unchanged, while bold and italic come from 0x100 and 0x200 as 1 and 2,
// so 0x10C gives 1 + 4 + 8 = 13. The low bits 1 and 2 are dropped, as is 0x400. -1 gives 0
// although its bits are all set, so it is a special case, whereas -2 goes through the mapping and
// gives 15.
INSTANTIATE_TEST_SUITE_P(Flags, FontStyleTest,
                         ::testing::Values(Style{-1, 0}, Style{0, 0}, Style{0x100, 1},
                                           Style{0x200, 2}, Style{0x300, 3}, Style{0x10C, 13},
                                           Style{1, 0}, Style{2, 0}, Style{0x400, 0}, Style{-2, 15},
                                           Style{INT_MIN, 0}));

TEST_F(FontTest, SizeIsTakenInThePageUnitTimesThePageScale) {
    OpenCanvas();
    // Set directly on the graphics, so SetFont can only reach 12 * 2 = 24 by asking GDI+ for the
    // scale.
    GdiPlusApi.GdipSetPageScale(CanvasState.graphics, 2.0f);
    SetFont(u"Arial", 12.0f, 0);
    EXPECT_EQ(gd::Get(CanvasState.font).emSize, 24.0f);
    EXPECT_EQ(gd::Get(CanvasState.font).unit, UnitPixel);

    GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, UnitMillimeter);
    GdiPlusApi.GdipSetPageScale(CanvasState.graphics, 1.0f);
    SetFont(u"Arial", 30.0f, 0);
    EXPECT_EQ(gd::Get(CanvasState.font).emSize, 30.0f);
    EXPECT_EQ(gd::Get(CanvasState.font).unit, UnitMillimeter);
    // Fonts were replaced twice here, so a count of one shows that the replaced ones were deleted.
    EXPECT_EQ(gd::LiveCount(gd::Kind::Font), 1u);
    EXPECT_EQ(gd::LiveCount(gd::Kind::FontFamily), 0u);
}

TEST_F(FontTest, UnknownOrNullFamilyFallsBackToSansSerif) {
    OpenCanvas();
    // The cast gives the null the same type as the literals; a bare nullptr would stop the list's
    // element type from being deduced.
    for (const char16_t* name : {u"No Such Face", static_cast<const char16_t*>(nullptr), u""}) {
        ForgetCalls();
        EXPECT_EQ(SetFont(name, 9.0f, 0x100), 0);
        EXPECT_EQ(gd::Get(CanvasState.font).family, "Microsoft Sans Serif");
        EXPECT_EQ(gd::Get(CanvasState.font).emSize, 9.0f);
        EXPECT_EQ(gd::Get(CanvasState.font).style, 1);
        EXPECT_EQ(gd::CountCalls("GdipGetGenericFontFamilySansSerif"), 1u);
        // A refused name yields no family to free, so the one deletion belongs to the generic
        // family.
        EXPECT_EQ(gd::CountCalls("GdipDeleteFontFamily"), 1u);
    }
}

// Each family refused in turn: the named one, then the generic sans-serif,
// serif and monospace families, in that order, and the first one given is
// the font's. A generic name starts the chain at its own family and is not
// asked for twice.
TEST_F(FontTest, FallsBackThroughTheGenericFamiliesInOrder) {
    const char* const fromName = "GdipCreateFontFamilyFromName";
    const char* const sans = "GdipGetGenericFontFamilySansSerif";
    const char* const serif = "GdipGetGenericFontFamilySerif";
    const char* const mono = "GdipGetGenericFontFamilyMonospace";
    struct {
        const char16_t* name;
        // Entries made to fail; their order has no effect.
        std::vector<const char*> refused;
        // Entries expected in the record, in exactly this order.
        std::vector<const char*> asked;
        const char* family; // null: no font, the last status returned
    } cases[] = {
        {u"Arial", {}, {fromName}, "Arial"},
        {u"Arial", {fromName}, {fromName, sans}, "Microsoft Sans Serif"},
        {u"Arial", {fromName, sans}, {fromName, sans, serif}, "Times New Roman"},
        {u"Arial", {fromName, sans, serif}, {fromName, sans, serif, mono}, "Courier New"},
        {u"Arial", {fromName, sans, serif, mono}, {fromName, sans, serif, mono}, nullptr},
        {u"serif", {}, {serif}, "Times New Roman"},
        {u"monospace", {}, {mono}, "Courier New"},
        {u"sans-serif", {}, {sans}, "Microsoft Sans Serif"},
        {u"sans-serif", {sans}, {sans, serif}, "Times New Roman"},
        {u"serif", {serif, sans}, {serif, sans, mono}, "Courier New"},
        {u"Serif", {}, {fromName, sans}, "Microsoft Sans Serif"}, // a face name
    };
    OpenCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(gd::Utf8(c.name) + " refused " + std::to_string(c.refused.size()));
        // Starts from a working 12-unit font, so a size of 9 afterwards proves that a new font was
        // made.
        SetFont(u"Arial", 12.0f, 0);
        GpFont* before = CanvasState.font;
        gd::Double().failures.clear();
        for (const char* entry : c.refused)
            gd::FailCall(entry, 14);
        ForgetCalls();
        std::int32_t result = SetFont(c.name, 9.0f, 0);
        std::vector<std::string> asked;
        // Keeps the requests for a family and leaves out its release, which would otherwise match
        // the same substring.
        for (const std::string& name : gd::CallNames())
            if (name.find("FontFamily") != std::string::npos && name != "GdipDeleteFontFamily")
                asked.push_back(name);
        EXPECT_THAT(asked, ::testing::ElementsAreArray(c.asked));
        if (c.family != nullptr) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(gd::Get(CanvasState.font).family, c.family);
            EXPECT_EQ(gd::Get(CanvasState.font).emSize, 9.0f);
        } else {
            // With no family there is nothing to build a font from, so the refusal is returned and
            // the current font stays.
            EXPECT_EQ(result, 14);
            EXPECT_EQ(CanvasState.font, before);
            EXPECT_EQ(gd::CountCalls("GdipCreateFont"), 0u);
        }
        EXPECT_EQ(gd::LiveCount(gd::Kind::FontFamily), 0u);
        // The next round opens with a SetFont that must succeed, so the refusals cannot be left in
        // place.
        gd::Double().failures.clear();
    }
}

TEST_F(FontTest, FailedFontKeepsThePreviousOneAndReleasesTheFamily) {
    OpenCanvas();
    GpFont* before = CanvasState.font;
    gd::FailCall("GdipCreateFont", 2);
    // The return value reflects the family lookup, so a refused GdipCreateFont still gives 0.
    EXPECT_EQ(SetFont(u"Arial", 30.0f, 0), 0);
    EXPECT_EQ(CanvasState.font, before);
    // GdipDeleteFont is absent: the old font is not released when its replacement fails.
    EXPECT_THAT(gd::CallNames(),
                ElementsAre("GdipGetPageUnit", "GdipGetPageScale", "GdipCreateFontFamilyFromName",
                            "GdipCreateFont", "GdipDeleteFontFamily"));
    // The kept font is the one text goes on using.
    EXPECT_EQ(gd::Get(CanvasState.font).emSize, 12.0f);
}

TEST_F(FontTest, SizesReachGdiPlusUnchecked) {
    OpenCanvas();
    SetFont(u"Arial", -3.0f, 0);
    EXPECT_EQ(gd::Get(CanvasState.font).emSize, -3.0f);
    SetFont(u"Arial", std::nanf(""), 0);
    // NaN compares unequal to itself, so equality could not check it.
    EXPECT_TRUE(std::isnan(gd::Get(CanvasState.font).emSize));
}

// Without a graphics GDI+ supplies no unit or scale: the font is asked for in
// world units at size 0, and is freed with the next canvas's end.
TEST_F(FontTest, WithoutACanvasTheFontIsAskedForAtSizeZero) {
    ASSERT_EQ(InitGdiPlus(), 1);
    ForgetCalls();
    EXPECT_EQ(SetFont(u"Arial", 12.0f, 0), 0);
    // The size is multiplied by the scale, here 12 * 0, and the last zero is the world unit.
    EXPECT_THAT(Calls(), ElementsAre("GdipGetPageUnit(null)", "GdipGetPageScale(null)",
                                     "GdipCreateFontFamilyFromName(\"Arial\", null) -> family#1",
                                     "GdipCreateFont(family#1, 0, 0, 0) -> font#2",
                                     "GdipDeleteFontFamily(family#1)"));
    EndDrawing();
}

// Where GDI+ answers a family it does not have with Ok and its fallback face,
// that face is drawn with and FontFamilyNotFound kept; a face asked by its
// own name (case aside), or given under another name on purpose, is found.
class SubstitutedFamilyTest : public DoubleTest {
  protected:
    // The alias makes Helvetica a name that is found, yet answered with a face called Arial.
    void SetUp() override {
        DoubleTest::SetUp();
        gd::Double().config.familyAliases["Helvetica"] = "Arial";
    }
};

TEST_F(SubstitutedFamilyTest, IsKeptAsNotFoundAndDrawnWith) {
    constexpr GpStatus NotFound = 14;
    const struct {
        const char* gdiPlus;
        const char16_t* asked;
        const char* face;
        GpStatus kept;
    } cases[] = {
        {"substitutes", u"No Such Face", "Liberation Sans", NotFound},
        {"substitutes", u"Liberation Sans", "Liberation Sans", Ok},
        {"substitutes", u"LIBERATION sans", "Liberation Sans", Ok},
        {"substitutes", u"Helvetica", "Arial", Ok},
        {"substitutes", u"Courier New", "Courier New", Ok},
        {"refuses", u"Helvetica", "Arial", Ok},
        {"refuses", u"No Such Face", "Microsoft Sans Serif", NotFound},
    };
    OpenCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << gd::Utf8(c.asked) << " where GDI+ " << c.gdiPlus);
        // Comparing with a std::string compares the text; two char pointers would compare
        // addresses.
        gd::Double().config.substituteFace =
            c.gdiPlus == std::string("substitutes") ? "Liberation Sans" : "";
        // Zero even for a missing face, since some family was obtained; only the kept status tells
        // the difference.
        EXPECT_EQ(SetFont(c.asked, 12.0f, 0), 0);
        EXPECT_EQ(gd::Get(CanvasState.font).family, c.face);
        // An Ok row that follows a NotFound one also requires that the earlier status is not
        // carried over.
        EXPECT_EQ(GetLastStatus(), c.kept);
        EXPECT_EQ(gd::LiveCount(gd::Kind::FontFamily), 0u);
        ForgetCalls();
        DrawTextAt(0, 0, u"x", CurrentColor);
        // Text is still drawn when the requested face was not found.
        EXPECT_EQ(gd::CountCalls("GdipDrawString"), 1u);
    }
}

} // namespace
