// Preloaded into shutdown_probe (LD_PRELOAD) to make pango's background font
// sorting slow: fontconfig's FcFontSetSort, when called on any thread but the
// main one, first keeps the processor busy for 300 ms, as a loaded machine
// would. The shutdown and the exit then always meet sorts still in progress,
// which must not end the program abnormally (a GDI+ that ends fontconfig
// under them aborts).
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

using SortFunction = void* (*)(void*, void**, int, void*, int, void**, int*);

SortFunction RealSort() {
    void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
    void* sort = fontconfig != nullptr ? dlsym(fontconfig, "FcFontSetSort") : nullptr;
    if (sort == nullptr)
        std::abort();
    return reinterpret_cast<SortFunction>(sort);
}

void KeepBusy(std::chrono::milliseconds span) {
    auto end = std::chrono::steady_clock::now() + span;
    volatile unsigned spin = 0;
    while (std::chrono::steady_clock::now() < end)
        spin = spin + 1;
}

} // namespace

extern "C" void* FcFontSetSort(void* config, void** sets, int count, void* pattern, int trim,
                               void** charset, int* result) {
    if (gettid() != getpid())
        KeepBusy(std::chrono::milliseconds(300));
    static SortFunction real = RealSort();
    return real(config, sets, count, pattern, trim, charset, result);
}
