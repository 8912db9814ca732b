/*
 * Gives a probe a bitmap whose pixels lie in the host's own memory, so that what libgdiplus draws
 * can be read back directly. Opening looks up the entries, wraps the buffer in a bitmap and clears
 * it through a graphics. Closing uses the same shared table, so a canvas is closed before another
 * module's is opened.
 */
#include "host/linux/probe_canvas.h"
#include "host/linux/module_entry.h"

#include <cstdint>

namespace ornavell {

namespace {

constexpr std::int32_t PixelFormat32bppRgb = 0x00022009;

struct Entries {
    GpStatus (*GdipCreateBitmapFromScan0)(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                          unsigned char*, GpImage**);
    GpStatus (*GdipGetImageGraphicsContext)(GpImage*, GpGraphics**);
    GpStatus (*GdipGraphicsClear)(GpGraphics*, ARGB);
    GpStatus (*GdipDeleteGraphics)(GpGraphics*);
    GpStatus (*GdipDisposeImage)(GpImage*);
};

// Those of the last canvas opened, which its closing uses too.
Entries gdip;

bool Resolve(void* module) {
    bool all =
        ResolveEntry(module, gdip.GdipCreateBitmapFromScan0, "GdipCreateBitmapFromScan0") &&
        ResolveEntry(module, gdip.GdipGetImageGraphicsContext, "GdipGetImageGraphicsContext") &&
        ResolveEntry(module, gdip.GdipGraphicsClear, "GdipGraphicsClear") &&
        ResolveEntry(module, gdip.GdipDeleteGraphics, "GdipDeleteGraphics") &&
        ResolveEntry(module, gdip.GdipDisposeImage, "GdipDisposeImage");
    if (!all)
        gdip = {};
    return all;
}

} // namespace

bool OpenProbeCanvas(void* module, int width, int height, ProbeCanvas& canvas) {
    // The bitmap draws straight into this vector, which must not be resized or freed while the
    // bitmap lives; 96 x 24 takes 9216 bytes.
    canvas = {width, std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4, 0),
              nullptr, nullptr};
    if (!Resolve(module))
        return false;
    if (gdip.GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppRgb,
                                       canvas.pixels.data(), &canvas.bitmap) == Ok &&
        gdip.GdipGetImageGraphicsContext(canvas.bitmap, &canvas.graphics) == Ok) {
        gdip.GdipGraphicsClear(canvas.graphics, 0xFFFFFFFF);
        return true;
    }
    CloseProbeCanvas(canvas);
    return false;
}

bool Inked(const ProbeCanvas& canvas, int x, int y) {
    // Tests the blue byte alone, enough for black or grey ink on white. At width 96, (2, 1) starts
    // at byte (96 + 2) * 4 = 392.
    return canvas.pixels[(static_cast<std::size_t>(y) * canvas.width + x) * 4] < 128;
}

void CloseProbeCanvas(ProbeCanvas& canvas) {
    if (canvas.graphics != nullptr)
        gdip.GdipDeleteGraphics(canvas.graphics);
    if (canvas.bitmap != nullptr)
        gdip.GdipDisposeImage(canvas.bitmap);
    // Nulled so that a second close does nothing.
    canvas.graphics = nullptr;
    canvas.bitmap = nullptr;
}

} // namespace ornavell
