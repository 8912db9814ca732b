// Bitmaps on Linux: the handles the runtime's images give out (ImageBitmap)
// are GDI+ bitmaps, measured by the GDI+ module itself. Any other handle is
// unknown here and never dereferenced. .bmp files are read by the reader
// shared with Win32, from a path taken as UTF-16 and opened as UTF-8.
#include "host/bitmap.h"
#include "common/utf_path.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/image_bitmaps.h"
#include "host/shared/bmp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace ornavell {

namespace {

// The whole file, or false when it cannot be opened or read. Only a regular
// file is read: opening a FIFO would wait for a writer, and a device or a
// directory holds no picture. O_NONBLOCK makes the open itself return at
// once whatever the name is; on a regular file it changes nothing.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return false;
    struct stat info {};
    bool read = fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
                info.st_size < LargestBmpFile;
    if (read) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            ssize_t n = ::read(file, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break; // an error, or the file shrank since it was measured
            got += static_cast<std::size_t>(n);
        }
        read = got == bytes.size();
    }
    close(file);
    return read;
}

} // namespace

std::int32_t MeasureBitmap(void* bitmap, std::int32_t* width, std::int32_t* height) {
    const GdiPlusExtras* gdip = IsImageBitmap(bitmap) ? Extras() : nullptr;
    std::uint32_t w = 0, h = 0;
    if (gdip == nullptr || gdip->GdipGetImageWidth(static_cast<GpImage*>(bitmap), &w) != Ok ||
        gdip->GdipGetImageHeight(static_cast<GpImage*>(bitmap), &h) != Ok)
        return 0;
    *width = static_cast<std::int32_t>(w);
    *height = static_cast<std::int32_t>(h);
    // ImageFromBitmap measures a bitmap right before GDI+ copies it.
    BringWrittenPixelsIn(bitmap);
    return 1;
}

HostImage* ReadBmpFile(const char16_t* path) {
    std::string utf8;
    std::vector<unsigned char> bytes;
    if (!PathToUtf8(path, utf8) || !ReadWholeFile(utf8, bytes))
        return nullptr;
    return ImageFromBmpBytes(bytes);
}

} // namespace ornavell
