#include "host/linux/text_placement.h"
#include "host/linux/group_world.h"
#include "host/linux/module_entry.h"
#include "host/linux/pen_widths.h"
#include "host/linux/probe_canvas.h"

#include <dlfcn.h>

#include <cstdint>
#include <string_view>

namespace ornavell {

namespace {

using UtfText = const char16_t*;
using DrawStringEntry = GpStatus (*)(GpGraphics*, UtfText, std::int32_t, GpFont*, const RectF*,
                                     GpStringFormat*, GpBrush*);
using MeasureStringEntry = GpStatus (*)(GpGraphics*, UtfText, std::int32_t, GpFont*, const RectF*,
                                        GpStringFormat*, RectF*, std::int32_t*, std::int32_t*);

struct Entries {
    DrawStringEntry GdipDrawString;
    MeasureStringEntry GdipMeasureString;
    GpStatus (*GdipGetPageUnit)(GpGraphics*, GpUnit*);
    GpStatus (*GdipGetPageScale)(GpGraphics*, REAL*);
    GpStatus (*GdipSetPageUnit)(GpGraphics*, GpUnit);
    GpStatus (*GdipSetPageScale)(GpGraphics*, REAL);
    GpStatus (*GdipGetDpiX)(GpGraphics*, REAL*);
    GpStatus (*GdipGetFamily)(GpFont*, GpFontFamily**);
    GpStatus (*GdipGetFontSize)(GpFont*, REAL*);
    GpStatus (*GdipGetFontUnit)(GpFont*, GpUnit*);
    GpStatus (*GdipGetFontStyle)(GpFont*, std::int32_t*);
    GpStatus (*GdipCreateFont)(GpFontFamily*, REAL, std::int32_t, GpUnit, GpFont**);
    GpStatus (*GdipDeleteFont)(GpFont*);
    GpStatus (*GdipDeleteFontFamily)(GpFontFamily*);
    // The probe's.
    GpStatus (*GdipGetGenericFontFamilySansSerif)(GpFontFamily**);
    GpStatus (*GdipCreateSolidFill)(ARGB, GpBrush**);
    GpStatus (*GdipDeleteBrush)(GpBrush*);
};

Entries gdip;
void* entriesModule;

// What the probe found: whether strings are placed from device units, and
// whether they are measured in pixels, on a page in physical units.
struct Faults {
    bool probed;
    bool placed;
    bool measured;
};
Faults found;

bool ResolveAll(void* module) {
    if (entriesModule == module)
        return gdip.GdipDrawString != nullptr;
    entriesModule = module;
    found = {};
    bool all = ResolveEntry(entriesModule, gdip.GdipDrawString, "GdipDrawString") &&
               ResolveEntry(entriesModule, gdip.GdipMeasureString, "GdipMeasureString") &&
               ResolveEntry(entriesModule, gdip.GdipGetPageUnit, "GdipGetPageUnit") &&
               ResolveEntry(entriesModule, gdip.GdipGetPageScale, "GdipGetPageScale") &&
               ResolveEntry(entriesModule, gdip.GdipSetPageUnit, "GdipSetPageUnit") &&
               ResolveEntry(entriesModule, gdip.GdipSetPageScale, "GdipSetPageScale") &&
               ResolveEntry(entriesModule, gdip.GdipGetDpiX, "GdipGetDpiX") &&
               ResolveEntry(entriesModule, gdip.GdipGetFamily, "GdipGetFamily") &&
               ResolveEntry(entriesModule, gdip.GdipGetFontSize, "GdipGetFontSize") &&
               ResolveEntry(entriesModule, gdip.GdipGetFontUnit, "GdipGetFontUnit") &&
               ResolveEntry(entriesModule, gdip.GdipGetFontStyle, "GdipGetFontStyle") &&
               ResolveEntry(entriesModule, gdip.GdipCreateFont, "GdipCreateFont") &&
               ResolveEntry(entriesModule, gdip.GdipDeleteFont, "GdipDeleteFont") &&
               ResolveEntry(entriesModule, gdip.GdipDeleteFontFamily, "GdipDeleteFontFamily") &&
               ResolveEntry(entriesModule, gdip.GdipGetGenericFontFamilySansSerif,
                            "GdipGetGenericFontFamilySansSerif") &&
               ResolveEntry(entriesModule, gdip.GdipCreateSolidFill, "GdipCreateSolidFill") &&
               ResolveEntry(entriesModule, gdip.GdipDeleteBrush, "GdipDeleteBrush");
    if (!all)
        gdip = {};
    return all;
}

bool Physical(GpUnit unit) {
    return unit >= 3 && unit <= UnitMillimeter; // point, inch, document, millimetre
}

// A graphics set to draw a string in pixels for one call, and how to undo it.
struct InPixels {
    GpGraphics* graphics = nullptr;
    GpUnit pageUnit = UnitPixel;
    REAL pageScale = 1.0f;
    REAL world[6] = {1, 0, 0, 1, 0, 0};
    bool worldChanged = false;
    float perPageUnit = 1.0f; // device units in one page unit, the page scale included
    GpFont* font = nullptr;   // the string's font, in pixels
};

// Sets the graphics to pixels for a string drawn (worldToo) or measured in
// font, with a font of the same face emScale times its size in page units;
// false, with nothing changed, when the page is in pixels or the font cannot
// be had in pixels.
bool SetToPixels(GpGraphics* graphics, GpFont* font, bool worldToo, InPixels& set) {
    set.graphics = graphics;
    if (graphics == nullptr || font == nullptr ||
        gdip.GdipGetPageUnit(graphics, &set.pageUnit) != Ok || !Physical(set.pageUnit) ||
        gdip.GdipGetPageScale(graphics, &set.pageScale) != Ok || !(set.pageScale > 0.0f))
        return false;
    GpUnit fontUnit = UnitWorld;
    REAL size = 0.0f, dpi = 96.0f;
    std::int32_t style = 0;
    if (gdip.GdipGetFontUnit(font, &fontUnit) != Ok || gdip.GdipGetFontSize(font, &size) != Ok ||
        gdip.GdipGetFontStyle(font, &style) != Ok || gdip.GdipGetDpiX(graphics, &dpi) != Ok)
        return false;
    float perInch = DeviceUnitsPerInch(graphics, dpi);
    set.perPageUnit = DeviceUnitsPer(set.pageUnit, perInch) * set.pageScale;
    // The font's size in page units: a world font's is, a physical one's is
    // converted; a pixel font is left as it is.
    float pageSize = fontUnit == UnitWorld ? size
                     : Physical(fontUnit)
                         ? size * DeviceUnitsPer(fontUnit, perInch) / set.perPageUnit
                         : 0.0f;
    if (!(pageSize > 0.0f))
        return false;
    if (worldToo && !ReadWholeWorld(graphics, set.world))
        return false;
    GpFontFamily* family = nullptr;
    if (gdip.GdipGetFamily(font, &family) != Ok)
        return false;
    // Drawn, the world takes the font to device units; measured, the font
    // is as large as it is on the device, so that it is laid out as drawn.
    float em = worldToo ? pageSize : pageSize * set.perPageUnit;
    GpStatus made = gdip.GdipCreateFont(family, em, style, UnitPixel, &set.font);
    gdip.GdipDeleteFontFamily(family);
    if (made != Ok || set.font == nullptr)
        return false;
    gdip.GdipSetPageUnit(graphics, UnitPixel);
    gdip.GdipSetPageScale(graphics, 1.0f);
    if (worldToo) {
        const REAL k = set.perPageUnit, *w = set.world;
        const REAL scaled[6] = {w[0] * k, w[1] * k, w[2] * k, w[3] * k, w[4] * k, w[5] * k};
        set.worldChanged = SetWholeWorld(graphics, scaled) == Ok;
    }
    return true;
}

void Restore(InPixels& set) {
    if (set.worldChanged)
        SetWholeWorld(set.graphics, set.world);
    gdip.GdipSetPageUnit(set.graphics, set.pageUnit);
    gdip.GdipSetPageScale(set.graphics, set.pageScale);
    gdip.GdipDeleteFont(set.font);
}

// On a 96 x 24 bitmap at 96 dpi in millimetres, a 4 mm "H" asked at 12 mm
// (45 pixels) from the left: whether its ink starts left of 30 pixels, and
// whether "HHHH" measures nearer its width in pixels than in millimetres.
Faults ProbeText() {
    constexpr int Width = 96, Height = 24;
    Faults faults{true, false, false};
    ProbeCanvas canvas;
    if (!OpenProbeCanvas(entriesModule, Width, Height, canvas))
        return faults;
    GpGraphics* graphics = canvas.graphics;
    GpFontFamily* family = nullptr;
    GpFont* font = nullptr;
    GpBrush* brush = nullptr;
    if (gdip.GdipGetGenericFontFamilySansSerif(&family) == Ok &&
        gdip.GdipCreateFont(family, 4.0f, 0, UnitMillimeter, &font) == Ok &&
        gdip.GdipCreateSolidFill(0xFF000000, &brush) == Ok) {
        gdip.GdipSetPageUnit(graphics, UnitMillimeter);
        const RectF at{12.0f, 1.0f, 0.0f, 0.0f};
        if (gdip.GdipDrawString(graphics, u"H", -1, font, &at, nullptr, brush) == Ok) {
            int left = Width;
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < left; ++x)
                    if (Inked(canvas, x, y))
                        left = x;
            faults.placed = left < 30;
        }
        const RectF unbounded{0.0f, 0.0f, 0.0f, 0.0f};
        RectF asIs{}, inPixels{};
        InPixels set;
        if (gdip.GdipMeasureString(graphics, u"HHHH", -1, font, &unbounded, nullptr, &asIs, nullptr,
                                   nullptr) == Ok &&
            SetToPixels(graphics, font, false, set)) {
            GpStatus measured = gdip.GdipMeasureString(graphics, u"HHHH", -1, set.font, &unbounded,
                                                       nullptr, &inPixels, nullptr, nullptr);
            float k = set.perPageUnit;
            Restore(set);
            float asPixels = inPixels.Width, asMillimetres = inPixels.Width / k;
            faults.measured = measured == Ok && asIs.Width - asMillimetres > asPixels - asIs.Width;
        }
    }
    if (brush != nullptr)
        gdip.GdipDeleteBrush(brush);
    if (font != nullptr)
        gdip.GdipDeleteFont(font);
    if (family != nullptr)
        gdip.GdipDeleteFontFamily(family);
    CloseProbeCanvas(canvas);
    return faults;
}

const Faults& Found() {
    if (!found.probed)
        found = ProbeText();
    return found;
}

GpStatus DrawString(GpGraphics* graphics, UtfText text, std::int32_t length, GpFont* font,
                    const RectF* layout, GpStringFormat* format, GpBrush* brush) {
    InPixels set;
    if (!Found().placed || layout == nullptr || !SetToPixels(graphics, font, true, set))
        return gdip.GdipDrawString(graphics, text, length, font, layout, format, brush);
    GpStatus status = gdip.GdipDrawString(graphics, text, length, set.font, layout, format, brush);
    Restore(set);
    return status;
}

GpStatus MeasureString(GpGraphics* graphics, UtfText text, std::int32_t length, GpFont* font,
                       const RectF* layout, GpStringFormat* format, RectF* bounds,
                       std::int32_t* fitted, std::int32_t* lines) {
    InPixels set;
    if (!Found().measured || layout == nullptr || bounds == nullptr ||
        !SetToPixels(graphics, font, false, set))
        return gdip.GdipMeasureString(graphics, text, length, font, layout, format, bounds, fitted,
                                      lines);
    // The box in device pixels; a width or height of 0 or less stays
    // unbounded.
    const float k = set.perPageUnit;
    RectF scaled{layout->X * k, layout->Y * k,
                 layout->Width > 0.0f ? layout->Width * k : layout->Width,
                 layout->Height > 0.0f ? layout->Height * k : layout->Height};
    GpStatus status = gdip.GdipMeasureString(graphics, text, length, set.font, &scaled, format,
                                             bounds, fitted, lines);
    Restore(set);
    if (status == Ok)
        *bounds = {bounds->X / k, bounds->Y / k, bounds->Width / k, bounds->Height / k};
    return status;
}

} // namespace

void* TextEntry(void* module, const char* name, void* function) {
    if (function == nullptr)
        return nullptr;
    std::string_view named(name);
    void* wrapper = named == "GdipDrawString"      ? reinterpret_cast<void*>(&DrawString)
                    : named == "GdipMeasureString" ? reinterpret_cast<void*>(&MeasureString)
                                                   : nullptr;
    return wrapper != nullptr && ResolveAll(module) ? wrapper : function;
}

void ReleaseTextPlacement() {
    found = {};
}

} // namespace ornavell
