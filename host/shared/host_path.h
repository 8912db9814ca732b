// A file name in the form the host's own file calls take, so that the code
// shared between the hosts converts a program's name once, where it comes
// in, and hands the same name to every file call after: UTF-16 on Win32,
// UTF-8 bytes on Linux. A name that is not well formed is refused, never
// mended (common/utf_path.h).
#pragma once

#include "common/utf_path.h"

#include <string>

namespace ornavell {

// The host's form of a program's zero-terminated name; false for a null or
// ill-formed one. ToGdiPlusPath: the UTF-16 form GDI+'s file entries take.
#if defined(_WIN32)
using HostPath = std::u16string;

inline bool ToHostPath(const char16_t* name, HostPath& path) {
    if (name == nullptr)
        return false;
    path = name;
    return true;
}

inline bool ToHostPath(const char* name, HostPath& path) {
    return PathToUtf16(name, path);
}

inline bool ToGdiPlusPath(const HostPath& path, std::u16string& name) {
    name = path;
    return true;
}
#else
using HostPath = std::string;

inline bool ToHostPath(const char16_t* name, HostPath& path) {
    return PathToUtf8(name, path);
}

inline bool ToHostPath(const char* name, HostPath& path) {
    if (!WellFormedUtf8Path(name))
        return false;
    path = name;
    return true;
}

inline bool ToGdiPlusPath(const HostPath& path, std::u16string& name) {
    return PathToUtf16(path.c_str(), name);
}
#endif

} // namespace ornavell
