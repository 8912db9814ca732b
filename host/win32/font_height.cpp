/*
 * Corrects the heights GdipGetFontHeight gives on a graphics that is not at 96 dpi, where the
 * loaded GDI+ is found to measure them wrongly. FontHeightEntry resolves the other entries needed,
 * keeps the original function and hands out FontHeight in its place. FontHeight calls the original
 * first, and the first successful call off 96 dpi runs a probe whose verdict is kept for later
 * calls. Only an unfavourable verdict lets DocumentedHeight replace the measured value. The
 * entries, the original function and the verdict are shared by the whole file, so FontHeightEntry
 * must have succeeded before the rest runs.
 */
#include "host/win32/font_height.h"
#include "gdiplus/entry_types.h"
#include "gdiplus/values.h"
#include "host/win32/module_entry.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace ornavell {

namespace {

using FontHeightFunction = entry_type::GdipGetFontHeight;

#define FONT_HEIGHT_ENTRIES(X)                                                                     \
    X(GdipGetFontUnit)                                                                             \
    X(GdipGetFontSize)                                                                             \
    X(GdipGetFontStyle)                                                                            \
    X(GdipGetFamily)                                                                               \
    X(GdipGetLineSpacing)                                                                          \
    X(GdipGetEmHeight)                                                                             \
    X(GdipDeleteFontFamily)                                                                        \
    X(GdipGetPageUnit)                                                                             \
    X(GdipSetPageUnit)                                                                             \
    X(GdipGetDpiY)                                                                                 \
    /* the probe's */                                                                              \
    X(GdipCreateBitmapFromScan0)                                                                   \
    X(GdipBitmapSetResolution)                                                                     \
    X(GdipGetImageGraphicsContext)                                                                 \
    X(GdipDeleteGraphics)                                                                          \
    X(GdipDisposeImage)                                                                            \
    X(GdipGetGenericFontFamilySerif)                                                               \
    X(GdipCreateFont)                                                                              \
    X(GdipDeleteFont)

struct Entries {
    FONT_HEIGHT_ENTRIES(GDIPLUS_MEMBER)
};

constexpr REAL ReferenceDpi = 96.0f;
constexpr REAL ProbeDpi = 300.0f;
// A share of the documented height, not an absolute difference: 11.5 accepts about 11.44 to 11.56.
constexpr REAL Tolerance = 0.005f;

Entries gdip;
EntriesFrom entriesFrom;
FontHeightFunction fontHeight; // what the wrapper calls: the entry as handed out before
// Faithful also stands for a probe that could not be carried out, so heights are replaced only on
// evidence.
enum class Probe { NotYet, Faithful, Computed };
Probe found = Probe::NotYet;

bool ResolveAll(void* module) {
    return ResolveEntriesOf(
        module, entriesFrom, gdip,
        [](void* module, Entries& entries) {
            return true FONT_HEIGHT_ENTRIES(ORNAVELL_RESOLVE_ENTRY);
        },
        [] { found = Probe::NotYet; });
}

// Inches in one unit; 0 for pixels, whose size is the device's, and for
// units this correction does not take.
REAL InchesPer(GpUnit unit) {
    switch (unit) {
    case UnitPoint:
        return 1.0f / 72.0f;
    case UnitInch:
        return 1.0f;
    case UnitDocument:
        return 1.0f / 300.0f;
    case UnitMillimeter:
        return 1.0f / 25.4f;
    default:
        return 0.0f;
    }
}

// Pixels need a test of their own, because InchesPer gives 0 for them as it does for refused
// units.
bool Taken(GpUnit unit) {
    return unit == UnitPixel || InchesPer(unit) > 0.0f;
}

// The height GDI+ documents for font on graphics; false when the font's or
// the page's unit is not one this takes, or a metric cannot be had.
bool DocumentedHeight(GpFont* font, GpGraphics* graphics, REAL& height) {
    GpUnit fontUnit = UnitWorld, pageUnit = UnitWorld;
    REAL size = 0.0f, dpi = 0.0f;
    std::int32_t style = 0;
    GpFontFamily* family = nullptr;
    std::uint16_t spacing = 0, em = 0;
    // The order matters: the family must be had before its spacing and em height are asked for.
    // Requiring dpi and em above 0 keeps the divisions below sound.
    bool known = gdip.GdipGetFontUnit(font, &fontUnit) == Ok && Taken(fontUnit) &&
                 gdip.GdipGetPageUnit(graphics, &pageUnit) == Ok && Taken(pageUnit) &&
                 gdip.GdipGetDpiY(graphics, &dpi) == Ok && dpi > 0.0f &&
                 gdip.GdipGetFontSize(font, &size) == Ok &&
                 gdip.GdipGetFontStyle(font, &style) == Ok &&
                 gdip.GdipGetFamily(font, &family) == Ok &&
                 gdip.GdipGetLineSpacing(family, style, &spacing) == Ok &&
                 gdip.GdipGetEmHeight(family, style, &em) == Ok && em > 0;
    // Tested by pointer rather than by known, since a metric may fail after the family was
    // obtained.
    if (family != nullptr)
        gdip.GdipDeleteFontFamily(family);
    if (!known)
        return false;
    // With spacing 2300 and em 2000, a 12-point font is 13.8 points high; at 300 dpi that is 13.8
    // / 72 x 300 = 57.5 pixels, or 57.5 / 300 x 25.4 = 4.87 on a page in millimetres.
    REAL inFontUnits = size * static_cast<REAL>(spacing) / static_cast<REAL>(em);
    REAL pixels = fontUnit == UnitPixel ? inFontUnits : inFontUnits * InchesPer(fontUnit) * dpi;
    height = pageUnit == UnitPixel ? pixels : pixels / dpi / InchesPer(pageUnit);
    // height has been written even when this is false, so a caller may use it only on true.
    return std::isfinite(height);
}

bool Near(REAL measured, REAL documented) {
    return std::fabs(measured - documented) <= Tolerance * std::fabs(documented);
}

// Whether the entry's height of font agrees with the documented one on a
// graphics of ProbeDpi in millimetres and in pixels.
bool AgreesAtProbeDpi(GpFont* font) {
    GpImage* bitmap = nullptr;
    GpGraphics* graphics = nullptr;
    bool agrees = true;
    if (gdip.GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat24bppRgb, nullptr, &bitmap) == Ok &&
        gdip.GdipBitmapSetResolution(bitmap, ProbeDpi, ProbeDpi) == Ok &&
        gdip.GdipGetImageGraphicsContext(bitmap, &graphics) == Ok) {
        // Both units are tried because an entry can be right in one and wrong in the other.
        for (GpUnit unit : {UnitMillimeter, UnitPixel}) {
            REAL measured = 0.0f, documented = 0.0f;
            // Calls fontHeight, not the wrapper, which would start the probe again. A step that
            // fails counts as agreement.
            if (gdip.GdipSetPageUnit(graphics, unit) == Ok &&
                fontHeight(font, graphics, &measured) == Ok &&
                DocumentedHeight(font, graphics, documented) && !Near(measured, documented))
                agrees = false;
        }
    }
    // The graphics draws on the bitmap, so it goes first.
    if (graphics != nullptr)
        gdip.GdipDeleteGraphics(graphics);
    if (bitmap != nullptr)
        gdip.GdipDisposeImage(bitmap);
    return agrees;
}

Probe ProbeHeights() {
    GpFontFamily* family = nullptr;
    GpFont* font = nullptr;
    Probe probe = Probe::Faithful;
    if (gdip.GdipGetGenericFontFamilySerif(&family) == Ok &&
        gdip.GdipCreateFont(family, 10.0f, 0, UnitMillimeter, &font) == Ok &&
        !AgreesAtProbeDpi(font))
        probe = Probe::Computed;
    if (font != nullptr)
        gdip.GdipDeleteFont(font);
    if (family != nullptr)
        gdip.GdipDeleteFontFamily(family);
    return probe;
}

GpStatus GDIPLUS_CALL FontHeight(GpFont* font, GpGraphics* graphics, REAL* height) {
    GpStatus status = fontHeight(font, graphics, height);
    REAL dpi = ReferenceDpi;
    // At 96 dpi the entry's height stands and no probe is made. The same holds when the resolution
    // cannot be read.
    if (status != Ok || graphics == nullptr || gdip.GdipGetDpiY(graphics, &dpi) != Ok ||
        dpi == ReferenceDpi)
        return status;
    if (found == Probe::NotYet)
        found = ProbeHeights();
    // A local takes the result, so *height keeps the entry's value if the computation is refused.
    REAL documented = 0.0f;
    if (found == Probe::Computed && DocumentedHeight(font, graphics, documented))
        *height = documented;
    return status;
}

} // namespace

void* FontHeightEntry(void* module, const char* name, void* function) {
    // The name is tested before ResolveAll, so other names resolve nothing. If an entry is
    // missing, the function is handed back unwrapped.
    if (function == nullptr || std::string_view(name) != "GdipGetFontHeight" || !ResolveAll(module))
        return function;
    fontHeight = reinterpret_cast<FontHeightFunction>(function);
    return reinterpret_cast<void*>(&FontHeight);
}

// Only the verdict is cleared; the next successful height off 96 dpi probes afresh.
void ReleaseFontHeight() {
    found = Probe::NotYet;
}

} // namespace ornavell
