/// @file
/// Run-time library loading, as the host runtime offers it to the library.
#pragma once

namespace ornavell {

struct HostLibrary; ///< the runtime's own handle for an open module

/// Opens a library by its file name; null when it cannot be loaded.
HostLibrary* OpenLibrary(const char16_t* fileName);

/// The function exported under name (looked up in its 8-bit form); null when
/// the library does not export it.
void* GetLibraryFunction(HostLibrary* library, const char16_t* name);

/// Unloads the module and frees the handle. A null handle is ignored.
void CloseLibrary(HostLibrary* library);

/// Closes every library still open; the runtime calls it at its end.
void CloseAllLibraries();

} // namespace ornavell
