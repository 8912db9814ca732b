// The status a program reads back after a run of library calls.
#include "internal/status.h"

namespace ornavell {

GpStatus GetLastStatus() {
    GpStatus status = CanvasState.lastStatus;
    CanvasState.lastStatus = Ok;
    return status;
}

} // namespace ornavell
