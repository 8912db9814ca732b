/*
 * Wraps GdipAddPathString so that outlines asked for without a string format still succeed where
 * GDI+ insists on one. OutlineTextEntry resolves the helper entries, stores the real function and
 * hands out AddPathString in its place. The first call that may need correcting runs the probe,
 * and its finding steers later calls until another module is resolved or ReleaseOutlineText resets
 * it. The stored function, entry table and finding are shared by all calls.
 */
#include "host/win32/outline_text.h"
#include "host/win32/module_entry.h"

#include "gdiplus/entry_types.h"

#include <cstdint>
#include <string_view>

namespace ornavell {

namespace {

// Expanded twice, for the table's members and for their look-up, so a name added here reaches
// both.
#define OUTLINE_TEXT_ENTRIES(X)                                                                    \
    X(GdipCreateStringFormat)                                                                      \
    X(GdipDeleteStringFormat)                                                                      \
    X(GdipCreatePath)                                                                              \
    X(GdipDeletePath)                                                                              \
    X(GdipGetGenericFontFamilySerif)                                                               \
    X(GdipDeleteFontFamily)

struct Entries {
    OUTLINE_TEXT_ENTRIES(GDIPLUS_MEMBER)
};

// GDI+'s padding before and after a line laid out with no format.
constexpr REAL PaddingPerEm = 1.0f / 6.0f;

Entries gdip;
EntriesFrom entriesFrom;
entry_type::GdipAddPathString addPathString; // what the wrapper calls
enum class Probe { NotYet, Faithful, FormatRequired };
Probe found = Probe::NotYet;

bool ResolveAll(void* module) {
    return ResolveEntriesOf(
        module, entriesFrom, gdip,
        [](void* module, Entries& entries) {
            // Each expansion starts with &&, hence the leading true; the look-up stops at the
            // first entry not found.
            return true OUTLINE_TEXT_ENTRIES(ORNAVELL_RESOLVE_ENTRY);
        },
        [] { found = Probe::NotYet; });
}

// Whether one letter goes into a new path with format.
bool Takes(GpFontFamily* family, GpStringFormat* format) {
    GpPath* path = nullptr;
    if (gdip.GdipCreatePath(0, &path) != Ok)
        return false;
    RectF layout{0.0f, 0.0f, 0.0f, 0.0f};
    bool taken = addPathString(path, u"O", -1, family, 0, 20.0f, &layout, format) == Ok;
    gdip.GdipDeletePath(path);
    return taken;
}

Probe ProbeFormat() {
    GpFontFamily* family = nullptr;
    GpStringFormat* format = nullptr;
    Probe probe = Probe::Faithful;
    // The order matters: a format is created only once the call without one has failed. If both
    // attempts fail, the format is not the cause and the finding stays Faithful.
    if (gdip.GdipGetGenericFontFamilySerif(&family) == Ok && !Takes(family, nullptr) &&
        gdip.GdipCreateStringFormat(0, 0, &format) == Ok && Takes(family, format))
        probe = Probe::FormatRequired;
    if (format != nullptr)
        gdip.GdipDeleteStringFormat(format);
    if (family != nullptr)
        gdip.GdipDeleteFontFamily(family);
    return probe;
}

GpStatus GDIPLUS_CALL AddPathString(GpPath* path, UtfText text, std::int32_t length,
                                    GpFontFamily* family, std::int32_t style, REAL emSize,
                                    const RectF* layout, GpStringFormat* format) {
    // The correction reads *layout, so a null one must leave here.
    if (format != nullptr || layout == nullptr || family == nullptr)
        return addPathString(path, text, length, family, style, emSize, layout, format);
    if (found == Probe::NotYet)
        found = ProbeFormat();
    GpStringFormat* made = nullptr;
    if (found != Probe::FormatRequired || gdip.GdipCreateStringFormat(0, 0, &made) != Ok)
        return addPathString(path, text, length, family, style, emSize, layout, format);
    REAL padding = emSize * PaddingPerEm;
    RectF padded = *layout;
    padded.X += padding;
    // At an em of 24 the padding is 4: X 10 becomes 14 and width 100 becomes 92. A width of 8 or
    // less stays, so it never reaches zero or below by the subtraction.
    if (padded.Width > 2.0f * padding)
        padded.Width -= 2.0f * padding;
    GpStatus status = addPathString(path, text, length, family, style, emSize, &padded, made);
    gdip.GdipDeleteStringFormat(made);
    return status;
}

} // namespace

void* OutlineTextEntry(void* module, const char* name, void* function) {
    // The null check comes first, and ResolveAll last, so other names resolve nothing.
    if (function == nullptr || std::string_view(name) != "GdipAddPathString" || !ResolveAll(module))
        return function;
    addPathString = reinterpret_cast<entry_type::GdipAddPathString>(function);
    return reinterpret_cast<void*>(&AddPathString);
}

void ReleaseOutlineText() {
    // Resolving the same module again does not reset the finding, so it is done here.
    found = Probe::NotYet;
}

} // namespace ornavell
