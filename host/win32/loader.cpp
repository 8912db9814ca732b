// Library loading on Win32.
//
// Some entries of gdiplus.dll are handed out wrapped, each correcting one
// way in which a GDI+ draws otherwise than GDI+ documents, found by a probe
// of its own the first time it matters, never by the GDI+'s name: closed
// wide outlines joined where they start (closed_outlines.h), font heights
// at the graphics' resolution (host/shared/font_height.h), glyph outlines with no
// string format (outline_text.h), dash offsets (host/shared/dash_offset.h),
// anchor caps of pixel pens under a scaled world (anchor_caps.h), text
// padding at page scales other than 1 (text_padding.h) and curved fills
// (curve_fills.h). GdiplusShutdown is
// wrapped to forget their findings, so that a GDI+ loaded again is probed again.
#include "host/shared/dash_offset.h"
#include "host/shared/font_height.h"
#include "host/shared/library_list.h"
#include "host/win32/anchor_caps.h"
#include "host/win32/closed_outlines.h"
#include "host/win32/curve_fills.h"
#include "host/win32/outline_text.h"
#include "host/win32/text_padding.h"

#include "gdiplus/flat.h"

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace ornavell {

namespace {

using ShutdownFunction = void(GDIPLUS_CALL*)(std::uintptr_t token);

void* PlainExport(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

ShutdownFunction gdiplusShutdown;

void GDIPLUS_CALL ForgetfulShutdown(std::uintptr_t token) {
    ReleaseClosedOutlines();
    ReleaseFontHeight();
    ReleaseOutlineText();
    ReleaseDashOffset();
    ReleaseAnchorCaps();
    ReleaseTextPadding();
    ReleaseCurveFills();
    gdiplusShutdown(token);
}

} // namespace

void* OpenModule(const char16_t* fileName) {
    // System directory only: a DLL of the same name planted beside the
    // program or in the working directory is never picked up.
    return LoadLibraryExW(reinterpret_cast<const wchar_t*>(fileName), nullptr,
                          LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void* FindExport(void* module, const char* name) {
    void* function = PlainExport(module, name);
    if (function != nullptr && std::string_view(name) == "GdiplusShutdown") {
        gdiplusShutdown = reinterpret_cast<ShutdownFunction>(function);
        return reinterpret_cast<void*>(&ForgetfulShutdown);
    }
    function = ClosedOutlineEntry(module, name, function);
    function = FontHeightEntry(module, &PlainExport, name, function);
    function = DashOffsetEntry(module, &PlainExport, name, function);
    function = AnchorCapEntry(module, name, function);
    function = TextPaddingEntry(module, name, function);
    function = CurveFillEntry(module, name, function);
    return OutlineTextEntry(module, name, function);
}

void CloseModule(void* module) {
    FreeLibrary(static_cast<HMODULE>(module));
}

} // namespace ornavell
