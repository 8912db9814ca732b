// GDI+ objects made by the whole test picture, by kind, as the double's
// ledger counts them, beside the least the picture's steps can make; and the
// same for one shape drawn in a colour of its own.
//
// Prints "objects ROAD KIND MADE LEAST" per kind, and "objects ROAD left N"
// for objects still alive afterwards.
#include "gdiplus_double.h"
#include "internal/ornavell_internal.h"
#include "test_picture.h"

#include <cstdio>
#include <cstdlib>

using namespace ornavell;

namespace gd = gdiplus_double;

namespace {

using gd::Kind;

constexpr Kind kinds[] = {Kind::Graphics,   Kind::Pen,    Kind::Brush, Kind::Font,
                          Kind::FontFamily, Kind::Matrix, Kind::Path};

struct Least {
    const char* why;
    int graphics, pen, brush, font, family, matrix, path;
};

// The objects each step of the picture cannot do without. Everything it
// draws uses CurrentColor, so the shapes, the filled caption and the two
// measurements reuse the current pen, brush and font and add nothing.
const Least pictureSteps[] = {
    {"open the canvas: graphics, current brush and pen, Arial 12 (its family "
     "released at once), base matrix",
     1, 1, 1, 1, 1, 1, 0},
    {"SetColor black: a new current brush and pen", 0, 1, 1, 0, 0, 0, 0},
    {"SetFont Arial 30: family and font", 0, 0, 0, 1, 1, 0, 0},
    {"outlined caption: the glyph path, and the family the font hands out for it", 0, 0, 0, 0, 1, 0,
     1},
    {"SetFont Arial 12: family and font", 0, 0, 0, 1, 1, 0, 0},
};

const Least outlinedShape[] = {{"one temporary pen", 0, 1, 0, 0, 0, 0, 0}};
const Least filledShape[] = {{"one temporary brush", 0, 0, 1, 0, 0, 0, 0}};

template <std::size_t N> int LeastOf(const Least (&steps)[N], Kind kind) {
    int total = 0;
    for (const Least& s : steps) {
        switch (kind) {
        case Kind::Graphics:
            total += s.graphics;
            break;
        case Kind::Pen:
            total += s.pen;
            break;
        case Kind::Brush:
            total += s.brush;
            break;
        case Kind::Font:
            total += s.font;
            break;
        case Kind::FontFamily:
            total += s.family;
            break;
        case Kind::Matrix:
            total += s.matrix;
            break;
        case Kind::Path:
            total += s.path;
            break;
        case Kind::Image:  // the picture makes no image, nor draws one
        case Kind::Region: // nor a group inside a clip
        case Kind::ImageAttributes:
            break;
        }
    }
    return total;
}

struct Counts {
    std::size_t made[std::size(kinds)];
};

Counts Snapshot() {
    Counts c{};
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        c.made[i] = gd::CreatedCount(kinds[i]);
    return c;
}

template <std::size_t N>
void Report(const char* road, const Counts& before, const Counts& after, std::size_t liveBefore,
            const Least (&least)[N]) {
    std::size_t total = 0;
    int totalLeast = 0;
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        std::size_t made = after.made[i] - before.made[i];
        int need = LeastOf(least, kinds[i]);
        total += made;
        totalLeast += need;
        std::printf("objects %s %s %zu %d\n", road, gd::KindName(kinds[i]), made, need);
    }
    std::printf("objects %s total %zu %d\n", road, total, totalLeast);
    std::printf("objects %s left %zu\n", road, gd::LiveCount() - liveBefore);
}

// Checks what the last run left, then starts afresh.
void Fresh() {
    if (!gd::Double().errors.empty() || gd::LiveCount() != 0 || gd::Double().librariesOpen != 0) {
        std::fprintf(stderr, "picture_objects: the ledger is not clean\n");
        std::exit(1);
    }
    gd::Reset();
    CanvasState = CanvasRecord{};
    GdiPlusApi = GdiPlusRecord{};
}

} // namespace

int main() {
    // The picture on the image, then on a 300-dpi page whose GDI+ makes pens
    // only in world and pixel units, as Wine's does.
    Fresh();
    InitGdiPlus();
    Counts before = Snapshot();
    DrawTestPicture(1, UnitPixel);
    Report("picture-image", before, Snapshot(), 0, pictureSteps);
    ShutdownGdiPlus();

    Fresh();
    gd::Double().config.dpiX = gd::Double().config.dpiY = 300;
    gd::Double().config.pensOnlyInWorldAndPixel = true;
    InitGdiPlus();
    before = Snapshot();
    DrawTestPicture(2, UnitMillimeter);
    Report("picture-page", before, Snapshot(), 0, pictureSteps);
    ShutdownGdiPlus();

    // One shape in a colour of its own, outlined and filled.
    Fresh();
    InitGdiPlus();
    BeginDrawing(1);
    SetDrawMode(DrawModeOutline);
    std::size_t live = gd::LiveCount();
    before = Snapshot();
    DrawBox(5.0f, 5.0f, 100.0f, 100.0f, 0xFF0000FF);
    Report("temporary-outlined", before, Snapshot(), live, outlinedShape);
    SetDrawMode(0);
    before = Snapshot();
    DrawBox(5.0f, 5.0f, 100.0f, 100.0f, 0xFF0000FF);
    Report("temporary-filled", before, Snapshot(), live, filledShape);
    EndDrawing();
    ShutdownGdiPlus();
    Fresh();
    return 0;
}
