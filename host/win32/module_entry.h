// The Win32 host's own look-ups of gdiplus.dll's entries, for the wrappers
// that correct what a GDI+ draws otherwise than GDI+ documents.
#pragma once

#include <windows.h>

namespace ornavell {

// Sets entry to the module's export of name; false when it has none.
template <typename Function> bool ResolveEntry(void* module, Function& entry, const char* name) {
    entry = reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name)));
    return entry != nullptr;
}

} // namespace ornavell
