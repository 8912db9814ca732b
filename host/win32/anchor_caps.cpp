/*
 * Corrects line drawing on a GDI+ that sizes the anchor caps of pixel-wide pens by the world
 * transform. AnchorCapEntry swaps five drawing entries for wrappers and keeps the functions it was
 * given. A wrapper turns its figure into a path and lets DrawnOnDevice draw it in device pixels;
 * whenever that returns false, it calls the kept function with the arguments unchanged. The first
 * pen that qualifies triggers a trial drawing, whose answer is remembered for later calls. The
 * resolved entries, the kept functions and that answer are file-wide and serve one module at a
 * time.
 */
#include "host/win32/anchor_caps.h"
#include "host/win32/module_entry.h"
#include "host/win32/probe_canvas.h"

#include "gdiplus/flat.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace ornavell {

namespace {

using DrawLineEntry = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpPen*, REAL, REAL, REAL, REAL);
using DrawLinesEntry = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpPen*, const PointF*, std::int32_t);
using DrawArcEntry = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpPen*, REAL, REAL, REAL, REAL, REAL,
                                             REAL);
using DrawBezierEntry = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpPen*, REAL, REAL, REAL, REAL, REAL,
                                                REAL, REAL, REAL);
using DrawPathEntry = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpPen*, GpPath*);

// Members are named after the exports they hold. ResolveAll fills all of them or leaves all of
// them null, so code behind its check can call any member without testing it.
struct Entries {
    GpStatus(GDIPLUS_CALL* GdipGetPenStartCap)(GpPen*, std::int32_t*);
    GpStatus(GDIPLUS_CALL* GdipGetPenEndCap)(GpPen*, std::int32_t*);
    GpStatus(GDIPLUS_CALL* GdipSetPenEndCap)(GpPen*, std::int32_t);
    GpStatus(GDIPLUS_CALL* GdipGetPenUnit)(GpPen*, GpUnit*);
    GpStatus(GDIPLUS_CALL* GdipCreatePen1)(ARGB, REAL, GpUnit, GpPen**);
    GpStatus(GDIPLUS_CALL* GdipDeletePen)(GpPen*);
    GpStatus(GDIPLUS_CALL* GdipCreatePath)(std::int32_t, GpPath**);
    GpStatus(GDIPLUS_CALL* GdipClonePath)(GpPath*, GpPath**);
    GpStatus(GDIPLUS_CALL* GdipDeletePath)(GpPath*);
    GpStatus(GDIPLUS_CALL* GdipAddPathLine)(GpPath*, REAL, REAL, REAL, REAL);
    GpStatus(GDIPLUS_CALL* GdipAddPathLine2)(GpPath*, const PointF*, std::int32_t);
    GpStatus(GDIPLUS_CALL* GdipAddPathArc)(GpPath*, REAL, REAL, REAL, REAL, REAL, REAL);
    GpStatus(GDIPLUS_CALL* GdipAddPathBezier)(GpPath*, REAL, REAL, REAL, REAL, REAL, REAL, REAL,
                                              REAL);
    GpStatus(GDIPLUS_CALL* GdipTransformPath)(GpPath*, GpMatrix*);
    GpStatus(GDIPLUS_CALL* GdipCreateMatrix)(GpMatrix**);
    GpStatus(GDIPLUS_CALL* GdipDeleteMatrix)(GpMatrix*);
    GpStatus(GDIPLUS_CALL* GdipSetMatrixElements)(GpMatrix*, REAL, REAL, REAL, REAL, REAL, REAL);
    GpStatus(GDIPLUS_CALL* GdipTransformPoints)(GpGraphics*, std::int32_t, std::int32_t, PointF*,
                                                std::int32_t);
    GpStatus(GDIPLUS_CALL* GdipScaleWorldTransform)(GpGraphics*, REAL, REAL, std::int32_t);
    GpStatus(GDIPLUS_CALL* GdipResetWorldTransform)(GpGraphics*);
    GpStatus(GDIPLUS_CALL* GdipSetPageUnit)(GpGraphics*, GpUnit);
    GpStatus(GDIPLUS_CALL* GdipSetPageScale)(GpGraphics*, REAL);
    GpStatus(GDIPLUS_CALL* GdipSaveGraphics)(GpGraphics*, GraphicsState*);
    GpStatus(GDIPLUS_CALL* GdipRestoreGraphics)(GpGraphics*, GraphicsState);
    DrawLineEntry GdipDrawLine;
    DrawPathEntry GdipDrawPath;
};

constexpr std::int32_t CoordinateSpaceWorld = 0;
constexpr std::int32_t CoordinateSpaceDevice = 2;
constexpr std::int32_t MatrixOrderPrepend = 0;
// GDI+'s anchor caps: square, round, diamond and arrow.
constexpr std::int32_t FirstAnchorCap = 0x11;
constexpr std::int32_t LastAnchorCap = 0x14;

// entriesModule is the module gdip was last resolved from, even if that failed.
Entries gdip;
void* entriesModule;
// What the wrappers call: the entries as handed out before.
DrawLineEntry drawLine;
DrawLinesEntry drawLines;
DrawArcEntry drawArc;
DrawBezierEntry drawBezier;
DrawPathEntry drawPath;
// NotYet until a qualifying pen is drawn. Only SizedByWorld turns the correction on.
enum class Probe { NotYet, Faithful, SizedByWorld };
Probe found = Probe::NotYet;

bool ResolveAll(void* module) {
    // The same module is not resolved twice. After a failure gdip is all null, so testing one
    // member repeats the earlier answer; the same test answers false for a null module before
    // anything has been resolved.
    if (entriesModule == module)
        return gdip.GdipGetPenStartCap != nullptr;
    entriesModule = module;
    // The trial's answer belongs to the module it was drawn with.
    found = Probe::NotYet;
    bool all = ResolveEntry(module, gdip.GdipGetPenStartCap, "GdipGetPenStartCap") &&
               ResolveEntry(module, gdip.GdipGetPenEndCap, "GdipGetPenEndCap") &&
               ResolveEntry(module, gdip.GdipSetPenEndCap, "GdipSetPenEndCap") &&
               ResolveEntry(module, gdip.GdipGetPenUnit, "GdipGetPenUnit") &&
               ResolveEntry(module, gdip.GdipCreatePen1, "GdipCreatePen1") &&
               ResolveEntry(module, gdip.GdipDeletePen, "GdipDeletePen") &&
               ResolveEntry(module, gdip.GdipCreatePath, "GdipCreatePath") &&
               ResolveEntry(module, gdip.GdipClonePath, "GdipClonePath") &&
               ResolveEntry(module, gdip.GdipDeletePath, "GdipDeletePath") &&
               ResolveEntry(module, gdip.GdipAddPathLine, "GdipAddPathLine") &&
               ResolveEntry(module, gdip.GdipAddPathLine2, "GdipAddPathLine2") &&
               ResolveEntry(module, gdip.GdipAddPathArc, "GdipAddPathArc") &&
               ResolveEntry(module, gdip.GdipAddPathBezier, "GdipAddPathBezier") &&
               ResolveEntry(module, gdip.GdipTransformPath, "GdipTransformPath") &&
               ResolveEntry(module, gdip.GdipCreateMatrix, "GdipCreateMatrix") &&
               ResolveEntry(module, gdip.GdipDeleteMatrix, "GdipDeleteMatrix") &&
               ResolveEntry(module, gdip.GdipSetMatrixElements, "GdipSetMatrixElements") &&
               ResolveEntry(module, gdip.GdipTransformPoints, "GdipTransformPoints") &&
               ResolveEntry(module, gdip.GdipScaleWorldTransform, "GdipScaleWorldTransform") &&
               ResolveEntry(module, gdip.GdipResetWorldTransform, "GdipResetWorldTransform") &&
               ResolveEntry(module, gdip.GdipSetPageUnit, "GdipSetPageUnit") &&
               ResolveEntry(module, gdip.GdipSetPageScale, "GdipSetPageScale") &&
               ResolveEntry(module, gdip.GdipSaveGraphics, "GdipSaveGraphics") &&
               ResolveEntry(module, gdip.GdipRestoreGraphics, "GdipRestoreGraphics") &&
               ResolveEntry(module, gdip.GdipDrawLine, "GdipDrawLine") &&
               ResolveEntry(module, gdip.GdipDrawPath, "GdipDrawPath");
    // The chain stops at the first missing entry, so those before it are already set and must be
    // cleared.
    if (!all)
        gdip = {};
    return all;
}

bool IsAnchor(std::int32_t cap) {
    return cap >= FirstAnchorCap && cap <= LastAnchorCap;
}

// A 2-pixel pen with a square anchor at its end, from (8, 20) to (40, 20) on
// the device under a world scaled by 4: whether the cap stays about 3
// pixels high, as the line's width makes it, rather than 11.
bool CapsFollowThePen(void* module) {
    ProbeCanvas canvas;
    // Without a canvas nothing can be measured, and the answer true leaves drawing as it is.
    if (!OpenProbeCanvas(module, 64, 40, canvas))
        return true;
    GpPen* pen = nullptr;
    // The line is given in world units, so under the scale of 4 its ends (2, 5) and (10, 5) land
    // on (8, 20) and (40, 20). It is drawn through the resolved entry: the DrawLine wrapper would
    // come back to Correcting while found is still NotYet and start the trial again without end.
    if (gdip.GdipCreatePen1(0xFF000000u, 2.0f, UnitPixel, &pen) == Ok &&
        gdip.GdipSetPenEndCap(pen, FirstAnchorCap) == Ok &&
        gdip.GdipScaleWorldTransform(canvas.graphics, 4.0f, 4.0f, MatrixOrderPrepend) == Ok)
        gdip.GdipDrawLine(canvas.graphics, pen, 2.0f, 5.0f, 10.0f, 5.0f);
    FinishProbeDrawing(canvas);
    // (24, 20) is the middle of the line and shows that something was drawn at all. The other two
    // points lie 5 pixels above and below its end: a cap 3 pixels high reaches about 1.5 from the
    // axis and misses them, one of 11 reaches about 5.5 and covers them. If any step failed there
    // is no line, and the caps count as faithful.
    bool line = Inked(canvas, 24, 20);
    bool sizedByWorld = line && (Inked(canvas, 40, 15) || Inked(canvas, 40, 25));
    if (pen != nullptr)
        gdip.GdipDeletePen(pen);
    CloseProbeCanvas(canvas);
    return !sizedByWorld;
}

// Whether pen is one this road draws: a pixel pen with an anchor cap, on a
// GDI+ whose probe found its caps sized by the world.
bool Correcting(GpGraphics* graphics, GpPen* pen) {
    std::int32_t start = 0, end = 0;
    GpUnit unit = UnitWorld;
    // The pen is checked before the trial, so programs that never use such a pen do not pay for
    // it. Pens in other units are left out, because their width is meant to grow with the
    // transform.
    if (graphics == nullptr || pen == nullptr || gdip.GdipGetPenStartCap(pen, &start) != Ok ||
        gdip.GdipGetPenEndCap(pen, &end) != Ok || (!IsAnchor(start) && !IsAnchor(end)) ||
        gdip.GdipGetPenUnit(pen, &unit) != Ok || unit != UnitPixel)
        return false;
    if (found == Probe::NotYet)
        found = CapsFollowThePen(entriesModule) ? Probe::Faithful : Probe::SizedByWorld;
    return found == Probe::SizedByWorld;
}

// The world and page transforms together, world to device pixels; false
// when GDI+ cannot say or they are the identity (nothing to correct).
bool DeviceTransform(GpGraphics* graphics, GpMatrix* device) {
    // The images of the origin and the two unit points determine the whole affine transform. If
    // they land on (10, 20), (14, 20) and (10, 24), the differences give a scale of 4 both ways
    // and the first point gives the offset (10, 20).
    PointF p[3] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    if (gdip.GdipTransformPoints(graphics, CoordinateSpaceDevice, CoordinateSpaceWorld, p, 3) != Ok)
        return false;
    REAL m11 = p[1].X - p[0].X, m12 = p[1].Y - p[0].Y;
    REAL m21 = p[2].X - p[0].X, m22 = p[2].Y - p[0].Y;
    bool identity = m11 == 1.0f && m12 == 0.0f && m21 == 0.0f && m22 == 1.0f && p[0].X == 0.0f &&
                    p[0].Y == 0.0f;
    // A zero determinant flattens the plane to a line or a point, and an overflow or NaN makes it
    // not finite; both are left to the ordinary call.
    return !identity && std::isfinite(m11 * m22 - m12 * m21) && m11 * m22 - m12 * m21 != 0.0f &&
           gdip.GdipSetMatrixElements(device, m11, m12, m21, m22, p[0].X, p[0].Y) == Ok;
}

// Draws the figure add puts in a new path (or a copy of from) on the device:
// the figure moved there and drawn with the world reset and the page in
// pixels, where a pixel pen is as wide as it is anyway and its caps are
// sized from that width. false, with nothing drawn, when it cannot be.
template <typename Add>
bool DrawnOnDevice(GpGraphics* graphics, GpPen* pen, GpPath* from, Add add, DrawPathEntry draw) {
    if (!Correcting(graphics, pen))
        return false;
    GpPath* path = nullptr;
    GpMatrix* device = nullptr;
    GraphicsState saved = 0;
    bool drawn = false;
    // Each step runs only if those before it succeeded. A given path is cloned because the
    // transform changes it in place and the caller's must stay as it was; add is then not called.
    // The device matrix has to be read here, before the world and page are reset below.
    if ((from != nullptr ? gdip.GdipClonePath(from, &path) : gdip.GdipCreatePath(0, &path)) == Ok &&
        (from != nullptr || add(path) == Ok) && gdip.GdipCreateMatrix(&device) == Ok &&
        DeviceTransform(graphics, device) && gdip.GdipTransformPath(path, device) == Ok &&
        gdip.GdipSaveGraphics(graphics, &saved) == Ok) {
        // The path already contains both the world and the page transform, so all three settings
        // must be neutral. A page scale of 2 left in place would be applied a second time.
        gdip.GdipResetWorldTransform(graphics);
        gdip.GdipSetPageUnit(graphics, UnitPixel);
        gdip.GdipSetPageScale(graphics, 1.0f);
        drawn = draw(graphics, pen, path) == Ok;
        // Runs whether or not the drawing succeeded, so the caller's transforms and page settings
        // come back before any fallback drawing.
        gdip.GdipRestoreGraphics(graphics, saved);
    }
    // Either pointer is still null if the chain stopped before creating it.
    if (device != nullptr)
        gdip.GdipDeleteMatrix(device);
    if (path != nullptr)
        gdip.GdipDeletePath(path);
    return drawn;
}

template <typename Add> bool DrawnOnDevice(GpGraphics* graphics, GpPen* pen, Add add) {
    // With no source path, add fills a new one. It is stroked by the module's resolved
    // GdipDrawPath, not by the kept drawPath, which is null until GdipDrawPath has been asked for.
    return DrawnOnDevice(graphics, pen, nullptr, add, gdip.GdipDrawPath);
}

GpStatus GDIPLUS_CALL DrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2,
                               REAL y2) {
    if (DrawnOnDevice(graphics, pen,
                      [&](GpPath* path) { return gdip.GdipAddPathLine(path, x1, y1, x2, y2); }))
        return Ok;
    return drawLine(graphics, pen, x1, y1, x2, y2);
}

GpStatus GDIPLUS_CALL DrawLines(GpGraphics* graphics, GpPen* pen, const PointF* points,
                                std::int32_t count) {
    // Null points or fewer than two go straight to the kept function, which gives its own status
    // for them.
    if (points != nullptr && count >= 2 && DrawnOnDevice(graphics, pen, [&](GpPath* path) {
            return gdip.GdipAddPathLine2(path, points, count);
        }))
        return Ok;
    return drawLines(graphics, pen, points, count);
}

GpStatus GDIPLUS_CALL DrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width,
                              REAL height, REAL start, REAL sweep) {
    if (DrawnOnDevice(graphics, pen, [&](GpPath* path) {
            return gdip.GdipAddPathArc(path, x, y, width, height, start, sweep);
        }))
        return Ok;
    return drawArc(graphics, pen, x, y, width, height, start, sweep);
}

GpStatus GDIPLUS_CALL DrawBezier(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2,
                                 REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
    if (DrawnOnDevice(graphics, pen, [&](GpPath* path) {
            return gdip.GdipAddPathBezier(path, x1, y1, x2, y2, x3, y3, x4, y4);
        }))
        return Ok;
    return drawBezier(graphics, pen, x1, y1, x2, y2, x3, y3, x4, y4);
}

// Through the entry as handed out before, which may correct closed figures.
GpStatus GDIPLUS_CALL DrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
    // The path is passed as the source, so the lambda only fills the parameter and is not called.
    if (path != nullptr && DrawnOnDevice(
                               graphics, pen, path, [](GpPath*) { return Ok; }, drawPath))
        return Ok;
    return drawPath(graphics, pen, path);
}

} // namespace

void* AnchorCapEntry(void* module, const char* name, void* function) {
    // If any needed entry is missing, every function is handed back untouched, so no wrapper is
    // given out that could not work.
    if (function == nullptr || !ResolveAll(module))
        return function;
    std::string_view entry(name);
    if (entry == "GdipDrawLine") {
        // Kept before the wrapper is handed out, since the wrapper calls it whenever it does not
        // correct. There is one slot for each entry, so a later request for the same name replaces
        // it.
        drawLine = reinterpret_cast<DrawLineEntry>(function);
        return reinterpret_cast<void*>(&DrawLine);
    }
    if (entry == "GdipDrawLines") {
        drawLines = reinterpret_cast<DrawLinesEntry>(function);
        return reinterpret_cast<void*>(&DrawLines);
    }
    if (entry == "GdipDrawArc") {
        drawArc = reinterpret_cast<DrawArcEntry>(function);
        return reinterpret_cast<void*>(&DrawArc);
    }
    if (entry == "GdipDrawBezier") {
        drawBezier = reinterpret_cast<DrawBezierEntry>(function);
        return reinterpret_cast<void*>(&DrawBezier);
    }
    if (entry == "GdipDrawPath") {
        drawPath = reinterpret_cast<DrawPathEntry>(function);
        return reinterpret_cast<void*>(&DrawPath);
    }
    return function;
}

// Forgets only the trial's answer, so the next qualifying pen is tried again. The resolved entries
// and kept functions stay, and wrappers already handed out go on using them.
void ReleaseAnchorCaps() {
    found = Probe::NotYet;
}

} // namespace ornavell
