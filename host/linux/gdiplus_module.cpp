#include "host/linux/gdiplus_module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#ifndef ORNAVELL_GDIPLUS_SONAME
#error "ORNAVELL_GDIPLUS_SONAME: the soname of gdiplus/linux's module (host/linux/CMakeLists.txt)"
#endif

namespace ornavell {

namespace {

// The dynamic linker's search directories for the object this code is in,
// in its order; relative ones ("." for an empty entry of a run path, which
// the linker takes as the working directory) only counted.
struct Directories {
    std::vector<std::string> absolute;
    bool relative = false;
};

Directories SearchDirectories() {
    Dl_info info{};
    link_map* object = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&GdiPlusModuleName), &info,
                reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0 ||
        object == nullptr)
        return {};
    Dl_serinfo size{};
    if (dlinfo(object, RTLD_DI_SERINFOSIZE, &size) != 0 || size.dls_size < sizeof(Dl_serinfo))
        return {};
    std::vector<unsigned char> buffer(size.dls_size);
    auto* paths = reinterpret_cast<Dl_serinfo*>(buffer.data());
    paths->dls_size = size.dls_size;
    paths->dls_cnt = size.dls_cnt;
    if (dlinfo(object, RTLD_DI_SERINFO, paths) != 0)
        return {};
    Directories directories;
    for (unsigned i = 0; i < paths->dls_cnt; ++i) {
        const char* name = paths->dls_serpath[i].dls_name;
        if (name != nullptr && *name == '/')
            directories.absolute.emplace_back(name);
        else
            directories.relative = true;
    }
    return directories;
}

std::string Find() {
    if (const char* chosen = secure_getenv("ORNAVELL_GDIPLUS_MODULE");
        chosen != nullptr && *chosen == '/')
        return chosen;
    Directories directories = SearchDirectories();
    for (const std::string& directory : directories.absolute) {
        std::string path = directory + "/" + ORNAVELL_GDIPLUS_SONAME;
        if (access(path.c_str(), R_OK) == 0)
            return path;
    }
    // Not in those: the linker's own search adds only its cache of the
    // system's libraries, and is safe to ask when it would look in no
    // relative directory (a build tree's run path can end in an empty entry).
    return directories.relative ? std::string() : std::string(ORNAVELL_GDIPLUS_SONAME);
}

} // namespace

const char* GdiPlusModuleName() {
    static const std::string name = Find();
    return name.c_str();
}

} // namespace ornavell

// In a build with AddressSanitizer (the native preset's), LeakSanitizer
// would report at every exit what fontconfig keeps for the life of the
// process under the module's text (its patterns and font caches, which the
// module leaves: ending fontconfig while pango may still hold them is what
// aborts programs at exit). Only that is suppressed; weak, so that a
// program's own suppressions replace it.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((weak, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
// And says nothing of it at exit: a program's standard error stays its own.
extern "C" __attribute__((weak, visibility("default"))) const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
