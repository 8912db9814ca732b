/*
 * Gives a probe an offscreen white bitmap to draw on through the given module's GDI+ and then read
 * pixel by pixel. OpenProbeCanvas fills the ProbeCanvas that the other functions share, and
 * drawing must be finished before pixels are read. CloseProbeCanvas finishes it if need be, then
 * frees the rest.
 */
#include "host/win32/probe_canvas.h"
#include "host/win32/module_entry.h"

#include <windows.h>

namespace ornavell {

bool OpenProbeCanvas(void* module, int width, int height, ProbeCanvas& canvas) {
    canvas = {width, height, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    entry_type::GdipCreateFromHDC createFromHdc = nullptr;
    entry_type::GdipGraphicsClear clear = nullptr;
    if (!ResolveEntry(module, createFromHdc, "GdipCreateFromHDC") ||
        !ResolveEntry(module, clear, "GdipGraphicsClear") ||
        !ResolveEntry(module, canvas.deleteGraphics, "GdipDeleteGraphics"))
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap =
        dc != nullptr ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    // Null when either the DC or the bitmap failed, so only the DC can need freeing.
    if (bitmap == nullptr) {
        if (dc != nullptr)
            DeleteDC(dc);
        return false;
    }
    canvas.dc = dc;
    canvas.bitmap = bitmap;
    canvas.previous = SelectObject(dc, bitmap);
    canvas.pixels = static_cast<const unsigned char*>(bits);
    if (createFromHdc(dc, &canvas.graphics) != Ok || canvas.graphics == nullptr) {
        // Keeps the close below from deleting a graphics that was not properly created.
        canvas.graphics = nullptr;
        CloseProbeCanvas(canvas);
        return false;
    }
    clear(canvas.graphics, 0xFFFFFFFFu);
    return true;
}

void FinishProbeDrawing(ProbeCanvas& canvas) {
    if (canvas.graphics != nullptr)
        canvas.deleteGraphics(canvas.graphics);
    canvas.graphics = nullptr;
    // GDI may batch its drawing, so it is flushed before the bitmap's memory is read directly.
    GdiFlush();
}

bool Inked(const ProbeCanvas& canvas, int x, int y) {
    if (canvas.pixels == nullptr || x < 0 || y < 0 || x >= canvas.width || y >= canvas.height)
        return false;
    // Rows round up to 4 bytes: a width of 141 takes 423 bytes, padded to 424.
    const unsigned char* p = canvas.pixels + y * ((canvas.width * 3 + 3) & ~3) + x * 3;
    return p[0] < 128 && p[1] < 128 && p[2] < 128;
}

void CloseProbeCanvas(ProbeCanvas& canvas) {
    FinishProbeDrawing(canvas);
    if (canvas.dc != nullptr) {
        // A bitmap still selected into a DC cannot be deleted, so the previous one goes back
        // first.
        SelectObject(static_cast<HDC>(canvas.dc), static_cast<HGDIOBJ>(canvas.previous));
        DeleteObject(static_cast<HBITMAP>(canvas.bitmap));
        DeleteDC(static_cast<HDC>(canvas.dc));
    }
    // Nulls every handle, so closing again frees nothing twice.
    canvas = {};
}

} // namespace ornavell
