// Library loading on Win32.
#include "host/shared/library_list.h"

#include <windows.h>

namespace ornavell {

void* OpenModule(const char16_t* fileName) {
    // System directory only: a DLL of the same name planted beside the
    // program or in the working directory is never picked up.
    return LoadLibraryExW(reinterpret_cast<const wchar_t*>(fileName), nullptr,
                          LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void* FindExport(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void CloseModule(void* module) {
    FreeLibrary(static_cast<HMODULE>(module));
}

} // namespace ornavell
