// What opening a drawing output means on Win32: an image gets a memory DC
// with its bitmap selected, a printer page its printer DC.
#include "host/win32/runtime_parts.h"

namespace ornavell {

namespace {

// One output is open at a time (host/shared/output_registry.cpp).
struct OpenImage {
    HDC dc = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    HBITMAP bitmap = nullptr;
} openImage;

DeviceContext OpenImageTarget(void* target) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return nullptr;
    HGDIOBJ previous = SelectObject(dc, static_cast<HBITMAP>(target));
    if (previous == nullptr || previous == HGDI_ERROR) {
        DeleteDC(dc);
        return nullptr;
    }
    openImage = {dc, previous, static_cast<HBITMAP>(target)};
    return dc;
}

void CloseImageTarget(void* target) {
    // Deselecting the bitmap matters: a control cannot show a bitmap that is
    // still selected into a memory DC.
    SelectObject(openImage.dc, openImage.previousBitmap);
    DeleteDC(openImage.dc);
    openImage = {};
    // What was drawn shows wherever the image is shown.
    RefreshControlsShowing(static_cast<HBITMAP>(target));
}

DeviceContext OpenPrinterTarget(void* target) {
    return static_cast<HDC>(target);
}

void ClosePrinterTarget(void*) {}

} // namespace

bool ImageOpenForDrawing(HBITMAP bitmap) {
    return openImage.dc != nullptr && openImage.bitmap == bitmap;
}

DrawingOutput RegisterImageOutput(HBITMAP bitmap) {
    return RegisterOutput({OpenImageTarget, CloseImageTarget, bitmap});
}

DrawingOutput RegisterPrinterOutput(HDC printerDC) {
    return RegisterOutput({OpenPrinterTarget, ClosePrinterTarget, printerDC});
}

} // namespace ornavell
