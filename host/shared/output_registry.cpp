// Opening and closing drawing outputs by handle; what opening means is the
// target's own business (host/*/image.cpp, the pages).
#include "host/shared/output_registry.h"

#include <map>

namespace ornavell {

namespace {

std::map<DrawingOutput, OutputTarget> targets;
DrawingOutput nextHandle = 1;
const OutputTarget* current; // the open target, or null
void (*releaseOutput)();     // see AtOutputClosing

} // namespace

void AtOutputClosing(void (*release)()) {
    releaseOutput = release;
}

DrawingOutput RegisterOutput(const OutputTarget& target) {
    DrawingOutput handle = nextHandle++;
    targets[handle] = target;
    return handle;
}

void UnregisterOutput(DrawingOutput output) {
    auto it = targets.find(output);
    if (it == targets.end())
        return;
    // Whoever draws on the target lets go of it first (the library's canvas
    // holds a graphics on its device context), then it is closed.
    if (current == &it->second && releaseOutput != nullptr)
        releaseOutput();
    if (current == &it->second)
        CloseCurrentOutput();
    targets.erase(it);
}

DeviceContext OpenOutput(DrawingOutput output) {
    auto it = targets.find(output);
    if (it == targets.end() || current != nullptr)
        return nullptr;
    DeviceContext dc = it->second.open(it->second.target);
    if (dc != nullptr)
        current = &it->second;
    return dc;
}

void CloseCurrentOutput() {
    if (current == nullptr)
        return;
    const OutputTarget* closing = current;
    current = nullptr;
    closing->close(closing->target);
}

} // namespace ornavell
