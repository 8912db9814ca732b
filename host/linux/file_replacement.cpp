#include "host/linux/file_replacement.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace ornavell {

namespace {

bool ReplaceableAt(int directory, const std::string& base) {
    struct stat info {};
    return fstatat(directory, base.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0
               ? errno == ENOENT
               : S_ISREG(info.st_mode);
}

std::string ProcName(int file) {
    return "/proc/self/fd/" + std::to_string(file);
}

// A short name no file in directory has yet, hidden, the same length
// whatever the target's: a target's name may be as long as the system
// allows.
std::string HiddenName() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[6] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        static unsigned counter = 0;
        unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u + ++counter;
        for (unsigned char& r : random)
            r = static_cast<unsigned char>(seed >>= 5);
    }
    std::string name = ".ornavell-";
    for (unsigned char r : random)
        name += letters[r % (sizeof letters - 1)];
    return name;
}

void Close(Replacement& replacement) {
    if (replacement.file >= 0)
        close(replacement.file);
    if (replacement.directory >= 0)
        close(replacement.directory);
    replacement = Replacement{};
}

} // namespace

bool Replaceable(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) != 0 ? errno == ENOENT : S_ISREG(info.st_mode);
}

bool BeginReplacement(const std::string& path, Replacement& replacement) {
    replacement = Replacement{};
    std::size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string directory = slash == std::string::npos ? "."
                            : slash == 0               ? "/"
                                                       : path.substr(0, slash);
    if (base.empty() || base == "." || base == "..")
        return false;
    replacement.directory = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    replacement.base = base;
    replacement.folder = directory;
    if (replacement.directory < 0 || !ReplaceableAt(replacement.directory, base)) {
        Close(replacement);
        return false;
    }
    mode_t mask = umask(0);
    umask(mask);
    replacement.file = openat(replacement.directory, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    // Linked by its /proc name later: without /proc it could not be.
    if (replacement.file >= 0 && access(ProcName(replacement.file).c_str(), F_OK) != 0) {
        close(replacement.file);
        replacement.file = -1;
    }
    for (int tries = 0; replacement.file < 0 && tries < 100; ++tries) {
        std::string hidden = HiddenName();
        replacement.file = openat(replacement.directory, hidden.c_str(),
                                  O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (replacement.file >= 0)
            replacement.hidden = hidden;
        else if (errno != EEXIST)
            break;
    }
    if (replacement.file < 0) {
        Close(replacement);
        return false;
    }
    // Readable as a new file of the user's would be: the mode less the umask
    // (openat applied it; a default ACL could have narrowed it further).
    fchmod(replacement.file, 0666 & ~mask);
    return true;
}

std::string ReplacementName(const Replacement& replacement) {
    if (replacement.file < 0)
        return {};
    if (replacement.hidden.empty())
        return ProcName(replacement.file);
    return replacement.folder + "/" + replacement.hidden;
}

bool CommitReplacement(Replacement& replacement) {
    if (replacement.file < 0)
        return false;
    bool placed =
        fsync(replacement.file) == 0 && ReplaceableAt(replacement.directory, replacement.base);
    if (placed && replacement.hidden.empty()) {
        std::string name = ProcName(replacement.file);
        if (linkat(AT_FDCWD, name.c_str(), replacement.directory, replacement.base.c_str(),
                   AT_SYMLINK_FOLLOW) == 0) {
            fsync(replacement.directory);
            Close(replacement);
            return true;
        }
        // A file is there already: linkat never replaces a name, so the new
        // file is linked under a hidden one and renamed onto it.
        placed = errno == EEXIST;
        for (int tries = 0; placed && tries < 100; ++tries) {
            std::string hidden = HiddenName();
            if (linkat(AT_FDCWD, name.c_str(), replacement.directory, hidden.c_str(),
                       AT_SYMLINK_FOLLOW) == 0) {
                replacement.hidden = hidden;
                break;
            }
            placed = errno == EEXIST;
        }
        placed = placed && !replacement.hidden.empty();
    }
    // Checked again just before the rename, which would replace whatever is
    // there (a FIFO or link made meanwhile included).
    placed = placed && ReplaceableAt(replacement.directory, replacement.base) &&
             renameat(replacement.directory, replacement.hidden.c_str(), replacement.directory,
                      replacement.base.c_str()) == 0;
    if (!placed) {
        AbandonReplacement(replacement);
        return false;
    }
    fsync(replacement.directory);
    Close(replacement);
    return true;
}

void AbandonReplacement(Replacement& replacement) {
    if (replacement.directory >= 0 && !replacement.hidden.empty())
        unlinkat(replacement.directory, replacement.hidden.c_str(), 0);
    Close(replacement);
}

} // namespace ornavell
