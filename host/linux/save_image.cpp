// Saving an image on Linux: the shared save (host/shared/image_save.h) of
// the image's 32-bit rows (image_record.h), by libgdiplus, PNG by cairo
// (png_file.h), with the file operations it needs on names made UTF-8 again.
#include "host/image.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/image_record.h"
#include "host/linux/png_file.h"
#include "host/shared/image_save.h"
#include "host/shared/utf_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace ornavell {

namespace {

// Whether path names nothing yet or a regular file. libgdiplus opens the
// path with fopen, which on a FIFO waits for a reader for ever, and a device
// or directory is no place for a picture.
bool WritableAsFile(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
}

} // namespace

std::int32_t SaveImage(HostImage* image, const char16_t* path) {
    const GdiPlusExtras* gdip = Extras();
    // Open for drawing, its drawing is not finished.
    if (!LiveImage(image) || image->graphics != nullptr || gdip == nullptr)
        return 0;
    SaveCalls calls{gdip->GdipCreateBitmapFromScan0, gdip->GdipSetImagePalette,
                    gdip->GdipBitmapSetResolution,   gdip->GdipSaveImageToFile,
                    gdip->GdipCreateBitmapFromFile,  gdip->GdipGetImageWidth,
                    gdip->GdipGetImageHeight,        gdip->GdipDisposeImage,
                    gdip->GdipCloneBitmapAreaI,      CairoPngWriter()};
    // Saved from the rows libgdiplus draws into, without a copy.
    return SavePixels(calls,
                      {CurrentBgrxRows(image), image->width * 4, image->width, image->height,
                       image->dpiX, image->dpiY, 4},
                      path);
}

std::int32_t SaveImage(HostImage* image, const char* path) {
    std::u16string wide;
    return PathToUtf16(path, wide) ? SaveImage(image, wide.c_str()) : 0;
}

// The file operations of a save, on names made UTF-8 again.
bool TargetIsFileOrNothing(const std::u16string& target) {
    std::string name;
    return PathToUtf8(target.c_str(), name) && WritableAsFile(name.c_str());
}

bool MakeTemporaryBeside(const std::u16string& target, std::u16string& temporary) {
    std::string name;
    if (!PathToUtf8(target.c_str(), name))
        return false;
    std::size_t slash = name.rfind('/');
    std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (slash == std::string::npos)
        directory += '/';
    std::string pattern = directory + "." + base + ".XXXXXX";
    int file = mkstemp(pattern.data());
    if (file < 0)
        return false;
    // Readable as a new file of the user's would be, not only by its owner.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(file, 0666 & ~mask);
    close(file);
    return PathToUtf16(pattern.c_str(), temporary);
}

bool MoveIntoPlace(const std::u16string& temporary, const std::u16string& target) {
    std::string from, to;
    return PathToUtf8(temporary.c_str(), from) && PathToUtf8(target.c_str(), to) &&
           std::rename(from.c_str(), to.c_str()) == 0;
}

void RemoveFile(const std::u16string& path) {
    std::string name;
    if (PathToUtf8(path.c_str(), name))
        unlink(name.c_str());
}

} // namespace ornavell
