/*
 * Writes output files under a temporary name beside their destination and renames them into place.
 * ReserveFile must come first: it checks the destination, makes the temporary file and fills the
 * PendingFile that the other calls work on. FinishFile then checks the end of the written file,
 * CommitFile renames it and DiscardFile removes it. A small table of names, kept by Remember and
 * Forget, lets the signal handler remove whatever is still temporary.
 */
#include "output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The temporary files a signal handler may have to remove, in storage it can
// read at any moment: a slot's name is complete before it is marked in use.
constexpr int Slots = 4;
char slotNames[Slots][PATH_MAX];
volatile sig_atomic_t slotInUse[Slots];

// Takes the first free slot. With none free, or a name of PATH_MAX bytes or more, nothing is
// recorded.
void Remember(const std::string& temporary) {
    for (int i = 0; i < Slots; ++i)
        if (!slotInUse[i] && temporary.size() < PATH_MAX) {
            std::memcpy(slotNames[i], temporary.c_str(), temporary.size() + 1);
            // Keeps the compiler from setting the flag before the copy; a handler running in
            // between would unlink a half-written name.
            std::atomic_signal_fence(std::memory_order_seq_cst);
            slotInUse[i] = 1;
            return;
        }
}

void Forget(const std::string& temporary) {
    for (int i = 0; i < Slots; ++i)
        if (slotInUse[i] && temporary == slotNames[i])
            slotInUse[i] = 0;
}

// Uses only async-signal-safe calls. Restoring the default action and raising again lets the
// parent see a death by that signal.
void RemoveAndEnd(int signal) {
    for (int i = 0; i < Slots; ++i)
        if (slotInUse[i])
            unlink(slotNames[i]);
    struct sigaction original {};
    original.sa_handler = SIG_DFL;
    sigemptyset(&original.sa_mask);
    sigaction(signal, &original, nullptr);
    raise(signal); // delivered once this handler returns
}

// "a.png" gives ".", "/a.png" gives "/", "out/a.png" gives "out".
std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// "out/" gives an empty name, which ReserveFile refuses.
std::string BaseOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The umask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Why path cannot be replaced by a renamed file, or an empty string.
std::string Unreplaceable(const std::string& path, struct stat& info, bool& exists) {
    exists = false;
    if (lstat(path.c_str(), &info) != 0)
        return {}; // nothing there (any other trouble shows when the file is made)
    exists = true;
    if (S_ISDIR(info.st_mode))
        return "cannot write '" + path + "': it is a directory";
    if (!S_ISREG(info.st_mode))
        return "will not replace '" + path + "': it is not a regular file";
    return {};
}

} // namespace

// The caller's file is assigned only at the very end, so after a failure there is nothing to
// discard.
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
    // The directory's identity is taken now, because Unreplaceable overwrites info next.
    PendingFile reserved{path, {}, base, info.st_dev, info.st_ino};
    if (std::string problem = Unreplaceable(path, info, reserved.exists); !problem.empty())
        return problem;
    if (reserved.exists) {
        reserved.device = info.st_dev;
        reserved.inode = info.st_ino;
    }
    // Short and of fixed length, so that it fits wherever path's own name does.
    std::string temporary = (directory == "/" ? "" : directory) + "/.ornavell-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return "cannot write in directory '" + directory + "': " + std::strerror(errno);
    Remember(temporary);
    // mkstemp creates the file with mode 0600, which the rename would carry over to the final
    // file.
    fchmod(fd, NewFileMode());
    close(fd);
    reserved.temporary = temporary;
    file = reserved;
    return {};
}

// The name test works before either file exists ("a.png" and "./a.png"); the inode test catches
// two names of one existing file.
bool SameFile(const PendingFile& a, const PendingFile& b) {
    bool sameName = a.directoryDevice == b.directoryDevice &&
                    a.directoryInode == b.directoryInode && a.base == b.base;
    bool sameFile = a.exists && b.exists && a.device == b.device && a.inode == b.inode;
    return sameName || sameFile;
}

std::string FinishFile(const PendingFile& file, FileKind kind) {
    int fd = open(file.temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "cannot read back '" + file.path + "': " + std::strerror(errno);
    struct stat info {};
    char tail[64] = {};
    off_t size = fstat(fd, &info) == 0 ? info.st_size : 0;
    // Only the last 64 bytes are read: from 936 for a file of 1000 bytes, from 0 for one of 10.
    off_t from = size > off_t{sizeof tail} ? size - off_t{sizeof tail} : 0;
    ssize_t got = pread(fd, tail, static_cast<std::size_t>(size - from), from);
    std::string end(tail, got > 0 ? static_cast<std::size_t>(got) : 0);
    bool whole;
    if (kind == FileKind::Png) {
        static const char iend[] = "\0\0\0\0IEND\xAE\x42\x60\x82";
        // The length is given explicitly because the marker starts with zero bytes, where a C
        // string comparison would stop.
        whole = end.size() >= 12 && end.compare(end.size() - 12, 12, iend, 12) == 0;
    } else {
        // Line ends after the marker are allowed.
        while (!end.empty() && std::isspace(static_cast<unsigned char>(end.back())))
            end.pop_back();
        whole = end.size() >= 5 && end.compare(end.size() - 5, 5, "%%EOF") == 0;
    }
    std::string problem;
    if (!whole)
        problem = "'" + file.path + "' was cut short (" + std::to_string(size) +
                  " bytes): is the disk full?";
    close(fd);
    return problem;
}

// Repeats the test ReserveFile made, since the path may have changed while the file was being
// drawn.
std::string CheckPlace(const PendingFile& file) {
    struct stat info {};
    bool exists = false;
    return Unreplaceable(file.path, info, exists);
}

bool SameDirectory(const PendingFile& a, const PendingFile& b) {
    return a.directoryDevice == b.directoryDevice && a.directoryInode == b.directoryInode;
}

std::string CommitFile(PendingFile& file, bool flush) {
    std::string problem;
    if (std::rename(file.temporary.c_str(), file.path.c_str()) != 0) {
        problem = "cannot rename to '" + file.path + "': " + std::strerror(errno);
        // Clears the temporary name as well, so a later DiscardFile by the caller does nothing.
        DiscardFile(file);
    } else {
        Forget(file.temporary);
        file.temporary.clear();
    }
    // The rename reaches the disk with the directory, and so does an earlier
    // one into it that was left to this flush, even when this one failed.
    int directory =
        flush ? open(DirectoryOf(file.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
    return problem;
}

void DiscardFile(PendingFile& file) {
    if (!file.temporary.empty()) {
        // Unlinked before it is forgotten, so a signal in between still finds the name.
        unlink(file.temporary.c_str());
        Forget(file.temporary);
    }
    file.temporary.clear();
}

void RemoveTemporariesOnSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction handler {
        }, before{};
        handler.sa_handler = RemoveAndEnd;
        sigemptyset(&handler.sa_mask);
        // Each handler blocks the others, so that one removal runs at a time.
        for (int other : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&handler.sa_mask, other);
        // The old action is read first, so that a signal ignored from the start, as under nohup,
        // is left alone.
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal, &handler, nullptr);
    }
}
