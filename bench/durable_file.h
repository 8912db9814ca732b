// A file put in place as the Linux host puts the library's files: the drawn
// file flushed, renamed over its name, and the folder flushed, so that the
// cairo side of a benchmark pays for the same durability as the library.
#pragma once

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

inline bool PlaceDurably(const std::string& drawn, const std::string& path) {
    int file = open(drawn.c_str(), O_RDONLY | O_CLOEXEC);
    bool flushed = file >= 0 && fsync(file) == 0;
    if (file >= 0)
        close(file);
    if (!flushed || std::rename(drawn.c_str(), path.c_str()) != 0)
        return false;
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    flushed = directory >= 0 && fsync(directory) == 0;
    if (directory >= 0)
        close(directory);
    return flushed;
}
