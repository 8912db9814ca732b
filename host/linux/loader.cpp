// Library loading on Linux: "gdiplus.dll" is libgdiplus, opened by its bare
// soname so that only the dynamic linker's search path is consulted, never
// the working directory. No other library is offered.
//
// libgdiplus stays mapped once loaded (RTLD_NODELETE), and with it the
// libraries under it: pixman allocates tables in its load-time initialiser
// and never frees them, so every unload would strand them and every load
// make them again (measured: 2 KB a table, six a load). CloseLibrary
// releases the handle; the library can be bound again after it.
//
// Its GdiplusShutdown is handed out wrapped: the wrapper first waits for the
// font work libgdiplus left running on its own threads (background_threads.h).
#include "host/loader.h"
#include "host/linux/background_threads.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ornavell {

struct HostLibrary {
    void* module;
};

namespace {

std::vector<HostLibrary*> openLibraries;

// libgdiplus's own GdiplusShutdown; one module, however often it is opened.
void (*gdiplusShutdown)(std::uintptr_t token);

void SettledShutdown(std::uintptr_t token) {
    WaitForBackgroundThreads();
    gdiplusShutdown(token);
}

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
    if (fileName == nullptr || std::u16string_view(fileName) != u"gdiplus.dll")
        return nullptr;
    void* module = dlopen("libgdiplus.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (module == nullptr)
        return nullptr;
    NoteThreadsBeforeGdiPlus();
    openLibraries.push_back(new HostLibrary{module});
    return openLibraries.back();
}

void* GetLibraryFunction(HostLibrary* library, const char16_t* name) {
    if (library == nullptr || name == nullptr)
        return nullptr;
    std::string narrow;
    if (!Narrow(name, narrow))
        return nullptr;
    void* function = dlsym(library->module, narrow.c_str());
    if (function == nullptr || narrow != "GdiplusShutdown")
        return function;
    gdiplusShutdown = reinterpret_cast<void (*)(std::uintptr_t)>(function);
    return reinterpret_cast<void*>(&SettledShutdown);
}

void CloseLibrary(HostLibrary* library) {
    auto it = std::find(openLibraries.begin(), openLibraries.end(), library);
    if (it == openLibraries.end())
        return; // null, or already closed
    openLibraries.erase(it);
    dlclose(library->module);
    delete library;
}

void CloseAllLibraries() {
    while (!openLibraries.empty())
        CloseLibrary(openLibraries.back());
}

} // namespace ornavell
