// A file written to replace the one at a path, shared by SaveImage and a
// print job into a file: made with no name in the path's directory
// (O_TMPFILE), so that nothing of it is left however the process ends, and
// linked into place only once whole. Where the file system cannot make a
// file with no name, or /proc/self/fd is missing, it has a short hidden
// name (.ornavell-XXXXXX) instead, removed on every failure the process
// lives through.
#pragma once

#include <string>

namespace ornavell {

struct Replacement {
    int file = -1;      // the new file, open for reading and writing
    int directory = -1; // the target's directory
    std::string base;   // the target's name in it
    std::string folder; // the directory's path
    std::string hidden; // the new file's name there, while it has one
};

// Whether path may be replaced: nothing is there, or a regular file (never
// a directory, device, FIFO, socket or symbolic link, which is not
// followed). Nothing is opened.
bool Replaceable(const std::string& path);

// Makes the new file for path, empty, with mode 0666 less the umask. False,
// with nothing made, when path is not Replaceable, ends in '/', or its
// directory takes no new file.
bool BeginReplacement(const std::string& path, Replacement& replacement);

// A name that opens the new file (/proc/self/fd/N while it has none).
std::string ReplacementName(const Replacement& replacement);

// Flushes the new file to disk and puts it at the target's name, replacing
// a regular file there; the replacement is over either way. False, with the
// new file gone and the target as it was, when the target has become
// anything but nothing or a regular file or the file cannot be flushed or
// linked. A target that did not exist is linked straight to its name;
// replacing one takes a link under a short hidden name and a rename onto
// the target, and a process killed between those two calls leaves that
// whole new file under its hidden name.
bool CommitReplacement(Replacement& replacement);

// Removes the new file (a file with no name simply goes when closed).
void AbandonReplacement(Replacement& replacement);

} // namespace ornavell
