// Keeping the first GDI+ failure for GetLastStatus, and the test every
// operation makes before it reaches GDI+.
#pragma once

#include "ornavell.h"

namespace ornavell {

// Records status when it is the first failure since the last GetLastStatus,
// and hands it back. Inlined: shapes call it on every draw.
inline GpStatus Keep(GpStatus status) {
    if (status != Ok && CanvasState.lastStatus == Ok)
        CanvasState.lastStatus = status;
    return status;
}

// Whether GDI+ is started and its entries may be called. Before InitGdiPlus
// and after ShutdownGdiPlus every entry is null.
inline bool Bound() {
    return GdiPlusApi.ready != 0;
}

} // namespace ornavell
