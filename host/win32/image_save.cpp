// What the Win32 host supplies to the shared save (host/shared/host_supplies.h):
// the entries of the gdiplus.dll the library loaded (GDI+ must be started),
// the image's DIB section, GDI+'s own PNG encoder, and Win32's file
// operations on UTF-16 names.
#include "host/image.h"
#include "host/shared/host_supplies.h"
#include "host/win32/module_entry.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ornavell {

namespace {

const wchar_t* Wide(const HostPath& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

} // namespace

// Looked up afresh on every save: ShutdownGdiPlus may have unloaded the
// module since the last one.
const SaveEntries* ImageSaveEntries() {
    static SaveEntries entries;
    void* module = GetModuleHandleW(L"gdiplus.dll");
    if (module == nullptr)
        return nullptr;
    bool all = true ORNAVELL_SAVE_ENTRIES(ORNAVELL_RESOLVE_ENTRY);
    return all ? &entries : nullptr;
}

bool PixelsToSave(HostImage* image, SavedPixels& pixels) {
    HBITMAP bitmap = static_cast<HBITMAP>(ImageBitmap(image));
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) != sizeof info)
        return false;
    GdiFlush(); // GDI may still be drawing into the bits
    int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    pixels = {ImagePixels(image), ImageStride(image), info.bmWidth, height, 96.0f, 96.0f, 3};
    return true;
}

PngWriter OwnPngWriter() {
    return nullptr;
}

// A symbolic link or junction (a reparse point) is refused, not followed,
// as on Linux.
bool TargetIsFileOrNothing(const HostPath& target) {
    DWORD attributes = GetFileAttributesW(Wide(target));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    return (attributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

bool MakeTemporaryBeside(const HostPath& target, HostPath& temporary) {
    std::size_t slash = target.find_last_of(u"/\\");
    HostPath directory = slash == HostPath::npos ? u"." : target.substr(0, slash + 1);
    wchar_t name[MAX_PATH + 1] = {};
    // Makes the file, empty, under a name no other file has.
    if (GetTempFileNameW(Wide(directory), L"orn", 0, name) == 0)
        return false;
    temporary = reinterpret_cast<const char16_t*>(name);
    return true;
}

bool MoveIntoPlace(const HostPath& temporary, const HostPath& target) {
    return MoveFileExW(Wide(temporary), Wide(target), MOVEFILE_REPLACE_EXISTING) != 0;
}

void RemoveFile(const HostPath& path) {
    DeleteFileW(Wide(path));
}

bool WriteBytesTo(const HostPath& temporary, const std::vector<unsigned char>& bytes) {
    HANDLE file = CreateFileW(Wide(temporary), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::size_t at = 0;
    DWORD put = 0;
    while (at < bytes.size() &&
           WriteFile(file, bytes.data() + at,
                     static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1u << 20)), &put,
                     nullptr) &&
           put > 0)
        at += put;
    bool whole = at == bytes.size() && FlushFileBuffers(file);
    return CloseHandle(file) && whole;
}

} // namespace ornavell
