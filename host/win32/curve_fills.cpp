/*
 * Wraps three GDI+ fills so that curves reach the path fill already turned into short lines.
 * CurveFillEntry resolves the helper exports, keeps the function it was given and hands back a
 * wrapper. At a fill the wrapper asks Flattening, which probes if needed and keeps the answer in
 * found; it then builds or clones a path, has it flattened for the device and passes it to
 * fillPath. When a step before that fill fails, the kept function draws instead. The wrappers
 * share the file's globals, so binding comes before drawing.
 */
#include "host/win32/curve_fills.h"
#include "host/win32/module_entry.h"
#include "host/win32/probe_canvas.h"

#include "gdiplus/flat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ornavell {

namespace {

using FillBoxEntry = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpBrush*, REAL, REAL, REAL, REAL);
using FillPieEntry = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpBrush*, REAL, REAL, REAL, REAL, REAL,
                                             REAL);
using FillPathEntry = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpBrush*, GpPath*);

// The helper exports, one pointer for each. Assigning an empty value to the whole struct, as
// ResolveAll does on failure, sets them all back to null.
struct Entries {
    GpStatus(GDIPLUS_CALL* GdipCreatePath)(std::int32_t, GpPath**);
    GpStatus(GDIPLUS_CALL* GdipClonePath)(GpPath*, GpPath**);
    GpStatus(GDIPLUS_CALL* GdipDeletePath)(GpPath*);
    GpStatus(GDIPLUS_CALL* GdipAddPathEllipse)(GpPath*, REAL, REAL, REAL, REAL);
    GpStatus(GDIPLUS_CALL* GdipAddPathPie)(GpPath*, REAL, REAL, REAL, REAL, REAL, REAL);
    GpStatus(GDIPLUS_CALL* GdipGetPointCount)(GpPath*, std::int32_t*);
    GpStatus(GDIPLUS_CALL* GdipGetPathTypes)(GpPath*, std::uint8_t*, std::int32_t);
    GpStatus(GDIPLUS_CALL* GdipFlattenPath)(GpPath*, GpMatrix*, REAL);
    GpStatus(GDIPLUS_CALL* GdipTransformPoints)(GpGraphics*, std::int32_t, std::int32_t, PointF*,
                                                std::int32_t);
    GpStatus(GDIPLUS_CALL* GdipSetPageUnit)(GpGraphics*, GpUnit);
    GpStatus(GDIPLUS_CALL* GdipCreateSolidFill)(ARGB, GpBrush**);
    GpStatus(GDIPLUS_CALL* GdipDeleteBrush)(GpBrush*);
};

constexpr std::int32_t CoordinateSpaceWorld = 0;
constexpr std::int32_t CoordinateSpaceDevice = 2;
constexpr std::int32_t FillModeAlternate = 0;
// The low three bits of a point's type byte give its kind, the bits above are flags such as the
// end of a closed figure: 0x83 masked by 0x07 is 3, a Bezier point.
constexpr std::uint8_t PathPointTypeMask = 0x07;
constexpr std::uint8_t PathPointBezier = 3;
// A point is 1/72 inch, so at 96 dpi a page in points is scaled by 4/3.
constexpr GpUnit UnitPoint = 3;
// A curve flattened to within a quarter of a device pixel.
constexpr REAL DeviceFlatness = 0.25f;
// Paths of more points are filled as they are: copying them would cost more
// than the pixel it corrects.
constexpr std::int32_t MostPointsCopied = 1 << 16;

Entries gdip;
void* entriesModule;
// What the wrappers call: the entries as handed out before.
FillBoxEntry fillEllipse;
FillPieEntry fillPie;
FillPathEntry fillPath;
// Faithful also stands for a probe that could not be made, so doubt leaves the fills unchanged.
enum class Probe { NotYet, Faithful, Flatten };
Probe found = Probe::NotYet;

bool ResolveAll(void* module) {
    // Resolving the same module again would put the plain export back over a fillPath handed out
    // since. GdipCreatePath can answer for the whole table because a failure clears all of it.
    if (entriesModule == module)
        return gdip.GdipCreatePath != nullptr;
    entriesModule = module;
    found = Probe::NotYet;
    // The copies are filled by the path fill, which the library may not
    // bind itself: the plain export unless it is handed out below.
    bool all = ResolveEntry(module, gdip.GdipCreatePath, "GdipCreatePath") &&
               ResolveEntry(module, gdip.GdipClonePath, "GdipClonePath") &&
               ResolveEntry(module, gdip.GdipDeletePath, "GdipDeletePath") &&
               ResolveEntry(module, gdip.GdipAddPathEllipse, "GdipAddPathEllipse") &&
               ResolveEntry(module, gdip.GdipAddPathPie, "GdipAddPathPie") &&
               ResolveEntry(module, gdip.GdipGetPointCount, "GdipGetPointCount") &&
               ResolveEntry(module, gdip.GdipGetPathTypes, "GdipGetPathTypes") &&
               ResolveEntry(module, gdip.GdipFlattenPath, "GdipFlattenPath") &&
               ResolveEntry(module, gdip.GdipTransformPoints, "GdipTransformPoints") &&
               ResolveEntry(module, gdip.GdipSetPageUnit, "GdipSetPageUnit") &&
               ResolveEntry(module, gdip.GdipCreateSolidFill, "GdipCreateSolidFill") &&
               ResolveEntry(module, gdip.GdipDeleteBrush, "GdipDeleteBrush") &&
               ResolveEntry(module, fillPath, "GdipFillPath");
    // With the table cleared, the early return above keeps answering false for this module, and
    // its entries are handed back unwrapped.
    if (!all)
        gdip = {};
    return all;
}

// An ellipse of 100 x 60 points at (50, 50) filled by the plain entry on a
// 96-dpi canvas: its top is at row 66.67, so row 67 (its centre 0.83 pixels
// inside, where the ellipse is 27 pixels wide) is inked at its middle.
Probe ProbeEllipse(void* module) {
    ProbeCanvas canvas;
    // The canvas has room for the whole figure: at 4/3 pixels a point its right edge is at 200 and
    // its bottom at 146.67.
    if (fillEllipse == nullptr || !OpenProbeCanvas(module, 220, 160, canvas))
        return Probe::Faithful;
    GpBrush* brush = nullptr;
    bool drawn = gdip.GdipSetPageUnit(canvas.graphics, UnitPoint) == Ok &&
                 gdip.GdipCreateSolidFill(0xFF000000u, &brush) == Ok &&
                 fillEllipse(canvas.graphics, brush, 50.0f, 50.0f, 100.0f, 60.0f) == Ok;
    if (brush != nullptr)
        gdip.GdipDeleteBrush(brush);
    // The ellipse's centre is at (133.33, 106.67) in pixels, so (133, 100) lies well inside, (67,
    // 107) at its left end and (133, 67) just under its top. Only the last may be missing for the
    // fill to count as coarse.
    FinishProbeDrawing(canvas);
    // Its left and bottom, inked as they should be, show the fill was made.
    bool coarse =
        drawn && Inked(canvas, 133, 100) && Inked(canvas, 67, 107) && !Inked(canvas, 133, 67);
    CloseProbeCanvas(canvas);
    return coarse ? Probe::Flatten : Probe::Faithful;
}

// The probe waits for a fill, by which time fillEllipse may have been bound. It calls that kept
// function and not the wrapper, so it cannot come back here.
bool Flattening(void* module) {
    if (found == Probe::NotYet)
        found = ProbeEllipse(module);
    return found == Probe::Flatten;
}

// path flattened in world coordinates to within DeviceFlatness on graphics'
// device; false when the transforms cannot be had or GDI+ refuses.
bool FlattenForDevice(GpGraphics* graphics, GpPath* path) {
    // The origin and the two unit points, once moved to the device, give the length of a world
    // unit along each axis; subtracting the origin takes out any translation.
    PointF p[3] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    if (gdip.GdipTransformPoints(graphics, CoordinateSpaceDevice, CoordinateSpaceWorld, p, 3) != Ok)
        return false;
    REAL across = std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y);
    REAL down = std::hypot(p[2].X - p[0].X, p[2].Y - p[0].Y);
    // The larger scale gives the smaller tolerance, so the more stretched direction keeps within
    // the limit too.
    REAL scale = std::max(across, down);
    // Written as a negation so that a scale that is not a number is refused along with zero,
    // before the division.
    if (!(scale > 0.0f) || !std::isfinite(scale))
        return false;
    // The tolerance is in world units: at 4/3 pixels a unit it is 0.25 / 1.333 = 0.1875. The null
    // matrix leaves the points in world coordinates.
    return gdip.GdipFlattenPath(path, nullptr, DeviceFlatness / scale) == Ok;
}

// Fills path, the wrapper's own, flattened; false, with nothing drawn, when
// it cannot be flattened.
bool FillFlattened(GpGraphics* graphics, GpBrush* brush, GpPath* path, GpStatus& status) {
    if (!FlattenForDevice(graphics, path))
        return false;
    // A fill that fails still counts as made: its status goes to the caller, and the figure is not
    // drawn a second time by the plain entry.
    status = fillPath(graphics, brush, path);
    return true;
}

bool HasCurves(GpPath* path) {
    std::int32_t count = 0;
    // An empty, unreadable or oversized path counts as having no curves, which sends it to the
    // plain fill.
    if (gdip.GdipGetPointCount(path, &count) != Ok || count <= 0 || count > MostPointsCopied)
        return false;
    std::vector<std::uint8_t> types(static_cast<std::size_t>(count));
    if (gdip.GdipGetPathTypes(path, types.data(), count) != Ok)
        return false;
    return std::any_of(types.begin(), types.end(), [](std::uint8_t type) {
        return (type & PathPointTypeMask) == PathPointBezier;
    });
}

GpStatus GDIPLUS_CALL FillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL w,
                                  REAL h) {
    if (graphics == nullptr || brush == nullptr || fillPath == nullptr ||
        !Flattening(entriesModule))
        return fillEllipse(graphics, brush, x, y, w, h);
    GpPath* path = nullptr;
    GpStatus status = Ok;
    // The steps stop at the first failure, and drawn stays false unless fillPath was reached, so
    // the plain call below never draws over a flattened fill.
    bool drawn = gdip.GdipCreatePath(FillModeAlternate, &path) == Ok &&
                 gdip.GdipAddPathEllipse(path, x, y, w, h) == Ok &&
                 FillFlattened(graphics, brush, path, status);
    if (path != nullptr)
        gdip.GdipDeletePath(path);
    return drawn ? status : fillEllipse(graphics, brush, x, y, w, h);
}

GpStatus GDIPLUS_CALL FillPie(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL w, REAL h,
                              REAL start, REAL sweep) {
    if (graphics == nullptr || brush == nullptr || fillPath == nullptr ||
        !Flattening(entriesModule))
        return fillPie(graphics, brush, x, y, w, h, start, sweep);
    GpPath* path = nullptr;
    GpStatus status = Ok;
    bool drawn = gdip.GdipCreatePath(FillModeAlternate, &path) == Ok &&
                 gdip.GdipAddPathPie(path, x, y, w, h, start, sweep) == Ok &&
                 FillFlattened(graphics, brush, path, status);
    if (path != nullptr)
        gdip.GdipDeletePath(path);
    return drawn ? status : fillPie(graphics, brush, x, y, w, h, start, sweep);
}

// HasCurves is asked before Flattening, so a path of lines alone never sets off the probe.
GpStatus GDIPLUS_CALL FillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path) {
    if (graphics == nullptr || brush == nullptr || path == nullptr || !HasCurves(path) ||
        !Flattening(entriesModule))
        return fillPath(graphics, brush, path);
    GpPath* copy = nullptr;
    GpStatus status = Ok;
    // Flattening changes a path in place, so it is done on a clone and the caller's path keeps its
    // curves.
    bool drawn =
        gdip.GdipClonePath(path, &copy) == Ok && FillFlattened(graphics, brush, copy, status);
    if (copy != nullptr)
        gdip.GdipDeletePath(copy);
    return drawn ? status : fillPath(graphics, brush, path);
}

} // namespace

void* CurveFillEntry(void* module, const char* name, void* function) {
    std::string_view entry(name);
    if (function == nullptr ||
        (entry != "GdipFillEllipse" && entry != "GdipFillPie" && entry != "GdipFillPath") ||
        !ResolveAll(module))
        return function;
    if (entry == "GdipFillEllipse") {
        fillEllipse = reinterpret_cast<FillBoxEntry>(function);
        return reinterpret_cast<void*>(&FillEllipse);
    }
    if (entry == "GdipFillPie") {
        fillPie = reinterpret_cast<FillPieEntry>(function);
        return reinterpret_cast<void*>(&FillPie);
    }
    // Stored after ResolveAll, which writes the plain export here for a new module; the function
    // handed in has to win.
    fillPath = reinterpret_cast<FillPathEntry>(function);
    return reinterpret_cast<void*>(&FillPath);
}

void ReleaseCurveFills() {
    // ResolveAll leaves found alone when the same module is bound again, so without this the old
    // finding would outlast the shutdown.
    found = Probe::NotYet;
}

} // namespace ornavell
