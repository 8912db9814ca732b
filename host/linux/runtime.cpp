// The runtime's start and end on Linux.
#include "host/runtime.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/output_registry.h"
#include "host/loader.h"

namespace ornavell {

// Nothing to prepare: images, pages and libraries are made on demand.
void StartRuntime() {}

void EndRuntime() {
    CloseCurrentOutput();
    FreeAllImages();
    FreeAllPages();
    CloseAllLibraries();
    CloseExtras();
}

} // namespace ornavell
