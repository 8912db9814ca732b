/// @file
/// Reading files, as the host runtime offers it to the library: a picture
/// file whole into memory, for the library to check and GDI+ to decode
/// there.
#pragma once

#include <cstdint>
#include <vector>

namespace ornavell {

/// Reads the whole regular file at path (UTF-16; on Linux opened as UTF-8)
/// into bytes, through one open of it that is checked and read: a name
/// renamed onto something else meanwhile cannot change what is read. 1 on
/// success; 0, bytes empty, when the path is null or names nothing that can
/// be opened and read, or something other than a regular file (on Win32 a
/// disk file), which is refused at once without waiting (a FIFO, pipe,
/// device or directory); -1, bytes empty, when the file is longer than
/// limit bytes or there is no memory for it. A file that shrinks while read
/// gives what it still holds. The file is closed again, unlocked, before the
/// call returns.
std::int32_t ReadWholeFile(const char16_t* path, std::int64_t limit,
                           std::vector<unsigned char>& bytes);

} // namespace ornavell
