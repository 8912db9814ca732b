/// @file
/// Bitmaps as the library and programs get them from the host: a bitmap's
/// size, and a .bmp file read into a host image.
#pragma once

#include <cstdint>

namespace ornavell {

struct HostImage;

/// The width and height in pixels of bitmap (an HBITMAP on Win32; on Linux
/// only a bitmap ImageBitmap gave and FreeImage has not freed). 1 with both
/// set; 0, both left as they were, for a null or unknown bitmap.
std::int32_t MeasureBitmap(void* bitmap, std::int32_t* width, std::int32_t* height);

/// Reads an uncompressed 24- or 32-bit .bmp file (BITMAPINFOHEADER or a
/// later header, rows bottom-up or top-down) into a new 24-bit host image,
/// freed with FreeImage or at the runtime's end. Alpha is dropped. On Linux
/// the UTF-16 path is opened as UTF-8. Only a regular file (on Win32 a disk
/// file) of less than 1 GiB is read, and opening never waits: a FIFO, pipe,
/// device or directory gives null at once. Null too for a null path, a
/// missing or unreadable file, one that is not a bitmap or is truncated,
/// another depth or compression, or a picture larger than CreateImage makes.
HostImage* ReadBmpFile(const char16_t* path);

} // namespace ornavell
