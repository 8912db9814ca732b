// The test picture's shapes and text drawn with cairo directly, the floor
// the library on its Linux GDI+ is measured against: each run draws the 800x600
// screen image at 96 dpi and writes it as PNG, then draws the A4 page as
// PDF, both in millimetres as app/test_picture.cpp lays them out (the
// outlined caption in 30 mm Arial inside its frame, the 100 mm square and
// its diagonal with a 1 mm pen, the resolution caption in 12 mm Arial).
// With "durable", each file is written as ornavell-render writes its own:
// under a new name beside the target, flushed to disk, renamed onto the
// target and the directory flushed, so that a crash leaves the old file or
// the new one whole; without it, written in place as cairo does by itself.
// Prints the medians over RUNS runs, in milliseconds:
//   picture cairo screen MS
//   picture cairo page MS
// cairo_picture [RUNS] [DIRECTORY] [durable]
#include "cairo_test_picture.h"
#include "durable_file.h"
#include "timing.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool durable = false;

// The path drawing goes to: the target itself, or a new name beside it.
std::string DrawnPath(const std::string& path) {
    return durable ? path + ".new" : path;
}

// The drawn file into place: flushed, renamed onto path, the rename flushed.
bool Place(const std::string& path) {
    if (!durable)
        return true;
    return PlaceDurably(DrawnPath(path), path);
}

bool Screen(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 96.0 / 25.4, 96.0 / 25.4);
    DrawCairoPicture(cr, "96 x 96 DPI");
    cairo_destroy(cr);
    bool written =
        cairo_surface_write_to_png(surface, DrawnPath(path).c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written && Place(path);
}

bool Page(const std::string& path) {
    cairo_surface_t* surface = cairo_pdf_surface_create(DrawnPath(path).c_str(), 595.0, 842.0);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 72.0 / 25.4, 72.0 / 25.4);
    DrawCairoPicture(cr, "600 x 600 DPI");
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written && Place(path);
}

} // namespace

int main(int argc, char** argv) {
    int runs = std::max(argc > 1 ? std::atoi(argv[1]) : 11, 1);
    std::string directory = argc > 2 ? argv[2] : ".";
    durable = argc > 3 && std::string(argv[3]) == "durable";
    std::vector<double> screen, page;
    for (int run = 0; run < runs; ++run) {
        double start = Now();
        bool written = Screen(directory + "/cairo.png");
        double drawn = Now();
        written = Page(directory + "/cairo.pdf") && written;
        double done = Now();
        if (!written) {
            std::fprintf(stderr, "cairo_picture: the PNG or the PDF could not be written\n");
            return 1;
        }
        screen.push_back(drawn - start);
        page.push_back(done - drawn);
    }
    std::printf("picture cairo screen %.1f\n", Median(screen) * 1e3);
    std::printf("picture cairo page %.1f\n", Median(page) * 1e3);
    return 0;
}
