#include "host/win32/closed_outlines.h"
#include "host/win32/module_entry.h"
#include "host/win32/probe_canvas.h"

#include "gdiplus/entry_types.h"
#include "gdiplus/values.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ornavell {

namespace {

#define CLOSED_OUTLINE_ENTRIES(X)                                                                  \
    X(GdipCreatePath)                                                                              \
    X(GdipClonePath)                                                                               \
    X(GdipDeletePath)                                                                              \
    X(GdipAddPathRectangle)                                                                        \
    X(GdipAddPathEllipse)                                                                          \
    X(GdipAddPathPolygon)                                                                          \
    X(GdipAddPathPie)                                                                              \
    X(GdipGetPointCount)                                                                           \
    X(GdipGetPathTypes)                                                                            \
    X(GdipTransformPath)                                                                           \
    X(GdipWidenPath)                                                                               \
    X(GdipSetPathFillMode)                                                                         \
    X(GdipFillPath)                                                                                \
    X(GdipGetPenBrushFill)                                                                         \
    X(GdipDeleteBrush)                                                                             \
    X(GdipGetPenUnit)                                                                              \
    X(GdipGetPenWidth)                                                                             \
    X(GdipSetPenWidth)                                                                             \
    X(GdipClonePen)                                                                                \
    X(GdipCreatePen1)                                                                              \
    X(GdipDeletePen)                                                                               \
    X(GdipCreateMatrix)                                                                            \
    X(GdipDeleteMatrix)                                                                            \
    X(GdipSetMatrixElements)                                                                       \
    X(GdipTransformPoints)                                                                         \
    X(GdipResetWorldTransform)                                                                     \
    X(GdipSetPageUnit)                                                                             \
    X(GdipSetPageScale)                                                                            \
    X(GdipSaveGraphics)                                                                            \
    X(GdipRestoreGraphics)

struct Entries {
    CLOSED_OUTLINE_ENTRIES(GDIPLUS_MEMBER)
};

// A curve flattened to within a quarter of a device pixel, as GDI+ draws.
constexpr REAL DeviceFlatness = 0.25f;
// Below this, a pen's joins are too small for a missing one to show, and
// the outline is left to GDI+'s own thin-line drawing.
constexpr REAL WidestUncorrectedPen = 2.0f;

Entries gdip;
EntriesFrom entriesFrom;
// What the wrappers call: the entries as handed out before.
entry_type::GdipDrawRectangle drawRectangle;
entry_type::GdipDrawEllipse drawEllipse;
entry_type::GdipDrawPie drawPie;
entry_type::GdipDrawPolygon drawPolygon;
entry_type::GdipDrawPath drawPath;
enum class Probe { NotYet, Faithful, OpenAtStart };
Probe found = Probe::NotYet;

bool ResolveAll(void* module) {
    return ResolveEntriesOf(
        module, entriesFrom, gdip,
        [](void* module, Entries& entries) {
            return true CLOSED_OUTLINE_ENTRIES(ORNAVELL_RESOLVE_ENTRY);
        },
        [] { found = Probe::NotYet; });
}

// The world and page transforms together, world to device pixels, and how
// much they scale a length: 0 when they stretch one direction more than
// another (under which a world pen's band is no band of one width on the
// device). false when GDI+ cannot say.
bool DeviceTransform(GpGraphics* graphics, GpMatrix* device, REAL& scale) {
    PointF p[3] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    if (gdip.GdipTransformPoints(graphics, CoordinateSpaceDevice, CoordinateSpaceWorld, p, 3) != Ok)
        return false;
    REAL m11 = p[1].X - p[0].X, m12 = p[1].Y - p[0].Y;
    REAL m21 = p[2].X - p[0].X, m22 = p[2].Y - p[0].Y;
    REAL across = std::hypot(m11, m12), down = std::hypot(m21, m22);
    bool conformal = std::fabs(across - down) <= 1e-4f * across &&
                     std::fabs(m11 * m21 + m12 * m22) <= 1e-4f * across * down;
    scale = conformal ? across : 0.0f;
    return std::isfinite(across * down) && across * down > 0.0f &&
           gdip.GdipSetMatrixElements(device, m11, m12, m21, m22, p[0].X, p[0].Y) == Ok;
}

// The band of pen along path, in device pixels: path is moved there and
// widened by a pen as wide there as pen draws. false when it cannot be.
bool WidenOnDevice(GpGraphics* graphics, GpPen* pen, GpPath* path) {
    GpUnit unit = UnitWorld;
    REAL width = 0.0f, scale = 0.0f;
    if (gdip.GdipGetPenUnit(pen, &unit) != Ok || gdip.GdipGetPenWidth(pen, &width) != Ok ||
        (unit != UnitPixel && unit != UnitWorld))
        return false;
    GpMatrix* device = nullptr;
    if (gdip.GdipCreateMatrix(&device) != Ok)
        return false;
    bool widened = false;
    // A pixel pen is as wide on the device whatever the world; a world pen
    // goes through the world with the figure. The band is made on the
    // device in both cases: GDI+ widens a path by at least one unit of its
    // own (measured on Wine 8's: a 0.2 mm world pen on a millimetre page
    // widened 1 mm wide).
    bool known = DeviceTransform(graphics, device, scale);
    REAL deviceWidth = unit == UnitPixel ? width : width * scale;
    GpPen* onDevice = pen;
    if (known && deviceWidth >= WidestUncorrectedPen &&
        (unit == UnitPixel || (gdip.GdipClonePen(pen, &onDevice) == Ok &&
                               gdip.GdipSetPenWidth(onDevice, deviceWidth) == Ok)))
        widened = gdip.GdipTransformPath(path, device) == Ok &&
                  gdip.GdipWidenPath(path, onDevice, nullptr, DeviceFlatness) == Ok &&
                  gdip.GdipSetPathFillMode(path, FillModeWinding) == Ok;
    if (onDevice != pen && onDevice != nullptr)
        gdip.GdipDeletePen(onDevice);
    gdip.GdipDeleteMatrix(device);
    return widened;
}

// Draws path's outline as the pen's band filled; false, with nothing drawn,
// when the pen is thin, in a unit this road does not take, or a world pen
// under a world that stretches. The path is the caller's to delete; it is
// changed.
bool FillBand(GpGraphics* graphics, GpPen* pen, GpPath* path) {
    GraphicsState saved = 0;
    GpBrush* brush = nullptr;
    bool drawn = false;
    if (WidenOnDevice(graphics, pen, path) && gdip.GdipGetPenBrushFill(pen, &brush) == Ok &&
        gdip.GdipSaveGraphics(graphics, &saved) == Ok) {
        gdip.GdipResetWorldTransform(graphics);
        gdip.GdipSetPageUnit(graphics, UnitPixel);
        gdip.GdipSetPageScale(graphics, 1.0f);
        drawn = gdip.GdipFillPath(graphics, brush, path) == Ok;
        gdip.GdipRestoreGraphics(graphics, saved);
    }
    if (brush != nullptr)
        gdip.GdipDeleteBrush(brush);
    return drawn;
}

// A rectangle 24 pixels square round (12, 12) plus offset, outlined with a
// 9-pixel pen, by the entry or as its band filled: whether its top-left
// mitre is there and its left and right edges stand where the band's do.
bool RectangleRight(void* module, REAL offset, bool asBand) {
    ProbeCanvas canvas;
    if (!OpenProbeCanvas(module, 56, 48, canvas))
        return true;
    GpPen* pen = nullptr;
    GpPath* path = nullptr;
    REAL at = 12.0f + offset;
    if (gdip.GdipCreatePen1(0xFF000000u, 9.0f, UnitPixel, &pen) == Ok) {
        if (!asBand)
            drawRectangle(canvas.graphics, pen, at, at, 24.0f, 24.0f);
        else if (gdip.GdipCreatePath(0, &path) == Ok &&
                 gdip.GdipAddPathRectangle(path, at, at, 24.0f, 24.0f) == Ok)
            FillBand(canvas.graphics, pen, path);
    }
    FinishProbeDrawing(canvas);
    // The band's outer edges are at - 4.5 and at + 28.5; a pixel is inked
    // when its centre, on whole coordinates, is inside (an edge on one
    // belongs to the pixels right of it).
    int left = static_cast<int>(std::ceil(at - 4.5f));
    bool right = Inked(canvas, left + 1, left + 1) && Inked(canvas, left, 24) &&
                 !Inked(canvas, left - 1, 24) && Inked(canvas, left + 32, 24) &&
                 !Inked(canvas, left + 33, 24);
    if (path != nullptr)
        gdip.GdipDeletePath(path);
    if (pen != nullptr)
        gdip.GdipDeletePen(pen);
    CloseProbeCanvas(canvas);
    return right;
}

bool Correcting(GpPen* pen) {
    if (pen == nullptr)
        return false;
    if (found == Probe::NotYet) {
        bool faithful = RectangleRight(entriesFrom.module, 0.0f, false) &&
                        RectangleRight(entriesFrom.module, 0.5f, false);
        bool banded = RectangleRight(entriesFrom.module, 0.0f, true) &&
                      RectangleRight(entriesFrom.module, 0.5f, true);
        found = !faithful && banded ? Probe::OpenAtStart : Probe::Faithful;
    }
    return found == Probe::OpenAtStart;
}

// Fills the band of the figure add puts in a new path; false when nothing
// was drawn and the entry itself should draw.
template <typename Add> bool FilledFigure(GpGraphics* graphics, GpPen* pen, Add add) {
    GpPath* path = nullptr;
    if (!Correcting(pen) || gdip.GdipCreatePath(0, &path) != Ok)
        return false;
    bool drawn = add(path) == Ok && FillBand(graphics, pen, path);
    gdip.GdipDeletePath(path);
    return drawn;
}

GpStatus GDIPLUS_CALL DrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width,
                                    REAL height) {
    if (FilledFigure(graphics, pen, [&](GpPath* path) {
            return gdip.GdipAddPathRectangle(path, x, y, width, height);
        }))
        return Ok;
    return drawRectangle(graphics, pen, x, y, width, height);
}

GpStatus GDIPLUS_CALL DrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width,
                                  REAL height) {
    if (FilledFigure(graphics, pen, [&](GpPath* path) {
            return gdip.GdipAddPathEllipse(path, x, y, width, height);
        }))
        return Ok;
    return drawEllipse(graphics, pen, x, y, width, height);
}

GpStatus GDIPLUS_CALL DrawPie(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width,
                              REAL height, REAL start, REAL sweep) {
    if (FilledFigure(graphics, pen, [&](GpPath* path) {
            return gdip.GdipAddPathPie(path, x, y, width, height, start, sweep);
        }))
        return Ok;
    return drawPie(graphics, pen, x, y, width, height, start, sweep);
}

GpStatus GDIPLUS_CALL DrawPolygon(GpGraphics* graphics, GpPen* pen, const PointF* points,
                                  std::int32_t count) {
    if (points != nullptr && count >= 3 && FilledFigure(graphics, pen, [&](GpPath* path) {
            return gdip.GdipAddPathPolygon(path, points, count);
        }))
        return Ok;
    return drawPolygon(graphics, pen, points, count);
}

// Whether one of path's figures is closed.
bool HasClosedFigure(GpPath* path) {
    std::int32_t count = 0;
    if (gdip.GdipGetPointCount(path, &count) != Ok || count <= 0)
        return false;
    std::vector<std::uint8_t> types(static_cast<std::size_t>(count));
    if (gdip.GdipGetPathTypes(path, types.data(), count) != Ok)
        return false;
    for (std::uint8_t type : types)
        if ((type & PathPointClosesFigure) != 0)
            return true;
    return false;
}

GpStatus GDIPLUS_CALL DrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
    if (graphics != nullptr && path != nullptr && Correcting(pen) && HasClosedFigure(path)) {
        GpPath* copy = nullptr;
        if (gdip.GdipClonePath(path, &copy) == Ok) {
            bool drawn = FillBand(graphics, pen, copy);
            gdip.GdipDeletePath(copy);
            if (drawn)
                return Ok;
        }
    }
    return drawPath(graphics, pen, path);
}

} // namespace

void* ClosedOutlineEntry(void* module, const char* name, void* function) {
    if (function == nullptr || !ResolveAll(module))
        return function;
    std::string_view entry(name);
    if (entry == "GdipDrawRectangle") {
        drawRectangle = reinterpret_cast<entry_type::GdipDrawRectangle>(function);
        return reinterpret_cast<void*>(&DrawRectangle);
    }
    if (entry == "GdipDrawEllipse") {
        drawEllipse = reinterpret_cast<entry_type::GdipDrawEllipse>(function);
        return reinterpret_cast<void*>(&DrawEllipse);
    }
    if (entry == "GdipDrawPie") {
        drawPie = reinterpret_cast<entry_type::GdipDrawPie>(function);
        return reinterpret_cast<void*>(&DrawPie);
    }
    if (entry == "GdipDrawPolygon") {
        drawPolygon = reinterpret_cast<entry_type::GdipDrawPolygon>(function);
        return reinterpret_cast<void*>(&DrawPolygon);
    }
    if (entry == "GdipDrawPath") {
        drawPath = reinterpret_cast<entry_type::GdipDrawPath>(function);
        return reinterpret_cast<void*>(&DrawPath);
    }
    return function;
}

void ReleaseClosedOutlines() {
    found = Probe::NotYet;
}

} // namespace ornavell
