// The status a program reads back after a run of library calls.
#include "internal/status.h"
#include "internal/family_check.h"

namespace ornavell {

GpStatus GetLastStatus() {
    // Only after a SetFont by face name is there anything to check.
    if (CanvasState.facesAsked[0][0] != 0)
        CheckFacesAsked();
    GpStatus status = CanvasState.lastStatus;
    CanvasState.lastStatus = Ok;
    return status;
}

bool FinitePoints(const PointF* points, std::int32_t count) {
    float sum = 0.0f;
    for (std::int32_t i = 0; i < count; ++i)
        sum += points[i].X * 0.0f + points[i].Y * 0.0f;
    return FiniteCoordinates(sum);
}

} // namespace ornavell
