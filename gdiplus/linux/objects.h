// The objects of the GDI+ of gdiplus/linux, drawn with cairo: what every
// handle the flat API hands out points to. Each kind is registered while it
// lives, so that a handle the caller made up or freed already is refused
// (InvalidParameter) instead of dereferenced.
#pragma once

#include "gdiplus/flat.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace ornavell {

// Statuses beyond flat.h's.
inline constexpr GpStatus GenericError = 1;
inline constexpr GpStatus OutOfMemory = 3;
inline constexpr GpStatus ObjectBusy = 4;
inline constexpr GpStatus Win32Error = 7;
inline constexpr GpStatus WrongState = 8;
inline constexpr GpStatus FileNotFound = 10;
inline constexpr GpStatus UnknownImageFormat = 13;

// A figure-by-figure outline: cairo's own path elements, in the
// coordinates of whoever made it.
struct PathOp {
    enum Kind : std::uint8_t { Move, Line, Curve, Close } kind;
    double x[3], y[3];
};

} // namespace ornavell

struct ornavell::GpMatrix {
    cairo_matrix_t m; // x' = xx x + xy y + x0, y' = yx x + yy y + y0
};

struct ornavell::GpPath {
    std::vector<PathOp> ops;
    std::int32_t fillMode = 0; // 0 alternate, 1 winding
    bool figureOpen = false;   // the next point joins the last figure
};

struct ornavell::GpImage {
    cairo_surface_t* surface = nullptr; // RGB24 or ARGB32, owned
    std::vector<unsigned char> pixels;  // the surface's rows when it owns them
    float dpiX = 96.0f, dpiY = 96.0f;
    std::int32_t format = 0; // the GDI+ pixel format it was made in
    int graphics = 0;        // graphics drawing on it now
    // An 8-bit indexed bitmap's own rows and palette; the surface shows them.
    std::vector<unsigned char> indices;
    int indexStride = 0;
    std::vector<ARGB> palette;
};

struct ornavell::GpBrush {
    enum Kind { Solid, Hatch, Texture, Linear, PathGradient } kind = Solid;
    ARGB color = 0, back = 0;
    std::int32_t hatch = 0;
    std::int32_t wrap = 0;
    GpImage* image = nullptr;                   // a texture's own copy
    cairo_matrix_t transform{1, 0, 0, 1, 0, 0}; // texture: image pixels to world
    PointF from{}, to{};                        // linear
    ARGB centreColor = 0;                       // path gradient
    std::vector<ARGB> surround;
    PointF centre{};
    GpPath outline; // path gradient
};

struct ornavell::GpPen {
    GpBrush brush; // a solid colour or a copy of the brush it was made with
    REAL width = 1.0f;
    GpUnit unit = 0;
    std::int32_t dash = 0, startCap = 0, endCap = 0, join = 0;
    REAL miterLimit = 10.0f;
    std::vector<REAL> dashes; // a custom pattern (dash style 5), in widths
    REAL dashOffset = 0;      // in widths, where the pattern starts
};

struct ornavell::GpFontFamily {
    std::string name; // fontconfig's family
    std::string file; // the regular face's file, for its design metrics
    int index = 0;
    std::uint16_t em = 2048, ascent = 0, descent = 0, lineSpacing = 0;
};

struct ornavell::GpFont {
    GpFontFamily family;
    REAL size = 0.0f;
    std::int32_t style = 0;
    GpUnit unit = 0;
};

namespace ornavell {

// A clip: device-space outlines, all intersected; none is no clip.
struct Clip {
    std::vector<std::shared_ptr<GpPath>> parts;
    std::vector<std::int32_t> fillModes;
};

// What GdipSaveGraphics and GdipBeginContainer2 keep.
struct DrawState {
    cairo_matrix_t world;
    GpUnit pageUnit;
    REAL pageScale;
    Clip clip;
    std::int32_t smoothing, pixelOffset, interpolation, compositing, compositingQuality, textHint;
};

struct Target {
    cairo_surface_t* surface = nullptr; // referenced while drawn on
    GpImage* image = nullptr;           // when it is a bitmap's
    bool page = false;                  // a document's page, shown when released
    double deviceToSurface = 1.0;       // a page's points per device pixel
};

} // namespace ornavell

// A clip's outlines in device space, intersected; none: the whole plane.
struct ornavell::GpRegion {
    Clip clip;
};

// What GdipDrawImageRectRect takes beyond the plain drawing: how the image
// continues beyond its edges, and a colour matrix (row vectors r g b a 1).
struct ornavell::GpImageAttributes {
    std::int32_t wrap = -1; // none set: the image fades into transparency
    bool matrix = false;
    REAL m[25] = {};
};

struct ornavell::GpGraphics {
    std::shared_ptr<Target> target;
    float dpiX = 96.0f, dpiY = 96.0f;
    DrawState state{};
    struct Level {
        std::uint32_t id;
        bool container;
        DrawState state;
    };
    std::vector<Level> levels;
    std::uint32_t nextLevel = 1;
};

namespace ornavell {

// Handles alive now, by kind.
template <typename T> std::unordered_set<T*>& Live() {
    static std::unordered_set<T*> live;
    return live;
}
template <typename T> bool IsLive(const T* object) {
    return object != nullptr && Live<T>().count(const_cast<T*>(object)) != 0;
}
template <typename T> T* Register(T* object) {
    Live<T>().insert(object);
    return object;
}
template <typename T> void Unregister(T* object) {
    Live<T>().erase(object);
}

bool Finite(double v);
template <typename... T> bool AllFinite(T... v) {
    return (Finite(v) && ...);
}

// Device pixels per unit on graphics (UnitWorld counts as the page unit).
double PixelsPerUnit(const GpGraphics* graphics, GpUnit unit);
bool ValidPageUnit(GpUnit unit);

// World to device: the page transform after the containers' and the world.
cairo_matrix_t DeviceMatrix(const GpGraphics* graphics);

// A cairo context on the graphics' target, clipped, antialiased as set, its
// matrix DeviceMatrix's (in surface space, pixel offset included); null
// without memory.
// What is drawn: the pixel grid a fill and a stroke are placed on differ.
enum class Ink { Fill, Stroke };
bool Smooth(const GpGraphics* graphics);
double PixelOffset(const GpGraphics* graphics, Ink ink);
cairo_t* BeginDraw(GpGraphics* graphics, Ink ink = Ink::Fill);
void EndDraw(cairo_t* cr);

// Brush and pen onto cr, whose matrix is the world's.
void SetSource(cairo_t* cr, const GpBrush& brush);
void AppendPath(cairo_t* cr, const GpPath& path);
void StrokeWith(cairo_t* cr, GpGraphics* graphics, const GpPen& pen);
GpStatus FillPathOn(GpGraphics* graphics, const GpBrush* brush, const GpPath& path);
GpStatus DrawPathOn(GpGraphics* graphics, const GpPen* pen, const GpPath& path);

// Path building shared by shapes and paths.
void AddArc(GpPath& path, double x, double y, double w, double h, double start, double sweep,
            bool connect);
void AddLine(GpPath& path, double x, double y);
void CloseFigure(GpPath& path);

void SetArgb(cairo_t* cr, ARGB color);
bool CopyImage(const GpImage* from, GpImage*& to);
void DisposeImageObject(GpImage* image);

// GdiplusStartup calls not yet shut down; objects are made only while it
// is above 0 (GdiplusNotInitialized otherwise).
extern int started;

// Releases the layouts text.cpp keeps and its measuring context (at the
// last shutdown).
void ForgetKeptLayouts();

} // namespace ornavell
