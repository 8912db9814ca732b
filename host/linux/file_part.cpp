// A picture file read whole, and part of a file read back.
#include "host/internal/file_part.h"
#include "common/utf_path.h"
#include "host/shared/host_supplies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

namespace ornavell {

// Reads with pread at explicit positions until size bytes are in or the file ends, so a short
// count is still a success: offset 90 and size 20 on a 100-byte file give got 10, length 100,
// result 1.
std::int32_t ReadFilePart(const HostPath& path, std::int64_t offset, unsigned char* buffer,
                          std::int32_t size, std::int32_t* got, std::int64_t* length) {
    *got = 0;
    *length = 0;
    if (offset < 0 || size < 0)
        return 0;
    // O_NONBLOCK: opening a FIFO returns at once, and it is refused below.
    int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return 0;
    struct stat info {};
    bool ok = fstat(file, &info) == 0 && S_ISREG(info.st_mode);
    std::int32_t read = 0;
    while (ok && read < size) {
        ssize_t n =
            pread(file, buffer + read, static_cast<std::size_t>(size - read), offset + read);
        // An interrupted call read nothing, so the same position is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        read += static_cast<std::int32_t>(n);
    }
    close(file);
    // After a failed read the buffer may already hold some bytes, but got and length stay 0.
    if (!ok)
        return 0;
    *got = read;
    *length = info.st_size;
    return 1;
}

std::int32_t ReadWholeFile(const char16_t* path, std::int64_t limit,
                           std::vector<unsigned char>& bytes) {
    bytes.clear();
    std::string utf8;
    if (!PathToUtf8(path, utf8))
        return 0;
    // O_NONBLOCK: opening a FIFO returns at once, and it is refused below.
    int file = open(utf8.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return 0;
    struct stat info {};
    std::int32_t result = fstat(file, &info) == 0 && S_ISREG(info.st_mode) ? 1 : 0;
    // Checked before the resize, so an oversized file costs no memory; one of exactly limit bytes
    // is accepted.
    if (result == 1 && (info.st_size > limit || info.st_size < 0))
        result = -1;
    if (result == 1) {
        try {
            bytes.resize(static_cast<std::size_t>(info.st_size));
        } catch (const std::bad_alloc&) {
            result = -1;
        }
    }
    std::size_t read = 0;
    // The size measured above bounds the loop: bytes appended since are not read, and an empty
    // file skips it and succeeds.
    while (result == 1 && read < bytes.size()) {
        ssize_t n = pread(file, bytes.data() + read, bytes.size() - read, static_cast<off_t>(read));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result = 0;
        if (n <= 0)
            break;
        read += static_cast<std::size_t>(n);
    }
    close(file);
    // Cuts off the zero bytes left by the resize when the file ended early; on failure the swap
    // also releases the memory, which clear would keep.
    if (result == 1)
        bytes.resize(read);
    else
        std::vector<unsigned char>().swap(bytes);
    return result;
}

} // namespace ornavell
