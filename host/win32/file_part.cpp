// A picture file read whole, and part of a file read back.
#include "host/internal/file_part.h"
#include "host/shared/host_supplies.h"

#include <windows.h>

#include <new>

namespace ornavell {

std::int32_t ReadFilePart(const HostPath& path, std::int64_t offset, unsigned char* buffer,
                          std::int32_t size, std::int32_t* got, std::int64_t* length) {
    *got = 0;
    *length = 0;
    if (offset < 0 || size < 0)
        return 0;
    // Shared every way, so a file another program is writing can be looked
    // at, and it is never locked against them.
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    LARGE_INTEGER size64{};
    LARGE_INTEGER at{};
    at.QuadPart = offset;
    // A pipe or a device could keep a read waiting for ever.
    bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size64);
    DWORD read = 0;
    if (ok && offset < size64.QuadPart && size > 0)
        ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
             ReadFile(file, buffer, static_cast<DWORD>(size), &read, nullptr);
    CloseHandle(file);
    if (!ok)
        return 0;
    *got = static_cast<std::int32_t>(read);
    *length = size64.QuadPart;
    return 1;
}

std::int32_t ReadWholeFile(const char16_t* path, std::int64_t limit,
                           std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (path == nullptr)
        return 0;
    // Shared every way, as above: never locked against other programs, and
    // closed before the call returns.
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    LARGE_INTEGER size{};
    // A pipe or a device could keep a read waiting for ever.
    std::int32_t result = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) ? 1 : 0;
    if (result == 1 && (size.QuadPart > limit || size.QuadPart < 0))
        result = -1;
    if (result == 1) {
        try {
            bytes.resize(static_cast<std::size_t>(size.QuadPart));
        } catch (const std::bad_alloc&) {
            result = -1;
        }
    }
    std::size_t read = 0;
    while (result == 1 && read < bytes.size()) {
        std::size_t left = bytes.size() - read;
        DWORD n = 0;
        if (!ReadFile(file, bytes.data() + read,
                      left > 0x10000000 ? 0x10000000 : static_cast<DWORD>(left), &n, nullptr))
            result = 0;
        if (n == 0)
            break;
        read += n;
    }
    CloseHandle(file);
    if (result == 1)
        bytes.resize(read);
    else
        std::vector<unsigned char>().swap(bytes);
    return result;
}

} // namespace ornavell
