// The dash offset's probe (host/shared/dash_offset.h) on a Win32 probe canvas.
#include "host/shared/dash_offset.h"
#include "host/win32/module_entry.h"
#include "host/win32/probe_canvas.h"

namespace ornavell {

bool DashOffsetHonoured(void* module, ModuleLookup, void* dashOffset) {
    GpStatus(GDIPLUS_CALL * createPen)(ARGB, REAL, GpUnit, GpPen**) = nullptr;
    GpStatus(GDIPLUS_CALL * deletePen)(GpPen*) = nullptr;
    GpStatus(GDIPLUS_CALL * setArray)(GpPen*, const REAL*, std::int32_t) = nullptr;
    GpStatus(GDIPLUS_CALL * drawLine)(GpGraphics*, GpPen*, REAL, REAL, REAL, REAL) = nullptr;
    auto setOffset = reinterpret_cast<GpStatus(GDIPLUS_CALL*)(GpPen*, REAL)>(dashOffset);
    ProbeCanvas canvas;
    if (!ResolveEntry(module, createPen, "GdipCreatePen1") ||
        !ResolveEntry(module, deletePen, "GdipDeletePen") ||
        !ResolveEntry(module, setArray, "GdipSetPenDashArray") ||
        !ResolveEntry(module, drawLine, "GdipDrawLine") || !OpenProbeCanvas(module, 64, 8, canvas))
        return true;
    GpPen* pen = nullptr;
    const REAL pattern[] = {10.0f, 5.0f};
    if (createPen(0xFF000000u, 2.0f, UnitPixel, &pen) == Ok && setArray(pen, pattern, 2) == Ok &&
        setOffset(pen, 5.0f) == Ok)
        drawLine(canvas.graphics, pen, 10.0f, 4.0f, 60.0f, 4.0f);
    FinishProbeDrawing(canvas);
    // Honoured: ink from 10 to 20, a gap to 30, ink to 50. Ignored, the gap
    // runs from 30; shifted in pixels rather than widths, from 25 to 35.
    bool honoured = Inked(canvas, 15, 4) && !Inked(canvas, 22, 4) && Inked(canvas, 32, 4);
    if (pen != nullptr)
        deletePen(pen);
    CloseProbeCanvas(canvas);
    return honoured;
}

} // namespace ornavell
