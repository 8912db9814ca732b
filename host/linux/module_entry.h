// The Linux host's own look-ups of libgdiplus entries, for the wrappers that
// correct what it draws and for the runtime's extra calls.
#pragma once

#include <dlfcn.h>

namespace ornavell {

// Sets entry to the module's export of name; false when it has none.
template <typename Function> bool ResolveEntry(void* module, Function& entry, const char* name) {
    entry = reinterpret_cast<Function>(dlsym(module, name));
    return entry != nullptr;
}

} // namespace ornavell
