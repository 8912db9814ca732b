// Opening drawing outputs: an image gets a memory DC with its bitmap
// selected, a printer page its printer DC.
#include "host/win32/output_registry.h"
#include "host/win32/runtime_parts.h"

#include <map>

namespace ornavell {

namespace {

std::map<DrawingOutput, OutputTarget> targets;
DrawingOutput nextHandle = 1;

struct OpenTarget {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;         // set for images only
    HGDIOBJ previousBitmap = nullptr; // set for images only
    bool ownsDC = false;
} current;

} // namespace

DrawingOutput RegisterOutput(const OutputTarget& target) {
    DrawingOutput handle = nextHandle++;
    targets[handle] = target;
    return handle;
}

void UnregisterOutput(DrawingOutput output) {
    targets.erase(output);
}

DeviceContext OpenOutput(DrawingOutput output) {
    auto it = targets.find(output);
    if (it == targets.end() || current.dc != nullptr)
        return nullptr;
    const OutputTarget& target = it->second;
    if (target.printerDC != nullptr) {
        current = {target.printerDC, nullptr, nullptr, false};
        return target.printerDC;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return nullptr;
    HGDIOBJ previous = SelectObject(dc, target.bitmap);
    if (previous == nullptr || previous == HGDI_ERROR) {
        DeleteDC(dc);
        return nullptr;
    }
    current = {dc, target.bitmap, previous, true};
    return dc;
}

void CloseCurrentOutput() {
    if (current.dc == nullptr)
        return;
    // Deselecting the bitmap matters: a control cannot show a bitmap that is
    // still selected into a memory DC.
    if (current.ownsDC) {
        SelectObject(current.dc, current.previousBitmap);
        DeleteDC(current.dc);
    }
    HBITMAP drawn = current.bitmap;
    current = {};
    // What was drawn shows wherever the image is shown.
    if (drawn != nullptr)
        RefreshControlsShowing(drawn);
}

} // namespace ornavell
