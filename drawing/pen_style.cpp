// Pen width, dash style, caps, joins and miter limit that last: set on the current pen at once
// and kept in the canvas for every pen made afterwards (pen_maker.h).
#include "internal/ornavell_internal.h"
#include "internal/page_path.h"
#include "internal/status.h"

#include <cmath>
#include <vector>

namespace ornavell {

void ApplyDashPattern(GpPen* pen, float width) {
    if (pen == nullptr || CanvasState.dashPattern.empty())
        return;
    // GDI+ measures a pattern in pen widths; a pen of width 0 draws one
    // pixel wide, and its pattern is measured in those. The pen's width is
    // in page units, the pattern in drawing units: those go through the
    // world in force now, at its scale.
    float unit = width > 0.0f && std::isfinite(width) ? width : 1.0f;
    if (ReadWorld() && !IdentityWorld()) {
        const float* m = CanvasState.world.elements;
        float scale = std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
        if (scale > 0.0f && std::isfinite(scale))
            unit /= scale;
    }
    constexpr std::size_t Inline = 16;
    REAL inlineDashes[Inline];
    std::vector<REAL> moreDashes;
    std::size_t count = CanvasState.dashPattern.size();
    REAL* dashes = inlineDashes;
    if (count > Inline) {
        moreDashes.resize(count);
        dashes = moreDashes.data();
    }
    for (std::size_t i = 0; i < count; ++i)
        dashes[i] = CanvasState.dashPattern[i] / unit;
    KeepFailure(GdiPlusApi.GdipSetPenDashArray(pen, dashes, static_cast<std::int32_t>(count)));
    if (CanvasState.dashOffset != 0.0f)
        KeepFailure(GdiPlusApi.GdipSetPenDashOffset(pen, CanvasState.dashOffset / unit));
}

std::int32_t SetLineWidth(float width) {
    if (CanvasState.graphics == nullptr)
        return 0;
    CanvasState.penWidth = width;
    if (CanvasState.pen != nullptr) {
        KeepFailure(GdiPlusApi.GdipSetPenWidth(CanvasState.pen, width));
        // A free pattern is in drawing units: measured anew in the new width.
        if (CanvasState.dashStyle == DashCustom)
            ApplyDashPattern(CanvasState.pen, width);
    }
    return 0;
}

std::int32_t SetDashStyle(std::int32_t style) {
    if (CanvasState.graphics == nullptr)
        return 0;
    CanvasState.dashStyle = style;
    CanvasState.dashPattern.clear();
    if (CanvasState.pen != nullptr)
        KeepFailure(GdiPlusApi.GdipSetPenDashStyle(CanvasState.pen, style));
    return 0;
}

std::int32_t SetDashPattern(const float* lengths, std::int32_t count, float offset) {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipSetPenDashArray) ||
        !HaveEntry(GdiPlusApi.GdipSetPenDashOffset))
        return 0;
    bool valid = lengths != nullptr && count >= 2 && count % 2 == 0 && std::isfinite(offset);
    for (std::int32_t i = 0; valid && i < count; ++i)
        valid = std::isfinite(lengths[i]) && lengths[i] > 0.0f;
    if (!valid) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    // The current pen may hold the offset of an earlier pattern: a pen's
    // offset outlasts a new pattern, so one of 0 is set too then.
    bool heldOffset = CanvasState.dashOffset != 0.0f;
    CanvasState.dashPattern.assign(lengths, lengths + count);
    CanvasState.dashOffset = offset;
    CanvasState.dashStyle = DashCustom;
    ApplyDashPattern(CanvasState.pen, CanvasState.penWidth);
    if (heldOffset && offset == 0.0f && CanvasState.pen != nullptr)
        KeepFailure(GdiPlusApi.GdipSetPenDashOffset(CanvasState.pen, 0.0f));
    return 0;
}

std::int32_t SetLineCaps(std::int32_t startCap, std::int32_t endCap) {
    if (CanvasState.graphics == nullptr)
        return 0;
    CanvasState.startCap = startCap;
    CanvasState.endCap = endCap;
    if (CanvasState.pen != nullptr) {
        // Two separate GDI+ calls: a refused start cap does not stop the end cap from being set.
        KeepFailure(GdiPlusApi.GdipSetPenStartCap(CanvasState.pen, startCap));
        KeepFailure(GdiPlusApi.GdipSetPenEndCap(CanvasState.pen, endCap));
    }
    return 0;
}

// A join or miter limit GDI+ refuses on the current pen is not kept for the
// pens made after it: each of them would be refused it again, and draw with
// GDI+'s default all the same.
std::int32_t SetLineJoin(std::int32_t join) {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipSetPenLineJoin))
        return 0;
    if (CanvasState.pen != nullptr &&
        KeepFailure(GdiPlusApi.GdipSetPenLineJoin(CanvasState.pen, join)) != Ok)
        return 0;
    CanvasState.lineJoin = join;
    return 0;
}

std::int32_t SetMiterLimit(float limit) {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipSetPenMiterLimit))
        return 0;
    if (CanvasState.pen != nullptr &&
        KeepFailure(GdiPlusApi.GdipSetPenMiterLimit(CanvasState.pen, limit)) != Ok)
        return 0;
    CanvasState.miterLimit = limit;
    return 0;
}

} // namespace ornavell
