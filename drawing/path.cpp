// The current path: figures of lines, Bezier curves and arcs built point by
// point, filled and stroked as one shape, kept until the next BeginPath.
//
// The current point and the state of the figure live in the record
// (CurrentPath), so that under an unchanging identity world a segment is its
// one GDI+ call: the figure a MoveTo begins goes to GDI+ with its first
// segment, and where an arc ends is read back from GDI+ only when a segment
// starts there.
#include "internal/draw_tools.h"
#include "internal/ornavell_internal.h"
#include "internal/page_path.h"
#include "internal/portability.h"
#include "internal/status.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace ornavell {

namespace {

CurrentPath& Current() {
    return CanvasState.path;
}

ORNAVELL_NOINLINE ORNAVELL_COLD GpPath* MakePath() {
    CurrentPath& p = Current();
    KeepFailure(GdiPlusApi.GdipCreatePath(CanvasState.fillRule, &p.path));
    p.empty = true;
    return p.path;
}

// The path, made on first use in the fill rule in force; null while GDI+
// refuses it.
inline GpPath* ThePath() {
    GpPath* path = Current().path;
    return path != nullptr ? path : MakePath();
}

// The path a segment goes into, or null: a canvas is open, the segment's
// entry is bound, the world the points go through is known and the path is
// made.
template <typename Entry> ORNAVELL_ALWAYS_INLINE GpPath* PathFor(Entry* entry) {
    if (CanvasState.graphics == nullptr || !HaveEntry(entry) || !ReadWorld())
        return nullptr;
    return ThePath();
}

// Makes the figure ready for a segment from the current point when it is not
// open (FigureOpen): starts the GDI+ figure a MoveTo asked for, or reads back
// where an arc ended. Without a current point, at becomes it, and a LineTo
// (segment false) only moves there. False when no segment goes in.
ORNAVELL_NOINLINE ORNAVELL_COLD bool OpenFigure(GpPath* path, PointF at, bool segment) {
    CurrentPath& p = Current();
    if (p.figure == FigureNone) {
        p.point = at;
        p.start = at;
        p.figure = FigureMoved;
        if (!segment)
            return false;
    }
    if (p.figure == FigureMoved) {
        if (!HaveEntry(GdiPlusApi.GdipStartPathFigure))
            return false;
        KeepFailure(GdiPlusApi.GdipStartPathFigure(path));
    } else if (p.figure == FigureArc && HaveEntry(GdiPlusApi.GdipGetPathLastPoint)) {
        KeepFailure(GdiPlusApi.GdipGetPathLastPoint(path, &p.point));
    }
    p.figure = FigureOpen;
    p.empty = false;
    return true;
}

// Where GDI+ begins the arc of the ellipse of radii rx, ry at angle degrees:
// on the ray from the centre at that angle, not at that parameter.
PointF ArcStart(float x, float y, float rx, float ry, float angle) {
    double a = angle * 3.14159265358979323846 / 180.0;
    double t = std::atan2(std::sin(a) / std::fabs(ry), std::cos(a) / std::fabs(rx));
    return {static_cast<REAL>(x + rx * std::cos(t)), static_cast<REAL>(y + ry * std::sin(t))};
}

// Adds the arc to path as GDI+ arcs. A whole turn or more is two half turns:
// one GDI+ arc of a full turn runs clockwise whatever the sign of its sweep
// on some GDI+ builds, which turns a hole meant to wind the other way into
// a fill under FillWinding.
void AddTurn(GpPath* path, float x, float y, float rx, float ry, float start, float sweep) {
    float left = x - rx, top = y - ry, w = 2 * rx, h = 2 * ry;
    if (std::fabs(sweep) < 360) {
        KeepFailure(GdiPlusApi.GdipAddPathArc(path, left, top, w, h, start, sweep));
        return;
    }
    float half = sweep > 0 ? 180.0f : -180.0f;
    KeepFailure(GdiPlusApi.GdipAddPathArc(path, left, top, w, h, start, half));
    KeepFailure(GdiPlusApi.GdipAddPathArc(path, left, top, w, h, start + half, half));
}

// Adds the arc in page coordinates: directly while the world is the
// identity, otherwise built in drawing coordinates, carried through the
// world and appended, joined to the open figure.
void AddArc(GpPath* path, float x, float y, float rx, float ry, float start, float sweep,
            bool connect) {
    if (IdentityWorld()) {
        AddTurn(path, x, y, rx, ry, start, sweep);
        return;
    }
    GpPath* arc = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCreatePath(0, &arc)) != Ok || arc == nullptr)
        return;
    AddTurn(arc, x, y, rx, ry, start, sweep);
    const float* m = CanvasState.world.elements;
    GpMatrix* world = nullptr;
    KeepFailure(GdiPlusApi.GdipCreateMatrix2(m[0], m[1], m[2], m[3], m[4], m[5], &world));
    if (world != nullptr) {
        KeepFailure(GdiPlusApi.GdipTransformPath(arc, world));
        GdiPlusApi.GdipDeleteMatrix(world);
        KeepFailure(GdiPlusApi.GdipAddPathPath(path, arc, connect ? 1 : 0));
    }
    GdiPlusApi.GdipDeletePath(arc);
}

// Whether |sweep| < 360, NaN not: compared as bits, which spares a
// register the arguments stay in.
inline bool LessThanATurn(float sweep) {
    return (std::bit_cast<std::uint32_t>(sweep) & 0x7FFFFFFFu) <
           std::bit_cast<std::uint32_t>(360.0f);
}

// ArcTo's road for everything but a plain arc continuing an open figure
// under the identity world: a missing entry, a first arc, a whole turn, a
// transformed world.
ORNAVELL_NOINLINE ORNAVELL_COLD void AddArcAnyhow(float x, float y, float rx, float ry,
                                                  float startAngle, float sweepAngle) {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipAddPathArc) ||
        !HaveEntry(GdiPlusApi.GdipGetPathLastPoint) || !ReadWorld())
        return;
    if (!IdentityWorld() &&
        (!HaveEntry(GdiPlusApi.GdipCreateMatrix2) || !HaveEntry(GdiPlusApi.GdipTransformPath) ||
         !HaveEntry(GdiPlusApi.GdipAddPathPath)))
        return;
    CurrentPath& p = Current();
    // After a MoveTo or a ClosePath the arc is joined from the current
    // point by a line (below): without that entry the arc is left out.
    if ((p.figure == FigureMoved || p.figure == FigureClosed) &&
        !HaveEntry(GdiPlusApi.GdipAddPathLine))
        return;
    GpPath* path = ThePath();
    if (path == nullptr)
        return;
    bool connect = p.figure != FigureNone;
    if (p.figure == FigureNone) {
        // The arc starts the figure; ClosePath returns to where it begins.
        if (!HaveEntry(GdiPlusApi.GdipStartPathFigure))
            return;
        KeepFailure(GdiPlusApi.GdipStartPathFigure(path));
        PointF start = ArcStart(x, y, rx, ry, startAngle);
        p.start = ToPage(start.X, start.Y);
        p.point = p.start;
    } else if (p.figure == FigureMoved || p.figure == FigureClosed) {
        // GDI+ joins an arc to the figure's last point, so the current
        // point goes in first.
        if (p.figure == FigureMoved) {
            if (!HaveEntry(GdiPlusApi.GdipStartPathFigure))
                return;
            KeepFailure(GdiPlusApi.GdipStartPathFigure(path));
        }
        KeepFailure(GdiPlusApi.GdipAddPathLine(path, p.point.X, p.point.Y, p.point.X, p.point.Y));
    }
    AddArc(path, x, y, rx, ry, startAngle, sweepAngle, connect);
    p.figure = FigureArc;
    p.empty = false;
}

} // namespace

PointF ThroughWorld(float x, float y) {
    const float* m = CanvasState.world.elements;
    return {x * m[0] + y * m[2] + m[4], x * m[1] + y * m[3] + m[5]};
}

bool ReadChangedWorld() {
    WorldSeen& w = CanvasState.world;
    if (!HaveEntry(GdiPlusApi.GdipGetMatrixElements))
        return false;
    GpMatrix* matrix = nullptr;
    KeepFailure(GdiPlusApi.GdipCreateMatrix(&matrix));
    float m[6] = {1, 0, 0, 1, 0, 0};
    if (matrix != nullptr &&
        KeepFailure(GdiPlusApi.GdipGetWorldTransform(CanvasState.graphics, matrix)) == Ok)
        KeepFailure(GdiPlusApi.GdipGetMatrixElements(matrix, m));
    if (matrix != nullptr)
        GdiPlusApi.GdipDeleteMatrix(matrix);
    for (int i = 0; i < 6; ++i)
        w.elements[i] = m[i];
    bool identity = m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && m[4] == 0 && m[5] == 0;
    w.state = identity ? WorldIdentity : WorldOther;
    return true;
}

void ReleasePath() {
    CurrentPath& p = Current();
    if (p.path != nullptr && Bound())
        KeepFailure(GdiPlusApi.GdipDeletePath(p.path));
    p = CurrentPath{};
}

std::int32_t BeginPath() {
    if (CanvasState.graphics == nullptr)
        return 0;
    CurrentPath& p = Current();
    if (p.path != nullptr && HaveEntry(GdiPlusApi.GdipResetPath)) {
        KeepFailure(GdiPlusApi.GdipResetPath(p.path));
        // GDI+ resets the fill mode with the points.
        if (CanvasState.fillRule != FillAlternate && HaveEntry(GdiPlusApi.GdipSetPathFillMode))
            KeepFailure(GdiPlusApi.GdipSetPathFillMode(p.path, CanvasState.fillRule));
    }
    p.figure = FigureNone;
    p.empty = true;
    return 0;
}

// The figure starts in GDI+ with its first segment (OpenFigure): a MoveTo
// followed by another, or by nothing, costs GDI+ nothing.
std::int32_t MoveTo(float x, float y) {
    if (CanvasState.graphics == nullptr || !FiniteCoordinates(x, y) ||
        PathFor(GdiPlusApi.GdipStartPathFigure) == nullptr)
        return 0;
    PointF at = ToPage(x, y);
    CurrentPath& p = Current();
    p.point = at;
    p.start = at;
    p.figure = FigureMoved;
    return 0;
}

namespace {

// Whether a segment continues the open figure under the identity world, so
// that it goes to GDI+ as it is, from the current point. An open figure
// has a canvas and a path: EndDrawing and BeginPath end it.
template <typename Entry> ORNAVELL_ALWAYS_INLINE bool Continuing(Entry* entry) {
    return Current().figure == FigureOpen && IdentityWorld() && entry != nullptr;
}

ORNAVELL_NOINLINE ORNAVELL_COLD void LineToAnyhow(float x, float y) {
    GpPath* path = PathFor(GdiPlusApi.GdipAddPathLine);
    if (path == nullptr)
        return;
    PointF to = ToPage(x, y);
    CurrentPath& p = Current();
    if (p.figure != FigureOpen && !OpenFigure(path, to, false))
        return;
    PointF from = p.point;
    p.point = to;
    KeepFailure(GdiPlusApi.GdipAddPathLine(path, from.X, from.Y, to.X, to.Y));
}

ORNAVELL_NOINLINE ORNAVELL_COLD void BezierToAnyhow(float cx1, float cy1, float cx2, float cy2,
                                                    float x, float y) {
    GpPath* path = PathFor(GdiPlusApi.GdipAddPathBezier);
    if (path == nullptr)
        return;
    PointF c1 = ToPage(cx1, cy1), c2 = ToPage(cx2, cy2), to = ToPage(x, y);
    CurrentPath& p = Current();
    // Without a current point the curve starts at its first control point.
    if (p.figure != FigureOpen && !OpenFigure(path, c1, true))
        return;
    PointF from = p.point;
    p.point = to;
    KeepFailure(
        GdiPlusApi.GdipAddPathBezier(path, from.X, from.Y, c1.X, c1.Y, c2.X, c2.Y, to.X, to.Y));
}

} // namespace

std::int32_t LineTo(float x, float y) {
    if (CanvasState.graphics == nullptr || !FiniteCoordinates(x, y))
        return 0;
    CurrentPath& p = Current();
    if (!Continuing(GdiPlusApi.GdipAddPathLine)) [[unlikely]] {
        LineToAnyhow(x, y);
        return 0;
    }
    // The record first: nothing is kept across the call.
    float fromX = p.point.X, fromY = p.point.Y;
    p.point.X = x;
    p.point.Y = y;
    KeepFailure(GdiPlusApi.GdipAddPathLine(p.path, fromX, fromY, x, y));
    return 0;
}

std::int32_t BezierTo(float cx1, float cy1, float cx2, float cy2, float x, float y) {
    if (CanvasState.graphics == nullptr || !FiniteCoordinates(cx1, cy1, cx2, cy2, x, y))
        return 0;
    CurrentPath& p = Current();
    if (!Continuing(GdiPlusApi.GdipAddPathBezier)) [[unlikely]] {
        BezierToAnyhow(cx1, cy1, cx2, cy2, x, y);
        return 0;
    }
    float fromX = p.point.X, fromY = p.point.Y;
    p.point.X = x;
    p.point.Y = y;
    KeepFailure(GdiPlusApi.GdipAddPathBezier(p.path, fromX, fromY, cx1, cy1, cx2, cy2, x, y));
    return 0;
}

std::int32_t ArcTo(float x, float y, float rx, float ry, float startAngle, float sweepAngle) {
    // An arc continuing the open figure joins it by itself. Where it ends is
    // read back (GdipGetPathLastPoint) when a segment starts there.
    if (CanvasState.graphics == nullptr || !FiniteCoordinates(x, y, rx, ry))
        return 0;
    CurrentPath& p = Current();
    if (p.figure >= FigureOpen && IdentityWorld() && p.arcs && LessThanATurn(sweepAngle))
        [[likely]] {
        p.figure = FigureArc;
        KeepFailure(GdiPlusApi.GdipAddPathArc(p.path, x - rx, y - ry, 2 * rx, 2 * ry, startAngle,
                                              sweepAngle));
        return 0;
    }
    AddArcAnyhow(x, y, rx, ry, startAngle, sweepAngle);
    return 0;
}

std::int32_t ClosePath() {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipClosePathFigure))
        return 0;
    CurrentPath& p = Current();
    if (p.path == nullptr || p.figure == FigureNone)
        return 0;
    // The next segment starts a new figure at the closed one's start.
    p.point = p.start;
    p.figure = FigureClosed;
    KeepFailure(GdiPlusApi.GdipClosePathFigure(p.path));
    return 0;
}

std::int32_t FillPath(Color color) {
    GpPath* path = Current().path;
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipFillPath) || path == nullptr ||
        !ReadWorld())
        return 0;
    InPageCoordinates([color, path] { Fill(GdiPlusApi.GdipFillPath, color, path); });
    return 0;
}

std::int32_t StrokePath(Color color) {
    GpPath* path = Current().path;
    if (CanvasState.graphics == nullptr || path == nullptr || !ReadWorld())
        return 0;
    InPageCoordinates([color, path] { Stroke(GdiPlusApi.GdipDrawPath, color, path); });
    return 0;
}

std::int32_t SetFillRule(std::int32_t rule) {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipSetPathFillMode))
        return 0;
    if (rule != FillAlternate && rule != FillWinding) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    CanvasState.fillRule = rule;
    if (CanvasState.path.path != nullptr)
        KeepFailure(GdiPlusApi.GdipSetPathFillMode(CanvasState.path.path, rule));
    return 0;
}

} // namespace ornavell
