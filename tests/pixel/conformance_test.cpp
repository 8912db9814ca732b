// The conformance table: one drawing a row, each in a page unit and scale,
// world, group, saved state or clip, measured on the image against the
// geometry GDI+ documents (the ink's bounding box, pixels at chosen points).
// Every GDI+ the library runs on meets the same rows with the same
// expectations; a GDI+ that draws a row otherwise departs from it.
//
// Most rows draw the same millimetre box, 10..60 x 10..40 mm, reached in
// another unit, scale or world, so that a misdrawn row shows at once by how
// far its box lies from the others.
#include "bmp_file.h"
#include "fixture.h"
#include "gdiplus/entry_types.h"

#if !defined(_WIN32)
#include "host/linux/files.h"
#include "page_raster.h"
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Device pixels per page unit at dpi: display is a pixel on an image and
// 1/100 inch on a page, as GDI+ documents it for a printer.
double PixelsPerUnit(GpUnit unit, double dpi, bool page) {
    switch (unit) {
    case UnitDisplay:
        return page ? dpi / 100.0 : 1.0;
    case UnitPixel:
        return 1.0;
    case UnitPoint:
        return dpi / 72.0;
    case UnitInch:
        return dpi;
    case UnitDocument:
        return dpi / 300.0;
    default:
        return dpi / 25.4; // millimetres
    }
}

struct Rect {
    double x0, y0, x1, y1; // device pixels, right and bottom exclusive
};

// A pixel whose grey (the mean of its channels) should be near level.
struct Probe {
    double x, y; // device pixels
    int level;
    int tolerance;
};

struct Row {
    std::string name;
    double dpi;
    bool page;                  // a page at dpi (natively only), else an image of that resolution
    bool anchorCaps = false;    // an anchor cap row (see AllRows)
    std::function<void()> draw; // on a white canvas, black current colour
    // What the ink must be: its bounding box within tolerance pixels of
    // box; or, with within set, inside box (tolerance allowed) and at least
    // minSize pixels high and wide.
    bool checkBox = true;
    Rect box{};
    double tolerance = 0.5;
    bool within = false;
    double minSize = 0.0;
    std::vector<Probe> probes;
};

// Where RowsAt draws: the resolution, on a page or an image, and the rows'
// names' ending.
struct Surface {
    double dpi;
    bool page;
    std::string at;
};

Row Shape(std::string name, const Surface& on, std::function<void()> draw, Rect box,
          double tolerance = 0.5) {
    Row row;
    row.name = std::move(name) + on.at;
    row.dpi = on.dpi;
    row.page = on.page;
    row.draw = std::move(draw);
    row.box = box;
    row.tolerance = tolerance;
    return row;
}

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// The millimetre box every unit row draws, in device pixels.
Rect MillimetreBox(double dpi) {
    double k = dpi / 25.4;
    return {10 * k, 10 * k, 60 * k, 40 * k};
}

Rect Scaled(Rect r, double k) {
    return {r.x0 * k, r.y0 * k, r.x1 * k, r.y1 * k};
}

const char* UnitName(GpUnit unit) {
    static const char* const names[] = {"World", "Display",  "Pixel",     "Point",
                                        "Inch",  "Document", "Millimetre"};
    return names[unit];
}

std::string ScaleName(float scale) {
    return scale == 1.0f ? "1" : scale == 0.5f ? "Half" : "2";
}

// Millimetres in the page unit in force at scale. The display unit takes no
// page scale (undocumented; measured on Wine's GDI+).
float InUnit(double mm, GpUnit unit, float scale, const Surface& on) {
    if (unit == UnitDisplay)
        scale = 1.0f;
    return static_cast<float>(mm * on.dpi / 25.4 / PixelsPerUnit(unit, on.dpi, on.page) / scale);
}

std::vector<Row> RowsAt(const Surface& on) {
    std::vector<Row> rows;
    const double dpi = on.dpi;
    const double mm = dpi / 25.4;
    const Rect box = MillimetreBox(dpi);

    // The box in every unit at every scale, filled, in a group, in a saved
    // state and clipped out of a larger fill.
    for (GpUnit unit : {UnitDisplay, UnitPixel, UnitPoint, UnitInch, UnitDocument, UnitMillimeter})
        for (float scale : {1.0f, 0.5f, 2.0f}) {
            auto u = [=](double v) { return InUnit(v, unit, scale, on); };
            std::string name = std::string(UnitName(unit)) + "Scale" + ScaleName(scale);
            rows.push_back(Shape(
                "Box" + name, on,
                [=] {
                    SetPageUnit(unit, scale);
                    DrawBox(u(10), u(10), u(50), u(30), CurrentColor);
                },
                box));
            rows.push_back(Shape(
                "BoxInGroup" + name, on,
                [=] {
                    SetPageUnit(unit, scale);
                    BeginGroup();
                    DrawBox(u(10), u(10), u(50), u(30), CurrentColor);
                    EndGroup();
                },
                box));
            rows.push_back(Shape(
                "ClipBox" + name, on,
                [=] {
                    SetPageUnit(unit, scale);
                    ClipBox(u(10), u(10), u(50), u(30));
                    DrawBox(0, 0, u(100), u(80), CurrentColor);
                },
                box));
        }

    // A dark 4x4 image drawn into the box, once, in millimetres and points at
    // every scale, and in a translated group on a half-millimetre page.
    auto drawImage = [](float x, float y, float w, float h) {
        ScratchFile file(BmpFile(4, 4, [](int x, int y) { return Bgr{0, 8 * x, 8 * y}; }));
        ImageHandle image = LoadImageFile(file.name.c_str());
        DrawImage(image, x, y, w, h);
        DisposeImage(image);
    };
    for (GpUnit unit : {UnitPoint, UnitMillimeter})
        for (float scale : {1.0f, 0.5f, 2.0f}) {
            auto u = [=](double v) { return InUnit(v, unit, scale, on); };
            rows.push_back(Shape(
                "Image" + std::string(UnitName(unit)) + "Scale" + ScaleName(scale), on,
                [=] {
                    SetPageUnit(unit, scale);
                    drawImage(u(10), u(10), u(50), u(30));
                },
                box, 1.0));
        }
    rows.push_back(Shape(
        "ImageInTranslatedGroup", on,
        [=] {
            SetPageUnit(UnitMillimeter, 0.5f);
            BeginGroup();
            TranslateBy(10, 20);
            drawImage(10, 0, 100, 60);
            EndGroup();
        },
        box, 1.0));

    // Worlds on a millimetre page at scale 0.5 (half-millimetres).
    auto halfMm = [] { SetPageUnit(UnitMillimeter, 0.5f); };
    rows.push_back(Shape(
        "TranslatedWorld", on,
        [=] {
            halfMm();
            TranslateBy(10, 6);
            DrawBox(10, 14, 100, 60, CurrentColor); // 5..55 x 7..37 mm, moved
        },
        box));
    rows.push_back(Shape(
        "ScaledWorld", on,
        [=] {
            halfMm();
            ScaleBy(2, 4);
            DrawBox(10, 5, 50, 15, CurrentColor);
        },
        box));
    // A quarter turn about the box's centre: 50 x 30 mm becomes 30 x 50.
    rows.push_back(Shape("RotatedWorld", on,
                         [=] {
                             halfMm();
                             RotateAt(70, 50, 90);
                             DrawBox(20, 20, 100, 60, CurrentColor);
                         },
                         {20 * mm, 0, 50 * mm, 50 * mm}));
    // x gains half of y: the box 10..30 x 10..40 mm reaches 15..50 mm across.
    rows.push_back(Shape(
        "ShearedWorld", on,
        [=] {
            halfMm();
            ShearBy(0.5f, 0);
            DrawBox(20, 20, 40, 60, CurrentColor);
        },
        // Its acute corners are slivers a pixel's centre may miss.
        {15 * mm, 10 * mm, 50 * mm, 40 * mm}, 1.0));
    // A group's world and clip go when it ends; a saved state's come back.
    rows.push_back(Shape(
        "GroupUnwindsWorldAndClip", on,
        [=] {
            halfMm();
            BeginGroup();
            ScaleBy(3, 3);
            ClipBox(0, 0, 2, 2);
            EndGroup();
            DrawBox(20, 20, 100, 60, CurrentColor);
        },
        box));
    rows.push_back(Shape(
        "RestoredStateDropsLaterMoves", on,
        [=] {
            halfMm();
            TranslateBy(10, 10);
            SaveState();
            TranslateBy(300, 300);
            RestoreState();
            DrawBox(10, 10, 100, 60, CurrentColor);
        },
        box));
    rows.push_back(Shape(
        "GroupInheritsThePageScale", on,
        [=] {
            halfMm();
            BeginGroup();
            TranslateBy(10, 10);
            DrawBox(10, 10, 100, 60, CurrentColor);
            EndGroup();
        },
        box));
    rows.push_back(Shape("ClipUnderRotatedWorld", on,
                         [=] {
                             halfMm();
                             RotateAt(70, 50, 90);
                             ClipBox(20, 20, 100, 60);
                             ResetTransform();
                             DrawBox(0, 0, 200, 200, CurrentColor);
                         },
                         {20 * mm, 0, 50 * mm, 50 * mm}));

    // Shapes in millimetres, each reaching the box's edges.
    auto mmPage = [] { SetPageUnit(UnitMillimeter, 1); };
    rows.push_back(Shape(
        "Ellipse", on,
        [=] {
            mmPage();
            DrawEllipse(35, 25, 25, 15, CurrentColor);
        },
        // It touches each edge at one point, where a pixel's centre may
        // fall just outside.
        box, 1.0));
    rows.push_back(Shape(
        "RoundedBox", on,
        [=] {
            mmPage();
            DrawRoundedBox(10, 10, 50, 30, 5, CurrentColor);
        },
        box));
    // The pie's quarter from 0 to 90 degrees: the lower right of the ellipse.
    rows.push_back(Shape(
        "Pie", on,
        [=] {
            mmPage();
            DrawPie(10, 10, 50, 30, 0, 90, CurrentColor);
        },
        box));
    rows.push_back(Shape("MillimetrePen", on,
                         [=] {
                             mmPage();
                             SetColor(0xFF000000u, 1);
                             DrawLineXY(10, 20, 60, 20, CurrentColor);
                         },
                         {10 * mm, 19.5 * mm, 60 * mm, 20.5 * mm}));
    rows.push_back(Shape(
        "PointPenAtHalfScale", on,
        [=] {
            SetPageUnit(UnitPoint, 0.5f);
            SetColor(0xFF000000u, 2);
            DrawLineXY(100, 200, 300, 200, CurrentColor);
        },
        Scaled({50 - 0, 99.5, 150, 100.5}, dpi / 72)));
    rows.push_back(Shape("PixelPenAtScale2", on,
                         [=] {
                             SetPageUnit(UnitPixel, 2);
                             SetColor(0xFF000000u, 3);
                             DrawLineXY(20, 50, 120, 50, CurrentColor);
                         },
                         {40, 98.5, 240, 101.5}));
    // A pixel-aligned path square fills exactly its pixels.
    rows.push_back(Shape(
        "PathSquarePixels", on,
        [=] {
            BeginPath();
            MoveTo(10, 10);
            LineTo(50, 10);
            LineTo(50, 50);
            LineTo(10, 50);
            ClosePath();
            FillPath(CurrentColor);
        },
        {10, 10, 50, 50}, 0.0));

    // One ramp from 10 to 60 mm, black to white: a quarter of the way grey
    // 64, three quarters 191; no repetition, not even in the box's last
    // column (a page's rasteriser sampled the next period's black there).
    for (float scale : {1.0f, 0.5f}) {
        auto u = [=](double v) { return InUnit(v, UnitMillimeter, scale, on); };
        Row ramp = Shape("LinearGradientScale" + ScaleName(scale), on,
                         [=] {
                             SetPageUnit(UnitMillimeter, scale);
                             SetLinearGradient(u(10), 0, u(60), 0, 0xFF000000u, 0xFFFFFFFFu);
                             DrawBox(u(10), u(10), u(50), u(30), CurrentColor);
                         },
                         {});
        ramp.checkBox = false;
        ramp.probes = {{22.5 * mm, 25 * mm, 64, 24},
                       {35 * mm, 25 * mm, 128, 24},
                       {47.5 * mm, 25 * mm, 191, 24},
                       {60 * mm - 0.5, 25 * mm, 250, 24}};
        rows.push_back(ramp);
    }

    // Free dash lengths in millimetres with an offset of 5 mm into a 10/5
    // pattern: dashes 10..15, 20..30, 35..45 and 50..60 mm, gaps between.
    Row dashes = Shape("DashPatternWithOffset", on,
                       [=] {
                           mmPage();
                           SetColor(0xFF000000u, 2);
                           const float pattern[] = {10, 5};
                           SetDashPattern(pattern, 2, 5);
                           DrawLineXY(10, 20, 60, 20, CurrentColor);
                       },
                       {10 * mm, 19 * mm, 60 * mm, 21 * mm});
    for (double x : {12.5, 25.0, 40.0, 55.0})
        dashes.probes.push_back({x * mm, 20 * mm, 0, 40});
    for (double x : {17.5, 32.5, 47.5})
        dashes.probes.push_back({x * mm, 20 * mm, 255, 40});
    rows.push_back(dashes);
    // An arrow anchor on a 1 mm pen: its point at the line's end, its base
    // two pen widths back and 4 / sqrt 3 widths across, wider than the pen.
    // Once in a millimetre pen, once in a pixel pen under a world in
    // millimetres (the gallery's way on a screen), whose cap keeps the size
    // of its line.
    const double arrow = 2 / std::sqrt(3.0);
    const Rect arrowBox = {10 * mm, (25 - arrow) * mm, 50 * mm, (25 + arrow) * mm};
    rows.push_back(Shape(
        "ArrowAnchor", on,
        [=] {
            mmPage();
            SetColor(0xFF000000u, 1);
            SetLineCaps(CapFlat, CapArrowAnchor);
            DrawLineXY(10, 25, 50, 25, CurrentColor);
        },
        // Its point is a sliver a pixel's centre may miss.
        arrowBox, 1.5));
    rows.back().anchorCaps = true;
    rows.push_back(Shape(
        "ArrowAnchorPixelPenUnderMillimetreWorld", on,
        [=] {
            ScaleBy(static_cast<float>(mm), static_cast<float>(mm));
            SetColor(0xFF000000u, static_cast<float>(mm));
            SetLineCaps(CapFlat, CapArrowAnchor);
            DrawLineXY(10, 25, 50, 25, CurrentColor);
        },
        arrowBox, 1.5));
    rows.back().anchorCaps = true;
    // A filled hexagon of radius 15 mm about (35, 25), its first vertex 30
    // degrees clockwise from +x: pointed at top and bottom, flat at the sides
    // 15 cos 30 mm from the centre; ink 1 mm inside each vertex, none 1 mm
    // beyond.
    Row hexagon = Shape(
        "Hexagon", on,
        [=] {
            mmPage();
            DrawRegularPolygon(35, 25, 15, 6, 30, CurrentColor);
        },
        {(35 - 15 * std::cos(Pi / 6)) * mm, 10 * mm, (35 + 15 * std::cos(Pi / 6)) * mm, 40 * mm},
        1.0);
    for (int i = 0; i < 6; ++i) {
        double angle = (30 + 60 * i) * Pi / 180;
        for (double radius : {14.0, 16.0})
            hexagon.probes.push_back({(35 + radius * std::cos(angle)) * mm,
                                      (25 + radius * std::sin(angle)) * mm, radius < 15 ? 0 : 255,
                                      40});
    }
    rows.push_back(hexagon);
    // Two by two pixels, black and white crosswise, drawn nearest into the
    // box: hard edges at its middle lines, where smoothing blends over a
    // whole source pixel (about 94 device pixels at 96 dpi). Two device
    // pixels either side of each edge are the pure colours.
    auto drawCross = [](std::uint32_t tint, std::int32_t quality) {
        ScratchFile file(BmpFile(2, 2, [](int x, int y) {
            return x == y ? Bgr{0, 0, 0} : Bgr{255, 255, 255};
        }));
        ImageHandle image = LoadImageFile(file.name.c_str());
        SetImageQuality(quality);
        SetImageTint(tint);
        DrawImage(image, 10, 10, 50, 30);
        DisposeImage(image);
    };
    Row nearest = Shape(
        "NearestPixelScaling", on,
        [=] {
            mmPage();
            drawCross(0xFFFFFFFFu, ImageNearest);
        },
        box, 1.0);
    nearest.probes = {{35 * mm - 2, 17.5 * mm, 0, 30},   {35 * mm + 2, 17.5 * mm, 255, 30},
                      {22.5 * mm, 25 * mm - 2, 0, 30},   {22.5 * mm, 25 * mm + 2, 255, 30},
                      {35 * mm - 2, 32.5 * mm, 255, 30}, {35 * mm + 2, 32.5 * mm, 0, 30}};
    rows.push_back(nearest);
    // The same tinted white at half alpha: black drawn half transparent on
    // white, grey 127 (not measured as ink, which is darker than 128, so the
    // probes alone say it); white stays white.
    Row tinted = Shape("HalfTintedImage", on,
                       [=] {
                           mmPage();
                           drawCross(Rgba(255, 255, 255, 128), ImageNearest);
                       },
                       {});
    tinted.checkBox = false;
    tinted.probes = {{22.5 * mm, 17.5 * mm, 127, 6},
                     {47.5 * mm, 32.5 * mm, 127, 6},
                     {47.5 * mm, 17.5 * mm, 255, 3},
                     {5 * mm, 25 * mm, 255, 0}};
    rows.push_back(tinted);

    // Text in a 4 mm font: inside its box, upright and turned, and turned
    // about its point.
    auto text = [=](std::function<void()> place, Rect inside, double minSize,
                    const std::string& name) {
        Row row = Shape(
            name, on,
            [=] {
                mmPage();
                SetFont("Arial", 4, 0);
                place();
            },
            inside);
        row.within = true;
        row.minSize = minSize;
        return row;
    };
    rows.push_back(text([] { DrawTextBox(10, 10, 50, 30, "Hello boxes", 0, CurrentColor); }, box,
                        2 * mm, "TextBox"));
    rows.push_back(text(
        [] {
            RotateAt(35, 25, 90);
            DrawTextBox(10, 10, 50, 30, "Hello boxes", 0, CurrentColor);
        },
        {20 * mm, 0, 50 * mm, 50 * mm}, 2 * mm, "TurnedTextBox"));
    // Turned a quarter anticlockwise about (10, 40): the line runs up from
    // there, its top edge at x 10 mm.
    rows.push_back(text(
        [] {
            RotateAt(10, 40, -90);
            DrawTextAt(10, 40, "Hello", CurrentColor);
        },
        {10 * mm, 10 * mm, 16 * mm, 40 * mm}, 2 * mm, "TurnedTextAt"));
    return rows;
}

std::vector<Row> AllRows() {
    // Images at 96 dpi (under Wine a memory DC's, at the prefix's screen
    // resolution) and at 144, 300 and 600 dpi, images whose resolution is
    // set (on Linux the host's own; under Wine a GDI+ bitmap over the
    // image's pixels, its resolution set, the canvas opened on its
    // graphics). Pages at 300 and 600 dpi natively only (under Wine a page
    // is a printer's, through a spooler: tests/e2e).
    std::vector<Surface> surfaces = {
        {96, false, "At96"},
        {144, false, "At144"},
        {300, false, "At300Image"},
        {600, false, "At600Image"},
#if !defined(_WIN32)
        {300, true, "At300"},
        {600, true, "At600"},
#endif
    };
    std::vector<Row> rows;
    for (const Surface& on : surfaces)
        for (Row& row : RowsAt(on)) {
#if defined(_WIN32)
            // Wine's GDI+ draws on a bitmap's graphics by a road of its own,
            // which sizes anchor caps otherwise than on a device context
            // (an arrow anchor 3 pen widths long on a millimetre pen, 1.5 on
            // a pixel pen, at 144, 300 and 600 dpi alike, where a DC's is 2).
            // Under Wine the library draws on device contexts only, so its
            // caps are measured at 96 dpi there (and at every size by
            // LineStyleTest).
            if (row.anchorCaps && on.dpi != 96)
                continue;
#endif
            rows.push_back(std::move(row));
        }
    return rows;
}

// Every row draws within the top-left 120 x 100 mm: the window read of a
// page, and the size of an image at more than 144 dpi (the 800 x 600 pixel
// image is less at 300 dpi).
constexpr double WindowMm[2] = {120, 100};

#if defined(_WIN32)
// The GDI+ bitmap the canvas is opened on in place of the image's device
// context, for an image whose resolution is set.
GpImage* canvasBitmap = nullptr;
GpStatus GDIPLUS_CALL GraphicsOnCanvasBitmap(NativeDC, GpGraphics** graphics) {
    return GdiPlusApi.GdipGetImageGraphicsContext(canvasBitmap, graphics);
}
#endif

class ConformanceTest : public PixelTest, public ::testing::WithParamInterface<Row> {
  protected:
    int width = Width, height = Height;
    std::vector<unsigned char> page; // the page's grey pixels, when on a page

    bool InkAt(int x, int y) const {
        return page.empty() ? Ink(x, y) : page[std::size_t(y) * width + x] < 128;
    }
    int Level(int x, int y) const {
        if (!page.empty())
            return page[std::size_t(y) * width + x];
        Bgr c = Pixel(x, y);
        return (c.b + c.g + c.r) / 3;
    }

#if !defined(_WIN32)
    // Draws the row on a page at its resolution and reads the page back: the
    // PDF rasterised by Ghostscript at the page's resolution over the
    // sheet's top-left window, with no fill adjustment, so that a pixel is
    // inked when its centre is covered, as on an image.
    void DrawOnPage(const Row& row) {
        HostPage* sheet = CreatePage(static_cast<float>(row.dpi));
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(BeginDrawing(PageOutput(sheet)), nullptr);
        ClearCanvas(0xFFFFFFFFu);
        SetColor(0xFF000000u, 1.0f);
        SetDrawMode(0);
        ASSERT_FLOAT_EQ(GetDpiX(), static_cast<float>(row.dpi));
        row.draw();
        GpStatus status = GetLastStatus();
        EndDrawing();
        EXPECT_EQ(status, Ok);
        width = static_cast<int>(WindowMm[0] * row.dpi / 25.4);
        height = static_cast<int>(WindowMm[1] * row.dpi / 25.4);
        page = RasterisePage(sheet, row.dpi, width, height, "conformance-" + row.name,
                             PageEdges::Aliased);
        FreePage(sheet);
        ASSERT_FALSE(page.empty()) << "the page's raster";
    }
#endif

    // Draws the row on an image of its resolution, large enough for the
    // window beyond 144 dpi.
    void DrawOnImage(const Row& row) {
        if (row.dpi > 144) {
            width = static_cast<int>(WindowMm[0] * row.dpi / 25.4);
            height = static_cast<int>(WindowMm[1] * row.dpi / 25.4);
            FreeImage(image);
            image = CreateImage(width, height, 24);
            ASSERT_NE(image, nullptr);
        }
        const float dpi = static_cast<float>(row.dpi);
#if !defined(_WIN32)
        SetImageResolution(image, dpi, dpi);
#else
        auto createFromHdc = GdiPlusApi.GdipCreateFromHDC;
        if (row.dpi != 96) {
            using SetResolution = entry_type::GdipBitmapSetResolution;
            auto resolution = ExtraEntry<SetResolution>("GdipBitmapSetResolution");
            ASSERT_NE(resolution, nullptr);
            ASSERT_NE(GdiPlusApi.GdipCreateBitmapFromScan0, nullptr);
            ASSERT_NE(GdiPlusApi.GdipGetImageGraphicsContext, nullptr);
            // 24-bit RGB rows over the image's own, top row first.
            ASSERT_EQ(GdiPlusApi.GdipCreateBitmapFromScan0(width, height, ImageStride(image),
                                                           0x00021808, WritableImagePixels(image),
                                                           &canvasBitmap),
                      Ok);
            ASSERT_EQ(resolution(canvasBitmap, dpi, dpi), Ok);
            GdiPlusApi.GdipCreateFromHDC = &GraphicsOnCanvasBitmap;
        }
#endif
        OpenWhite(1.0f, 0);
#if defined(_WIN32)
        GdiPlusApi.GdipCreateFromHDC = createFromHdc;
#endif
        EXPECT_FLOAT_EQ(GetDpiX(), dpi);
        row.draw();
        GpStatus status = GetLastStatus();
        EndDrawing();
        EXPECT_EQ(status, Ok);
#if defined(_WIN32)
        if (canvasBitmap != nullptr)
            GdiPlusApi.GdipDisposeImage(canvasBitmap);
        canvasBitmap = nullptr;
#endif
    }

    // Ink's bounding box, right and bottom exclusive; empty when none.
    Rect InkBox() const {
        int x0 = width, y0 = height, x1 = 0, y1 = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (InkAt(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
                }
        return {double(x0), double(y0), double(x1), double(y1)};
    }
};

TEST_P(ConformanceTest, DrawsItsGeometry) {
    const Row& row = GetParam();
#if !defined(_WIN32)
    if (row.page) {
        DrawOnPage(row);
        if (HasFatalFailure())
            return;
    } else
#endif
    {
        DrawOnImage(row);
        if (HasFatalFailure())
            return;
    }
    if (row.checkBox) {
        Rect ink = InkBox();
        Rect want = row.box;
        double t = row.tolerance;
        ASSERT_LT(ink.x0, ink.x1) << "no ink";
        std::string got = "ink " + std::to_string(ink.x0) + ".." + std::to_string(ink.x1) + " x " +
                          std::to_string(ink.y0) + ".." + std::to_string(ink.y1);
        if (row.within) {
            EXPECT_GE(ink.x0, want.x0 - t) << got;
            EXPECT_GE(ink.y0, want.y0 - t) << got;
            EXPECT_LE(ink.x1, want.x1 + t) << got;
            EXPECT_LE(ink.y1, want.y1 + t) << got;
            EXPECT_GE(std::min(ink.x1 - ink.x0, ink.y1 - ink.y0), row.minSize) << got;
        } else {
            EXPECT_NEAR(ink.x0, want.x0, t + 0.5) << got;
            EXPECT_NEAR(ink.y0, want.y0, t + 0.5) << got;
            EXPECT_NEAR(ink.x1, want.x1, t + 0.5) << got;
            EXPECT_NEAR(ink.y1, want.y1, t + 0.5) << got;
        }
    }
    for (const Probe& p : row.probes)
        EXPECT_NEAR(Level(static_cast<int>(p.x), static_cast<int>(p.y)), p.level, p.tolerance)
            << "at " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Rows, ConformanceTest, ::testing::ValuesIn(AllRows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

} // namespace
