// The current font's design metrics (font_metrics.cpp), kept per em in
// CanvasState.textMeasures with what the text calls measure of the font.
#pragma once

#include "internal/ornavell_internal.h"

namespace ornavell {

// Forgets what was measured of the font: called whenever the current font is
// replaced or released.
void ForgetTextMeasures();

// Ok once the family's design metrics (per em) are in
// CanvasState.textMeasures, fetching them if not; otherwise why not (kept for
// GetLastStatus).
GpStatus FetchFontMetrics();

// Whether those metrics are there, fetching them if not; false when they
// cannot be had. Inlined: once fetched, it is one test.
inline bool HaveFontMetrics() {
    return CanvasState.textMeasures.metricsKnown || FetchFontMetrics() == Ok;
}

} // namespace ornavell
