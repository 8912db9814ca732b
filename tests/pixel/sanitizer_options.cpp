// How the sanitizers run in the pixel tests on libgdiplus.
//
// LeakSanitizer follows dynamic TLS blocks by intercepting __tls_get_addr.
// With libgdiplus and its codec libraries loaded at run time, the block it
// records for one module is garbage (a DTV entry "at 0x823" of 32 GiB), and
// its tracer then crashes reading it when it scans for leaks at exit: "Tracer
// caught signal 11", exit 1 after every test passed, in 9 of 64 runs of the
// image-file tests side by side. Not intercepting it leaves those blocks
// out of the roots it scans, which can only add leak reports, never hide
// one. Nothing is suppressed.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORNAVELL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORNAVELL_ASAN 1
#endif

#ifdef ORNAVELL_ASAN
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
