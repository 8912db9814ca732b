#include "host/linux/gdiplus_extras.h"
#include "host/linux/gdiplus_module.h"
#include "host/linux/module_entry.h"

#include <dlfcn.h>

namespace ornavell {

namespace {

void* module;
GdiPlusExtras entries;
bool resolved;

} // namespace

const GdiPlusExtras* Extras() {
    if (resolved)
        return &entries;
    if (module == nullptr && *GdiPlusModuleName() != 0)
        module = dlopen(GdiPlusModuleName(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (module == nullptr)
        return nullptr;
    bool all = true ORNAVELL_LINUX_RUNTIME_ENTRIES(ORNAVELL_RESOLVE_ENTRY);
    if (!all) {
        CloseExtras();
        return nullptr;
    }
    resolved = true;
    return &entries;
}

void CloseExtras() {
    if (module != nullptr)
        dlclose(module);
    module = nullptr;
    entries = {};
    resolved = false;
}

} // namespace ornavell
