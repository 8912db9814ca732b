// Library loading on Linux: "gdiplus.dll" is libgdiplus, opened by its bare
// soname so that only the dynamic linker's search path is consulted, never
// the working directory. No other library is offered.
//
// libgdiplus stays mapped once loaded (RTLD_NODELETE), and with it the
// libraries under it: pixman allocates tables in its load-time initialiser
// and never frees them, so every unload would strand them and every load
// make them again (measured: 2 KB a table, six a load). CloseLibrary
// releases the handle; the library can be bound again after it.
//
// Its GdiplusShutdown is handed out wrapped: the wrapper first waits for the
// font work libgdiplus left running on its own threads (background_threads.h).
// GdiplusStartup is counted, so that the runtime's own calls refuse, as on
// Win32 (where gdiplus.dll is not loaded before), to run before it.
// Other entries are handed out wrapped too, each correcting one way in which
// libgdiplus draws otherwise than GDI+, found by a probe of its own: pens as
// wide as GDI+ draws them (pen_widths.h), the world inside groups
// (group_world.h), strings on a page in physical units (text_placement.h)
// outlined pies with a negative sweep (pie_sweep.h), font heights at the
// graphics' resolution (host/shared/font_height.h) and dash offsets in pen
// widths (host/shared/dash_offset.h); GdipDeleteGraphics
// so that a page knows when the library has ended it (graphics_watch.h);
// and GdipCreateBitmapFromStream, a stub there, over libgdiplus's loader
// that reads through callbacks (stream_decode.h).
#include "gdiplus/flat.h"
#include "host/linux/background_threads.h"
#include "host/linux/graphics_watch.h"
#include "host/linux/group_world.h"
#include "host/linux/pen_widths.h"
#include "host/linux/pie_sweep.h"
#include "host/linux/runtime_parts.h"
#include "host/linux/stream_decode.h"
#include "host/linux/text_placement.h"
#include "host/shared/dash_offset.h"
#include "host/shared/font_height.h"
#include "host/shared/library_list.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace ornavell {

namespace {

// libgdiplus's own GdiplusShutdown; one module, however often it is opened.
void (*gdiplusShutdown)(std::uintptr_t token);
// Its GdiplusStartup, and how many startups have not been shut down.
GpStatus (*gdiplusStartup)(std::uintptr_t* token, const GdiplusStartupInput* input, void* output);
int startups;

GpStatus CountedStartup(std::uintptr_t* token, const GdiplusStartupInput* input, void* output) {
    GpStatus status = gdiplusStartup(token, input, output);
    if (status == Ok)
        ++startups;
    return status;
}

void SettledShutdown(std::uintptr_t token) {
    if (startups > 0)
        --startups;
    WaitForBackgroundThreads();
    ReleasePenWidths();
    ReleaseGroupWorld();
    ReleaseTextPlacement();
    ReleasePieSweep();
    ReleaseFontHeight();
    ReleaseDashOffset();
    gdiplusShutdown(token);
}

void* PlainExport(void* module, const char* name) {
    return dlsym(module, name);
}

} // namespace

void* OpenModule(const char16_t* fileName) {
    if (std::u16string_view(fileName) != u"gdiplus.dll")
        return nullptr;
    void* module = dlopen("libgdiplus.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (module != nullptr)
        NoteThreadsBeforeGdiPlus();
    return module;
}

void* FindExport(void* module, const char* name) {
    void* function = dlsym(module, name);
    if (function != nullptr && std::strcmp(name, "GdiplusStartup") == 0) {
        gdiplusStartup = reinterpret_cast<decltype(gdiplusStartup)>(function);
        return reinterpret_cast<void*>(&CountedStartup);
    }
    if (function == nullptr || std::strcmp(name, "GdiplusShutdown") != 0) {
        function = PenDrawingEntry(module, name, function);
        function = PieEntry(module, name, function);
        function = GroupWorldEntry(module, name, function);
        function = GraphicsWatchEntry(name, function);
        function = StreamDecodeEntry(module, name, function);
        function = FontHeightEntry(module, &PlainExport, name, function);
        function = DashOffsetEntry(module, &PlainExport, name, function);
        return TextEntry(module, name, function);
    }
    gdiplusShutdown = reinterpret_cast<void (*)(std::uintptr_t)>(function);
    return reinterpret_cast<void*>(&SettledShutdown);
}

bool GdiPlusStarted() {
    return startups > 0;
}

void CloseModule(void* module) {
    dlclose(module);
}

} // namespace ornavell
