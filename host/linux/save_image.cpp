// What the Linux host supplies to the shared save (host/shared/host_supplies.h):
// the GDI+ module's entries, the image's 32-bit rows (image_record.h), PNG by
// cairo (png_file.h), and the file operations, on UTF-8 names. The new file
// has no name until it is moved into place (file_replacement.h): GDI+ and
// cairo write and read it by its /proc name.
#include "host/linux/file_replacement.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/image_record.h"
#include "host/linux/png_file.h"
#include "host/linux/runtime_parts.h"
#include "host/shared/host_supplies.h"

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

const SaveEntries* ImageSaveEntries() {
    static SaveEntries entries;
    const GdiPlusExtras* gdip = Extras();
    if (gdip == nullptr)
        return nullptr;
#define ORNAVELL_COPY_ENTRY(name) entries.name = gdip->name;
    ORNAVELL_SAVE_ENTRIES(ORNAVELL_COPY_ENTRY)
#undef ORNAVELL_COPY_ENTRY
    return &entries;
}

// Open for drawing, its drawing is not finished; before InitGdiPlus, refused
// as on Win32. Saved from the rows GDI+ draws into, without a copy.
bool PixelsToSave(HostImage* image, SavedPixels& pixels) {
    if (!LiveImage(image) || image->graphics != nullptr || !GdiPlusStarted())
        return false;
    pixels = {CurrentBgrxRows(image),
              image->width * 4,
              image->width,
              image->height,
              image->dpiX,
              image->dpiY,
              4};
    return true;
}

PngWriter OwnPngWriter() {
    return CairoPngWriter();
}

bool TargetIsFileOrNothing(const HostPath& target) {
    return Replaceable(target);
}

bool MakeTemporaryBeside(const HostPath& target, HostPath& temporary) {
    AbandonReplacement(saving);
    if (!BeginReplacement(target, saving))
        return false;
    temporary = ReplacementName(saving);
    return true;
}

bool MoveIntoPlace(const HostPath& temporary, const HostPath&) {
    return temporary == ReplacementName(saving) && CommitReplacement(saving);
}

bool WriteBytesTo(const HostPath& temporary, const std::vector<unsigned char>& bytes) {
    if (temporary != ReplacementName(saving))
        return false;
    int fd = open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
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

void RemoveFile(const HostPath& path) {
    if (path == ReplacementName(saving))
        AbandonReplacement(saving);
}

} // namespace ornavell
