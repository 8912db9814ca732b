// The Linux host's own look-ups of the GDI+ module's entries, for the
// runtime's extra calls, and of cairo's.
#pragma once

#include <dlfcn.h>

namespace ornavell {

// Sets entry to the module's export of name; false when it has none.
template <typename Function> bool ResolveEntry(void* module, Function& entry, const char* name) {
    entry = reinterpret_cast<Function>(dlsym(module, name));
    return entry != nullptr;
}

// In a table's resolving, with module and entries in scope: one entry of the
// table's list.
#define ORNAVELL_RESOLVE_ENTRY(name) &&ResolveEntry(module, entries.name, #name)

// Sets entry to name's export from library if something has loaded that
// library already (libcairo, by the GDI+ module); false when none is loaded or it
// has no such export. Loads nothing.
template <typename Function>
bool ResolveLoadedEntry(const char* library, Function& entry, const char* name) {
    entry = nullptr;
    void* module = dlopen(library, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (module == nullptr)
        return false;
    ResolveEntry(module, entry, name);
    dlclose(module); // RTLD_NOLOAD took one more reference; its loader holds its own
    return entry != nullptr;
}

} // namespace ornavell
