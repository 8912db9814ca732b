#include "gdiplus_double.h"

#include "ornavell.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <type_traits>

namespace gdiplus_double {
namespace {

constexpr GpStatus NotImplemented = 6;
constexpr GpStatus FontFamilyNotFound = 14;

State state;

std::string Real(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::string Int(long long value) {
    return std::to_string(value);
}

std::string Hex(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", value);
    return buffer;
}

std::string Text(UtfText text) {
    if (text == nullptr)
        return "null";
    std::string out = "\"";
    for (; *text; ++text) {
        char16_t c = *text;
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out + "\"";
}

std::string Rect(const RectF* rect) {
    if (rect == nullptr)
        return "null";
    return "{" + Real(rect->X) + ", " + Real(rect->Y) + ", " + Real(rect->Width) + ", " +
           Real(rect->Height) + "}";
}

std::string Ptr(const void* p) {
    return p == nullptr ? "null" : "&";
}

std::string Join(std::initializer_list<std::string> args) {
    std::string out;
    for (const std::string& arg : args) {
        if (!out.empty())
            out += ", ";
        out += arg;
    }
    return out;
}

std::uintptr_t Id(const void* handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

// One entry in progress: records itself, applies an injected failure.
struct Entry {
    std::size_t index;

    Entry(const char* name, std::initializer_list<std::string> args) {
        index = state.calls.size();
        state.calls.push_back({name, std::string(name) + "(" + Join(args) + ")"});
    }
    void Returns(const std::string& what) { state.calls[index].text += " -> " + what; }
    // The injected status for this call, or Ok.
    GpStatus Injected() {
        auto it = state.failures.find(state.calls[index].name);
        if (it == state.failures.end() || it->second.remaining == 0)
            return Ok;
        if (it->second.remaining > 0)
            --it->second.remaining;
        Returns("status " + Int(it->second.status));
        return it->second.status;
    }
    bool HandsBackNull() {
        if (state.nullHandles.count(state.calls[index].name) == 0)
            return false;
        Returns("null");
        return true;
    }
    void Error(const std::string& what) {
        state.errors.push_back(state.calls[index].text + ": " + what);
    }
};

// Checks a handle argument: null is InvalidParameter (GDI+ does the same),
// a dead, unknown or wrongly kinded handle is a fault of the caller.
Object* Use(Entry& entry, const void* handle, Kind kind) {
    if (handle == nullptr)
        return nullptr;
    auto it = state.live.find(Id(handle));
    if (it == state.live.end()) {
        entry.Error(state.dead.count(Id(handle)) ? "uses a deleted " + std::string(KindName(kind))
                                                 : "uses an unknown handle");
        return nullptr;
    }
    if (it->second.kind != kind) {
        entry.Error(std::string("passes a ") + KindName(it->second.kind) + " as a " +
                    KindName(kind));
        return nullptr;
    }
    return &it->second;
}

template <typename T> T* Create(Entry& entry, Kind kind, Object object, T** out) {
    if (entry.HandsBackNull()) {
        *out = nullptr;
        return nullptr;
    }
    object.kind = kind;
    object.id = state.nextId++;
    std::uintptr_t handle = object.id * 0x10;
    state.live[handle] = object;
    ++state.created[kind];
    *out = reinterpret_cast<T*>(handle);
    entry.Returns(HandleName(*out));
    return *out;
}

GpStatus Delete(Entry& entry, const void* handle, Kind kind) {
    if (handle == nullptr)
        return InvalidParameter;
    auto it = state.live.find(Id(handle));
    if (it == state.live.end()) {
        entry.Error(state.dead.count(Id(handle)) ? "deletes twice" : "deletes an unknown handle");
        return InvalidParameter;
    }
    if (it->second.kind != kind) {
        entry.Error(std::string("deletes a ") + KindName(it->second.kind) + " as a " +
                    KindName(kind));
        return InvalidParameter;
    }
    state.live.erase(it);
    state.dead.insert(Id(handle));
    return Ok;
}

#define H(handle) HandleName(handle)

// ---------------------------------------------------------------- modelled entries

namespace modelled {

GpStatus GDIPLUS_CALL GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input,
                                     void* output) {
    Entry e("GdiplusStartup",
            {Ptr(token),
             input ? "{" + Int(input->GdiplusVersion) + ", " + Ptr(input->DebugEventCallback) +
                         ", " + Int(input->SuppressBackgroundThread) + ", " +
                         Int(input->SuppressExternalCodecs) + "}"
                   : "null",
             Ptr(output)});
    if (GpStatus s = e.Injected())
        return s;
    if (input == nullptr || input->GdiplusVersion != 1 || token == nullptr)
        return InvalidParameter;
    *token = 0x7070;
    return Ok;
}

void GDIPLUS_CALL GdiplusShutdown(std::uintptr_t token) {
    Entry e("GdiplusShutdown", {Hex(static_cast<std::uint32_t>(token))});
}

GpStatus GDIPLUS_CALL GdipCreateFromHDC(NativeDC hdc, GpGraphics** graphics) {
    Entry e("GdipCreateFromHDC", {hdc ? "dc" : "null"});
    if (GpStatus s = e.Injected())
        return s;
    if (hdc == nullptr)
        return 3; // OutOfMemory, as GDI+ answers a null DC
    Object o{};
    o.hdc = hdc;
    o.dpiX = state.config.dpiX;
    o.dpiY = state.config.dpiY;
    Create(e, Kind::Graphics, o, graphics);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDeleteGraphics(GpGraphics* graphics) {
    Entry e("GdipDeleteGraphics", {H(graphics)});
    return Delete(e, graphics, Kind::Graphics);
}

GpStatus GDIPLUS_CALL GdipSaveGraphics(GpGraphics* graphics, GraphicsState* saved) {
    Entry e("GdipSaveGraphics", {H(graphics)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr || saved == nullptr)
        return InvalidParameter;
    *saved = state.nextState++;
    g->saved[*saved] = g->modes;
    e.Returns("state " + Int(*saved));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipRestoreGraphics(GpGraphics* graphics, GraphicsState saved) {
    Entry e("GdipRestoreGraphics", {H(graphics), "state " + Int(saved)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr)
        return InvalidParameter;
    auto it = g->saved.find(saved);
    if (it == g->saved.end())
        return Ok; // GDI+ ignores a state it does not know
    g->modes = it->second;
    // Restoring a state also discards every state saved after it.
    g->saved.erase(it, g->saved.end());
    return Ok;
}

GpStatus GetDpi(const char* name, GpGraphics* graphics, REAL* dpi, bool x) {
    Entry e(name, {H(graphics)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr || dpi == nullptr)
        return InvalidParameter;
    *dpi = x ? g->dpiX : g->dpiY;
    e.Returns(Real(*dpi));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetDpiX(GpGraphics* graphics, REAL* dpi) {
    return GetDpi("GdipGetDpiX", graphics, dpi, true);
}
GpStatus GDIPLUS_CALL GdipGetDpiY(GpGraphics* graphics, REAL* dpi) {
    return GetDpi("GdipGetDpiY", graphics, dpi, false);
}

GpStatus GDIPLUS_CALL GdipSetPageUnit(GpGraphics* graphics, GpUnit unit) {
    Entry e("GdipSetPageUnit", {H(graphics), Int(unit)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr || unit < 0 || unit > 6)
        return InvalidParameter;
    g->modes.pageUnit = unit;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit) {
    Entry e("GdipGetPageUnit", {H(graphics)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr || unit == nullptr)
        return InvalidParameter;
    *unit = g->modes.pageUnit;
    e.Returns(Int(*unit));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetPageScale(GpGraphics* graphics, REAL scale) {
    Entry e("GdipSetPageScale", {H(graphics), Real(scale)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr || !(scale > 0))
        return InvalidParameter;
    g->modes.pageScale = scale;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetPageScale(GpGraphics* graphics, REAL* scale) {
    Entry e("GdipGetPageScale", {H(graphics)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr || scale == nullptr)
        return InvalidParameter;
    *scale = g->modes.pageScale;
    e.Returns(Real(*scale));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGraphicsClear(GpGraphics* graphics, ARGB color) {
    Entry e("GdipGraphicsClear", {H(graphics), Hex(color)});
    if (GpStatus s = e.Injected())
        return s;
    return Use(e, graphics, Kind::Graphics) ? Ok : InvalidParameter;
}

GpStatus SetMode(const char* name, GpGraphics* graphics, std::int32_t value,
                 std::int32_t GraphicsModes::*field) {
    Entry e(name, {H(graphics), Int(value)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr)
        return InvalidParameter;
    g->modes.*field = value;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetSmoothingMode(GpGraphics* graphics, std::int32_t mode) {
    return SetMode("GdipSetSmoothingMode", graphics, mode, &GraphicsModes::smoothing);
}
GpStatus GDIPLUS_CALL GdipSetTextRenderingHint(GpGraphics* graphics, std::int32_t hint) {
    return SetMode("GdipSetTextRenderingHint", graphics, hint, &GraphicsModes::textHint);
}
GpStatus GDIPLUS_CALL GdipSetCompositingMode(GpGraphics* graphics, std::int32_t mode) {
    return SetMode("GdipSetCompositingMode", graphics, mode, &GraphicsModes::compositingMode);
}
GpStatus GDIPLUS_CALL GdipSetCompositingQuality(GpGraphics* graphics, std::int32_t quality) {
    return SetMode("GdipSetCompositingQuality", graphics, quality,
                   &GraphicsModes::compositingQuality);
}
GpStatus GDIPLUS_CALL GdipSetInterpolationMode(GpGraphics* graphics, std::int32_t mode) {
    return SetMode("GdipSetInterpolationMode", graphics, mode, &GraphicsModes::interpolation);
}
GpStatus GDIPLUS_CALL GdipSetPixelOffsetMode(GpGraphics* graphics, std::int32_t mode) {
    return SetMode("GdipSetPixelOffsetMode", graphics, mode, &GraphicsModes::pixelOffset);
}

GpStatus MakePen(Entry& e, ARGB argb, REAL width, GpUnit unit, GpPen** pen) {
    if (GpStatus s = e.Injected())
        return s;
    if (pen == nullptr || unit < 0 || unit > 6)
        return InvalidParameter;
    if (state.config.pensOnlyInWorldAndPixel && unit != UnitWorld && unit != UnitPixel) {
        e.Returns("status " + Int(NotImplemented));
        return NotImplemented;
    }
    Object o{};
    o.argb = argb;
    o.width = width;
    o.unit = unit;
    Create(e, Kind::Pen, o, pen);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen) {
    Entry e("GdipCreatePen1", {Hex(color), Real(width), Int(unit)});
    return MakePen(e, color, width, unit, pen);
}

GpStatus GDIPLUS_CALL GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen) {
    Entry e("GdipCreatePen2", {H(brush), Real(width), Int(unit)});
    Object* b = Use(e, brush, Kind::Brush);
    if (b == nullptr)
        return InvalidParameter;
    return MakePen(e, b->argb, width, unit, pen);
}

GpStatus GDIPLUS_CALL GdipDeletePen(GpPen* pen) {
    Entry e("GdipDeletePen", {H(pen)});
    return Delete(e, pen, Kind::Pen);
}

GpStatus SetCap(const char* name, GpPen* pen, std::int32_t cap, bool start) {
    Entry e(name, {H(pen), Int(cap)});
    if (GpStatus s = e.Injected())
        return s;
    Object* p = Use(e, pen, Kind::Pen);
    if (p == nullptr)
        return InvalidParameter;
    (start ? p->startCap : p->endCap) = cap;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetPenStartCap(GpPen* pen, std::int32_t cap) {
    return SetCap("GdipSetPenStartCap", pen, cap, true);
}
GpStatus GDIPLUS_CALL GdipSetPenEndCap(GpPen* pen, std::int32_t cap) {
    return SetCap("GdipSetPenEndCap", pen, cap, false);
}

GpStatus GDIPLUS_CALL GdipCreateSolidFill(ARGB color, GpBrush** brush) {
    Entry e("GdipCreateSolidFill", {Hex(color)});
    if (GpStatus s = e.Injected())
        return s;
    if (brush == nullptr)
        return InvalidParameter;
    Object o{};
    o.argb = color;
    Create(e, Kind::Brush, o, brush);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDeleteBrush(GpBrush* brush) {
    Entry e("GdipDeleteBrush", {H(brush)});
    return Delete(e, brush, Kind::Brush);
}

GpStatus Draw(const char* name, GpGraphics* graphics, const void* tool, Kind kind, REAL a, REAL b,
              REAL c, REAL d) {
    Entry e(name, {H(graphics), H(tool), Real(a), Real(b), Real(c), Real(d)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* t = Use(e, tool, kind);
    return g && t ? Ok : InvalidParameter;
}

GpStatus GDIPLUS_CALL GdipDrawRectangle(GpGraphics* g, GpPen* pen, REAL x, REAL y, REAL w, REAL h) {
    return Draw("GdipDrawRectangle", g, pen, Kind::Pen, x, y, w, h);
}
GpStatus GDIPLUS_CALL GdipFillRectangle(GpGraphics* g, GpBrush* brush, REAL x, REAL y, REAL w,
                                        REAL h) {
    return Draw("GdipFillRectangle", g, brush, Kind::Brush, x, y, w, h);
}
GpStatus GDIPLUS_CALL GdipDrawLine(GpGraphics* g, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
    return Draw("GdipDrawLine", g, pen, Kind::Pen, x1, y1, x2, y2);
}
GpStatus GDIPLUS_CALL GdipDrawEllipse(GpGraphics* g, GpPen* pen, REAL x, REAL y, REAL w, REAL h) {
    return Draw("GdipDrawEllipse", g, pen, Kind::Pen, x, y, w, h);
}
GpStatus GDIPLUS_CALL GdipFillEllipse(GpGraphics* g, GpBrush* brush, REAL x, REAL y, REAL w,
                                      REAL h) {
    return Draw("GdipFillEllipse", g, brush, Kind::Brush, x, y, w, h);
}

GpStatus GDIPLUS_CALL GdipDrawString(GpGraphics* graphics, UtfText text, std::int32_t length,
                                     GpFont* font, const RectF* layout, GpStringFormat* format,
                                     GpBrush* brush) {
    Entry e("GdipDrawString",
            {H(graphics), Text(text), Int(length), H(font), Rect(layout), Ptr(format), H(brush)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* f = Use(e, font, Kind::Font);
    Object* b = Use(e, brush, Kind::Brush);
    return g && f && b && text && layout ? Ok : InvalidParameter;
}

GpStatus GDIPLUS_CALL GdipCreatePath(std::int32_t fillMode, GpPath** path) {
    Entry e("GdipCreatePath", {Int(fillMode)});
    if (GpStatus s = e.Injected())
        return s;
    if (path == nullptr)
        return InvalidParameter;
    Create(e, Kind::Path, Object{}, path);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDeletePath(GpPath* path) {
    Entry e("GdipDeletePath", {H(path)});
    return Delete(e, path, Kind::Path);
}

GpStatus GDIPLUS_CALL GdipAddPathString(GpPath* path, UtfText text, std::int32_t length,
                                        GpFontFamily* family, std::int32_t style, REAL emSize,
                                        const RectF* layout, GpStringFormat* format) {
    Entry e("GdipAddPathString", {H(path), Text(text), Int(length), H(family), Int(style),
                                  Real(emSize), Rect(layout), Ptr(format)});
    if (GpStatus s = e.Injected())
        return s;
    Object* p = Use(e, path, Kind::Path);
    Object* f = Use(e, family, Kind::FontFamily);
    if (!p || !f || !text || !layout)
        return InvalidParameter;
    p->strings.push_back(Utf8(text));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
    Entry e("GdipDrawPath", {H(graphics), H(pen), H(path)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* p = Use(e, pen, Kind::Pen);
    Object* t = Use(e, path, Kind::Path);
    return g && p && t ? Ok : InvalidParameter;
}

GpStatus GDIPLUS_CALL GdipResetWorldTransform(GpGraphics* graphics) {
    Entry e("GdipResetWorldTransform", {H(graphics)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr)
        return InvalidParameter;
    g->modes.world = Matrix{};
    return Ok;
}

GpStatus GDIPLUS_CALL GdipCreateMatrix(GpMatrix** matrix) {
    Entry e("GdipCreateMatrix", {});
    if (GpStatus s = e.Injected())
        return s;
    if (matrix == nullptr)
        return InvalidParameter;
    Create(e, Kind::Matrix, Object{}, matrix);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDeleteMatrix(GpMatrix* matrix) {
    Entry e("GdipDeleteMatrix", {H(matrix)});
    return Delete(e, matrix, Kind::Matrix);
}

GpStatus Combine(Entry& e, GpMatrix* matrix, const Matrix& op, GpMatrixOrder order) {
    if (GpStatus s = e.Injected())
        return s;
    Object* m = Use(e, matrix, Kind::Matrix);
    if (m == nullptr || order < 0 || order > 1)
        return InvalidParameter;
    // Prepending applies op to a point before what the matrix holds.
    m->matrix = order == MatrixOrderPrepend ? Multiply(op, m->matrix) : Multiply(m->matrix, op);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipScaleMatrix(GpMatrix* matrix, REAL sx, REAL sy, GpMatrixOrder order) {
    Entry e("GdipScaleMatrix", {H(matrix), Real(sx), Real(sy), Int(order)});
    return Combine(e, matrix, Scaling(sx, sy), order);
}
GpStatus GDIPLUS_CALL GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order) {
    Entry e("GdipRotateMatrix", {H(matrix), Real(angle), Int(order)});
    return Combine(e, matrix, Rotation(angle), order);
}
GpStatus GDIPLUS_CALL GdipTranslateMatrix(GpMatrix* matrix, REAL dx, REAL dy, GpMatrixOrder order) {
    Entry e("GdipTranslateMatrix", {H(matrix), Real(dx), Real(dy), Int(order)});
    return Combine(e, matrix, Translation(dx, dy), order);
}

GpStatus GDIPLUS_CALL GdipCloneMatrix(GpMatrix* matrix, GpMatrix** clone) {
    Entry e("GdipCloneMatrix", {H(matrix)});
    if (GpStatus s = e.Injected())
        return s;
    Object* m = Use(e, matrix, Kind::Matrix);
    if (m == nullptr || clone == nullptr)
        return InvalidParameter;
    Object o{};
    o.matrix = m->matrix;
    Create(e, Kind::Matrix, o, clone);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
    Entry e("GdipSetWorldTransform", {H(graphics), H(matrix)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* m = Use(e, matrix, Kind::Matrix);
    if (g == nullptr || m == nullptr)
        return InvalidParameter;
    g->modes.world = m->matrix; // GDI+ copies the elements
    return Ok;
}

const char* const knownFamilies[] = {"Arial", "Liberation Sans", "Microsoft Sans Serif",
                                     "Times New Roman", "Courier New"};

GpStatus GDIPLUS_CALL GdipCreateFontFamilyFromName(UtfText name, GpFontCollection* collection,
                                                   GpFontFamily** family) {
    Entry e("GdipCreateFontFamilyFromName", {Text(name), Ptr(collection)});
    if (GpStatus s = e.Injected())
        return s;
    if (name == nullptr || family == nullptr)
        return InvalidParameter;
    std::string wanted = Utf8(name);
    for (const char* known : knownFamilies) {
        if (wanted == known) {
            Object o{};
            o.family = wanted;
            Create(e, Kind::FontFamily, o, family);
            return Ok;
        }
    }
    e.Returns("status " + Int(FontFamilyNotFound));
    return FontFamilyNotFound;
}

GpStatus GDIPLUS_CALL GdipDeleteFontFamily(GpFontFamily* family) {
    Entry e("GdipDeleteFontFamily", {H(family)});
    return Delete(e, family, Kind::FontFamily);
}

GpStatus GDIPLUS_CALL GdipCreateFont(GpFontFamily* family, REAL emSize, std::int32_t style,
                                     GpUnit unit, GpFont** font) {
    Entry e("GdipCreateFont", {H(family), Real(emSize), Int(style), Int(unit)});
    if (GpStatus s = e.Injected())
        return s;
    Object* f = Use(e, family, Kind::FontFamily);
    if (f == nullptr || font == nullptr)
        return InvalidParameter;
    Object o{};
    o.family = f->family;
    o.emSize = emSize;
    o.style = style;
    o.unit = unit;
    Create(e, Kind::Font, o, font);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDeleteFont(GpFont* font) {
    Entry e("GdipDeleteFont", {H(font)});
    return Delete(e, font, Kind::Font);
}

GpStatus GDIPLUS_CALL GdipGetFamily(GpFont* font, GpFontFamily** family) {
    Entry e("GdipGetFamily", {H(font)});
    if (GpStatus s = e.Injected())
        return s;
    Object* f = Use(e, font, Kind::Font);
    if (f == nullptr || family == nullptr)
        return InvalidParameter;
    Object o{};
    o.family = f->family;
    Create(e, Kind::FontFamily, o, family);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetFontStyle(GpFont* font, std::int32_t* style) {
    Entry e("GdipGetFontStyle", {H(font)});
    if (GpStatus s = e.Injected())
        return s;
    Object* f = Use(e, font, Kind::Font);
    if (f == nullptr || style == nullptr)
        return InvalidParameter;
    *style = f->style;
    e.Returns(Int(*style));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetFontSize(GpFont* font, REAL* size) {
    Entry e("GdipGetFontSize", {H(font)});
    if (GpStatus s = e.Injected())
        return s;
    Object* f = Use(e, font, Kind::Font);
    if (f == nullptr || size == nullptr)
        return InvalidParameter;
    *size = f->emSize;
    e.Returns(Real(*size));
    return Ok;
}

// Measured width per character, in ems.
constexpr float advancePerEm = 0.5f;

// Line spacing of Arial-like faces per em.
constexpr float lineSpacingPerEm = 1.1499023f;

float FontHeight(const Object& font) {
    return state.config.fontHeightOverride > 0 ? state.config.fontHeightOverride
                                               : font.emSize * lineSpacingPerEm;
}

GpStatus GDIPLUS_CALL GdipGetFontHeight(GpFont* font, GpGraphics* graphics, REAL* height) {
    Entry e("GdipGetFontHeight", {H(font), H(graphics)});
    if (GpStatus s = e.Injected())
        return s;
    Object* f = Use(e, font, Kind::Font);
    Use(e, graphics, Kind::Graphics);
    if (f == nullptr || height == nullptr)
        return InvalidParameter;
    *height = FontHeight(*f);
    e.Returns(Real(*height));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipMeasureString(GpGraphics* graphics, UtfText text, std::int32_t length,
                                        GpFont* font, const RectF* layout, GpStringFormat* format,
                                        RectF* bounds, std::int32_t* codepointsFitted,
                                        std::int32_t* linesFilled) {
    Entry e("GdipMeasureString",
            {H(graphics), Text(text), Int(length), H(font), Rect(layout), Ptr(format), Ptr(bounds),
             Ptr(codepointsFitted), Ptr(linesFilled)});
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* f = Use(e, font, Kind::Font);
    if (!g || !f || !text || !layout || !bounds)
        return InvalidParameter;
    std::size_t chars = 0;
    while (text[chars] != 0)
        ++chars;
    // Text is laid out in world coordinates: a scaled world widens it, which
    // is what makes a measurement that forgets to reset the world visible.
    const Matrix& w = g->modes.world;
    double worldScaleX = std::sqrt(w.m11 * w.m11 + w.m12 * w.m12);
    *bounds = {layout->X, layout->Y,
               static_cast<REAL>(chars * f->emSize * advancePerEm * worldScaleX), FontHeight(*f)};
    e.Returns(Rect(bounds));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetGenericFontFamilySansSerif(GpFontFamily** family) {
    Entry e("GdipGetGenericFontFamilySansSerif", {});
    if (GpStatus s = e.Injected())
        return s;
    if (family == nullptr)
        return InvalidParameter;
    Object o{};
    o.family = "Microsoft Sans Serif";
    Create(e, Kind::FontFamily, o, family);
    return Ok;
}

// ---------------------------------------------------------------- hatches, textures, images

GpStatus GDIPLUS_CALL GdipCreateHatchBrush(std::int32_t style, ARGB fore, ARGB back,
                                           GpBrush** brush) {
    Entry e("GdipCreateHatchBrush", {Int(style), Hex(fore), Hex(back)});
    if (GpStatus s = e.Injected())
        return s;
    // GDI+ knows hatch styles 0 to 52.
    if (brush == nullptr || style < 0 || style > 52) {
        e.Returns("status " + Int(InvalidParameter));
        return InvalidParameter;
    }
    Object o{};
    o.argb = fore;
    o.backArgb = back;
    o.brushType = 1;
    o.hatchStyle = style;
    Create(e, Kind::Brush, o, brush);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipCreateBitmapFromHBITMAP(NativeBitmap bitmap, NativePalette palette,
                                                  GpImage** image) {
    Entry e("GdipCreateBitmapFromHBITMAP", {bitmap ? "bitmap" : "null", Ptr(palette)});
    if (GpStatus s = e.Injected())
        return s;
    if (bitmap == nullptr || image == nullptr)
        return InvalidParameter;
    Object o{};
    o.bitmap = bitmap;
    Create(e, Kind::Image, o, image);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDisposeImage(GpImage* image) {
    Entry e("GdipDisposeImage", {H(image)});
    return Delete(e, image, Kind::Image);
}

GpStatus GDIPLUS_CALL GdipCreateTexture(GpImage* image, std::int32_t wrapMode, GpBrush** texture) {
    Entry e("GdipCreateTexture", {H(image), Int(wrapMode)});
    if (GpStatus s = e.Injected())
        return s;
    Object* i = Use(e, image, Kind::Image);
    if (i == nullptr || texture == nullptr || wrapMode < 0 || wrapMode > 4)
        return InvalidParameter;
    Object o{};
    o.brushType = 2;
    o.textureImage = i->id;
    o.wrapMode = wrapMode;
    Create(e, Kind::Brush, o, texture);
    return Ok;
}

// A texture brush's transform, changed as a matrix's is.
GpStatus TextureTransform(Entry& e, GpBrush* texture, const Matrix* op, GpMatrixOrder order) {
    if (GpStatus s = e.Injected())
        return s;
    Object* t = Use(e, texture, Kind::Brush);
    if (t == nullptr || t->brushType != 2 || order < 0 || order > 1)
        return InvalidParameter;
    if (op == nullptr)
        t->matrix = Matrix{};
    else
        t->matrix =
            order == MatrixOrderPrepend ? Multiply(*op, t->matrix) : Multiply(t->matrix, *op);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipResetTextureTransform(GpBrush* texture) {
    Entry e("GdipResetTextureTransform", {H(texture)});
    return TextureTransform(e, texture, nullptr, MatrixOrderPrepend);
}
GpStatus GDIPLUS_CALL GdipTranslateTextureTransform(GpBrush* texture, REAL dx, REAL dy,
                                                    GpMatrixOrder order) {
    Entry e("GdipTranslateTextureTransform", {H(texture), Real(dx), Real(dy), Int(order)});
    Matrix op = Translation(dx, dy);
    return TextureTransform(e, texture, &op, order);
}
GpStatus GDIPLUS_CALL GdipScaleTextureTransform(GpBrush* texture, REAL sx, REAL sy,
                                                GpMatrixOrder order) {
    Entry e("GdipScaleTextureTransform", {H(texture), Real(sx), Real(sy), Int(order)});
    Matrix op = Scaling(sx, sy);
    return TextureTransform(e, texture, &op, order);
}
GpStatus GDIPLUS_CALL GdipRotateTextureTransform(GpBrush* texture, REAL angle,
                                                 GpMatrixOrder order) {
    Entry e("GdipRotateTextureTransform", {H(texture), Real(angle), Int(order)});
    Matrix op = Rotation(angle);
    return TextureTransform(e, texture, &op, order);
}

GpStatus GenericFamily(const char* name, const char* face, GpFontFamily** family) {
    Entry e(name, {});
    if (GpStatus s = e.Injected())
        return s;
    if (family == nullptr)
        return InvalidParameter;
    Object o{};
    o.family = face;
    Create(e, Kind::FontFamily, o, family);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetGenericFontFamilySerif(GpFontFamily** family) {
    return GenericFamily("GdipGetGenericFontFamilySerif", "Times New Roman", family);
}
GpStatus GDIPLUS_CALL GdipGetGenericFontFamilyMonospace(GpFontFamily** family) {
    return GenericFamily("GdipGetGenericFontFamilyMonospace", "Courier New", family);
}

} // namespace modelled

// ---------------------------------------------------------------- bound-only entries

// The library binds these but never calls them: a call is recorded and is
// otherwise a no-op, so a test sees it if one ever happens.
namespace unmodelled {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define GDIPLUS_ENTRY(use, result, name, parameters)                                               \
    [[maybe_unused]] result GDIPLUS_CALL name parameters {                                         \
        Entry e(#name, {});                                                                        \
        return result();                                                                           \
    }
#include "gdiplus_entries.h"
#undef GDIPLUS_ENTRY
#pragma GCC diagnostic pop
} // namespace unmodelled

struct Export {
    const char* name;
    void* function;
};

// The explicit type makes a modelled function of the wrong signature fail to
// compile instead of being called with the wrong arguments.
template <typename Entry> void* Erase(Entry function) {
    return reinterpret_cast<void*>(function);
}
#define CALLED_EXPORT(name) Erase<decltype(GdiPlusRecord::name)>(&modelled::name)
#define SPARE_EXPORT(name) Erase<decltype(GdiPlusRecord::name)>(&unmodelled::name)
#define GDIPLUS_ENTRY(use, result, name, parameters) {#name, use##_EXPORT(name)},
const Export exports[] = {
#include "gdiplus_entries.h"
};
#undef GDIPLUS_ENTRY

} // namespace

// ---------------------------------------------------------------- public

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Graphics:
        return "graphics";
    case Kind::Pen:
        return "pen";
    case Kind::Brush:
        return "brush";
    case Kind::Font:
        return "font";
    case Kind::FontFamily:
        return "family";
    case Kind::Matrix:
        return "matrix";
    case Kind::Path:
        return "path";
    case Kind::Image:
        return "image";
    }
    return "?";
}

PointF Matrix::Apply(double x, double y) const {
    return {static_cast<REAL>(x * m11 + y * m21 + dx), static_cast<REAL>(x * m12 + y * m22 + dy)};
}

void PrintTo(const Matrix& m, std::ostream* out) {
    *out << "[" << m.m11 << " " << m.m12 << "; " << m.m21 << " " << m.m22 << "; " << m.dx << " "
         << m.dy << "]";
}

Matrix Multiply(const Matrix& a, const Matrix& b) {
    return {a.m11 * b.m11 + a.m12 * b.m21,      a.m11 * b.m12 + a.m12 * b.m22,
            a.m21 * b.m11 + a.m22 * b.m21,      a.m21 * b.m12 + a.m22 * b.m22,
            a.dx * b.m11 + a.dy * b.m21 + b.dx, a.dx * b.m12 + a.dy * b.m22 + b.dy};
}

Matrix Scaling(double sx, double sy) {
    return {sx, 0, 0, sy, 0, 0};
}

Matrix Rotation(double degrees) {
    double r = degrees * 3.14159265358979323846 / 180.0;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

Matrix Translation(double dx, double dy) {
    return {1, 0, 0, 1, dx, dy};
}

State& Double() {
    return state;
}

void Reset() {
    state = State{};
}

void FailCall(const std::string& name, GpStatus status, int times) {
    state.failures[name] = {status, times};
}

void NullHandleFrom(const std::string& name) {
    state.nullHandles.insert(name);
}

std::vector<std::string> CallTexts() {
    std::vector<std::string> out;
    for (const Call& call : state.calls)
        out.push_back(call.text);
    return out;
}

std::vector<std::string> CallNames() {
    std::vector<std::string> out;
    for (const Call& call : state.calls)
        out.push_back(call.name);
    return out;
}

std::size_t CountCalls(const std::string& name) {
    std::size_t n = 0;
    for (const Call& call : state.calls)
        n += call.name == name;
    return n;
}

std::size_t LiveCount() {
    return state.live.size();
}

std::size_t LiveCount(Kind kind) {
    std::size_t n = 0;
    for (const auto& [handle, object] : state.live)
        n += object.kind == kind;
    return n;
}

std::size_t CreatedCount(Kind kind) {
    auto it = state.created.find(kind);
    return it == state.created.end() ? 0 : it->second;
}

const Object* Find(const void* handle) {
    auto it = state.live.find(Id(handle));
    return it == state.live.end() ? nullptr : &it->second;
}

const Object& Get(const void* handle) {
    const Object* object = Find(handle);
    if (object == nullptr) {
        std::fprintf(stderr, "gdiplus double: %s is not live\n", HandleName(handle).c_str());
        std::abort();
    }
    return *object;
}

std::string Utf8(UtfText text) {
    std::string out;
    for (; text && *text; ++text)
        out += *text < 0x80 ? static_cast<char>(*text) : '?';
    return out;
}

std::string HandleName(const void* handle) {
    if (handle == nullptr)
        return "null";
    auto it = state.live.find(Id(handle));
    if (it != state.live.end())
        return std::string(KindName(it->second.kind)) + "#" + Int(it->second.id);
    return (state.dead.count(Id(handle)) ? "dead#" : "unknown#") + Int(Id(handle) / 0x10);
}

void* Lookup(const char* name) {
    for (const Export& e : exports)
        if (std::string(e.name) == name)
            return state.config.unresolved.count(name) ? nullptr : e.function;
    return nullptr;
}

} // namespace gdiplus_double
