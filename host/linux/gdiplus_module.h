// Which GDI+ the Linux host loads as "gdiplus.dll": the GDI+ of
// gdiplus/linux (libornavell_gdiplus), by its soname, in the directories the
// dynamic linker would search for the program (or shared library) the host
// is linked into: its run path first, which linking the host gives it (the
// module's directory in the build tree, the package's library directory
// once installed), then LD_LIBRARY_PATH where the linker honours it, then
// the system's library directories. The search is made here rather than by
// dlopen because a sanitizer's dlopen is the caller the dynamic linker then
// sees, and its run path is not the program's. Only absolute directories
// count: never the working directory. ORNAVELL_GDIPLUS_MODULE, an absolute
// path, names another build of it instead (the tests run a chosen one); it is
// ignored in a program run with raised privileges. Found once.
#pragma once

namespace ornavell {

// An absolute path; the bare soname when no directory has it and the
// linker's search would look in no relative directory (dlopen then asks the
// system's cache); else empty: not to be loaded.
const char* GdiPlusModuleName();

} // namespace ornavell
