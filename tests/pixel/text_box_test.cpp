// Text in boxes on a real GDI+: alignment by ink, wrapping into the line
// bands MeasureTextBox counts, baselines of three sizes, metrics that hold on
// a 300-dpi page, and breaks that do not depend on the device's resolution.
#include "fixture.h"
#include "gdiplus/entry_types.h"
#include "gdiplus/values.h"
#include "internal/text_parts.h"

#include <algorithm>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include "host/linux/files.h"
#endif

namespace {

struct InkBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; // ink spans [x0, x1) x [y0, y1)
    bool Empty() const { return x1 < 0; }
};

// A graphics on a GDI+ bitmap of the given resolution, put in the canvas's
// place while a test measures on it, the canvas's own put back after.
class ForeignGraphics {
  public:
    explicit ForeignGraphics(float dpi) {
        using FromScan0 = decltype(GdiPlusApi.GdipCreateBitmapFromScan0);
        using SetResolution = entry_type::GdipBitmapSetResolution;
        FromScan0 create = GdiPlusApi.GdipCreateBitmapFromScan0;
        auto resolution = ExtraEntry<SetResolution>("GdipBitmapSetResolution");
        if (create == nullptr || resolution == nullptr ||
            create(64, 64, 0, PixelFormat24bppRgb, nullptr, &bitmap_) != Ok ||
            resolution(bitmap_, dpi, dpi) != Ok ||
            GdiPlusApi.GdipGetImageGraphicsContext(bitmap_, &graphics_) != Ok)
            return;
        canvas_ = CanvasState.graphics;
        CanvasState.graphics = graphics_;
    }
    ~ForeignGraphics() {
        if (graphics_ != nullptr) {
            CanvasState.graphics = canvas_;
            GdiPlusApi.GdipDeleteGraphics(graphics_);
        }
        if (bitmap_ != nullptr)
            GdiPlusApi.GdipDisposeImage(bitmap_);
    }
    bool Ready() const { return graphics_ != nullptr; }

  private:
    GpImage* bitmap_ = nullptr;
    GpGraphics* graphics_ = nullptr;
    GpGraphics* canvas_ = nullptr;
};

class TextBoxTest : public PixelTest {
  protected:
    void OpenArial(float size) {
        OpenWhite(1.0f, 0);
        ASSERT_EQ(SetFont(u"Arial", size, 0), 0);
    }
    InkBox InkRect(int x0, int y0, int x1, int y1) const {
        InkBox b;
        for (int y = std::max(y0, 0); y < std::min(y1, Height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, Width); ++x)
                if (PixelTest::Ink(x, y)) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x + 1);
                    b.y1 = std::max(b.y1, y + 1);
                }
        return b;
    }
    InkBox AllInk() const { return InkRect(0, 0, Width, Height); }
    // Runs of rows with ink in [y0, y1).
    int Bands(int y0, int y1) const {
        int bands = 0;
        bool inBand = false;
        for (int y = y0; y < y1; ++y) {
            bool any = InkRect(0, y, Width, y + 1).x1 >= 0;
            bands += any && !inBand;
            inBand = any;
        }
        return bands;
    }
    // GDI+'s padding on each side of a line, in pixels.
    static float Padding(const char16_t* text) {
        return (GetTextWidth(text) - GetTextAdvance(text)) / 2;
    }
};

// Under a world that scales, a box of text is drawn as the same box at the
// scaled size with no world: its words where the layout puts them, none
// measured at the unscaled size (a word measured so on Wine came out wide
// enough to overlap the one before it).
TEST_F(TextBoxTest, UnderAScaledWorldTheBoxDrawsAsAtTheScaledSize) {
    const char16_t* text = u"Text wraps at word boundaries to the box";
    OpenWhite(1.0f, 0);
    ASSERT_EQ(SetFont(u"Liberation Serif", 10.0f, 0), 0);
    DrawTextBox(20, 20, 160, 60, text, 0, CurrentColor);
    ScaleBy(4.0f, 4.0f);
    ASSERT_EQ(SetFont(u"Liberation Serif", 2.5f, 0), 0);
    DrawTextBox(5, 60, 40, 15, text, 0, CurrentColor);
    EndDrawing();
    // Line by line, the ink ends where the unscaled box's does.
    for (int band = 0; band < 60; band += 2) {
        InkBox plain = InkRect(0, 20 + band, Width, 22 + band);
        InkBox scaled = InkRect(0, 240 + band, Width, 242 + band);
        SCOPED_TRACE(band);
        ASSERT_EQ(plain.x1 < 0, scaled.x1 < 0);
        if (plain.x1 < 0)
            continue;
        EXPECT_NEAR(scaled.x0, plain.x0, 1);
        EXPECT_NEAR(scaled.x1, plain.x1, 2);
    }
}

TEST_F(TextBoxTest, ACentredTextHasItsInkCentredInTheBox) {
    OpenArial(24);
    DrawTextBox(100, 100, 400, 120, u"Centred title", TextCentre | TextMiddle, CurrentColor);
    EndDrawing();
    InkBox ink = AllInk();
    ASSERT_FALSE(ink.Empty());
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 300.0, 2.0);
    // The line box, not the ink, is centred: the ink (caps, no descenders)
    // sits a little above the middle, by half the descent and the space
    // above the caps.
    EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, 160.0, 0.2 * 24);
}

TEST_F(TextBoxTest, ARightAlignedTextEndsWithinThePaddingOfTheBoxsRightEdge) {
    OpenArial(20);
    float padding = 20.0f / 6; // the room a box keeps inside each edge
    DrawTextBox(100, 100, 300, 40, u"Total 1234", TextRight, CurrentColor);
    EndDrawing();
    InkBox ink = AllInk();
    ASSERT_FALSE(ink.Empty());
    EXPECT_LE(ink.x1, 400);
    // A digit's ink stops short of its advance by its side bearing.
    EXPECT_GE(ink.x1, 400 - padding - 0.1f * 20 - 1) << "padding " << padding;
}

TEST_F(TextBoxTest, WrappedInkLiesInAsManyLineBandsAsMeasuredAndInsideTheBox) {
    // Lower case without descenders, so that line bands cannot touch.
    const char16_t* text = u"one two three four five six seven eleven twelve";
    OpenArial(20);
    std::int32_t lines = 0;
    float height = MeasureTextBox(150, text, TextLeft, &lines);
    FontMetrics metrics{};
    ASSERT_EQ(GetFontMetrics(&metrics), 0);
    DrawTextBox(100, 100, 150, height, text, TextLeft, CurrentColor);
    EndDrawing();
    EXPECT_GE(lines, 3);
    EXPECT_NEAR(height, lines * metrics.lineSpacing, 1e-3);
    EXPECT_EQ(Bands(0, Height), lines);
    InkBox ink = AllInk();
    EXPECT_GE(ink.x0, 100);
    EXPECT_GE(ink.y0, 100);
    EXPECT_LE(ink.x1, 250);
    EXPECT_LE(ink.y1, 100 + height + 1);
}

TEST_F(TextBoxTest, TheBoxClipsWhatDoesNotFitAndAnEllipsisEndsTheLastLine) {
    const char16_t* text = u"one two three four five six seven eleven twelve";
    OpenArial(20);
    FontMetrics metrics{};
    ASSERT_EQ(GetFontMetrics(&metrics), 0);
    float twoLines = 2 * metrics.lineSpacing;
    DrawTextBox(100, 100, 150, twoLines, text, TextLeft, CurrentColor);
    DrawTextBox(400, 100, 150, twoLines, text, TextLeft | TextEllipsis, CurrentColor);
    std::vector<TextLine> laid;
    ASSERT_TRUE(LayOutText(text, 150, TextEllipsis, 2, laid));
    EndDrawing();
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_TRUE(laid[1].ellipsis);
    for (int left : {100, 400}) {
        EXPECT_EQ(Bands(90, 100 + static_cast<int>(twoLines) + 20), 2) << left;
        InkBox ink = InkRect(left - 50, 0, left + 250, Height);
        EXPECT_GE(ink.y0, 100);
        EXPECT_LE(ink.y1, 100 + twoLines + 1);
        EXPECT_LE(ink.x1, left + 150);
    }
}

TEST_F(TextBoxTest, ThreeSizesOnOneBaselineShareTheBottomRowOfTheirCapitalH) {
    OpenWhite(1.0f, 0);
    SetTextAlign(TextLeft | TextBaseline);
    const float sizes[] = {12, 24, 48};
    float x = 100;
    for (float size : sizes) {
        ASSERT_EQ(SetFont(u"Arial", size, 0), 0);
        DrawTextAt(x, 300, u"H", CurrentColor);
        x += 100;
    }
    EndDrawing();
    for (int i = 0; i < 3; ++i) {
        InkBox ink = InkRect(100 + 100 * i, 200, 200 + 100 * i, 400);
        ASSERT_FALSE(ink.Empty()) << sizes[i];
        EXPECT_NEAR(ink.y1, 300, 1) << "size " << sizes[i];
    }
}

// Pieces placed one after another by their advances end where the whole
// text does, through a world scaled by 3. GDI+ rounds each glyph's advance
// at the size it draws (a 21-pixel Arial here), the advances are the
// unrounded ones: they part by less than a third of a pixel a character.
// Placed by their widths, the pieces would leave GDI+'s padding between them.
TEST_F(TextBoxTest, PiecesPlacedByTheirAdvancesJoinAsOneText) {
    const char16_t* whole = u"Advances are additive";
    const char16_t* pieces[] = {u"Ad", u"van", u"ces ", u"are ", u"additive"};
    OpenWhite(1.0f, 0);
    ASSERT_EQ(SetFont(u"Arial", 7, 0), 0);
    ScaleBy(3, 3);
    DrawTextAt(10, 10, whole, CurrentColor);
    float x = 10;
    for (const char16_t* piece : pieces) {
        DrawTextAt(x, 50, piece, CurrentColor);
        x += GetTextAdvance(piece);
    }
    float advance = GetTextAdvance(whole);
    EndDrawing();
    InkBox one = InkRect(0, 0, Width, 100);
    InkBox joined = InkRect(0, 140, Width, 260);
    ASSERT_FALSE(one.Empty());
    ASSERT_FALSE(joined.Empty());
    EXPECT_EQ(joined.x0, one.x0);
    EXPECT_NEAR(joined.x1, one.x1, 21 / 3.0);
    EXPECT_NEAR(3 * advance, one.x1 - one.x0, 21 / 3.0 + 3)
        << "the advance is about the ink's width";
}

TEST_F(TextBoxTest, FontMetricsInMillimetresAreTheSameOnTheImageAndOnPages) {
    const float mm = 96.0f / 25.4f;
    OpenArial(10 * mm); // 10 mm
    FontMetrics image{};
    ASSERT_EQ(GetFontMetrics(&image), 0);
    EXPECT_NEAR(image.emSize, 10 * mm, 1e-3);
    EXPECT_NEAR(image.lineSpacing / image.emSize, 1.15, 0.01) << "Arial's design line spacing";
    for (float dpi : {300.0f, 600.0f}) {
        ForeignGraphics page(dpi);
        ASSERT_TRUE(page.Ready());
        EXPECT_EQ(GetDpiX(), dpi);
        SetPageUnit(UnitMillimeter, 1.0f);
        ASSERT_EQ(SetFont(u"Arial", 10, 0), 0);
        FontMetrics paper{};
        ASSERT_EQ(GetFontMetrics(&paper), 0);
        EXPECT_NEAR(paper.ascent, image.ascent / mm, 1e-3) << dpi;
        EXPECT_NEAR(paper.descent, image.descent / mm, 1e-3) << dpi;
        EXPECT_NEAR(paper.lineSpacing, image.lineSpacing / mm, 1e-3) << dpi;
        EXPECT_NEAR(paper.emSize, 10, 1e-4) << dpi;
    }
}

// What you see is what prints: in drawing units of 1/96 inch on 300 and 600
// dpi pages, the same boxes break and trim at the same characters as on the
// 96-dpi image.
TEST_F(TextBoxTest, LinesBreakAndTrimAtTheSameCharactersAtEveryResolution) {
    const char16_t* text = u"Mrs Jane Q. Wellington-Smythe\nFlat 12, 1 Long Acre Road\n"
                           u"Little Snoring NR21 0AA, Norfolk, United Kingdom";
    struct Box {
        float width;
        std::int32_t flags;
        std::int32_t maxLines;
    } boxes[] = {{120, 0, -1},
                 {163, 0, -1},
                 {200, TextEllipsis | TextNoWrap, -1},
                 {140, TextEllipsis, 3},
                 {97, 0, -1}};
    auto layOut = [&](std::vector<std::vector<TextLine>>& out) {
        for (const Box& box : boxes) {
            out.emplace_back();
            ASSERT_TRUE(LayOutText(text, box.width, box.flags, box.maxLines, out.back()));
        }
    };
    OpenArial(13);
    std::vector<std::vector<TextLine>> screen;
    layOut(screen);
    for (float dpi : {300.0f, 600.0f}) {
        ForeignGraphics page(dpi);
        ASSERT_TRUE(page.Ready());
        SetPageUnit(UnitMillimeter, 25.4f / 96.0f);
        ASSERT_EQ(SetFont(u"Arial", 13, 0), 0);
        std::vector<std::vector<TextLine>> paper;
        layOut(paper);
        ASSERT_EQ(paper.size(), screen.size());
        for (std::size_t b = 0; b < screen.size(); ++b) {
            ASSERT_EQ(paper[b].size(), screen[b].size()) << "box " << b << " at " << dpi;
            for (std::size_t i = 0; i < screen[b].size(); ++i) {
                EXPECT_EQ(paper[b][i].start, screen[b][i].start) << b << " " << i;
                EXPECT_EQ(paper[b][i].length, screen[b][i].length) << b << " " << i;
                EXPECT_EQ(paper[b][i].ellipsis, screen[b][i].ellipsis) << b << " " << i;
            }
        }
    }
    EndDrawing();
    // The boxes do break and trim.
    EXPECT_GE(screen[0].size(), 5u);
    EXPECT_TRUE(screen[2][2].ellipsis);
    EXPECT_TRUE(screen[3][2].ellipsis);
}

#if !defined(_WIN32)
// libgdiplus's PostScript pages at 300 and 600 dpi, as ornavell-render prints.
TEST_F(TextBoxTest, OnPostScriptPagesTheBreaksAndMetricsAreTheImages) {
    const char16_t* text = u"Mrs Jane Q. Wellington-Smythe\nFlat 12, 1 Long Acre Road";
    auto lines = [text] {
        std::vector<TextLine> laid;
        EXPECT_TRUE(LayOutText(text, 110, TextEllipsis, 2, laid));
        std::vector<std::int32_t> out;
        for (const TextLine& line : laid)
            out.insert(out.end(), {line.start, line.length, line.ellipsis});
        return out;
    };
    OpenArial(13);
    std::vector<std::int32_t> screen = lines();
    FontMetrics image{};
    ASSERT_EQ(GetFontMetrics(&image), 0);
    EndDrawing();
    for (float dpi : {300.0f, 600.0f}) {
        HostPage* page = CreatePage(dpi);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(BeginDrawing(PageOutput(page)), nullptr);
        SetPageUnit(UnitMillimeter, 25.4f / 96.0f);
        ASSERT_EQ(SetFont(u"Arial", 13, 0), 0);
        EXPECT_EQ(lines(), screen) << dpi;
        FontMetrics paper{};
        EXPECT_EQ(GetFontMetrics(&paper), 0);
        EXPECT_NEAR(paper.lineSpacing, image.lineSpacing, 1e-4) << dpi;
        EXPECT_NEAR(paper.ascent, image.ascent, 1e-4) << dpi;
        EndDrawing();
        FreePage(page);
    }
    EXPECT_EQ(screen.size(), 6u);
    EXPECT_EQ(screen.back(), 1) << "the second line ends in an ellipsis";
}
#endif

// One letter with 30,000 marks held one call 4.3 s on libgdiplus: the marks
// beyond 30 never reach GDI+, and what it draws is the 30-mark text's ink.
TEST_F(TextBoxTest, ALetterWithThirtyThousandMarksDrawsAsWithThirty) {
    OpenArial(12); // the marks stack upwards some 80 pixels
    std::u16string many = u"a", thirty = u"a";
    for (int i = 0; i < 30000; ++i)
        (i < 30 ? thirty : many) += u'\u0301';
    many = thirty + many.substr(1) + u" b";
    thirty += u" b";
    DrawTextBox(100, 150, 300, 100, many.c_str(), 0, CurrentColor);
    DrawTextBox(100, 450, 300, 100, thirty.c_str(), 0, CurrentColor);
    SetTextAlign(TextCentre);
    DrawTextAt(600, 150, many.c_str(), CurrentColor);
    DrawTextAt(600, 450, thirty.c_str(), CurrentColor);
    EndDrawing();
    for (int x0 : {0, 450}) {
        InkBox a = InkRect(x0, 0, x0 + 350, 300), b = InkRect(x0, 300, x0 + 350, Height);
        ASSERT_FALSE(b.Empty()) << x0;
        EXPECT_EQ(a.x0, b.x0) << x0;
        EXPECT_EQ(a.x1, b.x1) << x0;
        EXPECT_EQ(a.y0 + 300, b.y0) << x0;
        EXPECT_EQ(a.y1 + 300, b.y1) << x0;
    }
}

} // namespace
