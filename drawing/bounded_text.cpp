// Cutting runs of non-starters to the bound GDI+ is handed.
#include "internal/bounded_text.h"
#include "internal/non_starters.h"

#include <algorithm>
#include <iterator>

namespace ornavell {

bool NonStarter(char32_t point) {
    if (point < NonStarters[0].first)
        return false;
    const CodeRange* end = std::end(NonStarters);
    // The last range starting at or before point is the only one that can hold it, which relies on
    // the table being sorted by first without overlaps.
    const CodeRange* range =
        std::upper_bound(std::begin(NonStarters), end, point,
                         [](char32_t p, const CodeRange& r) { return p < r.first; });
    return range != std::begin(NonStarters) && point <= std::prev(range)->last;
}

BoundedText::BoundedText(const char16_t* text) : text_(text) {
    if (text == nullptr)
        return;
    // Most texts have nothing from U+0300 on, so nothing that could extend.
    std::size_t i = 0;
    while (text[i] != 0 && text[i] < 0x0300)
        ++i;
    std::int32_t run = 0;
    bool copying = false;
    while (text[i] != 0) {
        char16_t unit = text[i];
        std::size_t units = 1;
        char32_t point = unit;
        // An unpaired surrogate stays a point of one unit; reading text[i + 1] is within bounds,
        // since at worst it is the terminator.
        if (unit >= 0xD800 && unit <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            point = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                    (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            units = 2;
        }
        bool extra = false;
        if (point < 0x0300 || !NonStarter(point))
            run = 0;
        else
            extra = ++run > MaxNonStarters;
        // All before the first excess point is kept, so it is copied whole; later points are
        // appended one by one.
        if (extra && !copying) {
            kept_.assign(text, i);
            copying = true;
        }
        if (copying && !extra)
            kept_.append(text + i, units);
        i += units;
    }
    // Taken after the last append, which may move the buffer. With nothing cut, text_ still points
    // at the caller's text, which must then outlive its use here.
    if (copying)
        text_ = kept_.c_str();
}

} // namespace ornavell
