// LeakSanitizer's suppressions for the conformance tests on the GDI+ of
// gdiplus/linux: fontconfig keeps its configuration and font caches for the
// life of the process, and that GDI+ leaves them (ending fontconfig while
// pango may still hold them is what aborts programs at exit). Nothing else
// is suppressed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
