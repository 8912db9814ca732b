// Output files written whole or not at all: each goes to a temporary name in
// its own directory first and is renamed into place only once complete.
#pragma once

#include <string>

struct PendingFile {
    std::string path;      // where it goes
    std::string temporary; // where it is written meanwhile
};

// Makes an empty temporary file beside path, readable as a new file of the
// user's would be. An empty string on success, else a one-line description
// of why nothing can be written there.
std::string ReserveFile(const std::string& path, PendingFile& file);

// Renames the temporary file to the path. An empty string on success, else
// what went wrong; the temporary file is then removed.
std::string CommitFile(PendingFile& file);

// Removes the temporary file, if any.
void DiscardFile(PendingFile& file);
