// A bitmap's size, and .bmp files read into host images (the reading of
// their bytes is shared with the Linux runtime).
#include "host/bitmap.h"
#include "host/shared/bmp_file.h"

#include <windows.h>

#include <vector>

namespace ornavell {

namespace {

// The whole file, or false when it cannot be opened or read. Only a file on
// disk is read: a pipe or a device (a console, a serial port) could keep a
// read waiting for ever, and holds no picture.
bool ReadWholeFile(const char16_t* path, std::vector<unsigned char>& bytes) {
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    bool read = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) &&
                size.QuadPart < LargestBmpFile;
    if (read) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD got = 0;
        read = bytes.empty() ||
               (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                got == bytes.size());
    }
    CloseHandle(file);
    return read;
}

} // namespace

std::int32_t MeasureBitmap(void* bitmap, std::int32_t* width, std::int32_t* height) {
    BITMAP info{};
    if (bitmap == nullptr ||
        GetObjectW(static_cast<HBITMAP>(bitmap), sizeof info, &info) != sizeof info)
        return 0;
    *width = info.bmWidth;
    *height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    return 1;
}

HostImage* ReadBmpFile(const char16_t* path) {
    std::vector<unsigned char> bytes;
    if (path == nullptr || !ReadWholeFile(path, bytes))
        return nullptr;
    return ImageFromBmpBytes(bytes);
}

} // namespace ornavell
