// Library loading on Linux: "gdiplus.dll" is libgdiplus, opened by its bare
// soname so that only the dynamic linker's search path is consulted, never
// the working directory. No other library is offered.
//
// libgdiplus stays mapped once loaded (RTLD_NODELETE), and with it the
// libraries under it: pixman allocates tables in its load-time initialiser
// and never frees them, so every unload would strand them and every load
// make them again (measured: 2 KB a table, six a load). CloseLibrary
// releases the handle; the library can be bound again after it.
#include "host/shared/library_list.h"

#include <dlfcn.h>

#include <string_view>

namespace ornavell {

void* OpenModule(const char16_t* fileName) {
    if (std::u16string_view(fileName) != u"gdiplus.dll")
        return nullptr;
    return dlopen("libgdiplus.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

void* FindExport(void* module, const char* name) {
    return dlsym(module, name);
}

void CloseModule(void* module) {
    dlclose(module);
}

} // namespace ornavell
