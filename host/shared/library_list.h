// Run-time libraries, the same on every host: the list of those still open,
// which the runtime's end closes. Each host supplies the three module calls
// below for its own loader.
#pragma once

namespace ornavell {

// Opens the module for a library's file name; null when it cannot be loaded
// or the host offers no such library.
void* OpenModule(const char16_t* fileName);
// The module's export of that (ASCII) name, or null.
void* FindExport(void* module, const char* name);
void CloseModule(void* module);

} // namespace ornavell
