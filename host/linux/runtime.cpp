// The runtime's start and end on Linux.
#include "host/runtime.h"
#include "host/internal/loader.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/print_parts.h"
#include "host/linux/runtime_parts.h"
#include "host/linux/window_parts.h"

namespace ornavell {

namespace {
void (*releaseFirst)(); // see AtRuntimeEnd
}

void AtRuntimeEnd(void (*release)()) {
    releaseFirst = release;
}

// Nothing to prepare: images, pages and libraries are made on demand.
void StartRuntime() {}

void EndRuntime() {
    // The drawing library gives up its canvas and GDI+ first, while the
    // outputs and the library they live in are still there.
    if (void (*release)() = releaseFirst) {
        releaseFirst = nullptr;
        release();
    }
    CloseCurrentOutput();
    // The controls and windows before the images they show.
    DestroyAllWindows();
    ForgetEvents();
    // A job still running prints nothing: its pages and files go.
    AbandonPrintJob();
    ForgetPrinter();
    FreeAllImages();
    FreeAllPages();
    CloseAllLibraries();
    CloseExtras();
}

} // namespace ornavell
