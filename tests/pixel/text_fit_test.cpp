// Text drawn as measured: paragraphs of Latin with kerned pairs, Arabic and
// a tab table, at 6 to 72 device pixels in five widths and every alignment,
// drawn in boxes on a real GDI+, on the 96-dpi image and at other
// resolutions in units of 1/96 inch (see Targets). No letter crosses the
// box's edge: the box drawn with its clip inks exactly what it inks with the
// clip ignored, and all of it inside the box; the lines are as many as
// MeasureTextBox counts and break where they break on the 96-dpi image. Each
// line's ink spans the layout's width: it is read from the box drawn with
// only every other line (so no neighbour's descenders or accents reach into
// its rows), and compared with where the layout starts its first word and
// ends its last, less those words' own bearings (their ink's distance from
// their advance, read at 60 pixels). The figures are printed.
#include "fixture.h"
#if !defined(_WIN32)
#include "page_raster.h"
#endif
#include "internal/text_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

struct Paragraph {
    const char* name;
    const char16_t* family;
    const char16_t* text;
};
const Paragraph paragraphs[] = {
    {"latin", u"Arial",
     u"AVATAR Wave: Yves Tower LTA, a report's summary, are what a report needs; this "
     u"paragraph of kerned pairs (AV, To, Wa, Yo) wraps where the layout says."},
    {"arabic", u"DejaVu Sans",
     u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645 "
     u"\u0648\u0631\u062d\u0645\u0629 \u0627\u0644\u0644\u0647 \u0648\u0628\u0631\u0643\u0627"
     u"\u062a\u0647 \u0645\u0631\u062d\u0628\u0627 \u0628\u0643\u0645 \u0641\u064a "
     u"\u0627\u0644\u062a\u0642\u0631\u064a\u0631"},
    {"tabs", u"Arial", u"Item\tQty\tPrice\nApples\t12\t3.40\nPears\t7\t12.95\nKiwi\t100\t0.35"},
};

// A word's characters below U+0080, for messages; the others as '?'.
std::string Narrow(const std::u16string& word) {
    std::string out;
    for (char16_t c : word)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// How far a line's ink width may be from the layout's for the pixel grid
// alone, in pixels (see where it is checked).
constexpr double PixelGrid = 3.0;

// A line's ink as drawn in a box, and where its first and last words' advances
// start and end by the layout.
struct LineProbe {
    std::size_t line;
    std::u16string first, last;
    double start, end, laidWidth;
    double firstEms, lastEms; // the layout's advances of the first and last words
    double inkLeft, inkRight;
};

// A GDI+ whose clips take in the whole canvas, for drawing a box unclipped
// (clipped still, so that a page's PDF holds the same clipped text either
// way, only the clip's rectangle differing).
decltype(GdiPlusApi.GdipSetClipRect) realClipRect = nullptr;
GpStatus GDIPLUS_CALL WideClip(GpGraphics* graphics, REAL, REAL, REAL, REAL, std::int32_t mode) {
    return realClipRect(graphics, -1e5f, -1e5f, 2e5f, 2e5f, mode);
}

// Draws only the strings of a box's lines of one parity (counted from the
// first line's top, line spacing apart), so that no line's ink reaches into
// another's rows when each line's ink is read.
struct LineFilter {
    double top = 0, spacing = 1;
    int parity = 0;
    decltype(GdiPlusApi.GdipDrawString) real = nullptr;
};
LineFilter filter;
GpStatus GDIPLUS_CALL DrawStringOfLines(GpGraphics* graphics, UtfText text, std::int32_t length,
                                        GpFont* font, const RectF* layout, GpStringFormat* format,
                                        GpBrush* brush) {
    // A run drawn on a line's baseline may start below the line's top.
    long line = std::lround(std::floor((layout->Y - filter.top) / filter.spacing + 0.5));
    if ((line & 1) != filter.parity)
        return Ok;
    return filter.real(graphics, text, length, font, layout, format, brush);
}

// Where the boxes are drawn, in drawing units of 1/96 inch: the host's
// image at 96 dpi; an image at 144 dpi, its world scaled as a program scales
// its screen; a page at 300 or 600 dpi in millimetres at a scale of 25.4/96
// (a PDF page rasterised by Ghostscript). Wine's host has no image of another
// resolution (its memory device context reports the prefix's 96 dpi) and
// its pages go to a printer, so there 144 dpi is a GDI+ bitmap of that
// resolution, the canvas's graphics put on one. (On bitmaps of 300 and 600
// dpi in millimetres, Wine's GDI+ draws each line 1.5-2 pixels left of
// where the library places it and up to 3.8 pixels wider at 11 pixels: its
// text in a physical unit is converted through 96 dpi; see
// docs/platforms.md.)
struct Target {
    const char* name;
    float dpi;
    enum Kind { Image, Page, Bitmap } kind;
    bool PageUnits() const { return dpi >= 300; }
    float Scale() const { return dpi / 96.0f; }
};
const Target targets[] = {
    {"image96", 96, Target::Image},
#if defined(_WIN32)
    {"bitmap144", 144, Target::Bitmap},
#else
    {"image144", 144, Target::Image},
    {"page300", 300, Target::Page},
    {"page600", 600, Target::Page},
#endif
};

// Grey pixels, top row first: the darkest channel of each.
struct Raster {
    int width = 0, height = 0;
    std::vector<unsigned char> grey;
    // How much of pixel (x, y) is ink, 0 to 1.
    double Cover(int x, int y) const {
        return (255 - grey[static_cast<std::size_t>(y) * width + x]) / 255.0;
    }
    bool Ink(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x] < 128; }
    // Ink columns [a, b) in rows [y0, y1); b < 0 for none.
    std::pair<int, int> InkColumns(int y0, int y1) const {
        int a = 1 << 30, b = -1;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = 0; x < width; ++x)
                if (Ink(x, y)) {
                    a = std::min(a, x);
                    b = std::max(b, x + 1);
                }
        return {a, b};
    }
    // Where the ink of rows [y0, y1) in columns [x0, x1) starts and ends, to
    // a fraction of a pixel: an edge column's darkest pixel tells how much
    // of it the glyph covers (a stem's edge across it). {1e9, -1e9}: none.
    std::pair<double, double> InkEdges(int x0, int y0, int x1, int y1) const {
        double left = 1e9, right = -1e9;
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, width), y1 = std::min(y1, height);
        auto column = [&](int x) {
            double most = 0;
            for (int y = y0; y < y1; ++y)
                most = std::max(most, Cover(x, y));
            return most;
        };
        for (int x = x0; x < x1; ++x)
            if (double c = column(x); c > 0.1) {
                left = x + 1 - c;
                break;
            }
        for (int x = x1 - 1; x >= x0; --x)
            if (double c = column(x); c > 0.1) {
                right = x + c;
                break;
            }
        return {left, right};
    }
};

class TextFit : public PixelTest {
  protected:
    static constexpr int BoxWidth = 800, BoxHeight = 1000; // the device pixels boxes draw in

    void TearDown() override {
        if (CanvasState.graphics != nullptr && canvas_ != nullptr)
            PutCanvasBack();
        PixelTest::TearDown();
        FreeImage(tall_);
    }

    // The fixture's image at 96 dpi, read.
    Raster ImageRaster(HostImage* from, int width, int height) const {
        Raster r{width, height,
                 std::vector<unsigned char>(static_cast<std::size_t>(width) * height)};
        const unsigned char* pixels = ImagePixels(from);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = pixels + y * ImageStride(from) + x * 3;
                r.grey[static_cast<std::size_t>(y) * width + x] = std::min({p[0], p[1], p[2]});
            }
        return r;
    }

    // Opens a white canvas on the target, the current colour black, in
    // drawing units of 1/96 inch.
    void Open(const Target& t) {
        if (t.kind == Target::Page) {
#if !defined(_WIN32)
            page_ = CreatePage(t.dpi);
            ASSERT_NE(page_, nullptr);
            ASSERT_NE(BeginDrawing(PageOutput(page_)), nullptr);
#endif
        } else {
            if (tall_ == nullptr)
                tall_ = CreateImage(BoxWidth, BoxHeight, 24);
            ASSERT_NE(tall_, nullptr);
#if !defined(_WIN32)
            SetImageResolution(tall_, t.dpi, t.dpi);
#endif
            ASSERT_NE(BeginDrawing(ImageOutput(tall_)), nullptr);
        }
        if (t.kind == Target::Bitmap) {
            using FromScan0 = GpStatus(GDIPLUS_CALL*)(std::int32_t, std::int32_t, std::int32_t,
                                                      std::int32_t, std::uint8_t*, GpImage**);
            using SetResolution = GpStatus(GDIPLUS_CALL*)(GpImage*, REAL, REAL);
            auto create = ExtraEntry<FromScan0>("GdipCreateBitmapFromScan0");
            auto resolution = ExtraEntry<SetResolution>("GdipBitmapSetResolution");
            ASSERT_NE(create, nullptr);
            ASSERT_NE(resolution, nullptr);
            bits_.assign(static_cast<std::size_t>(BitmapStride) * BoxHeight, 0);
            ASSERT_EQ(create(BoxWidth, BoxHeight, BitmapStride, 0x00021808, bits_.data(), &bitmap_),
                      Ok);
            ASSERT_EQ(resolution(bitmap_, t.dpi, t.dpi), Ok);
            GpGraphics* graphics = nullptr;
            ASSERT_EQ(GdiPlusApi.GdipGetImageGraphicsContext(bitmap_, &graphics), Ok);
            // As the canvas's own is set up.
            GdiPlusApi.GdipSetPageUnit(graphics, UnitPixel);
            canvas_ = CanvasState.graphics;
            CanvasState.graphics = graphics;
        }
        ClearCanvas(0xFFFFFFFFu);
        SetColor(0xFF000000u, 1.0f);
        SetDrawMode(0);
        ASSERT_EQ(GetDpiX(), t.dpi);
        if (t.PageUnits())
            SetPageUnit(UnitMillimeter, 25.4f / 96.0f);
        else if (t.dpi != 96)
            ScaleBy(t.Scale(), t.Scale());
    }
    // Ends the canvas and reads what it drew into raster (name tells a
    // page's scratch files apart).
    void Close(const Target& t, [[maybe_unused]] const std::string& name) {
        if (t.kind == Target::Bitmap)
            PutCanvasBack();
        EndDrawing();
        if (t.kind == Target::Image) {
            raster = ImageRaster(tall_, BoxWidth, BoxHeight);
        } else if (t.kind == Target::Bitmap) {
            raster = {BoxWidth, BoxHeight,
                      std::vector<unsigned char>(static_cast<std::size_t>(BoxWidth) * BoxHeight)};
            for (int y = 0; y < BoxHeight; ++y)
                for (int x = 0; x < BoxWidth; ++x) {
                    const unsigned char* p = bits_.data() + y * BitmapStride + x * 3;
                    raster.grey[static_cast<std::size_t>(y) * BoxWidth + x] =
                        std::min({p[0], p[1], p[2]});
                }
        } else {
#if !defined(_WIN32)
            raster = {BoxWidth, BoxHeight,
                      RasterisePage(page_, t.dpi, BoxWidth, BoxHeight, "text-fit-" + name)};
            FreePage(page_);
            page_ = nullptr;
#endif
            ASSERT_FALSE(raster.grey.empty()) << "the page's raster";
        }
    }
    Raster raster;

    // A word as this GDI+ draws it, per em, at 60 pixels on the 96-dpi image
    // (where hinting moves an edge by under a hundredth of an em): its ink's
    // distance from the start and the end of its drawn advance, and that
    // advance, read from the word drawn twice with a space between (the
    // second copy's ink starts the first's advance and a space after the
    // first's). Not from GDI+'s measure: one GDI+ measures a joined script
    // unshaped and draws it shaped. False when the pair does not fit the
    // image.
    struct Drawn {
        double left, right, advance;
    };
    bool DrawnWord(const char16_t* family, const std::u16string& word, Drawn& drawn,
                   std::int32_t style = 0) {
        auto key = std::u16string(family) + u'|' + char16_t(u'0' + style) + u'|' + word;
        if (auto it = drawn_.find(key); it != drawn_.end()) {
            drawn = it->second;
            return true;
        }
        const float size = 60, x = 20;
        OpenWhite(1.0f, 0);
        if (SetFont(family, size, style) != 0)
            return false;
        float space = GetTextAdvance(u" ");
        float padding = CanvasState.textMeasures.padding * size;
        std::u16string twice = word + u" " + word;
        bool fits = x + GetTextWidth(twice.c_str()) < Width - 10;
        DrawTextAt(x, 20, twice.c_str(), CurrentColor);
        EndDrawing();
        if (!fits)
            return false;
        Raster r = ImageRaster(image, Width, Height);
        // The two copies part at the widest run of blank columns.
        int gapStart = -1, gapLength = 0, run = 0, first = -1;
        for (int col = 0; col < Width; ++col) {
            bool ink = false;
            for (int row = 0; row < Height && !ink; ++row)
                ink = r.Cover(col, row) > 0.1;
            if (ink) {
                if (first >= 0 && run > gapLength)
                    gapStart = col - run, gapLength = run;
                if (first < 0)
                    first = col;
                run = 0;
            } else if (first >= 0) {
                ++run;
            }
        }
        if (gapStart < 0)
            return false;
        int split = gapStart + gapLength / 2;
        auto [l1, r1] = r.InkEdges(0, 0, split, Height);
        auto [l2, r2] = r.InkEdges(split, 0, Width, Height);
        (void)r2;
        double advance = (l2 - l1) - space;
        drawn = {(l1 - (x + padding)) / size, (x + padding + advance - r1) / size, advance / size};
        drawn_[key] = drawn;
        return true;
    }
    std::map<std::u16string, Drawn> drawn_;

  private:
    static constexpr int BitmapStride = BoxWidth * 3; // a multiple of 4
    void PutCanvasBack() {
        GdiPlusApi.GdipDeleteGraphics(CanvasState.graphics);
        CanvasState.graphics = canvas_;
        canvas_ = nullptr;
        GdiPlusApi.GdipDisposeImage(bitmap_);
        bitmap_ = nullptr;
    }
    HostImage* tall_ = nullptr;
    std::vector<std::uint8_t> bits_;
    GpImage* bitmap_ = nullptr;
    GpGraphics* canvas_ = nullptr;
#if !defined(_WIN32)
    HostPage* page_ = nullptr;
#endif
};

class TextFitTest : public TextFit {};
class TextFitAtTest : public TextFit, public ::testing::WithParamInterface<Target> {};

TEST_P(TextFitAtTest, EveryLineEndsWhereTheLayoutEndsItAndNoLetterReachesTheEdge) {
    const Target& t = GetParam();
    const float k = t.Scale();
    const float sizes[] = {6, 11, 20, 40, 72};
    const float widths[] = {90, 170, 260, 420, 640};
    const std::int32_t aligns[] = {TextLeft, TextCentre, TextRight, TextJustify};
    int boxes = 0;
    for (const Paragraph& p : paragraphs) {
        double worst = 0, sum = 0, worstShift = 0;
        // Lines whose first or last word GDI+ measures unlike it draws it, and
        // the largest such difference.
        int unlike = 0;
        double unlikeGap = 0;
        int lines = 0;
        for (float size : sizes)
            for (float width : widths)
                for (std::int32_t align : aligns) {
                    // Too narrow for words at that size; the widest box for
                    // the largest sizes only.
                    if (width < 8 * size || (width > 420 && size < 40))
                        continue;
                    std::string where = std::string(t.name) + " " + p.name + " size " +
                                        std::to_string(size) + " width " + std::to_string(width) +
                                        " align " + std::to_string(align);
                    // In device pixels; the drawing units are k of them.
                    const float x = 100, y = 20;
                    // The breaks on the 96-dpi image at the same size in
                    // pixels.
                    std::vector<TextLine> screen;
                    OpenWhite(1.0f, 0);
                    ASSERT_EQ(SetFont(p.family, size, 0), 0);
                    ASSERT_TRUE(LayOutText(p.text, width, align, -1, screen));
                    EndDrawing();

                    Open(t);
                    ASSERT_EQ(SetFont(p.family, size / k, 0), 0);
                    std::int32_t count = 0;
                    float height = MeasureTextBox(width / k, p.text, align, &count);
                    std::vector<TextLine> laid;
                    ASSERT_TRUE(LayOutText(p.text, width / k, align, -1, laid));
                    ASSERT_EQ(static_cast<std::size_t>(count), laid.size()) << where;
                    ASSERT_EQ(laid.size(), screen.size()) << where;
                    for (std::size_t i = 0; i < laid.size(); ++i) {
                        EXPECT_EQ(laid[i].start, screen[i].start) << where << " line " << i;
                        EXPECT_EQ(laid[i].length, screen[i].length) << where << " line " << i;
                    }
                    FontMetrics m{};
                    ASSERT_EQ(GetFontMetrics(&m), 0);
                    const float spacing = m.lineSpacing * k; // device pixels
                    ASSERT_LT(y + height * k + 4, BoxHeight) << where;
                    float padding = size / 6; // the room a box keeps inside each edge
                    float available = width - 2 * padding;
                    // Once without the clip, then once with it: the clip must
                    // take nothing away.
                    auto draw = [&] {
                        DrawTextBox(x / k, y / k, width / k, height + 4 / k, p.text, align,
                                    CurrentColor);
                    };
                    auto clip = GdiPlusApi.GdipSetClipRect;
                    realClipRect = clip;
                    GdiPlusApi.GdipSetClipRect = WideClip;
                    draw();
                    GdiPlusApi.GdipSetClipRect = clip;
                    Close(t, "unclipped");
                    Raster unclipped = raster;

                    Open(t);
                    ASSERT_EQ(SetFont(p.family, size / k, 0), 0);
                    draw();
                    const float em = size;
                    std::vector<LineProbe> probes;
                    for (std::size_t i = 0; i < laid.size(); ++i) {
                        const TextLine& line = laid[i];
                        if (line.length == 0)
                            continue;
                        // The line's pieces as DrawTextBox places them.
                        float extra = 0;
                        std::int32_t spaceCount = 0;
                        for (std::int32_t c = line.start; c < line.start + line.length; ++c)
                            spaceCount += p.text[c] == u' ';
                        float availableEms = available / em;
                        bool justified = align == TextJustify && !line.last && spaceCount > 0;
                        if (justified && line.advance < availableEms)
                            extra = (availableEms - line.advance) / spaceCount;
                        std::vector<TextPiece> pieces;
                        float laidEms = LayOutPieces(p.text, line.start, line.start + line.length,
                                                     line.ellipsis, extra, &pieces);
                        ASSERT_GE(laidEms, 0) << where;
                        float lineX = x + padding;
                        if (align == TextRight)
                            lineX += (availableEms - laidEms) * em;
                        else if (align == TextCentre)
                            lineX += (availableEms - laidEms) * em / 2;
                        const TextPiece* first = &pieces[0];
                        const TextPiece* last = &pieces[0];
                        for (const TextPiece& piece : pieces) {
                            if (piece.x < first->x)
                                first = &piece;
                            if (piece.x + piece.width > last->x + last->width)
                                last = &piece;
                        }
                        probes.push_back({i, std::u16string(first->text, first->length),
                                          std::u16string(last->text, last->length),
                                          lineX + first->x * em,
                                          lineX + (last->x + last->width) * em, laidEms * em,
                                          first->width, last->width, 0, -1});
                    }
                    Close(t, "clipped");
                    ++boxes;
                    // No letter reaches the box's edge, drawn without the clip, and
                    // the clip takes nothing away.
                    auto unclippedInk = unclipped.InkColumns(0, unclipped.height);
                    ASSERT_GE(unclippedInk.second, 0) << where;
                    EXPECT_GE(unclippedInk.first, x) << where;
                    EXPECT_LE(unclippedInk.second, x + width) << where;
                    int differing = 0;
                    for (std::size_t i = 0; i < raster.grey.size(); ++i)
                        differing += (raster.grey[i] < 128) != (unclipped.grey[i] < 128);
                    EXPECT_EQ(differing, 0) << where << ": the box's clip cut letters";
                    auto all = raster.InkColumns(0, raster.height);
                    EXPECT_GE(all.first, x) << where;
                    EXPECT_LE(all.second, x + width) << where;
                    // Each line's ink alone: the even lines on one canvas, the odd on
                    // another.
                    for (int parity = 0; parity < 2; ++parity) {
                        Open(t);
                        ASSERT_EQ(SetFont(p.family, size / k, 0), 0);
                        filter = {y / k, m.lineSpacing, parity, GdiPlusApi.GdipDrawString};
                        GdiPlusApi.GdipDrawString = DrawStringOfLines;
                        draw();
                        GdiPlusApi.GdipDrawString = filter.real;
                        Close(t, "lines");
                        for (LineProbe& probe : probes) {
                            if (static_cast<int>(probe.line & 1) != parity)
                                continue;
                            // The line box's rows and half an em either side.
                            double lineTop = y + probe.line * spacing;
                            int top = static_cast<int>(std::floor(lineTop - size / 2));
                            int bottom = static_cast<int>(std::ceil(lineTop + spacing + size / 2));
                            std::tie(probe.inkLeft, probe.inkRight) = raster.InkEdges(
                                static_cast<int>(x), top, static_cast<int>(x + width), bottom);
                        }
                    }
                    for (const LineProbe& probe : probes) {
                        if (probe.inkRight < 0)
                            continue;
                        Drawn first{}, last{};
                        if (!DrawnWord(p.family, probe.first, first) ||
                            !DrawnWord(p.family, probe.last, last))
                            continue; // a word too long to measure alone
                        // The ink starts its bearing inside where the layout starts the
                        // line, and ends its bearing short of where it ends it.
                        double lsb = first.left, rsb = last.right;
                        // Where GDI+ draws a word narrower or wider than it measures
                        // it (Wine's measures a joined script unshaped), the line
                        // cannot end where its measures say: counted apart.
                        auto same = [](double drawnEms, double measuredEms) {
                            return std::fabs(drawnEms - measuredEms) <=
                                   std::max(0.05, 0.04 * measuredEms);
                        };
                        if (!same(first.advance, probe.firstEms) ||
                            !same(last.advance, probe.lastEms)) {
                            ++unlike;
                            unlikeGap = std::max(
                                unlikeGap,
                                std::max(std::fabs(first.advance - probe.firstEms) / probe.firstEms,
                                         std::fabs(last.advance - probe.lastEms) / probe.lastEms));
                            continue;
                        }
                        double expectedLeft = probe.start + lsb * em;
                        double expectedRight = probe.end - rsb * em;
                        double inkLeft = probe.inkLeft, inkRight = probe.inkRight;
                        std::size_t i = probe.line;
                        double laidWidth = probe.laidWidth;
                        double off =
                            std::fabs((inkRight - inkLeft) - (expectedRight - expectedLeft));
                        double shift = std::max(std::fabs(inkLeft - expectedLeft),
                                                std::fabs(inkRight - expectedRight));
                        worst = std::max(worst, off / laidWidth);
                        sum += off / laidWidth;
                        worstShift = std::max(worstShift, shift / laidWidth);
                        // Within 1% of the line, or within what the pixel grid lets
                        // a line's ink show: each end's stem lands on a whole pixel
                        // (hinting; Wine's glyphs have no grey edge at all) and the
                        // probe reads each end to a fraction of one.
                        EXPECT_LE(off, std::max(0.01 * laidWidth, PixelGrid))
                            << where << " line " << i << ": ink " << inkLeft << ".." << inkRight
                            << ", laid " << expectedLeft << ".." << expectedRight << " ("
                            << Narrow(probe.first) << " .. " << Narrow(probe.last) << ")";
                        if (off / laidWidth > 0.01 && off > 1.0)
                            std::printf("  %s line %zu: ink %.1f..%.1f, laid %.1f..%.1f (%.2f%%)\n",
                                        where.c_str(), i, inkLeft, inkRight, expectedLeft,
                                        expectedRight, 100 * off / laidWidth);
                        ++lines;
                    }
                }
        // Only a joined script may be measured unlike it is drawn (see
        // AJoinedWordMeasuresAsDrawnOnlyWhereGdiPlusShapesItsMeasure).
        if (std::u16string_view(p.family) != u"DejaVu Sans") {
            EXPECT_EQ(unlike, 0) << p.name;
        }
        std::printf("text fit %s %s: %d lines, ink width against the layout's: mean %.2f%%, "
                    "worst %.2f%%; worst edge %.2f%%; %d lines with a word drawn unlike its "
                    "measure (by up to %.0f%%)\n",
                    t.name, p.name, lines, 100 * sum / std::max(lines, 1), 100 * worst,
                    100 * worstShift, unlike, 100 * unlikeGap);
    }
    std::printf("text fit %s: %d boxes\n", t.name, boxes);
}

INSTANTIATE_TEST_SUITE_P(Targets, TextFitAtTest, ::testing::ValuesIn(targets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             return std::string(info.param.name);
                         });

// The difference the line widths meet on Wine: its GDI+ measures an Arabic
// word unshaped (each letter in its isolated form) and draws it shaped, so a
// layout made from its measures is wider than what it draws. The Linux GDI+
// measures as it draws.
TEST_F(TextFitTest, AJoinedWordMeasuresAsDrawnOnlyWhereGdiPlusShapesItsMeasure) {
    const std::u16string word = u"\u0627\u0644\u0633\u0644\u0627\u0645";
    Drawn drawn{};
    ASSERT_TRUE(DrawnWord(u"DejaVu Sans", word, drawn));
    OpenWhite(1.0f, 0);
    ASSERT_EQ(SetFont(u"DejaVu Sans", 60, 0), 0);
    double measured = GetTextAdvance(word.c_str()) / 60;
    EndDrawing();
    std::printf("arabic word: measured %.3f em, drawn %.3f em\n", measured, drawn.advance);
    if (!OnWine)
        EXPECT_NEAR(measured, drawn.advance, 0.04 * measured);
    else
        EXPECT_GT(measured, 1.2 * drawn.advance) << "Wine's GDI+ measures it shaped now";
}

// Lines of runs in three fonts drawn as MeasureTextRuns measures them: the
// narrowest box that keeps a paragraph of runs on one line is its laid width
// and the room a box keeps each side, and the line drawn in it inks that
// width less its end words' bearings (read as the box probe reads them),
// within 1% of the width or the pixel grid.
TEST_F(TextFitTest, ALineOfRunsInksTheWidthMeasureTextRunsGivesIt) {
    struct Part {
        const char* text;
        const char* family;
        float scale;
        std::int32_t style;
    };
    const std::vector<std::vector<Part>> paragraphs = {
        {{"AVATAR Wave ", "Arial", 1, 0},
         {"bold serif ", "serif", 1.5f, FontBold},
         {"mono To", "monospace", 0.8f, FontItalic}},
        {{"Yo ", "monospace", 1, 0},
         {"Tower, kerned ", "Arial", 1.2f, 0},
         {"LTA.", "serif", 1, FontBold | FontItalic}},
        {{"Item\t", "Arial", 1, 0}, {"Qty\t", "serif", 1, FontBold}, {"12.95", "monospace", 1, 0}},
    };
    auto wide = [](const char* text) { return std::u16string(text, text + std::strlen(text)); };
    double worst = 0, sum = 0;
    int lines = 0;
    for (float size : {6.0f, 11.0f, 20.0f, 40.0f})
        for (const std::vector<Part>& parts : paragraphs) {
            std::vector<TextRun> runs;
            for (const Part& part : parts)
                runs.push_back(
                    {part.text, part.family, size * part.scale, part.style, CurrentColor});
            const auto count = static_cast<std::int32_t>(runs.size());
            std::string where = std::string(parts[0].text) + " size " + std::to_string(size);
            OpenWhite(1.0f, 0);
            // The narrowest one-line box, to a hundredth of a pixel.
            float lo = 1, hi = 4000;
            std::int32_t counted = 0;
            MeasureTextRuns(hi, runs.data(), count, TextLeft, &counted);
            ASSERT_EQ(counted, 1) << where;
            while (hi - lo > 0.01f) {
                float mid = (lo + hi) / 2;
                MeasureTextRuns(mid, runs.data(), count, TextLeft, &counted);
                (counted == 1 ? hi : lo) = mid;
            }
            const float padding = size * parts[0].scale / 6; // the room a box keeps
            const double laid = hi - 2 * padding;
            const float x = 100, y = 20;
            float height = MeasureTextRuns(hi, runs.data(), count, TextLeft, &counted);
            ASSERT_LT(x + hi, Width) << where;
            DrawTextRuns(x, y, hi + 0.5f, height + 4, runs.data(), count, TextLeft);
            EndDrawing();
            auto [inkLeft, inkRight] =
                ImageRaster(image, Width, Height).InkEdges(0, 0, Width, Height);
            ASSERT_GT(inkRight, inkLeft) << where;
            // The first run's first word and the last run's last.
            std::u16string first = wide(parts.front().text);
            first = first.substr(0, first.find_first_of(u" \t"));
            std::u16string last = wide(parts.back().text);
            last = last.substr(last.find_last_of(u" \t") + 1);
            Drawn a{}, b{};
            ASSERT_TRUE(
                DrawnWord(wide(parts.front().family).c_str(), first, a, parts.front().style));
            ASSERT_TRUE(DrawnWord(wide(parts.back().family).c_str(), last, b, parts.back().style));
            const double firstEm = size * parts.front().scale, lastEm = size * parts.back().scale;
            double expectedLeft = x + padding + a.left * firstEm;
            double expectedRight = x + padding + laid - b.right * lastEm;
            double off = std::fabs((inkRight - inkLeft) - (expectedRight - expectedLeft));
            EXPECT_LE(off, std::max(0.01 * laid, PixelGrid))
                << where << ": ink " << inkLeft << ".." << inkRight << ", laid " << expectedLeft
                << ".." << expectedRight;
            worst = std::max(worst, off / laid);
            sum += off / laid;
            ++lines;
        }
    std::printf("runs: %d lines, ink width against MeasureTextRuns': mean %.2f%%, worst %.2f%%\n",
                lines, 100 * sum / lines, 100 * worst);
}

} // namespace
