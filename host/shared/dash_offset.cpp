#include "host/shared/dash_offset.h"

#include "gdiplus/flat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace ornavell {

namespace {

using SetOffset = GpStatus(GDIPLUS_CALL*)(GpPen*, REAL);
using GetCount = GpStatus(GDIPLUS_CALL*)(GpPen*, std::int32_t*);
using GetArray = GpStatus(GDIPLUS_CALL*)(GpPen*, REAL*, std::int32_t);
using SetArray = GpStatus(GDIPLUS_CALL*)(GpPen*, const REAL*, std::int32_t);

SetOffset setOffset;
GetCount getCount;
GetArray getArray;
SetArray setArray;
void* probedModule;
ModuleLookup moduleLookup;
enum class Probe { NotYet, Faithful, Turn };
Probe found = Probe::NotYet;

GpStatus GDIPLUS_CALL TurnedOffset(GpPen* pen, REAL offset) {
    if (found == Probe::NotYet)
        found = DashOffsetHonoured(probedModule, moduleLookup, reinterpret_cast<void*>(setOffset))
                    ? Probe::Faithful
                    : Probe::Turn;
    std::int32_t count = 0;
    if (found == Probe::Faithful || pen == nullptr || getCount(pen, &count) != Ok || count < 2 ||
        count > 4096)
        return setOffset(pen, offset);
    std::vector<float> pattern(static_cast<std::size_t>(count));
    if (getArray(pen, pattern.data(), count) != Ok)
        return setOffset(pen, offset);
    std::vector<float> turned = TurnedDashPattern(pattern, offset);
    if (turned.empty())
        return setOffset(pen, offset);
    return setArray(pen, turned.data(), static_cast<std::int32_t>(turned.size()));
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

void* DashOffsetEntry(void* module, ModuleLookup lookup, const char* name, void* function) {
    if (function == nullptr || std::string_view(name) != "GdipSetPenDashOffset")
        return function;
    getCount = reinterpret_cast<GetCount>(lookup(module, "GdipGetPenDashCount"));
    getArray = reinterpret_cast<GetArray>(lookup(module, "GdipGetPenDashArray"));
    setArray = reinterpret_cast<SetArray>(lookup(module, "GdipSetPenDashArray"));
    if (getCount == nullptr || getArray == nullptr || setArray == nullptr)
        return function;
    if (probedModule != module)
        found = Probe::NotYet;
    probedModule = module;
    moduleLookup = lookup;
    setOffset = reinterpret_cast<SetOffset>(function);
    return reinterpret_cast<void*>(&TurnedOffset);
}

void ReleaseDashOffset() {
    found = Probe::NotYet;
}

} // namespace ornavell
