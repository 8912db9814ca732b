// Saving an image on Linux: the shared save (host/shared/image_save.h) of
// the image's 32-bit rows (image_record.h), by the GDI+ module, PNG by cairo
// (png_file.h), with the file operations it needs on names made UTF-8 again.
#include "host/image.h"
#include "host/linux/file_replacement.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/image_record.h"
#include "host/linux/png_file.h"
#include "host/linux/runtime_parts.h"
#include "host/shared/image_save.h"
#include "host/shared/utf_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace ornavell {

namespace {

// The new file of the save in progress (saves, like every call of the
// library's, are made one at a time).
Replacement saving;

} // namespace

namespace {

std::int32_t SaveWithQuality(HostImage* image, const char16_t* path, std::int32_t quality) {
    const GdiPlusExtras* gdip = Extras();
    // Open for drawing, its drawing is not finished.
    // Before InitGdiPlus, refused as on Win32.
    if (!LiveImage(image) || image->graphics != nullptr || !GdiPlusStarted() || gdip == nullptr)
        return 0;
    SaveCalls calls{gdip->GdipCreateBitmapFromScan0, gdip->GdipSetImagePalette,
                    gdip->GdipBitmapSetResolution,   gdip->GdipSaveImageToFile,
                    gdip->GdipCreateBitmapFromFile,  gdip->GdipGetImageWidth,
                    gdip->GdipGetImageHeight,        gdip->GdipDisposeImage,
                    gdip->GdipCloneBitmapAreaI,      CairoPngWriter()};
    // Saved from the rows GDI+ draws into, without a copy.
    return SavePixels(calls,
                      {CurrentBgrxRows(image), image->width * 4, image->width, image->height,
                       image->dpiX, image->dpiY, 4},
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

// The file operations of a save, on names made UTF-8 again. The new file
// has no name until it is moved into place (file_replacement.h): GDI+ and
// cairo write and read it by its /proc name.
bool TargetIsFileOrNothing(const std::u16string& target) {
    std::string name;
    return PathToUtf8(target.c_str(), name) && Replaceable(name);
}

bool MakeTemporaryBeside(const std::u16string& target, std::u16string& temporary) {
    std::string name;
    AbandonReplacement(saving);
    if (!PathToUtf8(target.c_str(), name) || !BeginReplacement(name, saving))
        return false;
    if (PathToUtf16(ReplacementName(saving).c_str(), temporary))
        return true;
    AbandonReplacement(saving);
    return false;
}

bool MoveIntoPlace(const std::u16string& temporary, const std::u16string&) {
    std::string name;
    return PathToUtf8(temporary.c_str(), name) && name == ReplacementName(saving) &&
           CommitReplacement(saving);
}

bool WriteBytesTo(const std::u16string& temporary, const std::vector<unsigned char>& bytes) {
    std::string name;
    if (!PathToUtf8(temporary.c_str(), name) || name != ReplacementName(saving))
        return false;
    int fd = open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        at += static_cast<std::size_t>(n);
    }
    bool whole = at == bytes.size() && fsync(fd) == 0;
    return close(fd) == 0 && whole;
}

void RemoveFile(const std::u16string& path) {
    std::string name;
    if (PathToUtf8(path.c_str(), name) && name == ReplacementName(saving))
        AbandonReplacement(saving);
}

} // namespace ornavell
