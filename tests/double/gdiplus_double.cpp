/*
 * Stands in for the GDI+ flat API in tests: Lookup hands out functions by entry name, and these
 * keep a table of pretend objects instead of drawing. A typical entry records its name and
 * arguments through Entry, takes an injected failure if one is set, checks its handles with Use,
 * and then changes or reads the objects. Create and Delete move handles from live to dead, which
 * is how a use after deletion is told from a made-up handle. All of it sits in one State, which
 * tests set up through Double, FailCall and NullHandleFrom and read back through CallTexts,
 * LiveCount, Find and Get. Reset puts that state back to its beginning, so call it between tests
 * that must not see each other's calls.
 */
#include "gdiplus_double.h"

#include "internal/ornavell_internal.h"
#include "internal/portability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace gdiplus_double {
namespace {

// GDI+ status numbers that entries below return on purpose: 6 from MakePen for a refused unit, 14
// for a font family that is not found.
constexpr GpStatus NotImplemented = 6;
constexpr GpStatus FontFamilyNotFound = 14;

// The flat API passes no context to its functions, so the entries share this one object. Nothing
// locks it, so calls must not run on several threads at once.
State state;

// Seventeen significant digits tell any two different finite doubles apart, so a small drift in an
// argument shows in the call text. Whole numbers stay short: 2 prints as "2", while 0.1f, widened
// to double, prints as 0.10000000149011612.
std::string Real(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::string Int(long long value) {
    return std::to_string(value);
}

// Eight digits, padded with zeros, so colours line up as alpha, red, green, blue: opaque black is
// 0xFF000000.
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
            // Backslash, u, four digits and the terminator take 7 of the 8 bytes; a 16-bit unit
            // never needs more digits.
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

// Shows only whether a pointer was given. A real address would differ from run to run and make
// call texts impossible to compare.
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

// A handle is a number dressed as a pointer, made in Create. It serves as a key and must never be
// dereferenced.
std::uintptr_t Id(const void* handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

// Call text is built only when the double records it: in lean mode (the
// fuzzer's) an entry costs its ledger and state work alone.
#define ENTRY(entry, entryName, ...)                                                               \
    Entry entry(entryName);                                                                        \
    if (entry.recording)                                                                           \
    entry.Record({__VA_ARGS__})
// The arguments are evaluated only when the call is recorded, so building the text costs nothing
// in lean mode. The do/while makes it one statement that also works after an if without braces.
#define RETURNS(entry, ...)                                                                        \
    do {                                                                                           \
        if ((entry).recording)                                                                     \
            (entry).Returns(__VA_ARGS__);                                                          \
    } while (0)

// One entry in progress: records itself (unless the double is lean),
// applies an injected failure.
// The name's bit in State::injectedNames (FNV-1a).
std::size_t NameBit(std::string_view name) {
    // The 32-bit arithmetic is meant to wrap; unsigned overflow is well defined.
    std::uint32_t hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Two names can share one of the 1024 bits. That costs only a needless lookup, because
    // Injected and HandsBackNull still search by the full name when the bit is set.
    return hash % 1024;
}

// The text of a call grows in steps: the constructor stores the bare name, Record adds the
// arguments and Returns adds the outcome, as in "GdipCreateSolidFill(0xFF000000) -> brush#1". Make
// one at the top of each entry, since Injected, Use, Create and Delete work through it.
struct Entry {
    const char* name;
    // Fixed when the call begins, so index is used only if a record was really made.
    bool recording;
    // An index and not a reference, which would go stale if the list moves its records while
    // growing.
    std::size_t index = 0;

    // The shutdown check runs in lean mode too; only the call record is left out there.
    explicit Entry(const char* entryName) : name(entryName), recording(!state.config.lean) {
        // After GdiplusShutdown every GDI+ object and entry is gone; only a new
        // startup may follow.
        if (state.shutDown && std::strcmp(name, "GdiplusStartup") != 0)
            state.errors.push_back(std::string(name) + ": called after GdiplusShutdown");
        if (recording) {
            // Taken before the push, when the size is the position the new record will get.
            index = state.calls.size();
            state.calls.push_back({name, name});
        }
    }
    // The older form, arguments formatted before the call even when lean:
    // prefer ENTRY, which formats them only when they are recorded.
    Entry(const char* entryName, std::initializer_list<std::string> args) : Entry(entryName) {
        Record(args);
    }
    // An entry without arguments still gets its parentheses: "GdipCreateMatrix()".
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
        // Most calls have no failure set, so the cheap tests come first and the name is searched
        // for only when its bit is set.
        if (state.failures.empty() || !state.injectedNames[NameBit(name)])
            return Ok;
        auto it = state.failures.find(std::string_view(name));
        // A count of 0 is used up and the call proceeds normally. A positive count goes down with
        // each failure, and a negative one is never lowered, so it fails every time. With
        // FailCall(name, status, 2) the next two calls fail and the third works.
        if (it == state.failures.end() || it->second.remaining == 0)
            return Ok;
        if (it->second.remaining > 0)
            --it->second.remaining;
        RETURNS(*this, "status " + Int(it->second.status));
        return it->second.status;
    }
    // True when the entry is to answer Ok and yet give a null handle. The name is not used up, so
    // this holds for each later call until Reset.
    bool HandsBackNull() {
        if (state.nullHandles.empty() || !state.injectedNames[NameBit(name)] ||
            state.nullHandles.count(std::string_view(name)) == 0)
            return false;
        RETURNS(*this, "null");
        return true;
    }
    // Starts the message with the call as recorded so far, arguments included, or with the bare
    // name in lean mode. It only notes the fault; the entry decides what to return.
    void Error(const std::string& what) {
        state.errors.push_back((recording ? state.calls[index].text : std::string(name)) + ": " +
                               what);
    }
};

// Checks a handle argument: null is InvalidParameter (GDI+ does the same),
// a dead, unknown or wrongly kinded handle is a fault of the caller.
Object* Use(Entry& entry, const void* handle, Kind kind) {
    // Null is no fault to note here: the caller sees nullptr and answers InvalidParameter.
    if (handle == nullptr)
        return nullptr;
    auto it = state.live.find(Id(handle));
    if (it == state.live.end()) {
        // Telling deleted from unknown works because ids only count up, so a dead handle is not
        // given out again before Reset.
        entry.Error(state.dead.count(Id(handle)) ? "uses a deleted " + std::string(KindName(kind))
                                                 : "uses an unknown handle");
        return nullptr;
    }
    // Reads as, for example, "passes a pen as a brush".
    if (it->second.kind != kind) {
        entry.Error(std::string("passes a ") + KindName(it->second.kind) + " as a " +
                    KindName(kind));
        return nullptr;
    }
    // Points into the table of live objects. Entries copy what they need from it before they call
    // Create, which adds to that table.
    return &it->second;
}

// Registers a copy of object under a new handle and writes that handle to out. Handles are ids
// times 16, so id 3 becomes 0x30, and HandleName divides by 16 to get the number back. Entries
// ignore the returned pointer and answer Ok even when a null handle was asked for.
template <typename T> T* Create(Entry& entry, Kind kind, Object object, T** out) {
    // Nothing is registered or counted in this case, so the caller owes no delete.
    if (entry.HandsBackNull()) {
        *out = nullptr;
        return nullptr;
    }
    object.kind = kind;
    object.id = state.nextId++;
    std::uintptr_t handle = object.id * 0x10;
    state.live[handle] = object;
    // Counts creations only; Delete does not lower it.
    ++state.created[kind];
    *out = reinterpret_cast<T*>(handle);
    // Must follow the insertion into live, or HandleName would call the new object unknown.
    RETURNS(entry, HandleName(*out));
    return *out;
}

// Shared by the delete and dispose entries. It does not ask Injected, so FailCall on such an entry
// has no effect and a cleanup path always frees what it holds. Faults are noted and leave the
// table unchanged.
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
    // Gives back the reference that GdipCreateBitmapFromStream took. It has to happen before the
    // erase, which destroys the object that holds the pointer.
    if (it->second.stream != nullptr) // an image's reference to its stream
        it->second.stream->calls->Release(it->second.stream);
    state.live.erase(it);
    // Remembered until Reset, so that a second delete or a later use gets its own message.
    state.dead.insert(Id(handle));
    return Ok;
}

// In the delete entries this runs before the object goes, so their text says "pen#3" and not
// "dead#3".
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
    // Only version 1 is accepted. The check comes after the injected failure, so a test can make
    // startup fail with whatever status it likes.
    if (input == nullptr || input->GdiplusVersion != 1 || token == nullptr)
        return InvalidParameter;
    *token = 0x7070;
    // A new startup ends the shut-down state; without this line every later call would be noted as
    // coming after the shutdown.
    state.shutDown = false;
    return Ok;
}

// Leaves the live objects in the table, so LiveCount afterwards still shows what was not deleted
// in time. The token is recorded but not compared with the one startup gave.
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
    // The DC is only kept, never used. The resolution is copied from the configuration here, so
    // changing the configuration later does not affect a graphics that already exists.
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
    // Copies the whole set of modes: page unit and scale, world, clip and the quality settings.
    // The number comes from one counter for the whole double, so two graphics never get the same
    // one, and restoring on the wrong graphics finds nothing.
    g->saved[*out] = g->modes;
    RETURNS(e, std::string(what) + " " + Int(*out));
    return Ok;
}

// With states 5, 6 and 7 saved, popping 6 brings back the modes stored under 6 and drops 6 and 7;
// 5 can still be restored.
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
    // Erasing from the found entry to the end removes the later pushes only because saved is
    // ordered by number and the numbers grow. An unordered container would break this.
    g->saved.erase(it, g->saved.end());
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSaveGraphics(GpGraphics* graphics, GraphicsState* saved) {
    ENTRY(e, "GdipSaveGraphics", H(graphics));
    return PushModes(e, graphics, saved, "state");
}

GpStatus GDIPLUS_CALL GdipRestoreGraphics(GpGraphics* graphics, GraphicsState saved) {
    // The number is written with its word, so a text shows "state 6" here and "container 6" in
    // GdipEndContainer, although both come from one counter.
    ENTRY(e, "GdipRestoreGraphics", H(graphics), "state " + Int(saved));
    return PopModes(e, graphics, saved);
}

// One body for both axes. The name is passed in so that the call is recorded and failed under its
// GDI+ name and not under this helper's.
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
    // GDI+ numbers its units from 0, world, to 6, millimeter.
    if (g == nullptr || unit < 0 || unit > 6)
        return InvalidParameter;
    // Kept among the modes, so restoring a saved state or ending a container brings the old unit
    // back.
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
    // Written as !(scale > 0) so that NaN is refused along with zero and negative scales.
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
    // Nothing is painted; the colour can be seen only in the call text.
    return Use(e, graphics, Kind::Graphics) ? Ok : InvalidParameter;
}

// Sets one of the six plain drawing modes. The pointer to member selects the field, so each entry
// below is just a name and a field. The value is stored unchecked, whatever number it is.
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

// The common part of both pen constructors. The caller has recorded the call already; the injected
// failure is asked for here, once, so the callers must not ask again or a limited failure would be
// counted twice.
GpStatus MakePen(Entry& e, ARGB argb, REAL width, GpUnit unit, GpPen** pen) {
    if (GpStatus s = e.Injected())
        return s;
    if (pen == nullptr || unit < 0 || unit > 6)
        return InvalidParameter;
    // Lets a test play a GDI+ that takes pens only in world units or pixels. A pen in millimeters
    // then gets status 6, and the caller has to convert the width itself.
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
    // Looked up before MakePen asks for the injected failure, so a bad brush is noted even in a
    // call that is set to fail.
    Object* b = Use(e, brush, Kind::Brush);
    if (b == nullptr)
        return InvalidParameter;
    // Copied first because MakePen adds an object to the table that b points into.
    std::int32_t brushType = b->brushType;
    GpStatus status = MakePen(e, b->argb, width, unit, pen);
    // The null test matters with NullHandleFrom: the status is then Ok but there is no pen, and
    // live[0] would quietly create an object under the null handle.
    if (status == Ok && *pen != nullptr)
        state.live[Id(*pen)].brushType = brushType;
    return status;
}

GpStatus GDIPLUS_CALL GdipDeletePen(GpPen* pen) {
    ENTRY(e, "GdipDeletePen", H(pen));
    return Delete(e, pen, Kind::Pen);
}

// One body for both ends of the line; start selects which cap is set. The cap number is stored
// unchecked.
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
    // brushType stays as Object sets it. The other constructors give their own number: 1 for
    // hatches, 2 for textures, 3 for line gradients, 4 for path gradients. TextureTransform and
    // PathGradient rely on these to refuse other brushes.
    Object o{};
    o.argb = color;
    Create(e, Kind::Brush, o, brush);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDeleteBrush(GpBrush* brush) {
    ENTRY(e, "GdipDeleteBrush", H(brush));
    return Delete(e, brush, Kind::Brush);
}

// Records a shape of four numbers and checks both handles; nothing is drawn or kept. What the
// numbers mean, a box or two end points, depends on the entry.
GpStatus Draw(const char* name, GpGraphics* graphics, const void* tool, Kind kind, REAL a, REAL b,
              REAL c, REAL d) {
    ENTRY(e, name, H(graphics), H(tool), Real(a), Real(b), Real(c), Real(d));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    // Both handles are looked up before either result is tested, so one call can report two bad
    // handles.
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
    // The format may be null and is not checked; text and layout are required.
    return g && f && b && text && layout ? Ok : InvalidParameter;
}

GpStatus GDIPLUS_CALL GdipCreatePath(std::int32_t fillMode, GpPath** path) {
    ENTRY(e, "GdipCreatePath", Int(fillMode));
    if (GpStatus s = e.Injected())
        return s;
    // Fill mode 0 is alternate, 1 is winding.
    if (path == nullptr || fillMode < 0 || fillMode > 1)
        return InvalidParameter;
    Object o{};
    o.fillMode = fillMode;
    Create(e, Kind::Path, o, path);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDeletePath(GpPath* path) {
    ENTRY(e, "GdipDeletePath", H(path));
    return Delete(e, path, Kind::Path);
}

// The text is kept as a string and adds nothing to the path's points. A path holding only text
// therefore counts as empty for GdipGetPathLastPoint and GdipCreatePathGradientFromPath.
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
    // Like GDI+, length units of the text, or all of it for -1: a box's
    // lines each name their part of one long text.
    std::string run;
    // Length 3 of "Hello" keeps "Hel", and a zero ends the run early. Each unit gives one
    // character, '?' outside ASCII, so the length of the kept string equals the number of units
    // taken.
    for (std::int32_t i = 0; (length < 0 || i < length) && text[i] != 0; ++i)
        run += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    p->strings.push_back(std::move(run));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
    ENTRY(e, "GdipDrawPath", H(graphics), H(pen), H(path));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* p = Use(e, pen, Kind::Pen);
    Object* t = Use(e, path, Kind::Path);
    // All three handles were looked up first, so each bad one among them has been noted by now.
    return g && p && t ? Ok : InvalidParameter;
}

GpStatus GDIPLUS_CALL GdipResetWorldTransform(GpGraphics* graphics) {
    ENTRY(e, "GdipResetWorldTransform", H(graphics));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    if (g == nullptr)
        return InvalidParameter;
    // A default Matrix is the identity, which RegionCall relies on too.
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

// Order decides the result. With a matrix that doubles and an op that moves by 10, the point (1,
// 0) goes to (22, 0) when prepended, moved and then doubled, and to (12, 0) when appended, doubled
// and then moved.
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

// The clone is an object of its own with a copy of the elements, and the caller has to delete it
// separately.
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

// The faces the double treats as installed. Names are compared exactly, so "arial" is not found.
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
    // The alias is applied once, before the search, and its target must itself be a known face.
    // Otherwise the name goes on to the substitute or the failure below.
    if (auto alias = state.config.familyAliases.find(wanted);
        alias != state.config.familyAliases.end())
        wanted = alias->second;
    bool known = std::find(std::begin(knownFamilies), std::end(knownFamilies), wanted) !=
                 std::end(knownFamilies);
    // An unknown name fails with status 14 unless a substitute is configured. With the substitute
    // "Arial", asking for "Foo" succeeds and gives Arial, which the caller can discover only
    // through GdipGetFamilyName.
    if (!known && state.config.substituteFace.empty()) {
        RETURNS(e, "status " + Int(FontFamilyNotFound));
        return FontFamilyNotFound;
    }
    Object o{};
    o.family = known ? wanted : state.config.substituteFace;
    Create(e, Kind::FontFamily, o, family);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetFamilyName(const GpFontFamily* family, char16_t* name,
                                        std::uint16_t language) {
    ENTRY(e, "GdipGetFamilyName", H(family), Int(language));
    if (GpStatus s = e.Injected())
        return s;
    Object* f = Use(e, family, Kind::FontFamily);
    if (f == nullptr || name == nullptr)
        return InvalidParameter;
    // At most 31 units and the closing zero are written, so the caller's buffer needs room for 32.
    // A longer name is cut.
    std::size_t units = std::min<std::size_t>(f->family.size(), 31); // LF_FACESIZE - 1
    // The cast to unsigned char stops sign extension: where char is signed, a byte 0xE9 would
    // otherwise become 0xFFE9 instead of 0x00E9.
    for (std::size_t i = 0; i < units; ++i)
        name[i] = static_cast<unsigned char>(f->family[i]);
    name[units] = 0;
    RETURNS(e, "\"" + f->family.substr(0, units) + "\"");
    return Ok;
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
    // The font takes a copy of the name and keeps no link to the family, so the family may be
    // deleted while the font is still in use.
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

// Each call makes a new family object, even for the same font, and the caller must delete it.
// Forgetting to shows up in LiveCount(Kind::FontFamily).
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

// The factor is 2355 / 2048, so it agrees with the line spacing GdipGetLineSpacing reports when
// emHeight is configured as 2048. A size of 20 gives about 22.998. The font's unit and the
// graphics' resolution play no part.
float FontHeight(const Object& font) {
    return state.config.fontHeightOverride > 0 ? state.config.fontHeightOverride
                                               : font.emSize * lineSpacingPerEm;
}

GpStatus GDIPLUS_CALL GdipGetFontHeight(GpFont* font, GpGraphics* graphics, REAL* height) {
    ENTRY(e, "GdipGetFontHeight", H(font), H(graphics));
    if (GpStatus s = e.Injected())
        return s;
    Object* f = Use(e, font, Kind::Font);
    // Looked up only so that a dead or foreign handle is noted. The result is dropped, so a null
    // graphics is accepted.
    Use(e, graphics, Kind::Graphics);
    if (f == nullptr || height == nullptr)
        return InvalidParameter;
    *height = FontHeight(*f);
    RETURNS(e, Real(*height));
    return Ok;
}

// Every character is half an em wide, which makes widths easy to work out by hand: four characters
// at size 10 measure 20, or 40 in a world scaled by 2. The height is FontHeight, unscaled. The
// layout gives only the corner; its width and height do not wrap or limit the text, and the two
// count outputs are not written.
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
    // The length test comes first, so a text that is not terminated is not read past its given
    // length here.
    while ((length < 0 || chars < static_cast<std::size_t>(length)) && text[chars] != 0)
        ++chars;
    // Text is laid out in world coordinates: a scaled world widens it, which
    // is what makes a measurement that forgets to reset the world visible.
    const Matrix& w = g->modes.world;
    // The length of the world's first row is how far one unit along x is stretched. A pure
    // rotation gives 1, so turning the text does not change its measured width.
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
    // Set directly, without aliases or the substitute face, so the generic families are there even
    // when named ones are set to fail.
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
        // The status is written into the text here, so a test can see which style was refused.
        RETURNS(e, "status " + Int(InvalidParameter));
        return InvalidParameter;
    }
    Object o{};
    // argb holds the foreground and backArgb the background. Gradients use the same two fields for
    // their pair of colours.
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
    // The bitmap handle is only stored and its pixels are not read, so a test can check which
    // bitmap the image came from.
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
    // The image is remembered by id and not by handle, so the texture can still be matched to its
    // image after the image is disposed of.
    o.textureImage = i->id;
    o.wrapMode = wrapMode;
    Create(e, Kind::Brush, o, texture);
    return Ok;
}

// A texture brush's transform, changed as a matrix's is.
GpStatus TextureTransform(Entry& e, GpBrush* texture, const Matrix* op, GpMatrixOrder order) {
    // Both the reset and the changes come through here; a null op means reset. A brush that is not
    // a texture is refused even though its handle is good.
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
    // The order has no meaning for a reset. It is passed only because the range check applies to
    // it as well.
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

// For families GDI+ always offers. The face bypasses the aliases and the substitute, as in the
// sans serif entry above.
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
    // Only the size is checked. Stride, format and pixel pointer are recorded and not used, so a
    // null scan0 is fine.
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
    // The resolution is left as Object sets it, unlike GdipCreateFromHDC, which takes the
    // configured one.
    o.modes.pageUnit = 2; // a bitmap's graphics starts in pixels
    Create(e, Kind::Graphics, o, graphics);
    return Ok;
}

// An Arial-like face: design units per em, ascent, descent, line spacing.
GpStatus FamilyMetric(const char* name, const GpFontFamily* family, std::int32_t style,
                      std::uint16_t* out, std::uint16_t value) {
    // The value arrives ready from the caller, and style is recorded only, so bold and regular
    // give the same metrics for every family.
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
    // The one metric a test can configure. Ascent, descent and spacing below are fixed design
    // units, so changing the em height changes their ratio to the em.
    return FamilyMetric("GdipGetEmHeight", family, style, value, state.config.emHeight);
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
    // Ascent and descent add up to 1854 + 434 = 2288, which is 67 less than this spacing, so code
    // that takes one for the other gets a different result.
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
    // The number comes from the same counter as saved states, and PopModes does not tell the two
    // apart.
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
    // Copies into a matrix the caller made beforehand; no new object appears, so there is nothing
    // more to delete.
    m->matrix = g->modes.world;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipShearMatrix(GpMatrix* matrix, REAL shx, REAL shy, GpMatrixOrder order) {
    ENTRY(e, "GdipShearMatrix", H(matrix), Real(shx), Real(shy), Int(order));
    // With this layout x grows by shx times y, and y by shy times x. A shx of 2 takes (1, 3) to
    // (7, 3).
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
    // Replaces all six elements, so nothing of an earlier scale or offset remains.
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

// A dash array of positive lengths makes the pen's style custom (5).
GpStatus GDIPLUS_CALL GdipSetPenDashArray(GpPen* pen, const REAL* dashes, std::int32_t count) {
    // Built ahead of ENTRY because the loop does not fit into its arguments, so this text is made
    // in lean mode too. At most 64 lengths are written; the count after them is the real one.
    std::string lengths;
    for (std::int32_t i = 0; dashes != nullptr && i < count && i < 64; ++i)
        lengths += (i ? " " : "") + Real(dashes[i]);
    ENTRY(e, "GdipSetPenDashArray", H(pen), "{" + lengths + "}", Int(count));
    if (GpStatus s = e.Injected())
        return s;
    Object* p = Use(e, pen, Kind::Pen);
    if (p == nullptr || dashes == nullptr || count <= 0)
        return InvalidParameter;
    // Every length is tested before the pen is touched, so a refused array leaves the old dashes
    // and style in place. The negated test also catches NaN.
    for (std::int32_t i = 0; i < count; ++i)
        if (!(dashes[i] > 0.0f))
            return InvalidParameter;
    p->dashArray.assign(dashes, dashes + count);
    p->dashStyle = 5;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetPenDashOffset(GpPen* pen, REAL offset) {
    ENTRY(e, "GdipSetPenDashOffset", H(pen), Real(offset));
    if (GpStatus s = e.Injected())
        return s;
    Object* p = Use(e, pen, Kind::Pen);
    if (p == nullptr)
        return InvalidParameter;
    p->dashOffset = offset;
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
    // The pack expands to one recorded argument for each real, so an arc's text shows six numbers
    // after its handles and a Bezier curve's shows eight.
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
// Start point, two control points and end point, in that order.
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
    // One point is enough here. GdipDrawLines has its own, stricter limit.
    if (!g || !t || points == nullptr || count < 1)
        return InvalidParameter;
    // Kept so that a test can compare addresses. The array belongs to the caller and may be gone
    // after the call, so do not read through this pointer later; use lastPolygon.
    state.polygonPoints = points;
    // A copy only of short ones: the fuzzer draws long ones by the thousand.
    if (count <= 64)
        state.lastPolygon.assign(points, points + count);
    else
        state.lastPolygon.clear();
    state.polygonCount = count;
    // volatile stops the compiler from dropping a loop whose sum nobody uses. The points are thus
    // really read, and a memory checker can catch a count larger than the array.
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
    // Answered before Polygon, which would accept a single point. On this path the handles are not
    // looked up and an injected failure is neither applied nor used up.
    if (count < 2) {
        ENTRY(e, "GdipDrawLines", H(g), H(pen), Ptr(points), Int(count));
        return InvalidParameter;
    }
    return Polygon("GdipDrawLines", g, pen, Kind::Pen, points, count);
}

// Picture files. The double decodes any stream that is not empty: a PNG
// to the size its IHDR chunk gives, anything else to the configured size.
// It reads the stream through its table, from the start, and keeps a
// reference to it, as GDI+ may, until the image is disposed of.
GpStatus GDIPLUS_CALL GdipCreateBitmapFromStream(ComStream* stream, GpImage** bitmap) {
    ENTRY(e, "GdipCreateBitmapFromStream", Ptr(stream));
    if (GpStatus s = e.Injected())
        return s;
    if (stream == nullptr || bitmap == nullptr)
        return InvalidParameter;
    unsigned char head[24] = {};
    std::uint32_t got = 0;
    // Going back to the start first makes the result independent of where the caller left the
    // stream. A short read is fine as long as at least one byte came; only a negative result
    // counts as a failed read.
    if (stream->calls->Seek(stream, 0, 0, nullptr) != ComOk ||
        stream->calls->Read(stream, head, sizeof head, &got) < 0 || got == 0)
        return 13; // UnknownImageFormat
    Object o{};
    o.stream = stream;
    o.imageWidth = state.config.decodedSize.first;
    o.imageHeight = state.config.decodedSize.second;
    // All 24 bytes are needed: a PNG has an 8-byte signature, then the IHDR length and type, with
    // the width at byte 16 and the height at byte 20. A shorter file keeps the configured size.
    if (got == 24 && std::memcmp(head, "\x89PNG", 4) == 0) {
        // PNG numbers have their highest byte first, so the bytes 00 00 03 20 give 800. Widening
        // to 32 bits before the shift keeps the top byte out of the sign bit of an int.
        auto big = [&head](int at) {
            return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
                   std::uint32_t{head[at + 2]} << 8 | head[at + 3];
        };
        o.imageWidth = big(16);
        o.imageHeight = big(20);
    }
    // The reference keeps the stream alive for as long as the image; Delete releases it.
    stream->calls->AddRef(stream);
    Create(e, Kind::Image, o, bitmap);
    return Ok;
}

// One body for width and height. The recorded result comes from the object, so it shows the size
// decoded when the image was made.
GpStatus ImageSide(const char* name, GpImage* image, std::uint32_t* side, bool width) {
    ENTRY(e, name, H(image));
    if (GpStatus s = e.Injected())
        return s;
    Object* i = Use(e, image, Kind::Image);
    if (i == nullptr || side == nullptr)
        return InvalidParameter;
    *side = width ? i->imageWidth : i->imageHeight;
    RETURNS(e, Int(*side));
    return Ok;
}
GpStatus GDIPLUS_CALL GdipGetImageWidth(GpImage* image, std::uint32_t* width) {
    return ImageSide("GdipGetImageWidth", image, width, true);
}
GpStatus GDIPLUS_CALL GdipGetImageHeight(GpImage* image, std::uint32_t* height) {
    return ImageSide("GdipGetImageHeight", image, height, false);
}

GpStatus GDIPLUS_CALL GdipDrawImageRectRect(GpGraphics* g, GpImage* image, REAL x, REAL y, REAL w,
                                            REAL h, REAL sx, REAL sy, REAL sw, REAL sh,
                                            GpUnit sourceUnit, const GpImageAttributes* attributes,
                                            void* abort, void* abortData) {
    ENTRY(e, "GdipDrawImageRectRect", H(g), H(image), Real(x), Real(y), Real(w), Real(h), Real(sx),
          Real(sy), Real(sw), Real(sh), Int(sourceUnit), H(attributes), Ptr(abort), Ptr(abortData));
    if (GpStatus s = e.Injected())
        return s;
    // The || stops at the first bad handle, so unlike Draw this entry notes at most one fault in a
    // call.
    if (Use(e, g, Kind::Graphics) == nullptr || Use(e, image, Kind::Image) == nullptr)
        return InvalidParameter;
    // Attributes are optional: null is accepted, but a handle that is given must be live and of
    // the right kind.
    if (attributes != nullptr && Use(e, attributes, Kind::ImageAttributes) == nullptr)
        return InvalidParameter;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipCreateImageAttributes(GpImageAttributes** attributes) {
    ENTRY(e, "GdipCreateImageAttributes");
    if (GpStatus s = e.Injected())
        return s;
    if (attributes == nullptr)
        return InvalidParameter;
    Create(e, Kind::ImageAttributes, Object{}, attributes);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDisposeImageAttributes(GpImageAttributes* attributes) {
    // Like every delete, it frees whatever else it answers.
    ENTRY(e, "GdipDisposeImageAttributes", H(attributes));
    return Delete(e, attributes, Kind::ImageAttributes);
}

// GDI+'s wrap modes are 0 to 4.
GpStatus GDIPLUS_CALL GdipSetImageAttributesWrapMode(GpImageAttributes* attributes,
                                                     std::int32_t wrapMode, ARGB color,
                                                     std::int32_t clamp) {
    ENTRY(e, "GdipSetImageAttributesWrapMode", H(attributes), Int(wrapMode), Hex(color),
          Int(clamp));
    if (GpStatus s = e.Injected())
        return s;
    Object* a = Use(e, attributes, Kind::ImageAttributes);
    if (a == nullptr || wrapMode < 0 || wrapMode > 4)
        return InvalidParameter;
    // Only the wrap mode is kept. Colour and clamp can be checked in the call text alone.
    a->attributesWrap = wrapMode;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetImageAttributesColorMatrix(
    GpImageAttributes* attributes, std::int32_t adjustType, std::int32_t enable,
    const REAL* colorMatrix, const REAL* grayMatrix, std::int32_t flags) {
    // The matrix is five by five, row by row, so elements 0, 6, 12 and 18 are the first four on
    // its diagonal: the factors for red, green, blue and alpha. The text shows only these, while
    // the object keeps the whole matrix.
    ENTRY(e, "GdipSetImageAttributesColorMatrix", H(attributes), Int(adjustType), Int(enable),
          colorMatrix == nullptr ? std::string("null")
                                 : "{" + Real(colorMatrix[0]) + " " + Real(colorMatrix[6]) + " " +
                                       Real(colorMatrix[12]) + " " + Real(colorMatrix[18]) + "}",
          Ptr(grayMatrix), Int(flags));
    if (GpStatus s = e.Injected())
        return s;
    Object* a = Use(e, attributes, Kind::ImageAttributes);
    // A null matrix is allowed when the adjustment is being switched off, since it is not read in
    // that case.
    if (a == nullptr || (enable != 0 && colorMatrix == nullptr) || adjustType < 0 || adjustType > 4)
        return InvalidParameter;
    // Copies 25 values, so the caller must pass a full matrix. Switching off empties the copy, and
    // an empty one means no colour change is set.
    if (enable != 0)
        a->colorMatrix.assign(colorMatrix, colorMatrix + 25);
    else
        a->colorMatrix.clear();
    return Ok;
}

} // namespace modelled

// ---------------------------------------------------------------- paths, clips, joins, gradients

namespace modelled {

// A path entry: the path, live, or InvalidParameter.
#define PATH_OR_FAIL(e, path)                                                                      \
    if (GpStatus s = (e).Injected())                                                               \
        return s;                                                                                  \
    Object* p = Use(e, path, Kind::Path);                                                          \
    if (p == nullptr)                                                                              \
    return InvalidParameter

GpStatus GDIPLUS_CALL GdipResetPath(GpPath* path) {
    ENTRY(e, "GdipResetPath", H(path));
    // The macro also declares p and returns early on failure, so the lines after it use p without
    // testing it. It can appear only once in a function.
    PATH_OR_FAIL(e, path);
    p->points.clear();
    p->closedFigures = 0;
    p->fillMode = 0; // GDI+ resets the fill mode too
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetPathFillMode(GpPath* path, std::int32_t fillMode) {
    ENTRY(e, "GdipSetPathFillMode", H(path), Int(fillMode));
    PATH_OR_FAIL(e, path);
    if (fillMode < 0 || fillMode > 1)
        return InvalidParameter;
    p->fillMode = fillMode;
    return Ok;
}

// Leaves no trace in the path itself: the points carry no figure boundaries, so a new figure can
// be seen only in the calls.
GpStatus GDIPLUS_CALL GdipStartPathFigure(GpPath* path) {
    ENTRY(e, "GdipStartPathFigure", H(path));
    PATH_OR_FAIL(e, path);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipClosePathFigure(GpPath* path) {
    ENTRY(e, "GdipClosePathFigure", H(path));
    PATH_OR_FAIL(e, path);
    // Closing an empty path is accepted but not counted. On a path with points each call adds one,
    // even twice in a row.
    if (!p->points.empty())
        ++p->closedFigures;
    return Ok;
}

// Both ends are stored every time. Two lines that meet therefore hold four points, with the shared
// one twice, which matters when a test counts points.
GpStatus GDIPLUS_CALL GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2) {
    ENTRY(e, "GdipAddPathLine", H(path), Real(x1), Real(y1), Real(x2), Real(y2));
    PATH_OR_FAIL(e, path);
    p->points.push_back({x1, y1});
    p->points.push_back({x2, y2});
    return Ok;
}

GpStatus GDIPLUS_CALL GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3,
                                        REAL y3, REAL x4, REAL y4) {
    ENTRY(e, "GdipAddPathBezier", H(path), Real(x1), Real(y1), Real(x2), Real(y2), Real(x3),
          Real(y3), Real(x4), Real(y4));
    PATH_OR_FAIL(e, path);
    // The start point is stored along with the two control points and the end, so each curve adds
    // four.
    p->points.insert(p->points.end(), {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
    return Ok;
}

// The point of the ellipse inside (x, y, w, h) on the ray from its centre at
// angle degrees, as GDI+ places an arc's ends.
PointF OnEllipse(double x, double y, double w, double h, double angle) {
    double a = angle * 3.14159265358979323846 / 180.0;
    double rx = w / 2, ry = h / 2;
    // The angle of the ray is not the parameter of the ellipse unless it is a circle, so it is
    // converted first. In a box 4 wide and 2 high, 45 degrees gives t of about 63.4 degrees and a
    // point 0.894 right of and 0.894 below the centre, which does lie on the 45 degree ray. atan2
    // keeps the right quadrant.
    double t = std::atan2(std::sin(a) / std::fabs(ry), std::cos(a) / std::fabs(rx));
    return {static_cast<REAL>(x + rx + rx * std::cos(t)),
            static_cast<REAL>(y + ry + ry * std::sin(t))};
}

// Only the two ends of the arc are kept, which is enough for GdipGetPathLastPoint. The curve
// between them is not represented.
GpStatus GDIPLUS_CALL GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL w, REAL h, REAL start,
                                     REAL sweep) {
    ENTRY(e, "GdipAddPathArc", H(path), Real(x), Real(y), Real(w), Real(h), Real(start),
          Real(sweep));
    PATH_OR_FAIL(e, path);
    p->points.push_back(OnEllipse(x, y, w, h, start));
    p->points.push_back(OnEllipse(x, y, w, h, start + sweep));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL w, REAL h) {
    ENTRY(e, "GdipAddPathEllipse", H(path), Real(x), Real(y), Real(w), Real(h));
    PATH_OR_FAIL(e, path);
    // The four outermost points stand for the curve, in the order right, bottom, left, top, so the
    // last point of the path is then the top one. An ellipse is closed in itself and counts as a
    // closed figure at once.
    p->points.insert(p->points.end(),
                     {{x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}, {x + w / 2, y}});
    ++p->closedFigures;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipAddPathPath(GpPath* path, GpPath* added, std::int32_t connect) {
    ENTRY(e, "GdipAddPathPath", H(path), H(added), Int(connect));
    PATH_OR_FAIL(e, path);
    Object* a = Use(e, added, Kind::Path);
    // A path is not added to itself: inserting a vector's own range into it would read through
    // iterators that the insertion invalidates.
    if (a == nullptr || a == p)
        return InvalidParameter;
    p->points.insert(p->points.end(), a->points.begin(), a->points.end());
    p->closedFigures += a->closedFigures;
    return Ok;
}

// GDI+ leaves the point as it is for a path without points.
GpStatus GDIPLUS_CALL GdipGetPathLastPoint(GpPath* path, PointF* last) {
    ENTRY(e, "GdipGetPathLastPoint", H(path));
    PATH_OR_FAIL(e, path);
    if (last == nullptr)
        return InvalidParameter;
    if (!p->points.empty())
        *last = p->points.back();
    // For an empty path the text shows whatever value the caller had put into the point.
    RETURNS(e, "{" + Real(last->X) + ", " + Real(last->Y) + "}");
    return Ok;
}

GpStatus GDIPLUS_CALL GdipTransformPath(GpPath* path, GpMatrix* matrix) {
    ENTRY(e, "GdipTransformPath", H(path), H(matrix));
    PATH_OR_FAIL(e, path);
    Object* m = Use(e, matrix, Kind::Matrix);
    if (m == nullptr)
        return InvalidParameter;
    // The points are changed in place for good, so transforming twice applies the matrix twice.
    for (PointF& point : p->points)
        point = m->matrix.Apply(point.X, point.Y);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path) {
    ENTRY(e, "GdipFillPath", H(graphics), H(brush), H(path));
    if (GpStatus s = e.Injected())
        return s;
    Object* g = Use(e, graphics, Kind::Graphics);
    Object* b = Use(e, brush, Kind::Brush);
    Object* p = Use(e, path, Kind::Path);
    return g && b && p ? Ok : InvalidParameter;
}

GpStatus GDIPLUS_CALL GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy,
                                        GpMatrix** matrix) {
    ENTRY(e, "GdipCreateMatrix2", Real(m11), Real(m12), Real(m21), Real(m22), Real(dx), Real(dy));
    if (GpStatus s = e.Injected())
        return s;
    if (matrix == nullptr)
        return InvalidParameter;
    Object o{};
    o.matrix = {m11, m12, m21, m22, dx, dy};
    Create(e, Kind::Matrix, o, matrix);
    return Ok;
}

// Writes six values, so the caller's array needs that much room. They are kept as doubles and
// rounded to float only here.
GpStatus GDIPLUS_CALL GdipGetMatrixElements(GpMatrix* matrix, REAL* elements) {
    ENTRY(e, "GdipGetMatrixElements", H(matrix));
    if (GpStatus s = e.Injected())
        return s;
    Object* m = Use(e, matrix, Kind::Matrix);
    if (m == nullptr || elements == nullptr)
        return InvalidParameter;
    const Matrix& x = m->matrix;
    const double values[6] = {x.m11, x.m12, x.m21, x.m22, x.dx, x.dy};
    for (int i = 0; i < 6; ++i)
        elements[i] = static_cast<REAL>(values[i]);
    return Ok;
}

// GDI+'s combine modes are 0 (replace) to 5 (complement).
GpStatus Clip(Entry& e, GpGraphics* graphics, std::int32_t mode, Object** g) {
    // The common start of the clip and region entries: injected failure, graphics, then the range
    // of the mode. Callers must not ask Injected again, or one call would use up two failures.
    if (GpStatus s = e.Injected())
        return s;
    *g = Use(e, graphics, Kind::Graphics);
    return *g == nullptr || mode < 0 || mode > 5 ? InvalidParameter : Ok;
}

GpStatus GDIPLUS_CALL GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL w, REAL h,
                                      std::int32_t mode) {
    ENTRY(e, "GdipSetClipRect", H(graphics), Real(x), Real(y), Real(w), Real(h), Int(mode));
    Object* g = nullptr;
    if (GpStatus s = Clip(e, graphics, mode, &g))
        return s;
    // Like GDI+, the rectangle is taken through the world of the call.
    PointF corner = g->modes.world.Apply(x, y);
    // Only two opposite corners are taken through the world. Scaled by 2, the rectangle (1, 2, 3,
    // 4) runs from (2, 4) to (8, 12) and is noted as "rect 2 4 6 8".
    PointF far = g->modes.world.Apply(x + w, y + h);
    // The clip is a list of descriptions and not a computed area. Mode 0 replaces the list; any
    // other mode appends, and the mode itself can be seen only in the call text.
    if (mode == 0)
        g->modes.clip.clear();
    g->modes.clip.push_back("rect " + Real(corner.X) + " " + Real(corner.Y) + " " +
                            Real(far.X - corner.X) + " " + Real(far.Y - corner.Y));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetClipPath(GpGraphics* graphics, GpPath* path, std::int32_t mode) {
    ENTRY(e, "GdipSetClipPath", H(graphics), H(path), Int(mode));
    Object* g = nullptr;
    if (GpStatus s = Clip(e, graphics, mode, &g))
        return s;
    // Looked up after the graphics and mode have passed, so a bad path is noted only when those
    // were good.
    Object* p = Use(e, path, Kind::Path);
    if (p == nullptr)
        return InvalidParameter;
    if (mode == 0)
        g->modes.clip.clear();
    // A snapshot: later changes to the path do not reach the clip. The "mode" in this text is the
    // path's fill mode, not the combine mode of the call.
    g->modes.clip.push_back(H(path) + " of " + Int(static_cast<long long>(p->points.size())) +
                            " points, mode " + Int(p->fillMode));
    return Ok;
}

GpStatus GDIPLUS_CALL GdipResetClip(GpGraphics* graphics) {
    ENTRY(e, "GdipResetClip", H(graphics));
    Object* g = nullptr;
    // Resetting has no mode of its own; 0 is passed because it is in range and lets the shared
    // checks run.
    if (GpStatus s = Clip(e, graphics, 0, &g))
        return s;
    g->modes.clip.clear();
    return Ok;
}

GpStatus GDIPLUS_CALL GdipCreateRegion(GpRegion** region) {
    ENTRY(e, "GdipCreateRegion");
    if (GpStatus s = e.Injected())
        return s;
    if (region == nullptr)
        return InvalidParameter;
    // A new region has no areas until GdipGetClip fills it.
    Create(e, Kind::Region, Object{}, region);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipDeleteRegion(GpRegion* region) {
    ENTRY(e, "GdipDeleteRegion", H(region));
    return Delete(e, region, Kind::Region);
}

// A region is read and set in the world, page unit and scale of the call,
// which the double does not carry its areas through: a read or set other
// than in device pixels (identity world, pixels at scale 1) is an error of
// the caller's, for the double.
GpStatus RegionCall(Entry& e, GpGraphics* graphics, GpRegion* region, std::int32_t mode, Object** g,
                    Object** r) {
    if (GpStatus s = Clip(e, graphics, mode, g))
        return s;
    *r = Use(e, region, Kind::Region);
    if (*r == nullptr)
        return InvalidParameter;
    const GraphicsModes& m = (*g)->modes;
    // The fault is noted but the call still succeeds, so the code under test goes on as usual and
    // the test finds the message among the errors afterwards.
    if (!(m.world == Matrix{}) || m.pageUnit != UnitPixel || m.pageScale != 1.0f)
        e.Error("reads or sets a region other than in device pixels");
    return Ok;
}

GpStatus GDIPLUS_CALL GdipGetClip(GpGraphics* graphics, GpRegion* region) {
    ENTRY(e, "GdipGetClip", H(graphics), H(region));
    Object *g = nullptr, *r = nullptr;
    if (GpStatus s = RegionCall(e, graphics, region, 0, &g, &r))
        return s;
    // Replaces what the region held with a copy, so later clip changes do not alter it. Reading
    // the clip here and setting it back with mode 0 restores it exactly.
    r->areas = g->modes.clip;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, std::int32_t mode) {
    ENTRY(e, "GdipSetClipRegion", H(graphics), H(region), Int(mode));
    Object *g = nullptr, *r = nullptr;
    if (GpStatus s = RegionCall(e, graphics, region, mode, &g, &r))
        return s;
    if (mode == 0)
        g->modes.clip.clear();
    // The areas are appended as they stand, after the list was emptied for mode 0. An empty region
    // with mode 0 therefore leaves an empty list, the same as GdipResetClip.
    g->modes.clip.insert(g->modes.clip.end(), r->areas.begin(), r->areas.end());
    return Ok;
}

// GDI+'s joins: miter, bevel, round, clipped miter.
GpStatus GDIPLUS_CALL GdipSetPenLineJoin(GpPen* pen, std::int32_t join) {
    ENTRY(e, "GdipSetPenLineJoin", H(pen), Int(join));
    if (GpStatus s = e.Injected())
        return s;
    Object* p = Use(e, pen, Kind::Pen);
    if (p == nullptr || join < 0 || join > 3)
        return InvalidParameter;
    p->lineJoin = join;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetPenMiterLimit(GpPen* pen, REAL limit) {
    ENTRY(e, "GdipSetPenMiterLimit", H(pen), Real(limit));
    if (GpStatus s = e.Injected())
        return s;
    Object* p = Use(e, pen, Kind::Pen);
    if (p == nullptr)
        return InvalidParameter;
    // Stored unchecked, and on its own: the line join is not changed by it.
    p->miterLimit = limit;
    return Ok;
}

// GDI+ refuses a gradient between coincident points.
GpStatus GDIPLUS_CALL GdipCreateLineBrush(const PointF* point1, const PointF* point2, ARGB color1,
                                          ARGB color2, std::int32_t wrapMode, GpBrush** brush) {
    ENTRY(e, "GdipCreateLineBrush",
          point1 ? "{" + Real(point1->X) + ", " + Real(point1->Y) + "}" : "null",
          point2 ? "{" + Real(point2->X) + ", " + Real(point2->Y) + "}" : "null", Hex(color1),
          Hex(color2), Int(wrapMode));
    if (GpStatus s = e.Injected())
        return s;
    // Wrap mode 4 is refused here, although textures and image attributes accept it.
    if (point1 == nullptr || point2 == nullptr || brush == nullptr || wrapMode < 0 || wrapMode > 3)
        return InvalidParameter;
    if (point1->X == point2->X && point1->Y == point2->Y) {
        RETURNS(e, "status 3");
        return 3; // OutOfMemory, as GDI+ answers
    }
    Object o{};
    o.brushType = 3;
    // The two points and two colours go in matching pairs: gradientFrom with argb, gradientTo with
    // backArgb.
    o.gradientFrom = *point1;
    o.gradientTo = *point2;
    o.argb = color1;
    o.backArgb = color2;
    Create(e, Kind::Brush, o, brush);
    return Ok;
}

GpStatus GDIPLUS_CALL GdipCreatePathGradientFromPath(const GpPath* path, GpBrush** brush) {
    ENTRY(e, "GdipCreatePathGradientFromPath", H(path));
    if (GpStatus s = e.Injected())
        return s;
    Object* p = Use(e, path, Kind::Path);
    if (p == nullptr || brush == nullptr)
        return InvalidParameter;
    // Decided by points alone, so a path that holds only text is refused as well.
    if (p->points.empty())
        return 3; // OutOfMemory, as GDI+ answers an empty outline
    Object o{};
    o.brushType = 4;
    // The outline is copied, so the path may be deleted afterwards. The number of points also
    // limits how many surround colours may be set later.
    o.points = p->points;
    o.argb = 0xFF000000u;     // GDI+'s centre colour
    o.backArgb = 0xFFFFFFFFu; // and surround colour
    Create(e, Kind::Brush, o, brush);
    return Ok;
}

// Null for a bad handle, which Use deals with, and also for a good brush of another type, where no
// fault is noted. The setters below answer InvalidParameter to both.
Object* PathGradient(Entry& e, GpBrush* brush) {
    Object* b = Use(e, brush, Kind::Brush);
    return b != nullptr && b->brushType == 4 ? b : nullptr;
}

GpStatus GDIPLUS_CALL GdipSetPathGradientCenterColor(GpBrush* brush, ARGB color) {
    ENTRY(e, "GdipSetPathGradientCenterColor", H(brush), Hex(color));
    if (GpStatus s = e.Injected())
        return s;
    Object* b = PathGradient(e, brush);
    if (b == nullptr)
        return InvalidParameter;
    b->argb = color;
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetPathGradientSurroundColorsWithCount(GpBrush* brush, const ARGB* colors,
                                                                 std::int32_t* count) {
    ENTRY(e, "GdipSetPathGradientSurroundColorsWithCount", H(brush),
          colors ? Hex(colors[0]) : "null", count ? Int(*count) : "null");
    if (GpStatus s = e.Injected())
        return s;
    Object* b = PathGradient(e, brush);
    // One to as many colours as the outline has points. A square outline of four points refuses a
    // count of five.
    if (b == nullptr || colors == nullptr || count == nullptr || *count < 1 ||
        static_cast<std::size_t>(*count) > b->points.size())
        return InvalidParameter;
    // Only the first colour is kept, so a test that passes several different ones cannot check the
    // others here.
    b->backArgb = colors[0];
    return Ok;
}

GpStatus GDIPLUS_CALL GdipSetPathGradientCenterPoint(GpBrush* brush, const PointF* point) {
    ENTRY(e, "GdipSetPathGradientCenterPoint", H(brush),
          point ? "{" + Real(point->X) + ", " + Real(point->Y) + "}" : "null");
    if (GpStatus s = e.Injected())
        return s;
    Object* b = PathGradient(e, brush);
    if (b == nullptr || point == nullptr)
        return InvalidParameter;
    // For a path gradient this field holds the centre, while for a line gradient it holds the
    // starting point.
    b->gradientFrom = *point;
    return Ok;
}

#undef PATH_OR_FAIL

} // namespace modelled

// ---------------------------------------------------------------- bound-only entries

// The library binds these but never calls them: a call is recorded and is
// otherwise a no-op, so a test sees it if one ever happens.
namespace unmodelled {
// The entry list is included with a macro that turns each line into a stub function. The
// parameters are never read, so that warning is silenced around it, and a stub whose modelled twin
// is exported instead stays unused. Each returns its result type's zero value.
ORNAVELL_DIAGNOSTIC_PUSH
ORNAVELL_IGNORE_UNUSED_PARAMETER
#define GDIPLUS_ENTRY(use, result, name, parameters)                                               \
    [[maybe_unused]] result GDIPLUS_CALL name parameters {                                         \
        ENTRY(e, #name);                                                                           \
        return result();                                                                           \
    }
#include "gdiplus/entries.h"
#undef GDIPLUS_ENTRY
ORNAVELL_DIAGNOSTIC_POP
} // namespace unmodelled

// Pairs an entry's name with its function as a plain address, which is the form Lookup gives out.
struct Export {
    const char* name;
    void* function;
};

// The explicit type makes a modelled function of the wrong signature fail to
// compile instead of being called with the wrong arguments.
template <typename Entry> void* Erase(Entry function) {
    // The cast drops the type, so the caller has to convert the address back to exactly the
    // entry's type before calling it.
    return reinterpret_cast<void*>(function);
}
#define CALLED_EXPORT(name) Erase<decltype(GdiPlusRecord::name)>(&modelled::name)
#define SPARE_EXPORT(name) Erase<decltype(GdiPlusRecord::name)>(&unmodelled::name)
// The library calls every entry of the optional list, so each is modelled.
#define OPTIONAL_EXPORT(name) CALLED_EXPORT(name)
// The first column of the list is pasted in front of _EXPORT and so picks the macro: CALLED leads
// to the modelled function, SPARE to the stub. An entry the library starts to call needs its
// column changed and a modelled function written.
#define GDIPLUS_ENTRY(use, result, name, parameters) {#name, use##_EXPORT(name)},
// Built from the same lists that declare the entries, so the names here cannot drift from them.
const Export exports[] = {
#include "gdiplus/entries.h"
#include "gdiplus/optional_entries.h"
};
#undef GDIPLUS_ENTRY

} // namespace

// ---------------------------------------------------------------- public

const char* KindName(Kind kind) {
    // These words appear in call texts and error messages, as in "pen#3", so tests that compare
    // texts depend on them. There is no default case, which lets the compiler warn about a kind
    // that was added and forgotten.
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
    case Kind::Region:
        return "region";
    case Kind::ImageAttributes:
        return "attributes";
    }
    return "?";
}

// Points are row vectors multiplied from the left, as in GDI+, so dx and dy form the third row.
// The sum is made in double and rounded to float once, at the end.
PointF Matrix::Apply(double x, double y) const {
    return {static_cast<REAL>(x * m11 + y * m21 + dx), static_cast<REAL>(x * m12 + y * m22 + dy)};
}

// GoogleTest finds this function by its name and argument when an expectation on a matrix fails.
// It must stay in the namespace of Matrix for that.
void PrintTo(const Matrix& m, std::ostream* out) {
    *out << "[" << m.m11 << " " << m.m12 << "; " << m.m21 << " " << m.m22 << "; " << m.dx << " "
         << m.dy << "]";
}

// The result applies a first and then b. Multiply(Scaling(2, 2), Translation(10, 0)) takes (1, 0)
// to (12, 0), and with the arguments swapped the point goes to (22, 0).
Matrix Multiply(const Matrix& a, const Matrix& b) {
    return {a.m11 * b.m11 + a.m12 * b.m21,      a.m11 * b.m12 + a.m12 * b.m22,
            a.m21 * b.m11 + a.m22 * b.m21,      a.m21 * b.m12 + a.m22 * b.m22,
            a.dx * b.m11 + a.dy * b.m21 + b.dx, a.dx * b.m12 + a.dy * b.m22 + b.dy};
}

Matrix Scaling(double sx, double sy) {
    return {sx, 0, 0, sy, 0, 0};
}

// Positive angles turn the x axis towards the y axis, which looks clockwise where y points down:
// 90 degrees takes (1, 0) to (0, 1), apart from rounding.
Matrix Rotation(double degrees) {
    double r = degrees * 3.14159265358979323846 / 180.0;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

Matrix Translation(double dx, double dy) {
    return {1, 0, 0, 1, dx, dy};
}

// The reference stays good across Reset, which assigns to the same object.
State& Double() {
    return state;
}

// Clears everything at once: configuration, calls, errors, injected failures and objects. Ids
// start over too, so a handle kept from before may match a new object; drop such handles first.
void Reset() {
    state = State{};
}

// Replaces an earlier setting for the same name. The bit must be set together with the entry,
// since Injected trusts a clear bit and does not search further. A misspelled name simply never
// matches.
void FailCall(const std::string& name, GpStatus status, int times) {
    state.failures[name] = {status, times};
    state.injectedNames[NameBit(name)] = true;
}

// Works for entries that make their object through Create; others do not ask for it. It lets a
// test check code that trusts an Ok status without looking at the handle.
void NullHandleFrom(const std::string& name) {
    state.nullHandles.insert(name);
    state.injectedNames[NameBit(name)] = true;
}

// Texts in the order of the calls, with results included. Empty in lean mode, since nothing is
// recorded then.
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

// Counts every recorded call of that name, failed ones included. Lean mode gives 0.
std::size_t CountCalls(const std::string& name) {
    std::size_t n = 0;
    for (const Call& call : state.calls)
        n += call.name == name;
    return n;
}

// Zero at the end of a test means that each object created was also deleted.
std::size_t LiveCount() {
    return state.live.size();
}

std::size_t LiveCount(Kind kind) {
    std::size_t n = 0;
    for (const auto& [handle, object] : state.live)
        n += object.kind == kind;
    return n;
}

// Counts all objects ever made of this kind, deleted ones too, so comparing it before and after
// some drawing shows whether objects were reused. The search avoids adding an empty count for a
// kind not yet seen.
std::size_t CreatedCount(Kind kind) {
    auto it = state.created.find(kind);
    return it == state.created.end() ? 0 : it->second;
}

// The pointer is good only until that object is deleted or the double is reset.
const Object* Find(const void* handle) {
    auto it = state.live.find(Id(handle));
    return it == state.live.end() ? nullptr : &it->second;
}

// For tests that expect the object to exist. A handle that is not live ends the program with its
// name, since a reference has no way to say "nothing"; use Find where a missing object is a valid
// answer.
const Object& Get(const void* handle) {
    const Object* object = Find(handle);
    if (object == nullptr) {
        std::fprintf(stderr, "gdiplus double: %s is not live\n", HandleName(handle).c_str());
        std::abort();
    }
    return *object;
}

// Only ASCII is carried over. Each other unit becomes one '?', so a surrogate pair gives two, and
// a null text gives an empty string.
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
    // Once deleted, only the number is known and the kind is not: the handle 0x50 reads "dead#5".
    return (state.dead.count(Id(handle)) ? "dead#" : "unknown#") + Int(Id(handle) / 0x10);
}

void* Lookup(const char* name) {
    // Every bind looks up all 80 names: a table made once keeps that cheap.
    static const std::unordered_map<std::string_view, void*> byName = [] {
        // The keys are views of the names in exports, which live as long as the program, so
        // nothing is copied.
        std::unordered_map<std::string_view, void*> table;
        for (const Export& e : exports)
            table.emplace(e.name, e.function);
        return table;
    }();
    auto it = byName.find(name);
    if (it == byName.end())
        return nullptr;
    // Checked at each lookup and not when the table is made, so a test can hide an entry at any
    // time and see how the library copes with a GDI+ that lacks it.
    if (!state.config.unresolved.empty() &&
        state.config.unresolved.count(std::string_view(name)) != 0)
        return nullptr;
    return it->second;
}

} // namespace gdiplus_double
