/*
 * Hands out a replacement for GdipDrawPie that turns a negative sweep round when the library needs
 * it. PieEntry resolves the probe's entries and stores the function to forward to before it
 * returns the wrapper, so DrawPie can rely on both. The verdict is kept in found, shared by all
 * graphics, until the module changes or ReleasePieSweep resets it.
 */
#include "host/linux/pie_sweep.h"
#include "host/linux/module_entry.h"
#include "host/linux/probe_canvas.h"

#include "gdiplus/flat.h"

#include <dlfcn.h>

#include <cstdint>
#include <string_view>

namespace ornavell {

namespace {

using DrawPieEntry = GpStatus (*)(GpGraphics*, GpPen*, REAL, REAL, REAL, REAL, REAL, REAL);

struct Entries {
    DrawPieEntry GdipDrawPie; // libgdiplus's own, for the probe
    GpStatus (*GdipCreatePen1)(ARGB, REAL, GpUnit, GpPen**);
    GpStatus (*GdipDeletePen)(GpPen*);
};

Entries gdip;
void* entriesModule;
DrawPieEntry drawPie; // what the wrapper calls: the entry as handed out before
enum class Probe { NotYet, Faithful, OneRadius };
Probe found = Probe::NotYet;

bool ResolveAll(void* module) {
    // A failed lookup is remembered too: gdip was cleared then, so the null entry answers false
    // without searching again.
    if (entriesModule == module)
        return gdip.GdipDrawPie != nullptr;
    entriesModule = module;
    found = Probe::NotYet;
    bool all = ResolveEntry(entriesModule, gdip.GdipDrawPie, "GdipDrawPie") &&
               ResolveEntry(entriesModule, gdip.GdipCreatePen1, "GdipCreatePen1") &&
               ResolveEntry(entriesModule, gdip.GdipDeletePen, "GdipDeletePen");
    if (!all)
        gdip = {};
    return all;
}

// The pie from 0 to -90 degrees in a 20-pixel square round (2, 22):
// whether its radius up the centre's column, at (2, 12), is missing while
// the one along the centre's row, at (12, 22), is there.
Probe ProbePie() {
    constexpr int Size = 24;
    // Any failure below leaves Faithful, which DrawPie stores, so the probe is not retried at each
    // pie.
    Probe probe = Probe::Faithful;
    ProbeCanvas canvas;
    if (!OpenProbeCanvas(entriesModule, Size, Size, canvas))
        return probe;
    GpPen* pen = nullptr;
    // The inked pixel on the row proves that something was drawn; without it a blank canvas would
    // pass for a missing radius.
    if (gdip.GdipCreatePen1(0xFF000000, 3.0f, UnitPixel, &pen) == Ok &&
        gdip.GdipDrawPie(canvas.graphics, pen, -18.0f, 2.0f, 40.0f, 40.0f, 0.0f, -90.0f) == Ok &&
        Inked(canvas, 12, 22) && !Inked(canvas, 2, 12))
        probe = Probe::OneRadius;
    if (pen != nullptr)
        gdip.GdipDeletePen(pen);
    CloseProbeCanvas(canvas);
    return probe;
}

GpStatus DrawPie(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                 REAL start, REAL sweep) {
    if (sweep < 0.0f && found == Probe::NotYet)
        found = ProbePie();
    // Start 0 with sweep -90 becomes start -90 with sweep 90: the same wedge, its ends swapped.
    if (sweep < 0.0f && found == Probe::OneRadius)
        return drawPie(graphics, pen, x, y, width, height, start + sweep, -sweep);
    return drawPie(graphics, pen, x, y, width, height, start, sweep);
}

} // namespace

void* PieEntry(void* module, const char* name, void* function) {
    if (function == nullptr || std::string_view(name) != "GdipDrawPie" || !ResolveAll(module))
        return function;
    drawPie = reinterpret_cast<DrawPieEntry>(function);
    return reinterpret_cast<void*>(&DrawPie);
}

void ReleasePieSweep() {
    found = Probe::NotYet;
}

} // namespace ornavell
