#include "fixture.h"
#include "gdiplus/entry_types.h"
#include "gdiplus/values.h"
#include "internal/family_check.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; // ink spans [x0, x1) x [y0, y1)
    bool Empty() const { return x1 < 0; }
};

class TextTest : public PixelTest {
  protected:
    void OpenWhiteArial(std::int32_t mode) {
        OpenWhite(1.0f, mode);
        ASSERT_EQ(SetFont(u"Arial", 30.0f, 0), 0);
    }
    Box InkBounds() const {
        Box b;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (Ink(x, y)) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x + 1);
                    b.y1 = std::max(b.y1, y + 1);
                }
        return b;
    }
    // The ink lies within the box of origin (x, y) and size w x h, and covers
    // most of its width.
    void ExpectInkWithin(float x, float y, float w, float h) const {
        Box ink = InkBounds();
        ASSERT_FALSE(ink.Empty()) << "no ink at all";
        EXPECT_GE(ink.x0, std::floor(x));
        EXPECT_GE(ink.y0, std::floor(y));
        EXPECT_LE(ink.x1, std::ceil(x + w));
        EXPECT_LE(ink.y1, std::ceil(y + h));
        EXPECT_GT(ink.x1 - ink.x0, 0.8 * w);
    }
    static float WorldXScale() { return WorldElements()[0]; }
};

TEST_F(TextTest, FilledTextInksInsideItsMeasuredBox) {
    OpenWhiteArial(0);
    DrawTextAt(100, 100, u"Ornavell", CurrentColor);
    float width = GetTextWidth(u"Ornavell");
    float height = GetTextHeight(u"");
    EndDrawing();
    // 123 px, padding included. The library relies on the ink lying inside
    // the measured box, and the picture's frame takes the width GDI+ reports.
    EXPECT_NEAR(width, 123.0f, 2.0f);
    EXPECT_NEAR(height, 34.497f, 0.01f);
    ExpectInkWithin(100, 100, width, height);
}

// Text goes through the world like a shape, the measure does not: under a
// scale by 2 the ink covers twice the measured box, and the world is still
// scaled after measuring.
TEST_F(TextTest, UnderAScaledWorldTheWidthHoldsInDrawingUnits) {
    OpenWhiteArial(0);
    float plain = GetTextWidth(u"Ornavell");
    ScaleBy(2, 2);
    float scaled = GetTextWidth(u"Ornavell");
    EXPECT_EQ(WorldXScale(), 2.0f);
    DrawTextAt(50, 50, u"Ornavell", CurrentColor);
    float height = GetTextHeight(u"");
    EndDrawing();
    EXPECT_EQ(scaled, plain);
    ExpectInkWithin(100, 100, 2 * scaled, 2 * height);
}

// The library gives text positions and takes text widths in the page unit.
// On a millimetre page GDI+ does both.
TEST_F(TextTest, OnAMillimetrePageTextIsPlacedAndMeasuredInMillimetres) {
    const float perMm = 96.0f / 25.4f;
    OpenWhite(1.0f, 0);
    GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, UnitMillimeter);
    ASSERT_EQ(SetFont(u"Arial", 30.0f, 0), 0);
    float width = GetTextWidth(u"Ornavell");
    float height = GetTextHeight(u"");
    DrawTextAt(5, 5, u"Ornavell", CurrentColor);
    EndDrawing();
    Box ink = InkBounds();
    ASSERT_FALSE(ink.Empty());
    EXPECT_NEAR((ink.x1 - ink.x0) / perMm, 108.0, 2.0) << "glyphs of a 30 mm font";
    EXPECT_NEAR(height, 34.497f, 0.01f);
    EXPECT_NEAR(width, 121.65f, 0.5f);
    ExpectInkWithin(5 * perMm, 5 * perMm, width * perMm, height * perMm);
}

// The same in points, the unit a page is laid out in by many programs:
// placed and sized in points, never as if in millimetres (a point is
// 0.35 mm).
TEST_F(TextTest, OnAPointPageTextIsPlacedAndSizedInPoints) {
    const float perPoint = 96.0f / 72.0f;
    OpenWhite(1.0f, 0);
    GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, 3); // points
    ASSERT_EQ(SetFont(u"Arial", 30.0f, 0), 0);
    float width = GetTextWidth(u"Ornavell");
    float height = GetTextHeight(u"");
    DrawTextAt(20, 20, u"Ornavell", CurrentColor);
    EndDrawing();
    Box ink = InkBounds();
    ASSERT_FALSE(ink.Empty());
    // As the 30 mm font's 108 mm of glyphs: 3.6 ems.
    EXPECT_NEAR((ink.x1 - ink.x0) / perPoint, 108.0, 2.0) << "glyphs of a 30 point font";
    EXPECT_NEAR(height, 34.497f, 0.01f);
    ExpectInkWithin(20 * perPoint, 20 * perPoint, width * perPoint, height * perPoint);
}

TEST_F(TextTest, OutlinedTextInksInsideItsMeasuredBox) {
    OpenWhiteArial(DrawModeOutline);
    // Some GDI+ builds refuse a null string format for a glyph path, and then
    // outlined text draws nothing at all.
    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdiPlusApi.GdipCreateFontFamilyFromName(u"Arial", nullptr, &family), Ok);
    GpPath* path = nullptr;
    GdiPlusApi.GdipCreatePath(1, &path);
    RectF layout{0, 0, 0, 0};
    GpStatus status =
        GdiPlusApi.GdipAddPathString(path, u"O", -1, family, 0, 30.0f, &layout, nullptr);
    GdiPlusApi.GdipDeletePath(path);
    GdiPlusApi.GdipDeleteFontFamily(family);
    if (status != Ok)
        GTEST_SKIP() << "this GDI+ refuses a glyph path without a string format (status " << status
                     << "), so outlined text draws nothing here; the outline's "
                     << "calls are checked on the test double";

    DrawTextAt(100, 100, u"Ornavell", CurrentColor);
    float width = GetTextWidth(u"Ornavell");
    float height = GetTextHeight(u"");
    EndDrawing();
    ExpectInkWithin(100, 100, width, height);
}

// Outlined text lies where the same text filled does, GDI+'s layout with no
// string format (its padding included), and is hollow: its outline inks a
// fraction of what its filling does.
TEST_F(TextTest, OutlinedTextLiesWhereFilledTextDoesAndIsHollow) {
    OpenWhite(1.0f, 0);
    ASSERT_EQ(SetFont(u"Arial", 60.0f, 0), 0);
    DrawTextAt(100, 50, u"HOI", CurrentColor);
    SetDrawMode(DrawModeOutline);
    DrawTextAt(100, 350, u"HOI", CurrentColor);
    EndDrawing();
    Box filled, outlined;
    int filledInk = 0, outlinedInk = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (!Ink(x, y))
                continue;
            Box& b = y < 300 ? filled : outlined;
            (y < 300 ? filledInk : outlinedInk) += 1;
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x + 1);
            b.y0 = std::min(b.y0, y < 300 ? y : y - 300);
            b.y1 = std::max(b.y1, (y < 300 ? y : y - 300) + 1);
        }
    ASSERT_FALSE(filled.Empty());
    ASSERT_FALSE(outlined.Empty()) << "no outline drawn";
    EXPECT_NEAR(outlined.x0, filled.x0, 2);
    EXPECT_NEAR(outlined.x1, filled.x1, 3);
    EXPECT_NEAR(outlined.y0, filled.y0, 2);
    EXPECT_NEAR(outlined.y1, filled.y1, 2);
    EXPECT_LT(outlinedInk, filledInk * 6 / 10) << "the outlined letters are filled";
}

// A font sized in millimetres is as many millimetres high at any
// resolution, and as many device pixels as those millimetres make at the
// resolution the graphics reports.
TEST_F(TextTest, AFontInMillimetresIsAsHighAtEveryResolution) {
    using FromScan0 = entry_type::GdipCreateBitmapFromScan0;
    using SetResolution = entry_type::GdipBitmapSetResolution;
    auto fromScan0 = ExtraEntry<FromScan0>("GdipCreateBitmapFromScan0");
    auto setResolution = ExtraEntry<SetResolution>("GdipBitmapSetResolution");
    ASSERT_NE(fromScan0, nullptr);
    ASSERT_NE(setResolution, nullptr);
    ASSERT_NE(GdiPlusApi.GdipGetImageGraphicsContext, nullptr);
    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdiPlusApi.GdipCreateFontFamilyFromName(u"Arial", nullptr, &family), Ok);
    GpFont* font = nullptr;
    ASSERT_EQ(GdiPlusApi.GdipCreateFont(family, 30.0f, 0, UnitMillimeter, &font), Ok);
    for (float dpi : {96.0f, 300.0f, 600.0f}) {
        SCOPED_TRACE(dpi);
        GpImage* bitmap = nullptr;
        GpGraphics* graphics = nullptr;
        ASSERT_EQ(fromScan0(8, 8, 0, PixelFormat24bppRgb, nullptr, &bitmap), Ok);
        ASSERT_EQ(setResolution(bitmap, dpi, dpi), Ok);
        ASSERT_EQ(GdiPlusApi.GdipGetImageGraphicsContext(bitmap, &graphics), Ok);
        float millimetres = 0.0f, pixels = 0.0f, reported = 0.0f;
        GdiPlusApi.GdipGetDpiY(graphics, &reported);
        GdiPlusApi.GdipSetPageUnit(graphics, UnitMillimeter);
        EXPECT_EQ(GdiPlusApi.GdipGetFontHeight(font, graphics, &millimetres), Ok);
        GdiPlusApi.GdipSetPageUnit(graphics, UnitPixel);
        EXPECT_EQ(GdiPlusApi.GdipGetFontHeight(font, graphics, &pixels), Ok);
        EXPECT_NEAR(millimetres, 34.497f, 0.01f);
        EXPECT_NEAR(pixels, 34.497f * reported / 25.4f, 0.05f);
        GdiPlusApi.GdipDeleteGraphics(graphics);
        GdiPlusApi.GdipDisposeImage(bitmap);
    }
    GdiPlusApi.GdipDeleteFont(font);
    GdiPlusApi.GdipDeleteFontFamily(family);
}

// A face the system lacks is reported, though text is drawn with the face GDI+
// stands in (libgdiplus answers such a name with Ok and its fallback face;
// Wine's GDI+ refuses it, and the library falls back itself). Faces there
// are, and names GDI+ maps to a twin face, are found.
TEST_F(TextTest, AMissingFaceIsReportedAndTextStillDrawn) {
    ASSERT_NE(GdiPlusApi.GdipGetFamilyName, nullptr) << "this GDI+ cannot name its families";
    const struct {
        const char16_t* face;
        GpStatus kept;
    } cases[] = {
        {u"Ornavell Missing Face", 14}, {u"DejaVu Sans", Ok}, {u"Liberation Sans", Ok},
        {u"liberation serif", Ok},      {u"Arial", Ok},
    };
    Open();
    GetLastStatus();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face, c.face + std::char_traits<char16_t>::length(c.face)));
        EXPECT_EQ(SetFont(c.face, 30.0f, 0), 0);
        EXPECT_EQ(GetLastStatus(), c.kept);
        EXPECT_GT(GetTextWidth(u"Ornavell"), 60.0f);
    }
    EndDrawing();
}

} // namespace
