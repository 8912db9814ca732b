// How the pieces of the Linux runtime reach one another, and what each one
// hands the runtime's end to release.
#pragma once

#include "host/shared/output_registry.h"

namespace ornavell {

void FreeAllImages();
void FreeAllPages();

// Whether GDI+ is started (through the loader's GdiplusStartup) and not
// shut down since: what the runtime's own GDI+ calls wait for.
bool GdiPlusStarted();

} // namespace ornavell
