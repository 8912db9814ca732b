// Output files written whole or not at all: each goes to a temporary name in
// its own directory first, is checked complete and flushed to disk, and is
// renamed into place only then.
#pragma once

#include <sys/types.h>

#include <string>

struct PendingFile {
    std::string path;      // where it goes
    std::string temporary; // where it is written meanwhile: a short hidden name beside it
    std::string base;      // path's last component
    dev_t directoryDevice = 0;
    ino_t directoryInode = 0;
    bool exists = false; // a regular file is at path already, with this identity:
    dev_t device = 0;
    ino_t inode = 0;
};

// What a finished file must end in to be whole.
enum class FileKind { Png, Pdf };

// Makes an empty temporary file beside path, readable as a new file of the
// user's would be (0666 less the umask). Refused when path is a directory or
// anything else that is not a regular file (a device, a FIFO, a socket, a
// symbolic link). An empty string on success, else a one-line description of
// why nothing can be written there.
std::string ReserveFile(const std::string& path, PendingFile& file);

// Whether two reserved files name the same file, however spelled: the same
// name in the same directory, or the same existing file (a hard link).
bool SameFile(const PendingFile& a, const PendingFile& b);

// Checks the temporary file whole (a PNG ends in its IEND chunk, a PDF in
// "%%EOF"). Its writer has flushed it to disk: SaveImage and SavePageAsPdf
// flush what they write before they return, so a second flush would only
// wait for the disk again. An empty string when it is whole, else what is
// wrong.
std::string FinishFile(const PendingFile& file, FileKind kind);

// Whether path may still be replaced: there is nothing there or a regular
// file. An empty string when so, else why not.
std::string CheckPlace(const PendingFile& file);

// Renames the temporary file to the path and, with flush, flushes the
// directory, which makes the rename last (a later file committed in the same
// directory with flush makes this one's last too). An empty string on
// success, else what went wrong; the temporary file is then removed.
std::string CommitFile(PendingFile& file, bool flush = true);

// Whether two reserved files go into the same directory.
bool SameDirectory(const PendingFile& a, const PendingFile& b);

// Removes the temporary file, if any.
void DiscardFile(PendingFile& file);

// From now on SIGINT, SIGTERM and SIGHUP remove the temporary files reserved
// and not yet committed or discarded, then end the process as the signal
// would have. A signal ignored when the process started stays ignored.
void RemoveTemporariesOnSignals();
