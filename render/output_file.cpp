#include "output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::string ReserveFile(const std::string& path, PendingFile& file) {
    std::string directory = DirectoryOf(path);
    std::string base = BaseOf(path);
    struct stat info {};
    if (base.empty() || base == "." || base == "..")
        return "'" + path + "' names a directory, not a file";
    if (stat(directory.c_str(), &info) != 0)
        return "cannot write '" + path + "': directory '" + directory +
               "': " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return "cannot write '" + path + "': '" + directory + "' is not a directory";
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return "cannot write '" + path + "': it is a directory";
    std::string temporary = directory + "/." + base + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return "cannot write in directory '" + directory + "': " + std::strerror(errno);
    fchmod(fd, NewFileMode());
    close(fd);
    file = {path, temporary};
    return {};
}

std::string CommitFile(PendingFile& file) {
    if (std::rename(file.temporary.c_str(), file.path.c_str()) != 0) {
        std::string problem = "cannot rename to '" + file.path + "': " + std::strerror(errno);
        DiscardFile(file);
        return problem;
    }
    file.temporary.clear();
    return {};
}

void DiscardFile(PendingFile& file) {
    if (!file.temporary.empty())
        unlink(file.temporary.c_str());
    file.temporary.clear();
}
