// Saving images to picture files on Win32: the GDI+ functions come from the
// gdiplus.dll the library loaded (GDI+ must be started), and the file
// operations are Win32's own. The saving itself is shared with Linux.
#include "host/shared/image_save.h"
#include "host/image.h"
#include "host/shared/utf_path.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ornavell {

namespace {

const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

template <typename Function> bool Resolve(HMODULE module, Function& entry, const char* name) {
    entry = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return entry != nullptr;
}

// Looked up afresh on every save: ShutdownGdiPlus may have unloaded the
// module since the last one.
bool ResolveCalls(SaveCalls& calls) {
    HMODULE module = GetModuleHandleW(L"gdiplus.dll");
    return module != nullptr &&
           Resolve(module, calls.GdipCreateBitmapFromScan0, "GdipCreateBitmapFromScan0") &&
           Resolve(module, calls.GdipSetImagePalette, "GdipSetImagePalette") &&
           Resolve(module, calls.GdipBitmapSetResolution, "GdipBitmapSetResolution") &&
           Resolve(module, calls.GdipSaveImageToFile, "GdipSaveImageToFile") &&
           Resolve(module, calls.GdipCreateBitmapFromFile, "GdipCreateBitmapFromFile") &&
           Resolve(module, calls.GdipGetImageWidth, "GdipGetImageWidth") &&
           Resolve(module, calls.GdipGetImageHeight, "GdipGetImageHeight") &&
           Resolve(module, calls.GdipDisposeImage, "GdipDisposeImage") &&
           Resolve(module, calls.GdipCloneBitmapAreaI, "GdipCloneBitmapAreaI");
}

} // namespace

namespace {

std::int32_t SaveWithQuality(HostImage* image, const char16_t* path, std::int32_t quality) {
    SaveCalls calls{};
    HBITMAP bitmap = static_cast<HBITMAP>(ImageBitmap(image));
    BITMAP info{};
    if (bitmap == nullptr || path == nullptr || !ResolveCalls(calls) ||
        GetObjectW(bitmap, sizeof info, &info) != sizeof info)
        return 0;
    GdiFlush(); // GDI may still be drawing into the bits
    int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    return SavePixels(
        calls, {ImagePixels(image), ImageStride(image), info.bmWidth, height, 96.0f, 96.0f, 3},
        path, quality);
}

} // namespace

std::int32_t SaveImage(HostImage* image, const char16_t* path) {
    return SaveWithQuality(image, path, EncoderQuality);
}

std::int32_t SaveImage(HostImage* image, const char16_t* path, std::int32_t quality) {
    return quality >= 1 && quality <= 100 ? SaveWithQuality(image, path, quality) : 0;
}

std::int32_t SaveImage(HostImage* image, const char* path) {
    std::u16string wide;
    return PathToUtf16(path, wide) ? SaveImage(image, wide.c_str()) : 0;
}

std::int32_t SaveImage(HostImage* image, const char* path, std::int32_t quality) {
    std::u16string wide;
    return PathToUtf16(path, wide) ? SaveImage(image, wide.c_str(), quality) : 0;
}

// A symbolic link or junction (a reparse point) is refused, not followed,
// as on Linux.
bool TargetIsFileOrNothing(const std::u16string& target) {
    DWORD attributes = GetFileAttributesW(Wide(target));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    return (attributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

bool MakeTemporaryBeside(const std::u16string& target, std::u16string& temporary) {
    std::size_t slash = target.find_last_of(u"/\\");
    std::u16string directory = slash == std::u16string::npos ? u"." : target.substr(0, slash + 1);
    wchar_t name[MAX_PATH + 1] = {};
    // Makes the file, empty, under a name no other file has.
    if (GetTempFileNameW(Wide(directory), L"orn", 0, name) == 0)
        return false;
    temporary = reinterpret_cast<const char16_t*>(name);
    return true;
}

bool MoveIntoPlace(const std::u16string& temporary, const std::u16string& target) {
    return MoveFileExW(Wide(temporary), Wide(target), MOVEFILE_REPLACE_EXISTING) != 0;
}

void RemoveFile(const std::u16string& path) {
    DeleteFileW(Wide(path));
}

bool WriteBytesTo(const std::u16string& temporary, const std::vector<unsigned char>& bytes) {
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
