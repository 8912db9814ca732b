#include "host/win32/dash_offset.h"
#include "gdiplus/entry_types.h"
#include "host/win32/module_entry.h"
#include "host/win32/probe_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace ornavell {

namespace {

#define DASH_OFFSET_ENTRIES(X)                                                                     \
    X(GdipGetPenDashCount)                                                                         \
    X(GdipGetPenDashArray)                                                                         \
    X(GdipSetPenDashArray)                                                                         \
    /* the probe's */                                                                              \
    X(GdipCreatePen1)                                                                              \
    X(GdipDeletePen)                                                                               \
    X(GdipDrawLine)

struct Entries {
    DASH_OFFSET_ENTRIES(GDIPLUS_MEMBER)
};

Entries gdip;
entry_type::GdipSetPenDashOffset setOffset; // what the wrapper calls
void* probedModule;
enum class Probe { NotYet, Faithful, Turn };
Probe found = Probe::NotYet;

// Whether the module's GDI+ starts a 10/5 pattern on a 2-pixel pen 5 widths
// in when told; true when it cannot tell.
bool DashOffsetHonoured() {
    ProbeCanvas canvas;
    if (!OpenProbeCanvas(probedModule, 64, 8, canvas))
        return true;
    GpPen* pen = nullptr;
    const REAL pattern[] = {10.0f, 5.0f};
    if (gdip.GdipCreatePen1(0xFF000000u, 2.0f, UnitPixel, &pen) == Ok &&
        gdip.GdipSetPenDashArray(pen, pattern, 2) == Ok && setOffset(pen, 5.0f) == Ok)
        gdip.GdipDrawLine(canvas.graphics, pen, 10.0f, 4.0f, 60.0f, 4.0f);
    FinishProbeDrawing(canvas);
    // Honoured: ink from 10 to 20, a gap to 30, ink to 50. Ignored, the gap
    // runs from 30; shifted in pixels rather than widths, from 25 to 35.
    bool honoured = Inked(canvas, 15, 4) && !Inked(canvas, 22, 4) && Inked(canvas, 32, 4);
    if (pen != nullptr)
        gdip.GdipDeletePen(pen);
    CloseProbeCanvas(canvas);
    return honoured;
}

GpStatus GDIPLUS_CALL TurnedOffset(GpPen* pen, REAL offset) {
    if (found == Probe::NotYet)
        found = DashOffsetHonoured() ? Probe::Faithful : Probe::Turn;
    std::int32_t count = 0;
    if (found == Probe::Faithful || pen == nullptr || gdip.GdipGetPenDashCount(pen, &count) != Ok ||
        count < 2 || count > 4096)
        return setOffset(pen, offset);
    std::vector<float> pattern(static_cast<std::size_t>(count));
    if (gdip.GdipGetPenDashArray(pen, pattern.data(), count) != Ok)
        return setOffset(pen, offset);
    std::vector<float> turned = TurnedDashPattern(pattern, offset);
    if (turned.empty())
        return setOffset(pen, offset);
    return gdip.GdipSetPenDashArray(pen, turned.data(), static_cast<std::int32_t>(turned.size()));
}

} // namespace

std::vector<float> TurnedDashPattern(const std::vector<float>& pattern, float offset) {
    if (pattern.size() < 2 || pattern.size() % 2 != 0 || !std::isfinite(offset))
        return {};
    double period = 0;
    float shortest = pattern[0];
    for (float length : pattern) {
        if (!(length > 0.0f) || !std::isfinite(length))
            return {};
        period += length;
        shortest = std::min(shortest, length);
    }
    double into = std::fmod(static_cast<double>(offset), period);
    if (into < 0)
        into += period;
    // The element the offset falls in, and how much of it is left.
    std::size_t k = 0;
    double start = 0;
    while (k + 1 < pattern.size() && start + pattern[k] <= into)
        start += pattern[k++];
    float left = static_cast<float>(start + pattern[k] - into);
    float used = pattern[k] - left;
    // Short enough that no pixel centre falls in it: at a thousandth of the
    // shortest length the split of a dash showed on Wine's GDI+ as a break
    // one pixel wide at 600 dpi (a 2 mm pen, 10/5 mm offset 5: through the
    // dash at 20..30 mm, at 25 mm).
    float tiny = shortest / 100000.0f;
    std::vector<float> turned;
    turned.reserve(pattern.size() + 3);
    // A gap at the start: a dash too short to ink begins the pattern, and
    // the gap gives up as much, so the period stays.
    if (k % 2 == 1) {
        turned.push_back(tiny);
        left -= tiny;
    }
    turned.push_back(left);
    for (std::size_t i = 1; i < pattern.size(); ++i)
        turned.push_back(pattern[(k + i) % pattern.size()]);
    if (used > tiny)
        turned.push_back(used);
    else if (!turned.empty() && used > 0.0f)
        turned.back() += used;
    // Ending with a dash, the pattern would run into its next start, also a
    // dash: a gap too short to see keeps them apart in the array's order.
    if (turned.size() % 2 == 1) {
        float& last = turned.back();
        if (last > 2 * tiny) {
            last -= tiny;
            turned.push_back(tiny);
        } else {
            turned.push_back(tiny);
        }
    }
    for (float length : turned)
        if (!(length > 0.0f))
            return {};
    return turned;
}

void* DashOffsetEntry(void* module, const char* name, void* function) {
    if (function == nullptr || std::string_view(name) != "GdipSetPenDashOffset")
        return function;
    Entries& entries = gdip;
    if (!(true DASH_OFFSET_ENTRIES(ORNAVELL_RESOLVE_ENTRY))) {
        gdip = {};
        return function;
    }
    if (probedModule != module)
        found = Probe::NotYet;
    probedModule = module;
    setOffset = reinterpret_cast<entry_type::GdipSetPenDashOffset>(function);
    return reinterpret_cast<void*>(&TurnedOffset);
}

void ReleaseDashOffset() {
    found = Probe::NotYet;
}

} // namespace ornavell
