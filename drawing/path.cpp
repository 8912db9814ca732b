// The current path: figures of lines, Bezier curves and arcs built point by
// point, filled and stroked as one shape, kept until the next BeginPath.
#include "internal/draw_tools.h"
#include "internal/ornavell_internal.h"
#include "internal/page_path.h"
#include "internal/status.h"

#include <cmath>

namespace ornavell {

namespace {

CurrentPath& Current() {
    return CanvasState.path;
}

[[gnu::noinline, gnu::cold]] GpPath* MakePath() {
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

// Whether a path operation may go ahead: a canvas is open, its entry is
// bound and the world the points go through is known.
template <typename Entry> bool Ready(Entry* entry) {
    return CanvasState.graphics != nullptr && HaveEntry(entry) && ReadWorld();
}

// A segment went in: its end is the current point.
void Extend(PointF end) {
    CurrentPath& p = Current();
    p.point = end;
    p.hasPoint = true;
    p.pointPending = false;
    p.empty = false;
}

// A figure begins at page point at: GDI+ puts it in the path with the first
// segment.
void StartAt(GpPath* path, PointF at) {
    CurrentPath& p = Current();
    KeepFailure(GdiPlusApi.GdipStartPathFigure(path));
    p.point = at;
    p.start = at;
    p.hasPoint = true;
    p.pointPending = true;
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
    if (CanvasState.world.identity) {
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

} // namespace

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
    w.identity = m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && m[4] == 0 && m[5] == 0;
    w.seen = CanvasState.worldChanges;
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
    p.hasPoint = false;
    p.pointPending = false;
    p.empty = true;
    return 0;
}

std::int32_t MoveTo(float x, float y) {
    if (!Ready(GdiPlusApi.GdipStartPathFigure))
        return 0;
    if (GpPath* path = ThePath())
        StartAt(path, ToPage(x, y));
    return 0;
}

std::int32_t LineTo(float x, float y) {
    if (!Ready(GdiPlusApi.GdipAddPathLine))
        return 0;
    GpPath* path = ThePath();
    if (path == nullptr)
        return 0;
    PointF to = ToPage(x, y);
    CurrentPath& p = Current();
    if (!p.hasPoint) {
        StartAt(path, to);
        return 0;
    }
    KeepFailure(GdiPlusApi.GdipAddPathLine(path, p.point.X, p.point.Y, to.X, to.Y));
    Extend(to);
    return 0;
}

std::int32_t BezierTo(float cx1, float cy1, float cx2, float cy2, float x, float y) {
    if (!Ready(GdiPlusApi.GdipAddPathBezier))
        return 0;
    GpPath* path = ThePath();
    if (path == nullptr)
        return 0;
    PointF c1 = ToPage(cx1, cy1), c2 = ToPage(cx2, cy2), to = ToPage(x, y);
    CurrentPath& p = Current();
    if (!p.hasPoint)
        StartAt(path, c1);
    KeepFailure(GdiPlusApi.GdipAddPathBezier(path, p.point.X, p.point.Y, c1.X, c1.Y, c2.X, c2.Y,
                                             to.X, to.Y));
    Extend(to);
    return 0;
}

std::int32_t ArcTo(float x, float y, float rx, float ry, float startAngle, float sweepAngle) {
    if (!Ready(GdiPlusApi.GdipAddPathArc) || !HaveEntry(GdiPlusApi.GdipGetPathLastPoint))
        return 0;
    if (!CanvasState.world.identity &&
        (!HaveEntry(GdiPlusApi.GdipCreateMatrix2) || !HaveEntry(GdiPlusApi.GdipTransformPath) ||
         !HaveEntry(GdiPlusApi.GdipAddPathPath)))
        return 0;
    GpPath* path = ThePath();
    if (path == nullptr)
        return 0;
    CurrentPath& p = Current();
    bool connect = p.hasPoint;
    if (!p.hasPoint) {
        // The arc starts the figure; ClosePath returns to where it begins.
        KeepFailure(GdiPlusApi.GdipStartPathFigure(path));
        p.start = ArcStart(x, y, rx, ry, startAngle);
        p.start = ToPage(p.start.X, p.start.Y);
    } else if (p.pointPending) {
        // GDI+ joins an arc to the figure's last point, so the current
        // point goes in first.
        KeepFailure(GdiPlusApi.GdipAddPathLine(path, p.point.X, p.point.Y, p.point.X, p.point.Y));
    }
    AddArc(path, x, y, rx, ry, startAngle, sweepAngle, connect);
    PointF end = p.hasPoint ? p.point : p.start;
    KeepFailure(GdiPlusApi.GdipGetPathLastPoint(path, &end));
    Extend(end);
    return 0;
}

std::int32_t ClosePath() {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipClosePathFigure))
        return 0;
    CurrentPath& p = Current();
    if (p.path == nullptr || !p.hasPoint)
        return 0;
    KeepFailure(GdiPlusApi.GdipClosePathFigure(p.path));
    // The next segment starts a new figure at the closed one's start.
    p.point = p.start;
    p.pointPending = true;
    return 0;
}

std::int32_t FillPath(Color color) {
    if (!Ready(GdiPlusApi.GdipFillPath) || Current().path == nullptr)
        return 0;
    GpPath* path = Current().path;
    InPageCoordinates([color, path] { Fill(GdiPlusApi.GdipFillPath, color, path); });
    return 0;
}

std::int32_t StrokePath(Color color) {
    if (CanvasState.graphics == nullptr || Current().path == nullptr || !ReadWorld())
        return 0;
    GpPath* path = Current().path;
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
