// Saving an image on Linux: the shared save (host/shared/image_save.h) of
// the image's 32-bit rows (image_record.h), by the GDI+ module, PNG by cairo
// (png_file.h), with the file operations it needs on names made UTF-8 again.
#include "host/image.h"
#include "host/linux/file_replacement.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/image_record.h"
#include "host/linux/png_file.h"
#include "host/shared/image_save.h"
#include "host/shared/utf_path.h"

#include <string>

namespace ornavell {

namespace {

// The new file of the save in progress (saves, like every call of the
// library's, are made one at a time).
Replacement saving;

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
    // Saved from the rows GDI+ draws into, without a copy.
    return SavePixels(calls,
                      {CurrentBgrxRows(image), image->width * 4, image->width, image->height,
                       image->dpiX, image->dpiY, 4},
                      path);
}

std::int32_t SaveImage(HostImage* image, const char* path) {
    std::u16string wide;
    return PathToUtf16(path, wide) ? SaveImage(image, wide.c_str()) : 0;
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

void RemoveFile(const std::u16string& path) {
    std::string name;
    if (PathToUtf8(path.c_str(), name) && name == ReplacementName(saving))
        AbandonReplacement(saving);
}

} // namespace ornavell
