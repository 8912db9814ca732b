#include "host/internal/loader.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ornavell {

struct HostLibrary {
    HMODULE module;
};

namespace {
std::vector<HostLibrary*> openLibraries;
}

HostLibrary* OpenLibrary(const char16_t* fileName) {
    // System directory only: a DLL of the same name planted beside the
    // program or in the working directory is never picked up.
    HMODULE module = LoadLibraryExW(reinterpret_cast<const wchar_t*>(fileName), nullptr,
                                    LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr)
        return nullptr;
    openLibraries.push_back(new HostLibrary{module});
    return openLibraries.back();
}

void* GetLibraryFunction(HostLibrary* library, const char16_t* name) {
    if (library == nullptr || name == nullptr)
        return nullptr;
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(name);
    int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return nullptr;
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow.data(), size, nullptr, nullptr);
    return reinterpret_cast<void*>(GetProcAddress(library->module, narrow.c_str()));
}

void CloseLibrary(HostLibrary* library) {
    auto it = std::find(openLibraries.begin(), openLibraries.end(), library);
    if (it == openLibraries.end())
        return; // null, or already closed
    openLibraries.erase(it);
    FreeLibrary(library->module);
    delete library;
}

void CloseAllLibraries() {
    while (!openLibraries.empty())
        CloseLibrary(openLibraries.back());
}

} // namespace ornavell
