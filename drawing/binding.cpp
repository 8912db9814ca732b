// Run-time binding to gdiplus.dll: the entry table, GDI+ startup and shutdown.
#include "internal/image_table.h"
#include "internal/ornavell_internal.h"

#include "host/internal/loader.h"
#include "host/runtime.h"

namespace ornavell {

GdiPlusRecord GdiPlusApi;

namespace {

// The required list first, in its order, then the optional one; an
// optional entry gdiplus.dll lacks stays null.
void ResolveEntries(HostLibrary* library) {
#define GDIPLUS_ENTRY(use, result, name, parameters)                                               \
    GdiPlusApi.name =                                                                              \
        reinterpret_cast<decltype(GdiPlusApi.name)>(GetLibraryFunction(library, u"" #name));
#include "gdiplus/entries.h"
#include "gdiplus/optional_entries.h"
#undef GDIPLUS_ENTRY
}

// Calling an unresolved entry would jump to address 0, so every entry of the
// required list that the library calls must be there before GDI+ is started.
// The optional ones are tested where they are called.
bool CalledEntriesResolved() {
    constexpr bool CALLED = true;
    constexpr bool SPARE = false;
    bool resolved = true;
#define GDIPLUS_ENTRY(use, result, name, parameters)                                               \
    if (use && GdiPlusApi.name == nullptr)                                                         \
        resolved = false;
#include "gdiplus/entries.h"
#undef GDIPLUS_ENTRY
    (void)SPARE;
    return resolved;
}

// Unloads gdiplus.dll and forgets its entries, which point into the module
// unloaded, so that a later call (a second shutdown) calls nothing.
void Unbind() {
    if (GdiPlusApi.library != nullptr)
        CloseLibrary(GdiPlusApi.library);
    GdiPlusApi.library = nullptr;
#define GDIPLUS_ENTRY(use, result, name, parameters) GdiPlusApi.name = nullptr;
#include "gdiplus/entries.h"
#include "gdiplus/optional_entries.h"
#undef GDIPLUS_ENTRY
}

// Whether the canvas still owns GDI+ objects: an open canvas, or a font
// chosen while none was open.
bool CanvasHoldsObjects() {
    return CanvasState.graphics != nullptr || CanvasState.pen != nullptr ||
           CanvasState.brush != nullptr || CanvasState.font != nullptr ||
           CanvasState.matrix != nullptr || !CanvasState.savedStates.empty();
}

} // namespace

std::int32_t InitGdiPlus() {
    // Bound already: a second load and startup would overwrite the handle
    // and token of the first, which could then never be released.
    if (GdiPlusApi.ready != 0)
        return 1;
    GdiPlusApi.library = OpenLibrary(u"gdiplus.dll");
    if (GdiPlusApi.library == nullptr)
        return 0;
    ResolveEntries(GdiPlusApi.library);
    if (!CalledEntriesResolved()) {
        Unbind();
        return 0;
    }
    GdiplusStartupInput input{1, nullptr, 0, 1};
    if (GdiPlusApi.GdiplusStartup(&GdiPlusApi.token, &input, nullptr) == Ok) {
        GdiPlusApi.ready = 1;
        // The runtime's end unloads gdiplus.dll: shut down (ending a canvas
        // still open) before that, so later calls find nothing bound.
        AtRuntimeEnd([] { ShutdownGdiPlus(); });
        // An output the runtime takes away (a page ended by NextPage, an
        // image freed) must not be left under an open canvas, whose graphics
        // would then draw on, and later delete, what is gone.
        AtOutputClosing([] {
            if (CanvasState.graphics != nullptr)
                EndDrawing();
        });
        return 1;
    }
    Unbind();
    return 0;
}

std::int32_t ShutdownGdiPlus() {
    // GDI+'s objects die with it and the entries that delete them are about
    // to be cleared, so a canvas still open is ended first, while they work;
    // otherwise its objects would leak and a later EndDrawing or drawing call
    // would jump through a null entry. The program never gets here with a
    // canvas open, so for it nothing changes.
    if (GdiPlusApi.ready != 0 && CanvasHoldsObjects())
        EndDrawing();
    // Images outlive canvases but not GDI+.
    if (GdiPlusApi.ready != 0)
        DisposeAllImages();
    if (GdiPlusApi.GdiplusShutdown != nullptr)
        GdiPlusApi.GdiplusShutdown(GdiPlusApi.token);
    Unbind();
    GdiPlusApi.token = 0;
    GdiPlusApi.ready = 0;
    return 0;
}

} // namespace ornavell
