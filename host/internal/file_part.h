/// @file
/// Reading part of a file, as the host runtime offers it to the library:
/// enough of a picture file to learn its size before GDI+ decodes it.
#pragma once

#include <cstdint>

namespace ornavell {

/// Reads up to size bytes from offset of the regular file at path (UTF-16;
/// on Linux opened as UTF-8) into buffer, the bytes read in *got (fewer near
/// the end) and the file's length in *length. 1 on success; 0, *got and
/// *length 0, when the path is null or names nothing that can be opened and
/// read, or something other than a regular file (on Win32 a disk file). It
/// never waits: a FIFO, pipe, device or directory gives 0 at once. The file
/// is closed again before the call returns.
std::int32_t ReadFilePart(const char16_t* path, std::int64_t offset, unsigned char* buffer,
                          std::int32_t size, std::int32_t* got, std::int64_t* length);

} // namespace ornavell
