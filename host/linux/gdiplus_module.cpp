#include "host/linux/gdiplus_module.h"

#include <cstdlib>

namespace ornavell {

namespace {

const char* Chosen() {
    const char* name = secure_getenv("ORNAVELL_GDIPLUS_MODULE");
    return name != nullptr && *name == '/' ? name : nullptr;
}

} // namespace

const char* GdiPlusModuleName() {
    static const char* const name = Chosen();
    return name != nullptr ? name : "libgdiplus.so.0";
}

bool LoadsLibGdiPlus() {
    static const bool libgdiplus = Chosen() == nullptr;
    return libgdiplus;
}

} // namespace ornavell
