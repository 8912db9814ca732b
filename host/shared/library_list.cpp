// OpenLibrary and its fellows over the host's module calls
// (host/shared/host_supplies.h), keeping every library still open so that the
// runtime's end can close it.
#include "host/internal/loader.h"
#include "host/shared/host_supplies.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ornavell {

struct HostLibrary {
    void* module;
};

namespace {

std::vector<HostLibrary*> openLibraries;

// Export names are ASCII; anything else names no export.
bool Narrow(const char16_t* wide, std::string& narrow) {
    for (const char16_t* c = wide; *c != 0; ++c) {
        if (*c > 0x7F)
            return false;
        narrow.push_back(static_cast<char>(*c));
    }
    return true;
}

} // namespace

HostLibrary* OpenLibrary(const char16_t* fileName) {
    if (fileName == nullptr)
        return nullptr;
    void* module = OpenModule(fileName);
    if (module == nullptr)
        return nullptr;
    openLibraries.push_back(new HostLibrary{module});
    return openLibraries.back();
}

void* GetLibraryFunction(HostLibrary* library, const char16_t* name) {
    if (library == nullptr || name == nullptr)
        return nullptr;
    std::string narrow;
    if (!Narrow(name, narrow))
        return nullptr;
    return FindExport(library->module, narrow.c_str());
}

void CloseLibrary(HostLibrary* library) {
    auto it = std::find(openLibraries.begin(), openLibraries.end(), library);
    if (it == openLibraries.end())
        return; // null, or already closed
    openLibraries.erase(it);
    CloseModule(library->module);
    delete library;
}

void CloseAllLibraries() {
    while (!openLibraries.empty())
        CloseLibrary(openLibraries.back());
}

} // namespace ornavell
