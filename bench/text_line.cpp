// One line of text measured and drawn, by the library on its Linux GDI+
// against pango doing the same directly, in one process, run in
// alternating batches so that both see the same machine. The line is the
// 43 characters DrawTextBox's figures use, in 12-pixel Arial, black on an
// 800x600 24-bit image at 96 dpi:
//   ours   GetTextWidth of the line, then DrawTextAt of it;
//   pango  a layout of the line on a cairo context over the same kind of
//          image (family and pixel size as SetFont asks), its extents,
//          then the layout shown.
// Each measures and draws the line anew every time, as a program drawing
// changing text does: each of a batch's lines begins with its own three
// digits in place of "Tot", so that nothing laid out for one line serves
// the next. Prints the medians over 41 batches of 200 lines, in
// microseconds a line, then ours over pango:
//   text ours draw+measure US
//   text pango draw+measure US
//   text ratio R
// text_line [BATCHES]
#include "host/image.h"
#include "host/runtime.h"
#include "ornavell.h"

#include "timing.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace ornavell;

namespace {

// The line of DrawTextBox's figures (bench/raw_text_box.h), 43 characters.
constexpr const char16_t* Line = u"Total of the quarter, in thousands, rounded";
constexpr int Lines = 200;
constexpr float Size = 12.0f;

// A batch's lines, as UTF-16 for the library and UTF-8 for pango.
struct Batch {
    std::vector<std::u16string> wide;
    std::vector<std::string> utf8;
};

Batch MakeBatch() {
    Batch batch;
    for (int i = 0; i < Lines; ++i) {
        std::u16string line = Line;
        line[0] = static_cast<char16_t>(u'0' + i / 100);
        line[1] = static_cast<char16_t>(u'0' + i / 10 % 10);
        line[2] = static_cast<char16_t>(u'0' + i % 10);
        batch.wide.push_back(line);
        batch.utf8.emplace_back(line.begin(), line.end()); // ASCII
    }
    return batch;
}

// Seconds a line, the library's way, on an open canvas.
double Ours(const Batch& lines) {
    double start = Now();
    float width = 0.0f;
    for (int i = 0; i < Lines; ++i) {
        const char16_t* line = lines.wide[static_cast<std::size_t>(i)].c_str();
        width += GetTextWidth(line);
        DrawTextAt(5.0f, 5.0f + static_cast<float>(i % 40) * 14.0f, line, CurrentColor);
    }
    double taken = (Now() - start) / Lines;
    return width > 0.0f ? taken : -1.0;
}

// Seconds a line, pango's way, on cr.
double Pango(cairo_t* cr, const Batch& lines) {
    double start = Now();
    int width = 0;
    for (int i = 0; i < Lines; ++i) {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, "Arial");
        pango_font_description_set_absolute_size(font, Size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, lines.utf8[static_cast<std::size_t>(i)].c_str(), -1);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        width += logical.width;
        cairo_move_to(cr, 5.0, 5.0 + (i % 40) * 14.0);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    double taken = (Now() - start) / Lines;
    return width > 0 ? taken : -1.0;
}

} // namespace

int main(int argc, char** argv) {
    int batches = std::max(argc > 1 ? std::atoi(argv[1]) : 41, 1);
    StartRuntime();
    if (InitGdiPlus() == 0) {
        std::fprintf(stderr, "text_line: GDI+ cannot be started\n");
        return 1;
    }
    HostImage* image = CreateImage(800, 600, 24);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    cairo_t* cr = cairo_create(surface);
    Batch lines = MakeBatch();
    bool open = image != nullptr && BeginDrawing(ImageOutput(image)) != nullptr;
    if (open) {
        ClearCanvas(0xFFFFFFFFu);
        SetColor(0xFF000000u, 1.0f);
        SetFont(u"Arial", Size, 0);
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    std::vector<double> ours, pango;
    bool measured = open;
    // One batch of each first, unmeasured: fonts found, glyphs cached.
    for (int batch = -1; measured && batch < batches; ++batch) {
        double a = batch % 2 ? Ours(lines) : Pango(cr, lines);
        double b = batch % 2 ? Pango(cr, lines) : Ours(lines);
        measured = a > 0 && b > 0;
        if (batch >= 0) {
            ours.push_back(batch % 2 ? a : b);
            pango.push_back(batch % 2 ? b : a);
        }
    }
    if (open)
        EndDrawing();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    FreeImage(image);
    ShutdownGdiPlus();
    EndRuntime();
    if (!measured) {
        std::fprintf(stderr, "text_line: no canvas, or a line measured nothing\n");
        return 1;
    }
    std::printf("text ours draw+measure %.2f\n", Median(ours) * 1e6);
    std::printf("text pango draw+measure %.2f\n", Median(pango) * 1e6);
    std::printf("text ratio %.3f\n", Median(ours) / Median(pango));
    return 0;
}
