/*
 * Makes outlines and lines come out as wide as GDI+ draws them by lending the pen another width
 * for the length of one drawing call. PenDrawingEntry swaps the exports it lists for a Wrapper,
 * and the first wrapped call draws test lines to learn whether the library needs correcting. If
 * so, CorrectedWidth works the width out from the pen's unit, the page's unit and scale, and the
 * whole world. Device units per inch come from a table that a page fills for its own graphics,
 * else from the dpi the graphics reports.
 */
#include "host/linux/pen_widths.h"
#include "host/linux/group_world.h"
#include "host/linux/module_entry.h"
#include "host/linux/probe_canvas.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ornavell {

namespace {

// Looked up straight from the module, so these are the library's own entries: the probe's
// GdipDrawLine does not come back through a Wrapper.
struct Entries {
    GpStatus (*GdipGetPenUnit)(GpPen*, GpUnit*);
    GpStatus (*GdipGetPenWidth)(GpPen*, REAL*);
    GpStatus (*GdipSetPenWidth)(GpPen*, REAL);
    GpStatus (*GdipGetPageUnit)(GpGraphics*, GpUnit*);
    GpStatus (*GdipGetPageScale)(GpGraphics*, REAL*);
    GpStatus (*GdipGetDpiX)(GpGraphics*, REAL*);
    // The probe's.
    GpStatus (*GdipSetPageUnit)(GpGraphics*, GpUnit);
    GpStatus (*GdipScaleWorldTransform)(GpGraphics*, REAL, REAL, GpMatrixOrder);
    GpStatus (*GdipCreatePen1)(ARGB, REAL, GpUnit, GpPen**);
    GpStatus (*GdipDeletePen)(GpPen*);
    GpStatus (*GdipDrawLine)(GpGraphics*, GpPen*, REAL, REAL, REAL, REAL);
};

Entries gdip;
void* entriesModule;
enum class Probe { NotYet, Faithful, DeviceUnits };
// Shared by all the wrappers, so one probe serves every entry; a new module or ReleasePenWidths
// sets it back.
Probe found = Probe::NotYet;

struct UnitsPerInch {
    GpGraphics* graphics;
    float units;
};
std::vector<UnitsPerInch> unitsPerInch;

// The outcome is remembered per module. A failed look-up clears the whole table, so a null
// GdipDrawLine tells later calls that this module lacks an entry, without looking again.
bool ResolveAll(void* module) {
    if (entriesModule == module)
        return gdip.GdipDrawLine != nullptr;
    entriesModule = module;
    found = Probe::NotYet;
    bool all =
        ResolveEntry(entriesModule, gdip.GdipGetPenUnit, "GdipGetPenUnit") &&
        ResolveEntry(entriesModule, gdip.GdipGetPenWidth, "GdipGetPenWidth") &&
        ResolveEntry(entriesModule, gdip.GdipSetPenWidth, "GdipSetPenWidth") &&
        ResolveEntry(entriesModule, gdip.GdipGetPageUnit, "GdipGetPageUnit") &&
        ResolveEntry(entriesModule, gdip.GdipGetPageScale, "GdipGetPageScale") &&
        ResolveEntry(entriesModule, gdip.GdipGetDpiX, "GdipGetDpiX") &&
        ResolveEntry(entriesModule, gdip.GdipSetPageUnit, "GdipSetPageUnit") &&
        ResolveEntry(entriesModule, gdip.GdipScaleWorldTransform, "GdipScaleWorldTransform") &&
        ResolveEntry(entriesModule, gdip.GdipCreatePen1, "GdipCreatePen1") &&
        ResolveEntry(entriesModule, gdip.GdipDeletePen, "GdipDeletePen") &&
        ResolveEntry(entriesModule, gdip.GdipDrawLine, "GdipDrawLine");
    if (!all)
        gdip = {};
    return all;
}

// How many pixels wide a vertical black line drawn with a pen of width in
// unit comes out on a 64 x 16 bitmap at 96 dpi, in pageUnit under a world
// scaled by scale; -1 when it cannot be drawn.
int DrawnWidth(GpUnit pageUnit, float scale, GpUnit unit, float width) {
    constexpr int Width = 64, Height = 16;
    ProbeCanvas canvas;
    if (!OpenProbeCanvas(entriesModule, Width, Height, canvas))
        return -1;
    GpGraphics* graphics = canvas.graphics;
    GpPen* pen = nullptr;
    int drawn = -1;
    if (gdip.GdipCreatePen1(0xFF000000, width, unit, &pen) == Ok) {
        gdip.GdipSetPageUnit(graphics, pageUnit);
        gdip.GdipScaleWorldTransform(graphics, scale, scale, MatrixOrderPrepend);
        // Across the middle of the bitmap, whatever the units.
        float x = 32.0f / scale / (pageUnit == UnitMillimeter ? 96.0f / 25.4f : 1.0f);
        if (gdip.GdipDrawLine(graphics, pen, x, 0.0f, x, 1000.0f) == Ok) {
            drawn = 0;
            for (int x = 0; x < Width; ++x)
                drawn += Inked(canvas, x, Height / 2) ? 1 : 0;
        }
    }
    if (pen != nullptr)
        gdip.GdipDeletePen(pen);
    CloseProbeCanvas(canvas);
    return drawn;
}

// GDI+ draws a 2-pixel pen under a world scaled by 4 2 pixels wide, and a
// 2 mm pen on a millimetre page at 96 dpi 7.6; drawn as wide as the width
// times the world's scale in device units, they come out 8 and 2.
Probe ProbePens() {
    int pixelPen = DrawnWidth(UnitPixel, 4.0f, UnitPixel, 2.0f);
    int millimetrePen = DrawnWidth(UnitMillimeter, 1.0f, UnitMillimeter, 2.0f);
    return pixelPen >= 7 && pixelPen <= 9 && millimetrePen >= 1 && millimetrePen <= 3
               ? Probe::DeviceUnits
               : Probe::Faithful;
}

float DeviceUnitsPerInch(GpGraphics* graphics) {
    REAL dpi = 96.0f;
    gdip.GdipGetDpiX(graphics, &dpi);
    // Qualified because this function's own name hides the two-argument one.
    return ornavell::DeviceUnitsPerInch(graphics, dpi);
}

float DevicePer(GpUnit unit, float perInch) {
    return DeviceUnitsPer(unit, perInch);
}

// The width to give the pen so that, drawn as width times the world's scale
// in device units, it is as wide as GDI+ draws it; 0 when it stays.
float CorrectedWidth(GpGraphics* graphics, GpPen* pen) {
    GpUnit unit = UnitWorld;
    REAL width = 0.0f;
    if (gdip.GdipGetPenUnit(pen, &unit) != Ok || gdip.GdipGetPenWidth(pen, &width) != Ok)
        return 0.0f;
    // The whole world, a group's start included: libgdiplus scales the pen
    // by all of it.
    REAL m[6] = {1, 0, 0, 1, 0, 0};
    if (!ReadWholeWorld(graphics, m))
        return 0.0f;
    // The square root of the determinant is the mean scale: 4 for a world scaled by 2 across and 8
    // down. A world that flattens everything gives 0 and must not reach the division below.
    float scale = std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
    if (!(scale > 0.0f) || !std::isfinite(scale))
        return 0.0f;
    float perInch = DeviceUnitsPerInch(graphics);
    float device = 0.0f; // the width GDI+ draws, in device units
    // A world-unit pen grows with the world and the page unit; any other unit ignores both. On a
    // plain pixel page the scale cancels out and the pen stays as it is.
    if (unit == UnitWorld) {
        GpUnit pageUnit = UnitPixel;
        REAL pageScale = 1.0f;
        gdip.GdipGetPageUnit(graphics, &pageUnit);
        gdip.GdipGetPageScale(graphics, &pageScale);
        device = width * scale * DevicePer(pageUnit, perInch) * pageScale;
    } else {
        device = width * DevicePer(unit, perInch);
    }
    float corrected = device / scale;
    return corrected == width ? 0.0f : corrected;
}

// One wrapper per entry, all alike: the graphics and pen first.
template <int Which, typename... Rest> struct Wrapper {
    static inline GpStatus (*original)(GpGraphics*, GpPen*, Rest...);
    static GpStatus Call(GpGraphics* graphics, GpPen* pen, Rest... rest) {
        // Left until a drawing call, because the probe needs GDI+ running and entries can be
        // looked up before it starts.
        if (found == Probe::NotYet)
            found = ProbePens();
        float corrected = 0.0f, width = 0.0f;
        if (found == Probe::DeviceUnits && pen != nullptr && graphics != nullptr &&
            gdip.GdipGetPenWidth(pen, &width) == Ok)
            corrected = CorrectedWidth(graphics, pen);
        if (corrected > 0.0f)
            gdip.GdipSetPenWidth(pen, corrected);
        GpStatus status = original(graphics, pen, rest...);
        // The pen is the caller's, so its own width goes back whether or not the drawing
        // succeeded; otherwise the next call would correct an already corrected width.
        if (corrected > 0.0f)
            gdip.GdipSetPenWidth(pen, width);
        return status;
    }
};

template <typename W, typename F> void* Wrap(void* function) {
    W::original = reinterpret_cast<F>(function);
    return reinterpret_cast<void*>(&W::Call);
}

} // namespace

void* PenDrawingEntry(void* module, const char* name, void* function) {
    using R = REAL;
    using P = const PointF*;
    using I = std::int32_t;
    struct Named {
        const char* name;
        void* (*wrap)(void*);
    };
// The line number makes each Wrapper a type of its own. GdipDrawRectangle, GdipDrawLine and
// GdipDrawEllipse take the same arguments and would otherwise share one original, so keep one
// entry to a line.
#define ORNAVELL_WRAP(n, ...)                                                                      \
    Named {                                                                                        \
#n, [](void* f) {                                                                          \
            using W = Wrapper<__LINE__, __VA_ARGS__>;                                              \
            return Wrap<W, decltype(W::original)>(f);                                              \
        }       \
    }
    static const Named wrapped[] = {
        ORNAVELL_WRAP(GdipDrawRectangle, R, R, R, R),
        ORNAVELL_WRAP(GdipDrawLine, R, R, R, R),
        ORNAVELL_WRAP(GdipDrawPie, R, R, R, R, R, R),
        ORNAVELL_WRAP(GdipDrawArc, R, R, R, R, R, R),
        ORNAVELL_WRAP(GdipDrawEllipse, R, R, R, R),
        ORNAVELL_WRAP(GdipDrawBezier, R, R, R, R, R, R, R, R),
        ORNAVELL_WRAP(GdipDrawPolygon, P, I),
        ORNAVELL_WRAP(GdipDrawPath, GpPath*),
        ORNAVELL_WRAP(GdipDrawLines, P, I),
    };
#undef ORNAVELL_WRAP
    if (function == nullptr)
        return nullptr;
    for (const Named& entry : wrapped)
        if (std::strcmp(entry.name, name) == 0)
            return ResolveAll(module) ? entry.wrap(function) : function;
    return function;
}

float DeviceUnitsPerInch(GpGraphics* graphics, float reported) {
    for (const UnitsPerInch& entry : unitsPerInch)
        if (entry.graphics == graphics)
            return entry.units;
    return reported;
}

float DeviceUnitsPer(GpUnit unit, float perInch) {
    switch (unit) {
    case 3: // point
        return perInch / 72.0f;
    case 4: // inch
        return perInch;
    case 5: // document, 1/300 inch
        return perInch / 300.0f;
    case UnitMillimeter:
        return perInch / 25.4f;
    // World, display and pixel units count as one device unit each.
    default:
        return 1.0f;
    }
}

// Replaces any earlier entry, so a graphics has at most one; 0 only removes it. Entries are keyed
// by address, so a page removes its own at closing, before a later graphics at the same address
// could inherit it.
void SetDeviceUnitsPerInch(GpGraphics* graphics, float units) {
    std::erase_if(unitsPerInch,
                  [graphics](const UnitsPerInch& e) { return e.graphics == graphics; });
    if (units > 0.0f)
        unitsPerInch.push_back({graphics, units});
}

// The looked-up entries stay, and only the finding is dropped, so the first drawing after a
// restart probes again.
void ReleasePenWidths() {
    found = Probe::NotYet;
}

} // namespace ornavell
