// Preloaded into shutdown_probe (LD_PRELOAD) to make libgdiplus's background
// font sorting slow: fontconfig's FcFontSetSort, when called on any thread but
// the main one, first keeps the processor busy for 300 ms, as a loaded machine
// would. The shutdown then always meets sorts still in progress, which without
// the Linux host's wait makes fontconfig abort in FcFini. With
// ORNAVELL_SLOW_SORT=uninterruptible the thread instead spends those 300 ms
// in an uninterruptible sleep (state D, as in a page fault on a font cache
// read from a slow disk): it waits for a child sharing its memory (vfork's
// wait) that sleeps, then exits.
#include <dlfcn.h>
#include <sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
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

// The child shares the waiting thread's memory: raw system calls only.
int SleepThenExit(void*) {
    timespec span{0, 300 * 1000 * 1000};
    syscall(SYS_nanosleep, &span, nullptr);
    syscall(SYS_exit, 0);
    return 0;
}

// 300 ms in state D: clone with CLONE_VFORK holds the caller uninterruptibly
// until the child exits.
void SleepUninterruptibly() {
    static char stack[64 * 1024] alignas(16);
    int child =
        clone(SleepThenExit, stack + sizeof stack, CLONE_VM | CLONE_VFORK | SIGCHLD, nullptr);
    if (child < 0)
        std::abort();
    waitpid(child, nullptr, 0);
}

} // namespace

extern "C" void* FcFontSetSort(void* config, void** sets, int count, void* pattern, int trim,
                               void** charset, int* result) {
    if (gettid() != getpid()) {
        const char* how = std::getenv("ORNAVELL_SLOW_SORT");
        if (how != nullptr && std::strcmp(how, "uninterruptible") == 0)
            SleepUninterruptibly();
        else
            KeepBusy(std::chrono::milliseconds(300));
    }
    static SortFunction real = RealSort();
    return real(config, sets, count, pattern, trim, charset, result);
}
