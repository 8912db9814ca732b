// Which GDI+ the Linux host loads as "gdiplus.dll": libgdiplus, or the
// module named by ORNAVELL_GDIPLUS_MODULE (the GDI+ of gdiplus/linux, as
// the conformance tests run it). Read once; ignored in a program run with
// raised privileges.
#pragma once

namespace ornavell {

const char* GdiPlusModuleName();
// Whether that module is libgdiplus, whose entries the host corrects.
bool LoadsLibGdiPlus();

} // namespace ornavell
