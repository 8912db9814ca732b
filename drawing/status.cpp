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

} // namespace ornavell
