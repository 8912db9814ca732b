// What each host supplies to the code it shares with the others
// (host/shared/), service by service: the one list a host for another
// platform fills in. Each is a free function the host defines in its own
// folder; the shared code reaches nothing else of the host's. File names are
// in the host's own form (host_path.h), converted once where a program's
// name comes in.
#pragma once

#include "host/shared/host_path.h"
#include "host/shared/image_save.h"

#include <cstdint>
#include <vector>

namespace ornavell {

struct HostImage;

// --- Run-time libraries (library_list.cpp: OpenLibrary and its fellows) ---

// Opens the module for a library's file name; null when it cannot be loaded
// or the host offers no such library.
void* OpenModule(const char16_t* fileName);
// The module's export of that (ASCII) name, or null.
void* FindExport(void* module, const char* name);
void CloseModule(void* module);

// --- .bmp files (bmp_file.cpp: ImageFromBmpBytes) ---

// The pixel rows of a freshly made host image, for the reader to fill in.
unsigned char* WritablePixels(HostImage* image);

// --- Saved pictures (image_save.cpp: SaveImage) ---

// The GDI+ entries a save calls, resolved by the host; null when GDI+ is not
// there to save with.
const SaveEntries* ImageSaveEntries();
// The image's pixels as they are to be saved (its drawing finished); false
// for an image that cannot be saved now (no such image, one still open for
// drawing, GDI+ not started where the host needs it).
bool PixelsToSave(HostImage* image, SavedPixels& pixels);
// A PNG writer of the host's own, used in place of GDI+'s encoder; null for
// GDI+'s.
PngWriter OwnPngWriter();
// Whether target names nothing yet or a regular file (never opened: a FIFO
// would wait).
bool TargetIsFileOrNothing(const HostPath& target);
// An empty file under a new name in target's directory, false when none can
// be made there.
bool MakeTemporaryBeside(const HostPath& target, HostPath& temporary);
// Writes bytes into the file made by MakeTemporaryBeside, all of them; false
// when it cannot.
bool WriteBytesTo(const HostPath& temporary, const std::vector<unsigned char>& bytes);
// Reads up to size bytes from offset of the regular file at path into
// buffer, the bytes read in *got (fewer near the end) and the file's length
// in *length. 1 on success; 0, *got and *length 0, when path names nothing
// that can be opened and read, or something other than a regular file (on
// Win32 a disk file). It never waits: a FIFO, pipe, device or directory
// gives 0 at once. The file is closed again before the call returns.
std::int32_t ReadFilePart(const HostPath& path, std::int64_t offset, unsigned char* buffer,
                          std::int32_t size, std::int32_t* got, std::int64_t* length);
// Renames temporary to target, replacing a file there; false when it cannot.
bool MoveIntoPlace(const HostPath& temporary, const HostPath& target);
void RemoveFile(const HostPath& path);

// --- Print jobs by UTF-8 name (print_names.cpp) ---
// StartPrinting and StartPrintingToFile with UTF-16 names (host/print.h).

// The output registry (output_registry.cpp) and the JPEG writer
// (jpeg_writer.cpp) take nothing from a host.

} // namespace ornavell
