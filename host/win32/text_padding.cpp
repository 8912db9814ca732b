#include "host/win32/text_padding.h"
#include "host/win32/module_entry.h"
#include "host/win32/probe_canvas.h"

#include "gdiplus/flat.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace ornavell {

namespace {

using DrawStringFunction = GpStatus(GDIPLUS_CALL*)(GpGraphics*, UtfText, std::int32_t, GpFont*,
                                                   const RectF*, GpStringFormat*, GpBrush*);
using MeasureStringFunction = GpStatus(GDIPLUS_CALL*)(GpGraphics*, UtfText, std::int32_t, GpFont*,
                                                      const RectF*, GpStringFormat*, RectF*,
                                                      std::int32_t*, std::int32_t*);

struct Entries {
    GpStatus(GDIPLUS_CALL* GdipGetPageUnit)(GpGraphics*, GpUnit*);
    GpStatus(GDIPLUS_CALL* GdipGetPageScale)(GpGraphics*, REAL*);
    GpStatus(GDIPLUS_CALL* GdipSetPageUnit)(GpGraphics*, GpUnit);
    GpStatus(GDIPLUS_CALL* GdipSetPageScale)(GpGraphics*, REAL);
    GpStatus(GDIPLUS_CALL* GdipGetFontUnit)(GpFont*, GpUnit*);
    GpStatus(GDIPLUS_CALL* GdipGetFontSize)(GpFont*, REAL*);
    GpStatus(GDIPLUS_CALL* GdipGetGenericFontFamilySansSerif)(GpFontFamily**);
    GpStatus(GDIPLUS_CALL* GdipDeleteFontFamily)(GpFontFamily*);
    GpStatus(GDIPLUS_CALL* GdipCreateFont)(GpFontFamily*, REAL, std::int32_t, GpUnit, GpFont**);
    GpStatus(GDIPLUS_CALL* GdipDeleteFont)(GpFont*);
    GpStatus(GDIPLUS_CALL* GdipCreateSolidFill)(ARGB, GpBrush**);
    GpStatus(GDIPLUS_CALL* GdipDeleteBrush)(GpBrush*);
};

constexpr GpUnit UnitPoint = 3;
// GDI+'s padding before and after a line laid out with no format.
constexpr REAL PaddingPerEm = 1.0f / 6.0f;
// The probe's font, in millimetres, and the page scale it is measured at.
constexpr REAL ProbeEm = 20.0f;
constexpr REAL ProbeScale = 0.5f;
// Columns between the letter drawn at page scale 1 and at ProbeScale beyond
// which the padding is taken as wrong: GDI+ puts both in the same column, a
// GDI+ padding by the font's size 6.3 columns apart at 96 dpi.
constexpr int ShiftedColumns = 3;

Entries gdip;
void* entriesModule;
// What the wrappers call: the entries as handed out before.
DrawStringFunction drawString;
MeasureStringFunction measureString;
enum class Probe { NotYet, Faithful, FontSizePadding };
Probe drawFound = Probe::NotYet;
Probe measureFound = Probe::NotYet;

bool ResolveAll(void* module) {
    if (entriesModule == module)
        return gdip.GdipGetPageUnit != nullptr;
    entriesModule = module;
    drawFound = measureFound = Probe::NotYet;
    bool all = ResolveEntry(module, gdip.GdipGetPageUnit, "GdipGetPageUnit") &&
               ResolveEntry(module, gdip.GdipGetPageScale, "GdipGetPageScale") &&
               ResolveEntry(module, gdip.GdipSetPageUnit, "GdipSetPageUnit") &&
               ResolveEntry(module, gdip.GdipSetPageScale, "GdipSetPageScale") &&
               ResolveEntry(module, gdip.GdipGetFontUnit, "GdipGetFontUnit") &&
               ResolveEntry(module, gdip.GdipGetFontSize, "GdipGetFontSize") &&
               ResolveEntry(module, gdip.GdipGetGenericFontFamilySansSerif,
                            "GdipGetGenericFontFamilySansSerif") &&
               ResolveEntry(module, gdip.GdipDeleteFontFamily, "GdipDeleteFontFamily") &&
               ResolveEntry(module, gdip.GdipCreateFont, "GdipCreateFont") &&
               ResolveEntry(module, gdip.GdipDeleteFont, "GdipDeleteFont") &&
               ResolveEntry(module, gdip.GdipCreateSolidFill, "GdipCreateSolidFill") &&
               ResolveEntry(module, gdip.GdipDeleteBrush, "GdipDeleteBrush");
    if (!all)
        gdip = {};
    return all;
}

// The leftmost inked column in rows [top, bottom), or -1.
int LeftInk(const ProbeCanvas& canvas, int top, int bottom) {
    for (int x = 0; x < canvas.width; ++x)
        for (int y = top; y < bottom; ++y)
            if (Inked(canvas, x, y))
                return x;
    return -1;
}

// The padding GdipMeasureString puts round "x" at the graphics' page scale,
// in world units: one "x" is its advance and both paddings, two are two
// advances and both paddings.
REAL MeasuredPadding(GpGraphics* graphics, GpFont* font) {
    RectF layout{0.0f, 0.0f, 0.0f, 0.0f}, one{}, two{};
    if (measureString(graphics, u"x", 1, font, &layout, nullptr, &one, nullptr, nullptr) != Ok ||
        measureString(graphics, u"xx", 2, font, &layout, nullptr, &two, nullptr, nullptr) != Ok)
        return 0.0f;
    return (2.0f * one.Width - two.Width) / 2.0f;
}

// On a millimetre canvas, an "l" at (10, 2) mm at page scale 1 and at
// (10, 27) mm at ProbeScale, with a ProbeEm font: GDI+ pads both by a sixth
// of the same em on the device, so both ink from the same column. The
// measure's padding likewise doubles in world units at a page scale of 0.5.
void ProbePadding(void* module) {
    drawFound = measureFound = Probe::Faithful;
    ProbeCanvas canvas;
    if (drawString == nullptr || measureString == nullptr ||
        !OpenProbeCanvas(module, 140, 200, canvas))
        return;
    GpFontFamily* family = nullptr;
    GpFont* font = nullptr;
    GpBrush* brush = nullptr;
    bool made = gdip.GdipGetGenericFontFamilySansSerif(&family) == Ok &&
                gdip.GdipCreateFont(family, ProbeEm, 0, UnitMillimeter, &font) == Ok &&
                gdip.GdipCreateSolidFill(0xFF000000u, &brush) == Ok &&
                gdip.GdipSetPageUnit(canvas.graphics, UnitMillimeter) == Ok;
    REAL padding = 0.0f, scaledPadding = 0.0f;
    if (made) {
        RectF upper{10.0f, 2.0f, 0.0f, 0.0f};
        drawString(canvas.graphics, u"l", 1, font, &upper, nullptr, brush);
        padding = MeasuredPadding(canvas.graphics, font);
        gdip.GdipSetPageScale(canvas.graphics, ProbeScale);
        RectF lower{10.0f / ProbeScale, 27.0f / ProbeScale, 0.0f, 0.0f};
        drawString(canvas.graphics, u"l", 1, font, &lower, nullptr, brush);
        scaledPadding = MeasuredPadding(canvas.graphics, font);
    }
    if (brush != nullptr)
        gdip.GdipDeleteBrush(brush);
    if (font != nullptr)
        gdip.GdipDeleteFont(font);
    if (family != nullptr)
        gdip.GdipDeleteFontFamily(family);
    FinishProbeDrawing(canvas);
    // The two lines' rows: 25 mm apart, about 94 pixels at 96 dpi.
    int upper = LeftInk(canvas, 0, 94), lower = LeftInk(canvas, 94, canvas.height);
    if (made && upper >= 0 && lower >= 0 && upper - lower >= ShiftedColumns)
        drawFound = Probe::FontSizePadding;
    // Documented: the padding in world units doubles at a page scale of 0.5.
    if (made && padding > 0.0f &&
        std::fabs(scaledPadding - padding) < std::fabs(scaledPadding - padding / ProbeScale))
        measureFound = Probe::FontSizePadding;
    CloseProbeCanvas(canvas);
}

// How far right of the padding the GDI+ puts GDI+'s own lies, in world
// units, for text in font on graphics with no format; 0 when the page scale
// is 1, or the font is not in the page's physical unit.
REAL Correction(GpGraphics* graphics, GpFont* font, void* module) {
    REAL scale = 1.0f, size = 0.0f;
    GpUnit pageUnit = UnitWorld, fontUnit = UnitWorld;
    if (graphics == nullptr || font == nullptr || gdip.GdipGetPageScale(graphics, &scale) != Ok ||
        scale == 1.0f || !(scale > 0.0f) || !std::isfinite(scale))
        return 0.0f;
    if (drawFound == Probe::NotYet)
        ProbePadding(module);
    if (gdip.GdipGetPageUnit(graphics, &pageUnit) != Ok || pageUnit < UnitPoint ||
        pageUnit > UnitMillimeter || gdip.GdipGetFontUnit(font, &fontUnit) != Ok ||
        fontUnit != pageUnit || gdip.GdipGetFontSize(font, &size) != Ok || !std::isfinite(size))
        return 0.0f;
    // GDI+'s padding is the em in drawing units, size / scale, over six;
    // this GDI+'s is the size itself over six.
    return size * PaddingPerEm * (1.0f / scale - 1.0f);
}

// layout moved right by shift, its width (when it has one) narrowed by as
// much on each side.
RectF Moved(const RectF& layout, REAL shift) {
    RectF moved = layout;
    moved.X += shift;
    if (layout.Width > 0.0f && layout.Width - 2.0f * shift > 0.0f)
        moved.Width -= 2.0f * shift;
    return moved;
}

GpStatus GDIPLUS_CALL DrawString(GpGraphics* graphics, UtfText text, std::int32_t length,
                                 GpFont* font, const RectF* layout, GpStringFormat* format,
                                 GpBrush* brush) {
    REAL shift =
        format == nullptr && layout != nullptr ? Correction(graphics, font, entriesModule) : 0.0f;
    if (shift == 0.0f || drawFound != Probe::FontSizePadding)
        return drawString(graphics, text, length, font, layout, format, brush);
    RectF moved = Moved(*layout, shift);
    return drawString(graphics, text, length, font, &moved, format, brush);
}

GpStatus GDIPLUS_CALL MeasureString(GpGraphics* graphics, UtfText text, std::int32_t length,
                                    GpFont* font, const RectF* layout, GpStringFormat* format,
                                    RectF* bounds, std::int32_t* fitted, std::int32_t* lines) {
    REAL shift = format == nullptr && layout != nullptr && bounds != nullptr
                     ? Correction(graphics, font, entriesModule)
                     : 0.0f;
    if (shift == 0.0f || measureFound != Probe::FontSizePadding)
        return measureString(graphics, text, length, font, layout, format, bounds, fitted, lines);
    RectF moved = Moved(*layout, shift);
    GpStatus status =
        measureString(graphics, text, length, font, &moved, format, bounds, fitted, lines);
    if (status == Ok) {
        bounds->X -= shift;
        if (bounds->Width > 0.0f)
            bounds->Width += 2.0f * shift;
    }
    return status;
}

} // namespace

void* TextPaddingEntry(void* module, const char* name, void* function) {
    std::string_view entry(name);
    if (function == nullptr || (entry != "GdipDrawString" && entry != "GdipMeasureString") ||
        !ResolveAll(module))
        return function;
    if (entry == "GdipDrawString") {
        drawString = reinterpret_cast<DrawStringFunction>(function);
        return reinterpret_cast<void*>(&DrawString);
    }
    measureString = reinterpret_cast<MeasureStringFunction>(function);
    return reinterpret_cast<void*>(&MeasureString);
}

void ReleaseTextPadding() {
    drawFound = measureFound = Probe::NotYet;
}

} // namespace ornavell
