// Library loading on Linux: "gdiplus.dll" is the GDI+ of gdiplus/linux
// (gdiplus_module.h says where it is found). No other library is offered.
//
// The module stays mapped once loaded (RTLD_NODELETE), and with it the
// libraries under it: pixman allocates tables in its load-time initialiser
// and never frees them, so every unload would strand them and every load
// make them again. CloseLibrary releases the handle; the library can be
// bound again after it.
#include "host/linux/gdiplus_module.h"
#include "host/shared/library_list.h"

#include <dlfcn.h>

#include <string_view>

namespace ornavell {

void* OpenModule(const char16_t* fileName) {
    if (std::u16string_view(fileName) != u"gdiplus.dll")
        return nullptr;
    const char* name = GdiPlusModuleName();
    return *name != 0 ? dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) : nullptr;
}

void* FindExport(void* module, const char* name) {
    return dlsym(module, name);
}

void CloseModule(void* module) {
    dlclose(module);
}

} // namespace ornavell
