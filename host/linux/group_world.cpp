/*
 * Makes the world transform inside a container read and set as the whole transform where
 * libgdiplus treats it as the container's own part. GroupWorldEntry swaps the entries concerned
 * for wrappers, and the first container begun runs a probe that decides whether correction is
 * needed. If so, each container is noted with the whole world it began under; reading multiplies
 * by that base and setting multiplies by its inverse. Otherwise the list stays empty and the
 * wrappers pass calls straight on. ReadWholeWorld and SetWholeWorld give the same view to direct
 * callers.
 */
#include "host/linux/group_world.h"
#include "host/linux/module_entry.h"
#include "host/linux/probe_canvas.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

namespace ornavell {

namespace {

using GraphicsContainer = std::uint32_t;

struct Entries {
    GpStatus (*GdipBeginContainer2)(GpGraphics*, GraphicsContainer*);
    GpStatus (*GdipEndContainer)(GpGraphics*, GraphicsContainer);
    GpStatus (*GdipGetWorldTransform)(GpGraphics*, GpMatrix*);
    GpStatus (*GdipSetWorldTransform)(GpGraphics*, GpMatrix*);
    GpStatus (*GdipResetWorldTransform)(GpGraphics*);
    GpStatus (*GdipDeleteGraphics)(GpGraphics*);
    GpStatus (*GdipCreateMatrix)(GpMatrix**);
    GpStatus (*GdipDeleteMatrix)(GpMatrix*);
    GpStatus (*GdipGetMatrixElements)(GpMatrix*, REAL*);
    GpStatus (*GdipSetMatrixElements)(GpMatrix*, REAL, REAL, REAL, REAL, REAL, REAL);
    // The probe's.
    GpStatus (*GdipScaleWorldTransform)(GpGraphics*, REAL, REAL, GpMatrixOrder);
    GpStatus (*GdipCreateSolidFill)(ARGB, GpBrush**);
    GpStatus (*GdipDeleteBrush)(GpBrush*);
    GpStatus (*GdipFillRectangle)(GpGraphics*, GpBrush*, REAL, REAL, REAL, REAL);
};

Entries gdip;
void* entriesModule;
// Faithful also stands for a probe that could not be carried out, so without proof of the other
// behaviour nothing is corrected.
enum class Probe { NotYet, Faithful, OwnPart };
Probe found = Probe::NotYet;
// Made on demand by Scratch and shared by all the functions here, so its values last only until
// the next use; callers copy them into arrays.
GpMatrix* scratch; // for reading and setting a graphics' world

// A container open on a graphics, with the whole world it began with.
struct Open {
    GpGraphics* graphics;
    GraphicsContainer state;
    // For a nested container this already includes the outer ones, so one multiplication by the
    // innermost base is enough.
    REAL base[6];
};
std::vector<Open> open; // innermost last

bool ResolveAll(void* module) {
    // The outcome is kept per module: a failed attempt clears the whole table, so a null first
    // entry means failure and the lookups are not repeated.
    if (entriesModule == module)
        return gdip.GdipBeginContainer2 != nullptr;
    entriesModule = module;
    // Another module may behave differently, so the earlier verdict does not carry over.
    found = Probe::NotYet;
    bool all =
        ResolveEntry(entriesModule, gdip.GdipBeginContainer2, "GdipBeginContainer2") &&
        ResolveEntry(entriesModule, gdip.GdipEndContainer, "GdipEndContainer") &&
        ResolveEntry(entriesModule, gdip.GdipGetWorldTransform, "GdipGetWorldTransform") &&
        ResolveEntry(entriesModule, gdip.GdipSetWorldTransform, "GdipSetWorldTransform") &&
        ResolveEntry(entriesModule, gdip.GdipResetWorldTransform, "GdipResetWorldTransform") &&
        ResolveEntry(entriesModule, gdip.GdipDeleteGraphics, "GdipDeleteGraphics") &&
        ResolveEntry(entriesModule, gdip.GdipCreateMatrix, "GdipCreateMatrix") &&
        ResolveEntry(entriesModule, gdip.GdipDeleteMatrix, "GdipDeleteMatrix") &&
        ResolveEntry(entriesModule, gdip.GdipGetMatrixElements, "GdipGetMatrixElements") &&
        ResolveEntry(entriesModule, gdip.GdipSetMatrixElements, "GdipSetMatrixElements") &&
        ResolveEntry(entriesModule, gdip.GdipScaleWorldTransform, "GdipScaleWorldTransform") &&
        ResolveEntry(entriesModule, gdip.GdipCreateSolidFill, "GdipCreateSolidFill") &&
        ResolveEntry(entriesModule, gdip.GdipDeleteBrush, "GdipDeleteBrush") &&
        ResolveEntry(entriesModule, gdip.GdipFillRectangle, "GdipFillRectangle");
    if (!all)
        gdip = {};
    return all;
}

// a then b, as GDI+ composes row-vector matrices.
void Multiply(const REAL a[6], const REAL b[6], REAL product[6]) {
    // The result is built apart, so product may be the same array as a or b. A shift by 10
    // followed by a scale of 2 gives 10 * 2 + 0 = 20 in r[4].
    REAL r[6] = {a[0] * b[0] + a[1] * b[2],        a[0] * b[1] + a[1] * b[3],
                 a[2] * b[0] + a[3] * b[2],        a[2] * b[1] + a[3] * b[3],
                 a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
    std::copy(r, r + 6, product);
}

// False for a matrix that cannot be inverted.
bool Invert(const REAL m[6], REAL inverse[6]) {
    REAL det = m[0] * m[3] - m[1] * m[2];
    if (det == 0.0f)
        return false;
    REAL i11 = m[3] / det, i12 = -m[1] / det, i21 = -m[2] / det, i22 = m[0] / det;
    // The translation is undone after the linear part is inverted, hence the negated products: {2,
    // 0, 0, 2, 10, 0} gives {0.5, 0, 0, 0.5, -5, 0}.
    REAL r[6] = {i11, i12, i21, i22, -(m[4] * i11 + m[5] * i21), -(m[4] * i12 + m[5] * i22)};
    std::copy(r, r + 6, inverse);
    return true;
}

bool Scratch() {
    return scratch != nullptr || gdip.GdipCreateMatrix(&scratch) == Ok;
}

bool ReadMatrix(GpMatrix* matrix, REAL m[6]) {
    return gdip.GdipGetMatrixElements(matrix, m) == Ok;
}

// Containers of several graphics share the list, so the search runs from the end and the first
// match is the innermost. The pointer is valid only until the list next changes.
const Open* Innermost(GpGraphics* graphics) {
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (it->graphics == graphics)
            return &*it;
    return nullptr;
}

// Sets the container's own part so that it and the container's start make
// whole.
GpStatus SetOwnPart(GpGraphics* graphics, const Open& inner, const REAL whole[6]) {
    REAL undo[6], own[6];
    if (!Scratch() || !Invert(inner.base, undo))
        return 1; // GenericError: the container began under a world that flattens
    // libgdiplus applies own and then the base, so own = whole * inverse(base). With a base scaled
    // by 2 and a wanted shift of 10, own is {0.5, 0, 0, 0.5, 5, 0}, and own * base is the plain
    // shift by 10 again.
    Multiply(whole, undo, own);
    gdip.GdipSetMatrixElements(scratch, own[0], own[1], own[2], own[3], own[4], own[5]);
    return gdip.GdipSetWorldTransform(graphics, scratch);
}

// Whether a translation by 10 set inside a container begun under a world
// scaled by 2 fills a 4-pixel square at 10 (GDI+) or at 20.
Probe ProbeContainers() {
    constexpr int Width = 48, Height = 8;
    Probe probe = Probe::Faithful;
    ProbeCanvas canvas;
    if (!OpenProbeCanvas(entriesModule, Width, Height, canvas))
        return probe;
    GpGraphics* graphics = canvas.graphics;
    GpBrush* brush = nullptr;
    GpMatrix* shift = nullptr;
    GraphicsContainer state = 0;
    if (gdip.GdipCreateSolidFill(0xFF000000, &brush) == Ok && gdip.GdipCreateMatrix(&shift) == Ok) {
        // These calls go to the library's entries and not to the wrappers, so the probe sees
        // uncorrected behaviour and does not start itself again.
        gdip.GdipScaleWorldTransform(graphics, 2.0f, 2.0f, MatrixOrderPrepend);
        gdip.GdipSetMatrixElements(shift, 1, 0, 0, 1, 10, 0);
        if (gdip.GdipBeginContainer2(graphics, &state) == Ok &&
            gdip.GdipSetWorldTransform(graphics, shift) == Ok &&
            gdip.GdipFillRectangle(graphics, brush, 0, 0, 2, 2) == Ok) {
            // Row 1, in the square either way; ink at 12 is GDI+'s, at 22
            // the container's part composed with the scale.
            if (Inked(canvas, 22, 1) && !Inked(canvas, 12, 1))
                probe = Probe::OwnPart;
            gdip.GdipEndContainer(graphics, state);
        }
    }
    // Also reached when a creation above failed, so either object may still be null.
    if (shift != nullptr)
        gdip.GdipDeleteMatrix(shift);
    if (brush != nullptr)
        gdip.GdipDeleteBrush(brush);
    CloseProbeCanvas(canvas);
    return probe;
}

// A later graphics may be given the same address, and a leftover entry would then distort its
// world.
void Forget(GpGraphics* graphics) {
    std::erase_if(open, [graphics](const Open& o) { return o.graphics == graphics; });
}

GpStatus BeginContainer2(GpGraphics* graphics, GraphicsContainer* state) {
    if (found == Probe::NotYet)
        found = ProbeContainers();
    Open entry{graphics, 0, {1, 0, 0, 1, 0, 0}};
    // Read before the container begins, because afterwards the library reports only the
    // container's own part. The read goes through GetWorldTransform, which takes in the containers
    // already open.
    bool known = found == Probe::OwnPart && ReadWholeWorld(graphics, entry.base);
    GpStatus status = gdip.GdipBeginContainer2(graphics, state);
    if (known && status == Ok && state != nullptr) {
        entry.state = *state;
        open.push_back(entry);
    }
    return status;
}

GpStatus EndContainer(GpGraphics* graphics, GraphicsContainer state) {
    GpStatus status = gdip.GdipEndContainer(graphics, state);
    // The container and every one opened inside it end.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (it->graphics == graphics && it->state == state) {
            // A reverse iterator's base() lies one past its element, so std::prev gives the match
            // itself.
            open.erase(std::prev(it.base()), open.end());
            break;
        }
    return status;
}

GpStatus GetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
    GpStatus status = gdip.GdipGetWorldTransform(graphics, matrix);
    const Open* inner = Innermost(graphics);
    REAL own[6], whole[6];
    if (status != Ok || inner == nullptr || !ReadMatrix(matrix, own))
        return status;
    // Own part first, then the base: the reverse of what SetOwnPart does, so a world that was set
    // reads back the same up to rounding.
    Multiply(own, inner->base, whole);
    return gdip.GdipSetMatrixElements(matrix, whole[0], whole[1], whole[2], whole[3], whole[4],
                                      whole[5]);
}

GpStatus SetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
    const Open* inner = Innermost(graphics);
    REAL whole[6];
    // A null or unreadable matrix goes to the library as it is, so the caller gets the library's
    // own status.
    if (inner == nullptr || matrix == nullptr || !ReadMatrix(matrix, whole))
        return gdip.GdipSetWorldTransform(graphics, matrix);
    // The corrected values go in through scratch, leaving the caller's matrix unchanged.
    return SetOwnPart(graphics, *inner, whole);
}

GpStatus ResetWorldTransform(GpGraphics* graphics) {
    const Open* inner = Innermost(graphics);
    static constexpr REAL identity[6] = {1, 0, 0, 1, 0, 0};
    // Inside a container the library's reset would leave the base in force. Setting the whole to
    // identity makes the own part the inverse of the base, such as a scale of 0.5 under a base of
    // 2.
    return inner == nullptr ? gdip.GdipResetWorldTransform(graphics)
                            : SetOwnPart(graphics, *inner, identity);
}

GpStatus DeleteGraphics(GpGraphics* graphics) {
    Forget(graphics); // its containers end with it
    return gdip.GdipDeleteGraphics(graphics);
}

} // namespace

// The wrappers call the entries resolved from module, not function, so a wrapper passed in as
// function is bypassed for these names. If any entry is lacking, each name gets its function back,
// so the wrappers are used together or not at all.
void* GroupWorldEntry(void* module, const char* name, void* function) {
    struct Named {
        const char* name;
        void* wrapper;
    };
    static const Named wrapped[] = {
        {"GdipBeginContainer2", reinterpret_cast<void*>(&BeginContainer2)},
        {"GdipEndContainer", reinterpret_cast<void*>(&EndContainer)},
        {"GdipGetWorldTransform", reinterpret_cast<void*>(&GetWorldTransform)},
        {"GdipSetWorldTransform", reinterpret_cast<void*>(&SetWorldTransform)},
        {"GdipResetWorldTransform", reinterpret_cast<void*>(&ResetWorldTransform)},
        {"GdipDeleteGraphics", reinterpret_cast<void*>(&DeleteGraphics)},
    };
    if (function == nullptr)
        return nullptr;
    for (const Named& entry : wrapped)
        if (std::string_view(entry.name) == name)
            return ResolveAll(module) ? entry.wrapper : function;
    return function;
}

bool ReadWholeWorld(GpGraphics* graphics, REAL elements[6]) {
    // The entry is null until GroupWorldEntry has resolved the table, so a call before that fails
    // instead of jumping to null.
    if (gdip.GdipGetWorldTransform == nullptr || !Scratch() ||
        GetWorldTransform(graphics, scratch) != Ok)
        return false;
    return ReadMatrix(scratch, elements);
}

GpStatus SetWholeWorld(GpGraphics* graphics, const REAL m[6]) {
    if (gdip.GdipSetWorldTransform == nullptr || !Scratch())
        return 1;
    const Open* inner = Innermost(graphics);
    if (inner != nullptr)
        return SetOwnPart(graphics, *inner, m);
    // With no container noted, the whole world and the library's world are the same, so the values
    // are set unchanged.
    gdip.GdipSetMatrixElements(scratch, m[0], m[1], m[2], m[3], m[4], m[5]);
    return gdip.GdipSetWorldTransform(graphics, scratch);
}

// The matrix is freed through the library's entry, so this must run while that can still be
// called. The resolved entries are kept; the matrix and the verdict are made anew when next
// needed.
void ReleaseGroupWorld() {
    if (scratch != nullptr)
        gdip.GdipDeleteMatrix(scratch);
    scratch = nullptr;
    open.clear();
    found = Probe::NotYet;
}

} // namespace ornavell
