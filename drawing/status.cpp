// The status a program reads back after a run of library calls.
#include "internal/family_check.h"
#include "internal/status.h"

namespace ornavell {

GpStatus GetLastStatus() {
    CheckFacesAsked();
    GpStatus status = CanvasState.lastStatus;
    CanvasState.lastStatus = Ok;
    return status;
}

} // namespace ornavell
