// A recording test double of the GDI+ flat API, written from what the
// library expects of GDI+. The native host loader hands its functions out by
// name when the library opens "gdiplus.dll", so the library binds to it the
// same way it binds to the real DLL.
//
// It records every call in order, keeps a ledger of live objects by kind
// (deleting an unknown or dead handle, or using one, is an error), models the
// state the library reads back, and lets a test make any call fail.
#pragma once

#include "gdiplus/flat.h"
#include "gdiplus/stream.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gdiplus_double {

// The double speaks the library's own GDI+ types.
using namespace ornavell;

enum class Kind {
    Graphics,
    Pen,
    Brush,
    Font,
    FontFamily,
    Matrix,
    Path,
    Image,
    Region,
    ImageAttributes
};
const char* KindName(Kind kind);

// GDI+'s 3x2 matrix: a point is the row vector (x, y, 1) times
// [m11 m12 0; m21 m22 0; dx dy 1].
struct Matrix {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    PointF Apply(double x, double y) const;
    bool operator==(const Matrix&) const = default;
};
// Test failures show a matrix as its six elements.
void PrintTo(const Matrix& matrix, std::ostream* out);
Matrix Multiply(const Matrix& a, const Matrix& b); // a then b
Matrix Scaling(double sx, double sy);
Matrix Rotation(double degrees);
Matrix Translation(double dx, double dy);

struct GraphicsModes {
    GpUnit pageUnit = 1; // UnitDisplay, as GDI+ starts an HDC graphics
    float pageScale = 1.0f;
    Matrix world;
    std::int32_t smoothing = 0, textHint = 0, compositingMode = 0, compositingQuality = 0,
                 interpolation = 0, pixelOffset = 0;
    // The clip as the areas intersected since the last reset, each as
    // "rect X Y W H" (in page coordinates, through the world of its call) or
    // "path#N of P points, mode M"; empty: no clip.
    std::vector<std::string> clip;
};

struct Object {
    Kind kind;
    std::uintptr_t id;
    // graphics
    NativeDC hdc = nullptr;
    float dpiX = 96, dpiY = 96;
    GraphicsModes modes;
    std::map<GraphicsState, GraphicsModes> saved;
    // pen and brush
    ARGB argb = 0; // a hatch brush: its fore colour
    // brush: what fills, 0 solid, 1 hatch, 2 texture (its transform in matrix),
    // 3 linear gradient, 4 path gradient; a pen made from a brush: the brush's
    std::int32_t brushType = 0;
    // a linear gradient: its two points and colours (argb, backArgb); a path
    // gradient: its centre (gradientFrom), centre colour (argb), surround
    // colour (backArgb) and the outline it was made from (points)
    PointF gradientFrom{}, gradientTo{};
    std::int32_t hatchStyle = 0;
    ARGB backArgb = 0;
    std::uintptr_t textureImage = 0; // the image's id
    std::int32_t wrapMode = 0;
    float width = 0;
    GpUnit unit = 0;
    std::int32_t startCap = 0, endCap = 0;
    std::int32_t dashStyle = 0;
    std::vector<float> dashArray; // in pen widths, once set
    float dashOffset = 0;
    std::int32_t lineJoin = 0;
    float miterLimit = 10;
    // font and family
    std::string family;
    float emSize = 0;
    std::int32_t style = 0;
    // matrix
    Matrix matrix;
    // path: its strings, its points in order (an arc by its two ends, an
    // ellipse by its four extremes), how many figures closed, its fill mode
    std::vector<std::string> strings;
    std::vector<PointF> points;
    int closedFigures = 0;
    std::int32_t fillMode = 0;
    // region: the areas of the clip it was read from
    std::vector<std::string> areas;
    // image: the bitmap it was made from
    const void* bitmap = nullptr;
    // image decoded from a stream: the stream it holds a reference to, and
    // its size in pixels
    ComStream* stream = nullptr;
    std::uint32_t imageWidth = 0, imageHeight = 0;
    // image attributes: the wrap mode (-1 until set; wrapMode above is a
    // brush's) and the colour matrix, 25 elements, empty until set
    std::int32_t attributesWrap = -1;
    std::vector<float> colorMatrix;
};

struct Call {
    std::string name;
    std::string text; // "GdipCreatePen2(brush#2, 1, 2) -> pen#3"
};

// What a test sets up before the code under test runs.
struct Config {
    bool loadable = true; // "gdiplus.dll" can be opened
    // Names the loader does not find. The name sets and maps compare with
    // std::less<>, so that a call's name is looked up without a string made.
    std::set<std::string, std::less<>> unresolved;
    float dpiX = 96, dpiY = 96;           // for graphics made from now on
    bool pensOnlyInWorldAndPixel = false; // like Wine's GDI+
    float fontHeightOverride = 0;         // > 0: every font reports this height
    std::uint16_t emHeight = 2048;        // every family's design units per em
    // Non-empty: a family name the double does not know gives Ok and this
    // face, as a GDI+ that substitutes does.
    std::string substituteFace;
    // Names the double answers with another face it knows (a metric twin).
    std::map<std::string, std::string> familyAliases;
    std::set<std::uintptr_t> unopenableOutputs;
    // Bitmaps the host knows, by handle value: their width and height.
    std::map<std::uintptr_t, std::pair<std::int32_t, std::int32_t>> bitmaps;
    // Lean: keeps the ledger and the modelled state but records no calls, so
    // calls, CallTexts and CallNames stay empty (the fuzzer's mode).
    bool lean = false;
    // The size GdipCreateBitmapFromStream decodes a file to that is not a PNG
    // (a PNG decodes to the size of its IHDR chunk).
    std::pair<std::uint32_t, std::uint32_t> decodedSize{16, 16};
};

struct Failure {
    GpStatus status;
    int remaining; // < 0: every call
};

struct State {
    Config config;
    std::vector<Call> calls;
    std::map<std::uintptr_t, Object> live;
    std::set<std::uintptr_t> dead;
    std::vector<std::string> errors; // ledger violations
    std::map<std::string, Failure, std::less<>> failures;
    std::set<std::string, std::less<>> nullHandles;
    // A bit for each name in failures or nullHandles (NameBit), set by
    // FailCall and NullHandleFrom, their only writers: a call whose bit is
    // clear is in neither, found without comparing names (the fuzzer
    // injects failures in most runs; bits of names cleared since stay set).
    std::bitset<1024> injectedNames;
    std::uintptr_t nextId = 1;
    GraphicsState nextState = 1;
    std::map<Kind, std::size_t> created;
    int librariesOpen = 0;
    std::uintptr_t currentOutput = 0;      // the output the host has open
    void (*atRuntimeEnd)() = nullptr;      // what the host's end would call first
    void (*atOutputClosing)() = nullptr;   // what the host calls before taking an output
    bool shutDown = false;                 // GdiplusShutdown came after the last startup
    const PointF* polygonPoints = nullptr; // where the last polygon call read its points
    std::int32_t polygonCount = 0;
    std::vector<PointF> lastPolygon; // its points, when 64 or fewer
};

// The double's whole state; Reset() before each test.
State& Double();
void Reset();

// Test controls.
void FailCall(const std::string& name, GpStatus status, int times = -1);
void NullHandleFrom(const std::string& name); // Ok, but hands back 0

// Reading back.
std::vector<std::string> CallTexts(); // every recorded call
std::vector<std::string> CallNames();
std::size_t CountCalls(const std::string& name);
std::size_t LiveCount();
std::size_t LiveCount(Kind kind);
std::size_t CreatedCount(Kind kind); // over the test's whole run
const Object* Find(const void* handle);
const Object& Get(const void* handle); // must be live
std::string HandleName(const void* handle);
// A UTF-16 text as 8 bits, '?' for anything beyond ASCII; "" for null.
std::string Utf8(UtfText text);

// The function the double exports under name, or null.
void* Lookup(const char* name);

} // namespace gdiplus_double
