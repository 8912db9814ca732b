// Library loading on Linux: "gdiplus.dll" is the GDI+ of gdiplus/linux
// (gdiplus_module.h says where it is found). No other library is offered.
//
// The module stays mapped once loaded (RTLD_NODELETE), and with it the
// libraries under it: pixman allocates tables in its load-time initialiser
// and never frees them, so every unload would strand them and every load
// make them again (measured: 2 KB a table, six a load). CloseLibrary
// releases the handle; the library can be bound again after it.
//
// GdiplusStartup and GdiplusShutdown are counted, so that the runtime's own
// calls refuse, as on Win32 (where gdiplus.dll is not loaded before), to run
// before it.
#include "gdiplus/flat.h"
#include "host/linux/gdiplus_module.h"
#include "host/linux/runtime_parts.h"
#include "host/shared/host_supplies.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace ornavell {

namespace {

// The module's own GdiplusStartup and GdiplusShutdown, and how many
// startups have not been shut down.
GpStatus (*gdiplusStartup)(std::uintptr_t* token, const GdiplusStartupInput* input, void* output);
void (*gdiplusShutdown)(std::uintptr_t token);
int startups;

GpStatus CountedStartup(std::uintptr_t* token, const GdiplusStartupInput* input, void* output) {
    GpStatus status = gdiplusStartup(token, input, output);
    if (status == Ok)
        ++startups;
    return status;
}

void CountedShutdown(std::uintptr_t token) {
    if (startups > 0)
        --startups;
    gdiplusShutdown(token);
}

} // namespace

void* OpenModule(const char16_t* fileName) {
    if (std::u16string_view(fileName) != u"gdiplus.dll")
        return nullptr;
    const char* name = GdiPlusModuleName();
    return *name != 0 ? dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) : nullptr;
}

void* FindExport(void* module, const char* name) {
    void* function = dlsym(module, name);
    if (function != nullptr && std::strcmp(name, "GdiplusStartup") == 0) {
        gdiplusStartup = reinterpret_cast<decltype(gdiplusStartup)>(function);
        return reinterpret_cast<void*>(&CountedStartup);
    }
    if (function != nullptr && std::strcmp(name, "GdiplusShutdown") == 0) {
        gdiplusShutdown = reinterpret_cast<decltype(gdiplusShutdown)>(function);
        return reinterpret_cast<void*>(&CountedShutdown);
    }
    return function;
}

bool GdiPlusStarted() {
    return startups > 0;
}

void CloseModule(void* module) {
    dlclose(module);
}

} // namespace ornavell
