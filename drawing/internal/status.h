// Keeping the first GDI+ failure for GetLastStatus, and the test every
// operation makes before it reaches GDI+.
#pragma once

#include "internal/ornavell_internal.h"
#include "internal/portability.h"

namespace ornavell {

// Records status when it is the first failure since the last GetLastStatus,
// and hands it back. Inlined: shapes call it on every draw.
inline GpStatus KeepFailure(GpStatus status) {
    if (status != Ok && CanvasState.lastStatus == Ok)
        CanvasState.lastStatus = status;
    return status;
}

// Whether GDI+ is started and its entries may be called. Before InitGdiPlus
// and after ShutdownGdiPlus every entry is null.
inline bool Bound() {
    return GdiPlusApi.ready != 0;
}

// Whether an entry of the optional list is bound. When gdiplus.dll lacks it,
// the operation that needs it does nothing and NotImplemented is kept, as
// GDI+ itself answers for what it does not do.
template <typename Entry> inline bool HaveEntry(Entry* entry) {
    if (entry != nullptr)
        return true;
    KeepFailure(NotImplemented);
    return false;
}

// Whether every coordinate (or extent, or radius) is finite; otherwise
// InvalidParameter is kept and the operation draws nothing: GDI+ draws
// nothing for NaN and says nothing. v * 0 is 0 for every finite v and NaN
// for the rest, so the common road is a few multiplies and one comparison.
// Keeps InvalidParameter; false.
ORNAVELL_NOINLINE ORNAVELL_COLD bool RefuseCoordinates();

template <typename... Values> ORNAVELL_ALWAYS_INLINE bool FiniteCoordinates(Values... values) {
    // The sum is 0 or NaN, so it equals itself exactly when it is 0: one
    // unordered comparison, where against 0 it took two.
    float sum = (... + (values * 0.0f));
    if (sum == sum) [[likely]]
        return true;
    return RefuseCoordinates();
}

// FiniteCoordinates for count points.
bool FinitePoints(const PointF* points, std::int32_t count);

} // namespace ornavell
