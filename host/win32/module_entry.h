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

// Where a correction's table of entries (expanded from gdiplus/'s lists by
// name) was resolved from, and whether it is whole.
struct EntriesFrom {
    void* module = nullptr;
    bool whole = false;
};

// Whether entries holds every entry of module, resolving them anew when they
// were another module's (or none yet): resolve(module, entries) resolves each
// and tells whether all are there; a table with one missing is cleared. A
// correction probes again for a module resolved anew: anew() is called then.
template <typename Entries, typename Resolve, typename Anew>
bool ResolveEntriesOf(void* module, EntriesFrom& from, Entries& entries, Resolve resolve,
                      Anew anew) {
    if (from.module == module)
        return from.whole;
    from.module = module;
    anew();
    from.whole = resolve(module, entries);
    if (!from.whole)
        entries = {};
    return from.whole;
}

// In a table's resolving (resolve above), with module and entries in scope:
// one entry of the table's list.
#define ORNAVELL_RESOLVE_ENTRY(name) &&ResolveEntry(module, entries.name, #name)

} // namespace ornavell
