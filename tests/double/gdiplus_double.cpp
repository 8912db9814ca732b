#include "gdiplus_double.h"

#include "internal/ornavell_internal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string_view>
#include <type_traits>
#include <unordered_map>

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

// Call text is built only when the double records it: in lean mode (the
// fuzzer's) an entry costs its ledger and state work alone.
#define ENTRY(entry, entryName, ...)                                                               \
    Entry entry(entryName);                                                                        \
    if (entry.recording)                                                                           \
    entry.Record({__VA_ARGS__})
#define RETURNS(entry, ...)                                                                        \
    do {                                                                                           \
        if ((entry).recording)                                                                     \
            (entry).Returns(__VA_ARGS__);                                                          \
    } while (0)

// One entry in progress: records itself (unless the double is lean),
// applies an injected failure.
struct Entry {
    const char* name;
    bool recording;
    std::size_t index = 0;

    explicit Entry(const char* entryName) : name(entryName), recording(!state.config.lean) {
        // After GdiplusShutdown every GDI+ object and entry is gone; only a new
        // startup may follow.
        if (state.shutDown && std::strcmp(name, "GdiplusStartup") != 0)
            state.errors.push_back(std::string(name) + ": called after GdiplusShutdown");
        if (recording) {
            index = state.calls.size();
            state.calls.push_back({name, name});
        }
    }
    // The older form, arguments formatted before the call even when lean:
    // prefer ENTRY, which formats them only when they are recorded.
    Entry(const char* entryName, std::initializer_list<std::string> args) : Entry(entryName) {
        Record(args);
    }
    void Record(std::initializer_list<std::string> args) {
        if (recording)
            state.calls[index].text += "(" + Join(args) + ")";
    }
    void Returns(const std::string& what) {
        if (recording)
            state.calls[index].text += " -> " + what;
    }
    // The injected status for this call, or Ok.
    GpStatus Injected() {
        if (state.failures.empty())
            return Ok;
        auto it = state.failures.find(name);
        if (it == state.failures.end() || it->second.remaining == 0)
            return Ok;
        if (it->second.remaining > 0)
            --it->second.remaining;
        RETURNS(*this, "status " + Int(it->second.status));
        return it->second.status;
    }
    bool HandsBackNull() {
        if (state.nullHandles.empty() || state.nullHandles.count(name) == 0)
            return false;
        RETURNS(*this, "null");
        return true;
    }
    void Error(const std::string& what) {
        state.errors.push_back((recording ? state.calls[index].text : std::string(name)) + ": " +
                               what);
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
    RETURNS(entry, HandleName(*out));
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
    ENTRY(e, "GdiplusStartup", Ptr(token),
          input ? "{" + Int(input->GdiplusVersion) + ", " + Ptr(input->DebugEventCallback) + ", " +
                      Int(input->SuppressBackgroundThread) + ", " +
                      Int(input->SuppressExternalCodecs) + "}"
                : "null",
          Ptr(output));
    if (GpStatus s = e.Injected())
        return s;
    if (input == nullptr || input->GdiplusVersion != 1 || token == nullptr)
        return InvalidParameter;
    *token = 0x7070;
    state.shutDown = false;
    return Ok;
}

void GDIPLUS_CALL GdiplusShutdown(std::uintptr_t token) {
    ENTRY(e, "GdiplusShutdown", Hex(static_cast<std::uint32_t>(token)));
    state.shutDown = true;
}

GpStatus GDIPLUS_CALL GdipCreateFromHDC(NativeDC hdc, GpGraphics** graphics) {
    ENTRY(e, "GdipCreateFromHDC", hdc ? "dc" : "null");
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
    ENTRY(e, "GdipDeleteGraphics", H(graphics));
    return Delete(e, graphics, Kind::Graphics);
}

// Saved states and containers share one stack of the graphics' modes: each
// push hands out the next number, and popping one also discards every
// entry pushed after it.
GpStatus PushModes(Entry& e, GpGraphics* graphics, std::uint32_t* out, const char* what) {
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr || out == nullptr)
        return InvalidParameter;
    *out = state.nextState++;
    g->saved[*out] = g->modes;
    RETURNS(e, std::string(what) + " " + Int(*out));
    return Ok;
}

GpStatus PopModes(Entry& e, GpGraphics* graphics, std::uint32_t number) {
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr)
        return InvalidParameter;
    auto it = g->saved.find(number);
    if (it == g->saved.end())
        return Ok; // GDI+ ignores a state it does not know
    g->modes = it->second;
    g->saved.erase(it, g->saved.end());
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSaveGraphics(GpGraphics* graphics, GraphicsState* saved) {
    ENTRY(e, "GdipSaveGraphics", H(graphics));
    return PushModes(e, graphics, saved, "state");
}

GpStatus GDIPLUS_CALL GdipRestoreGraphics(GpGraphics* graphics, GraphicsState saved) {
    ENTRY(e, "GdipRestoreGraphics", H(graphics), "state " + Int(saved));
    return PopModes(e, graphics, saved);
}

GpStatus GetDpi(const char* name, GpGraphics* graphics, REAL* dpi, bool x) {
    ENTRY(e, name, H(graphics));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr || dpi == nullptr)
        return InvalidParameter;
    *dpi = x ? g->dpiX : g->dpiY;
    RETURNS(e, Real(*dpi));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetDpiX(GpGraphics* graphics, REAL* dpi) {
    return GetDpi("GdipGetDpiX", graphics, dpi, true);
}
GpStatus GDIPLUS_CALL GdipGetDpiY(GpGraphics* graphics, REAL* dpi) {
    return GetDpi("GdipGetDpiY", graphics, dpi, false);
}

GpStatus GDIPLUS_CALL GdipSetPageUnit(GpGraphics* graphics, GpUnit unit) {
    ENTRY(e, "GdipSetPageUnit", H(graphics), Int(unit));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr || unit < 0 || unit > 6)
        return InvalidParameter;
    g->modes.pageUnit = unit;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit) {
    ENTRY(e, "GdipGetPageUnit", H(graphics));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr || unit == nullptr)
        return InvalidParameter;
    *unit = g->modes.pageUnit;
    RETURNS(e, Int(*unit));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetPageScale(GpGraphics* graphics, REAL scale) {
    ENTRY(e, "GdipSetPageScale", H(graphics), Real(scale));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr || !(scale > 0))
        return InvalidParameter;
    g->modes.pageScale = scale;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetPageScale(GpGraphics* graphics, REAL* scale) {
    ENTRY(e, "GdipGetPageScale", H(graphics));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr || scale == nullptr)
        return InvalidParameter;
    *scale = g->modes.pageScale;
    RETURNS(e, Real(*scale));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGraphicsClear(GpGraphics* graphics, ARGB color) {
    ENTRY(e, "GdipGraphicsClear", H(graphics), Hex(color));
    if (GpStatus s = e.Injected())
        return s;
    return Use(e, graphics, Kind::Graphics) ? Ok : InvalidParameter;
}

GpStatus SetMode(const char* name, GpGraphics* graphics, std::int32_t value,
                 std::int32_t GraphicsModes::*field) {
    ENTRY(e, name, H(graphics), Int(value));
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
        RETURNS(e, "status " + Int(NotImplemented));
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
    ENTRY(e, "GdipCreatePen1", Hex(color), Real(width), Int(unit));
    return MakePen(e, color, width, unit, pen);
}

GpStatus GDIPLUS_CALL GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen) {
    ENTRY(e, "GdipCreatePen2", H(brush), Real(width), Int(unit));
    Object* b = Use(e, brush, Kind::Brush);
    if (b == nullptr)
        return InvalidParameter;
    return MakePen(e, b->argb, width, unit, pen);
}

GpStatus GDIPLUS_CALL GdipDeletePen(GpPen* pen) {
    ENTRY(e, "GdipDeletePen", H(pen));
    return Delete(e, pen, Kind::Pen);
}

GpStatus SetCap(const char* name, GpPen* pen, std::int32_t cap, bool start) {
    ENTRY(e, name, H(pen), Int(cap));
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
    ENTRY(e, "GdipCreateSolidFill", Hex(color));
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
    ENTRY(e, "GdipDeleteBrush", H(brush));
    return Delete(e, brush, Kind::Brush);
}

GpStatus Draw(const char* name, GpGraphics* graphics, const void* tool, Kind kind, REAL a, REAL b,
              REAL c, REAL d) {
    ENTRY(e, name, H(graphics), H(tool), Real(a), Real(b), Real(c), Real(d));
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
    ENTRY(e, "GdipDrawString", H(graphics), Text(text), Int(length), H(font), Rect(layout),
          Ptr(format), H(brush));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* f = Use(e, font, Kind::Font);
    Object* b = Use(e, brush, Kind::Brush);
    return g && f && b && text && layout ? Ok : InvalidParameter;
}

GpStatus GDIPLUS_CALL GdipCreatePath(std::int32_t fillMode, GpPath** path) {
    ENTRY(e, "GdipCreatePath", Int(fillMode));
    if (GpStatus s = e.Injected())
        return s;
    if (path == nullptr)
        return InvalidParameter;
    Create(e, Kind::Path, Object{}, path);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDeletePath(GpPath* path) {
    ENTRY(e, "GdipDeletePath", H(path));
    return Delete(e, path, Kind::Path);
}

GpStatus GDIPLUS_CALL GdipAddPathString(GpPath* path, UtfText text, std::int32_t length,
                                        GpFontFamily* family, std::int32_t style, REAL emSize,
                                        const RectF* layout, GpStringFormat* format) {
    ENTRY(e, "GdipAddPathString", H(path), Text(text), Int(length), H(family), Int(style),
          Real(emSize), Rect(layout), Ptr(format));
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
    ENTRY(e, "GdipDrawPath", H(graphics), H(pen), H(path));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* p = Use(e, pen, Kind::Pen);
    Object* t = Use(e, path, Kind::Path);
    return g && p && t ? Ok : InvalidParameter;
}

GpStatus GDIPLUS_CALL GdipResetWorldTransform(GpGraphics* graphics) {
    ENTRY(e, "GdipResetWorldTransform", H(graphics));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr)
        return InvalidParameter;
    g->modes.world = Matrix{};
    return Ok;
}

GpStatus GDIPLUS_CALL GdipCreateMatrix(GpMatrix** matrix) {
    ENTRY(e, "GdipCreateMatrix");
    if (GpStatus s = e.Injected())
        return s;
    if (matrix == nullptr)
        return InvalidParameter;
    Create(e, Kind::Matrix, Object{}, matrix);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDeleteMatrix(GpMatrix* matrix) {
    ENTRY(e, "GdipDeleteMatrix", H(matrix));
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
    ENTRY(e, "GdipScaleMatrix", H(matrix), Real(sx), Real(sy), Int(order));
    return Combine(e, matrix, Scaling(sx, sy), order);
}
GpStatus GDIPLUS_CALL GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order) {
    ENTRY(e, "GdipRotateMatrix", H(matrix), Real(angle), Int(order));
    return Combine(e, matrix, Rotation(angle), order);
}
GpStatus GDIPLUS_CALL GdipTranslateMatrix(GpMatrix* matrix, REAL dx, REAL dy, GpMatrixOrder order) {
    ENTRY(e, "GdipTranslateMatrix", H(matrix), Real(dx), Real(dy), Int(order));
    return Combine(e, matrix, Translation(dx, dy), order);
}

GpStatus GDIPLUS_CALL GdipCloneMatrix(GpMatrix* matrix, GpMatrix** clone) {
    ENTRY(e, "GdipCloneMatrix", H(matrix));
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
    ENTRY(e, "GdipSetWorldTransform", H(graphics), H(matrix));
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
    ENTRY(e, "GdipCreateFontFamilyFromName", Text(name), Ptr(collection));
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
    RETURNS(e, "status " + Int(FontFamilyNotFound));
    return FontFamilyNotFound;
}

GpStatus GDIPLUS_CALL GdipDeleteFontFamily(GpFontFamily* family) {
    ENTRY(e, "GdipDeleteFontFamily", H(family));
    return Delete(e, family, Kind::FontFamily);
}

GpStatus GDIPLUS_CALL GdipCreateFont(GpFontFamily* family, REAL emSize, std::int32_t style,
                                     GpUnit unit, GpFont** font) {
    ENTRY(e, "GdipCreateFont", H(family), Real(emSize), Int(style), Int(unit));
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
    ENTRY(e, "GdipDeleteFont", H(font));
    return Delete(e, font, Kind::Font);
}

GpStatus GDIPLUS_CALL GdipGetFamily(GpFont* font, GpFontFamily** family) {
    ENTRY(e, "GdipGetFamily", H(font));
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
    ENTRY(e, "GdipGetFontStyle", H(font));
    if (GpStatus s = e.Injected())
        return s;
    Object* f = Use(e, font, Kind::Font);
    if (f == nullptr || style == nullptr)
        return InvalidParameter;
    *style = f->style;
    RETURNS(e, Int(*style));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetFontSize(GpFont* font, REAL* size) {
    ENTRY(e, "GdipGetFontSize", H(font));
    if (GpStatus s = e.Injected())
        return s;
    Object* f = Use(e, font, Kind::Font);
    if (f == nullptr || size == nullptr)
        return InvalidParameter;
    *size = f->emSize;
    RETURNS(e, Real(*size));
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
    ENTRY(e, "GdipGetFontHeight", H(font), H(graphics));
    if (GpStatus s = e.Injected())
        return s;
    Object* f = Use(e, font, Kind::Font);
    Use(e, graphics, Kind::Graphics);
    if (f == nullptr || height == nullptr)
        return InvalidParameter;
    *height = FontHeight(*f);
    RETURNS(e, Real(*height));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipMeasureString(GpGraphics* graphics, UtfText text, std::int32_t length,
                                        GpFont* font, const RectF* layout, GpStringFormat* format,
                                        RectF* bounds, std::int32_t* codepointsFitted,
                                        std::int32_t* linesFilled) {
    ENTRY(e, "GdipMeasureString", H(graphics), Text(text), Int(length), H(font), Rect(layout),
          Ptr(format), Ptr(bounds), Ptr(codepointsFitted), Ptr(linesFilled));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* f = Use(e, font, Kind::Font);
    if (!g || !f || !text || !layout || !bounds)
        return InvalidParameter;
    // Like GDI+, length units of the text, or all of it for -1.
    std::size_t chars = 0;
    while ((length < 0 || chars < static_cast<std::size_t>(length)) && text[chars] != 0)
        ++chars;
    // Text is laid out in world coordinates: a scaled world widens it, which
    // is what makes a measurement that forgets to reset the world visible.
    const Matrix& w = g->modes.world;
    double worldScaleX = std::sqrt(w.m11 * w.m11 + w.m12 * w.m12);
    *bounds = {layout->X, layout->Y,
               static_cast<REAL>(chars * f->emSize * advancePerEm * worldScaleX), FontHeight(*f)};
    RETURNS(e, Rect(bounds));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetGenericFontFamilySansSerif(GpFontFamily** family) {
    ENTRY(e, "GdipGetGenericFontFamilySansSerif");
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
    ENTRY(e, "GdipCreateHatchBrush", Int(style), Hex(fore), Hex(back));
    if (GpStatus s = e.Injected())
        return s;
    // GDI+ knows hatch styles 0 to 52.
    if (brush == nullptr || style < 0 || style > 52) {
        RETURNS(e, "status " + Int(InvalidParameter));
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
    ENTRY(e, "GdipCreateBitmapFromHBITMAP", bitmap ? "bitmap" : "null", Ptr(palette));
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
    ENTRY(e, "GdipDisposeImage", H(image));
    return Delete(e, image, Kind::Image);
}

GpStatus GDIPLUS_CALL GdipCreateTexture(GpImage* image, std::int32_t wrapMode, GpBrush** texture) {
    ENTRY(e, "GdipCreateTexture", H(image), Int(wrapMode));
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
    ENTRY(e, "GdipResetTextureTransform", H(texture));
    return TextureTransform(e, texture, nullptr, MatrixOrderPrepend);
}
GpStatus GDIPLUS_CALL GdipTranslateTextureTransform(GpBrush* texture, REAL dx, REAL dy,
                                                    GpMatrixOrder order) {
    ENTRY(e, "GdipTranslateTextureTransform", H(texture), Real(dx), Real(dy), Int(order));
    Matrix op = Translation(dx, dy);
    return TextureTransform(e, texture, &op, order);
}
GpStatus GDIPLUS_CALL GdipScaleTextureTransform(GpBrush* texture, REAL sx, REAL sy,
                                                GpMatrixOrder order) {
    ENTRY(e, "GdipScaleTextureTransform", H(texture), Real(sx), Real(sy), Int(order));
    Matrix op = Scaling(sx, sy);
    return TextureTransform(e, texture, &op, order);
}
GpStatus GDIPLUS_CALL GdipRotateTextureTransform(GpBrush* texture, REAL angle,
                                                 GpMatrixOrder order) {
    ENTRY(e, "GdipRotateTextureTransform", H(texture), Real(angle), Int(order));
    Matrix op = Rotation(angle);
    return TextureTransform(e, texture, &op, order);
}

GpStatus GenericFamily(const char* name, const char* face, GpFontFamily** family) {
    ENTRY(e, name);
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

// ---- text layout: a bitmap graphics to measure on, the clip, family metrics

GpStatus GDIPLUS_CALL GdipCreateBitmapFromScan0(std::int32_t width, std::int32_t height,
                                                std::int32_t stride, std::int32_t format,
                                                std::uint8_t* scan0, GpImage** bitmap) {
    ENTRY(e, "GdipCreateBitmapFromScan0", Int(width), Int(height), Int(stride), Hex(format),
          Ptr(scan0));
    if (GpStatus s = e.Injected())
        return s;
    if (bitmap == nullptr || width <= 0 || height <= 0)
        return InvalidParameter;
    Create(e, Kind::Image, Object{}, bitmap);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
    ENTRY(e, "GdipGetImageGraphicsContext", H(image));
    if (GpStatus s = e.Injected())
        return s;
    if (Use(e, image, Kind::Image) == nullptr || graphics == nullptr)
        return InvalidParameter;
    Object o{};
    o.modes.pageUnit = 2; // a bitmap's graphics starts in pixels
    Create(e, Kind::Graphics, o, graphics);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL w, REAL h,
                                      std::int32_t combineMode) {
    ENTRY(e, "GdipSetClipRect", H(graphics), Real(x), Real(y), Real(w), Real(h), Int(combineMode));
    if (GpStatus s = e.Injected())
        return s;
    return Use(e, graphics, Kind::Graphics) != nullptr ? Ok : InvalidParameter;
}

// An Arial-like face: design units per em, ascent, descent, line spacing.
GpStatus FamilyMetric(const char* name, const GpFontFamily* family, std::int32_t style,
                      std::uint16_t* out, std::uint16_t value) {
    ENTRY(e, name, H(family), Int(style));
    if (GpStatus s = e.Injected())
        return s;
    if (Use(e, family, Kind::FontFamily) == nullptr || out == nullptr)
        return InvalidParameter;
    *out = value;
    RETURNS(e, Int(value));
    return Ok;
}
GpStatus GDIPLUS_CALL GdipGetEmHeight(const GpFontFamily* family, std::int32_t style,
                                      std::uint16_t* value) {
    return FamilyMetric("GdipGetEmHeight", family, style, value, 2048);
}
GpStatus GDIPLUS_CALL GdipGetCellAscent(const GpFontFamily* family, std::int32_t style,
                                        std::uint16_t* value) {
    return FamilyMetric("GdipGetCellAscent", family, style, value, 1854);
}
GpStatus GDIPLUS_CALL GdipGetCellDescent(const GpFontFamily* family, std::int32_t style,
                                         std::uint16_t* value) {
    return FamilyMetric("GdipGetCellDescent", family, style, value, 434);
}
GpStatus GDIPLUS_CALL GdipGetLineSpacing(const GpFontFamily* family, std::int32_t style,
                                         std::uint16_t* value) {
    return FamilyMetric("GdipGetLineSpacing", family, style, value, 2355);
}

} // namespace modelled

// ---------------------------------------------------------------- transforms, groups, curves, pen
// style

namespace modelled {

// A container saves the graphics state like GdipSaveGraphics, from the same
// stack: ending it, or restoring a state saved before it, discards every
// state and container begun after. Inside a container the world is kept as
// it was, and what GdipGetWorldTransform reads is the world drawings go
// through.
GpStatus GDIPLUS_CALL GdipBeginContainer2(GpGraphics* graphics, GraphicsContainer* container) {
    ENTRY(e, "GdipBeginContainer2", H(graphics));
    return PushModes(e, graphics, container, "container");
}

GpStatus GDIPLUS_CALL GdipEndContainer(GpGraphics* graphics, GraphicsContainer container) {
    ENTRY(e, "GdipEndContainer", H(graphics), "container " + Int(container));
    return PopModes(e, graphics, container);
}

GpStatus GDIPLUS_CALL GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
    ENTRY(e, "GdipGetWorldTransform", H(graphics), H(matrix));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* m = Use(e, matrix, Kind::Matrix);
    if (g == nullptr || m == nullptr)
        return InvalidParameter;
    m->matrix = g->modes.world;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipShearMatrix(GpMatrix* matrix, REAL shx, REAL shy, GpMatrixOrder order) {
    ENTRY(e, "GdipShearMatrix", H(matrix), Real(shx), Real(shy), Int(order));
    return Combine(e, matrix, Matrix{1, shy, shx, 1, 0, 0}, order);
}

GpStatus GDIPLUS_CALL GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21,
                                            REAL m22, REAL dx, REAL dy) {
    ENTRY(e, "GdipSetMatrixElements", H(matrix), Real(m11), Real(m12), Real(m21), Real(m22),
          Real(dx), Real(dy));
    if (GpStatus s = e.Injected())
        return s;
    Object* m = Use(e, matrix, Kind::Matrix);
    if (m == nullptr)
        return InvalidParameter;
    m->matrix = {m11, m12, m21, m22, dx, dy};
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetPenWidth(GpPen* pen, REAL width) {
    ENTRY(e, "GdipSetPenWidth", H(pen), Real(width));
    if (GpStatus s = e.Injected())
        return s;
    Object* p = Use(e, pen, Kind::Pen);
    if (p == nullptr)
        return InvalidParameter;
    p->width = width;
    return Ok;
}

// GDI+'s dash styles are 0 to 4 and 5, custom.
GpStatus GDIPLUS_CALL GdipSetPenDashStyle(GpPen* pen, std::int32_t style) {
    ENTRY(e, "GdipSetPenDashStyle", H(pen), Int(style));
    if (GpStatus s = e.Injected())
        return s;
    Object* p = Use(e, pen, Kind::Pen);
    if (p == nullptr || style < 0 || style > 5)
        return InvalidParameter;
    p->dashStyle = style;
    return Ok;
}

// A drawing call with a tool and any number of reals.
template <typename... Reals>
GpStatus DrawReals(const char* name, GpGraphics* graphics, const void* tool, Kind kind,
                   Reals... reals) {
    ENTRY(e, name, H(graphics), H(tool), Real(reals)...);
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* t = Use(e, tool, kind);
    return g && t ? Ok : InvalidParameter;
}

GpStatus GDIPLUS_CALL GdipDrawArc(GpGraphics* g, GpPen* pen, REAL x, REAL y, REAL w, REAL h,
                                  REAL start, REAL sweep) {
    return DrawReals("GdipDrawArc", g, pen, Kind::Pen, x, y, w, h, start, sweep);
}
GpStatus GDIPLUS_CALL GdipDrawPie(GpGraphics* g, GpPen* pen, REAL x, REAL y, REAL w, REAL h,
                                  REAL start, REAL sweep) {
    return DrawReals("GdipDrawPie", g, pen, Kind::Pen, x, y, w, h, start, sweep);
}
GpStatus GDIPLUS_CALL GdipFillPie(GpGraphics* g, GpBrush* brush, REAL x, REAL y, REAL w, REAL h,
                                  REAL start, REAL sweep) {
    return DrawReals("GdipFillPie", g, brush, Kind::Brush, x, y, w, h, start, sweep);
}
GpStatus GDIPLUS_CALL GdipDrawBezier(GpGraphics* g, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2,
                                     REAL x3, REAL y3, REAL x4, REAL y4) {
    return DrawReals("GdipDrawBezier", g, pen, Kind::Pen, x1, y1, x2, y2, x3, y3, x4, y4);
}

// The points are not copied into the call text (a polygon may have
// thousands): the text shows the count, and the double keeps where they were
// read from. Like GDI+, it reads every point.
GpStatus Polygon(const char* name, GpGraphics* graphics, const void* tool, Kind kind,
                 const PointF* points, std::int32_t count) {
    ENTRY(e, name, H(graphics), H(tool), Ptr(points), Int(count));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* t = Use(e, tool, kind);
    if (!g || !t || points == nullptr || count < 1)
        return InvalidParameter;
    state.polygonPoints = points;
    state.polygonCount = count;
    volatile float sum = 0;
    for (std::int32_t i = 0; i < count; ++i)
        sum = sum + points[i].X + points[i].Y;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDrawPolygon(GpGraphics* g, GpPen* pen, const PointF* points,
                                      std::int32_t count) {
    return Polygon("GdipDrawPolygon", g, pen, Kind::Pen, points, count);
}
GpStatus GDIPLUS_CALL GdipFillPolygon2(GpGraphics* g, GpBrush* brush, const PointF* points,
                                       std::int32_t count) {
    return Polygon("GdipFillPolygon2", g, brush, Kind::Brush, points, count);
}
// GDI+ draws no line through fewer than two points.
GpStatus GDIPLUS_CALL GdipDrawLines(GpGraphics* g, GpPen* pen, const PointF* points,
                                    std::int32_t count) {
    if (count < 2) {
        ENTRY(e, "GdipDrawLines", H(g), H(pen), Ptr(points), Int(count));
        return InvalidParameter;
    }
    return Polygon("GdipDrawLines", g, pen, Kind::Pen, points, count);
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
        ENTRY(e, #name);                                                                           \
        return result();                                                                           \
    }
#include "internal/gdiplus_entries.h"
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
// The library calls every entry of the optional list, so each is modelled.
#define OPTIONAL_EXPORT(name) CALLED_EXPORT(name)
#define GDIPLUS_ENTRY(use, result, name, parameters) {#name, use##_EXPORT(name)},
const Export exports[] = {
#include "internal/gdiplus_entries.h"
#include "internal/gdiplus_optional_entries.h"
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
    // Every bind looks up all 80 names: a table made once keeps that cheap.
    static const std::unordered_map<std::string_view, void*> byName = [] {
        std::unordered_map<std::string_view, void*> table;
        for (const Export& e : exports)
            table.emplace(e.name, e.function);
        return table;
    }();
    auto it = byName.find(name);
    if (it == byName.end())
        return nullptr;
    if (!state.config.unresolved.empty() && state.config.unresolved.count(name) != 0)
        return nullptr;
    return it->second;
}

} // namespace gdiplus_double
