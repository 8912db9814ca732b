// Which gdiplus.dll a program gets:
//
//   loader_probe library   binds GDI+ the library's way (InitGdiPlus)
//   loader_probe plain [NAME]
//                          a plain LoadLibraryW of NAME (gdiplus.dll unless
//                          given), which searches the program's directory
//                          first
//
// Either prints the loaded module's path ("loaded PATH", or "none"). A
// planted copy shows itself by the mark it leaves when it is loaded.
#include "ornavell.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

using namespace ornavell;

namespace {

void PrintLoaded() {
    wchar_t path[MAX_PATH] = L"";
    HMODULE module = GetModuleHandleW(L"gdiplus.dll");
    if (module != nullptr && GetModuleFileNameW(module, path, MAX_PATH) > 0)
        std::printf("loaded %ls\n", path);
    else
        std::printf("none\n");
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wcscmp(argv[1], L"library") == 0) {
        std::printf("init %d\n", InitGdiPlus());
        PrintLoaded();
        ShutdownGdiPlus();
    } else if ((argc == 2 || argc == 3) && std::wcscmp(argv[1], L"plain") == 0) {
        LoadLibraryW(argc == 3 ? argv[2] : L"gdiplus.dll");
        PrintLoaded();
    } else {
        return 2;
    }
    std::fflush(stdout);
    return 0;
}
