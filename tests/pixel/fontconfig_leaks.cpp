// LeakSanitizer's suppressions for the tests on the GDI+ of gdiplus/linux
// (ORNAVELL_GDIPLUS_MODULE set): fontconfig keeps its configuration and font
// caches for the life of the process, and that GDI+ leaves them (ending
// fontconfig while pango may still hold them is what aborts programs at
// exit). Nothing else is suppressed, and nothing at all on libgdiplus.
#include <cstdlib>

extern "C" const char* __lsan_default_suppressions() {
    return std::getenv("ORNAVELL_GDIPLUS_MODULE") != nullptr ? "leak:libfontconfig.so\n" : "";
}
