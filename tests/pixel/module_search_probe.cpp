// Which GDI+ module the Linux host chose and whether GDI+ starts, printed as
// "module NAME" and "started 1" or "started 0", for module_search_test:
// built with a run path of a directory that does not exist and an empty
// entry, which the dynamic linker takes as the working directory, and
// without this tree's build run path, so the GDI+ module can be found only
// where the test puts it.
#include "host/linux/gdiplus_module.h"
#include "ornavell.h"

#include <cstdio>

int main() {
    std::printf("module %s\n", ornavell::GdiPlusModuleName());
    std::printf("started %d\n", ornavell::InitGdiPlus());
    ornavell::ShutdownGdiPlus();
    return 0;
}
