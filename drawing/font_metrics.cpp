// The current font's design metrics, per em, as the text calls and
// GetFontMetrics read them: fetched from its family once and kept in
// CanvasState.textMeasures until the font changes.
#include "internal/font_metrics.h"
#include "internal/ornavell_internal.h"
#include "internal/status.h"

namespace ornavell {

void ForgetTextMeasures() {
    TextMeasures& m = CanvasState.textMeasures;
    m.metricsKnown = false;
    m.paddingKnown = false;
    for (float& advance : m.ascii)
        advance = -1.0f;
    m.advances.clear();
    // Widths of whole words belong to the font as much as single advances:
    // another family or style lays them out differently.
    m.words.clear();
}

// Ok once the metrics are known; otherwise why not (kept for GetLastStatus).
GpStatus FetchFontMetrics() {
    TextMeasures& m = CanvasState.textMeasures;
    if (m.metricsKnown)
        return Ok;
    if (CanvasState.font == nullptr)
        return InvalidParameter;
    if (!HaveEntry(GdiPlusApi.GdipGetEmHeight) || !HaveEntry(GdiPlusApi.GdipGetCellAscent) ||
        !HaveEntry(GdiPlusApi.GdipGetCellDescent) || !HaveEntry(GdiPlusApi.GdipGetLineSpacing))
        return NotImplemented;
    GpFontFamily* family = nullptr;
    if (GpStatus status = KeepFailure(GdiPlusApi.GdipGetFamily(CanvasState.font, &family));
        status != Ok)
        return status;
    std::int32_t style = 0;
    std::uint16_t em = 0, ascent = 0, descent = 0, spacing = 0;
    GpStatus status = KeepFailure(GdiPlusApi.GdipGetFontStyle(CanvasState.font, &style));
    if (status == Ok)
        status = KeepFailure(GdiPlusApi.GdipGetEmHeight(family, style, &em));
    if (status == Ok)
        status = KeepFailure(GdiPlusApi.GdipGetCellAscent(family, style, &ascent));
    if (status == Ok)
        status = KeepFailure(GdiPlusApi.GdipGetCellDescent(family, style, &descent));
    if (status == Ok)
        status = KeepFailure(GdiPlusApi.GdipGetLineSpacing(family, style, &spacing));
    GdiPlusApi.GdipDeleteFontFamily(family);
    if (status != Ok)
        return status;
    if (em == 0)
        return KeepFailure(InvalidParameter);
    m.ascent = static_cast<float>(ascent) / em;
    m.descent = static_cast<float>(descent) / em;
    m.lineSpacing = static_cast<float>(spacing) / em;
    m.metricsKnown = true;
    return Ok;
}

std::int32_t GetFontMetrics(FontMetrics* metrics) {
    if (metrics == nullptr)
        return InvalidParameter;
    *metrics = FontMetrics{0.0f, 0.0f, 0.0f, 0.0f};
    if (CanvasState.graphics == nullptr || CanvasState.font == nullptr)
        return InvalidParameter;
    if (GpStatus status = FetchFontMetrics(); status != Ok)
        return status;
    const TextMeasures& m = CanvasState.textMeasures;
    float em = CanvasState.fontEm;
    *metrics = FontMetrics{m.ascent * em, m.descent * em, m.lineSpacing * em, em};
    return 0;
}

} // namespace ornavell
