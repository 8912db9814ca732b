// Ornavell's insides: the two global records the library works on and the
// building blocks its operations share. Not installed: the library, its
// tests, benchmarks and fuzzer, and the test program include it; a program
// needs only ornavell.h.
//
// One thread: every operation reads and writes these records unlocked.
#pragma once

#include "ornavell.h"

#include "gdiplus/stream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace ornavell {

struct HostLibrary;

// ---------------------------------------------------------------- the entry table

// The bound GDI+ entry points: one member per name of the required list
// (gdiplus/entries.h), then one per name of the optional list
// (gdiplus/optional_entries.h), which stays null where gdiplus.dll lacks it.
struct GdiPlusRecord {
#define GDIPLUS_ENTRY(use, result, name, parameters) result(GDIPLUS_CALL* name) parameters;
#include "gdiplus/entries.h"
#include "gdiplus/optional_entries.h"
#undef GDIPLUS_ENTRY
    HostLibrary* library; // gdiplus.dll as the host runtime loaded it; null when not loaded
    std::int32_t ready;   // 1 while GDI+ is started
    std::uintptr_t token; // GDI+'s startup token, for its shutdown
};
// The one entry table, filled by InitGdiPlus and cleared by ShutdownGdiPlus.
extern GdiPlusRecord GdiPlusApi;

// How many GDI+ entries InitGdiPlus requires (the length of
// gdiplus/entries.h), and how many more it binds when they are there.
inline constexpr int GdiPlusEntryCount = 80;
inline constexpr int GdiPlusOptionalEntryCount = 0
#define GDIPLUS_ENTRY(use, result, name, parameters) +1
#include "gdiplus/optional_entries.h"
#undef GDIPLUS_ENTRY
    ;

// ---------------------------------------------------------------- the canvas record

// The length of a face name's buffer, terminator included (GDI+'s
// LF_FACESIZE), and how many faces asked by name wait for their check.
inline constexpr int FaceNameUnits = 32;
inline constexpr int FacesToCheck = 4;

// One image the library holds: its GDI+ image and its size in pixels.
struct LoadedImage {
    ImageHandle handle;  // what the program names it by
    GpImage* image;      // owned
    std::int32_t width;  // in pixels, as the host measured the bitmap
    std::int32_t height; // in pixels
};

// What the image calls draw with beyond GDI+'s graphics state, saved and
// restored with it (SaveState, BeginGroup).
struct ImageSettings {
    std::int32_t quality; // SetImageQuality: ImageNearest .. ImageBicubic
    std::uint32_t tint;   // SetImageTint, RGBA; opaque white draws images as they are
};
inline constexpr std::uint32_t DefaultImageTint = 0xFFFFFFFFu;

// One level pushed by SaveState.
struct SavedState {
    GraphicsState graphicsState; // GDI+'s saved graphics state, for RestoreState
    GpMatrix* matrix;            // owned by this saved level
    std::int32_t clips;          // CanvasState.clips when the level was pushed
    ImageSettings imageSettings; // as they were at SaveState
};

// One group opened by BeginGroup.
struct Group {
    GraphicsContainer container; // what GdipBeginContainer2 gave
    GpMatrix* matrix;            // owned: the world when the group began, then its transforms
    std::size_t savedLevels;     // CanvasState.savedStates.size() when the group began
    GpMatrix* outer;             // the matrix in effect when the group began
    std::int32_t clips;          // CanvasState.clips when the group began
    GpRegion* clip;              // owned: the clip it began with, in device pixels;
                                 // null when there was none (clips 0) or it could not be read
    ImageSettings imageSettings; // as they were at BeginGroup
};

// The current path, in page coordinates: each point is carried through the
// world in effect when it is added, and the path is drawn with the world set
// aside (internal/page_path.h).
// Where the current point stands with the path's figures. Kept here, so that
// a segment goes to GDI+ in one call without reading the path back.
enum FigureState : std::uint8_t {
    FigureNone,   // no current point (BeginPath)
    FigureMoved,  // a point to start from (MoveTo, or a first LineTo): the next
                  // segment starts a new GDI+ figure there
    FigureClosed, // the closed figure's start: GDI+ begins the next figure itself
    FigureOpen,   // the point is the open figure's last point in GDI+
    FigureArc,    // an arc ended the open figure: GDI+'s last point, read back
                  // only when a segment needs it
};

struct CurrentPath {
    GpPath* path;        // owned; null until the first path operation
    PointF point;        // the current point, except in FigureNone and FigureArc
    PointF start;        // where the current figure began
    std::uint8_t figure; // a FigureState
    bool empty;          // no segment since BeginPath
    // GDI+ has both entries an arc needs (GdipAddPathArc, and
    // GdipGetPathLastPoint to read back where it ends): noted as the canvas
    // opens, and so while it is open.
    bool arcs;
};

// What the path knows of the graphics' world transform.
enum WorldState : std::uint8_t {
    WorldUnread,   // it may have changed since it was last read
    WorldIdentity, // the identity
    WorldOther,    // WorldSeen.elements
};

// The graphics' world transform as last read.
struct WorldSeen {
    float elements[6];  // m11 m12 m21 m22 dx dy
    std::uint8_t state; // a WorldState
};

// What the text calls know of the current font (font_metrics.cpp), all per
// em so that it holds on every device: the family's design metrics, GDI+'s
// padding and the advances measured at a fixed reference size. Forgotten
// whenever the font changes.
struct TextMeasures {
    bool metricsKnown; // ascent, descent and lineSpacing below
    bool paddingKnown; // padding below
    float ascent;      // the family's cell ascent
    float descent;     // its cell descent
    float lineSpacing; // its line spacing
    float padding;     // what GDI+ lays out beside a line, on each side
    float ascii[128];  // advances of U+0000..U+007F; < 0: not measured yet
    std::unordered_map<char32_t, float> advances; // the other code points
    // Words as GDI+ lays them out whole (kerning, ligatures, joined forms),
    // per em without padding.
    std::unordered_map<std::u16string, float> words;
};

// What the current brush is (CanvasRecord::brushKind): solid, the one
// SetColor makes; a hatch (SetHatch); a texture (SetTexture); a linear or a
// radial gradient (SetLinearGradient, SetRadialGradient).
inline constexpr std::int32_t BrushKindSolid = 0;
inline constexpr std::int32_t BrushKindHatch = 1;
inline constexpr std::int32_t BrushKindTexture = 2;
inline constexpr std::int32_t BrushKindLinearGradient = 3;
inline constexpr std::int32_t BrushKindRadialGradient = 4;

// The canvas: what BeginDrawing opened and everything drawn on it with,
// grouped by topic.
struct CanvasRecord {
    // The canvas itself.
    GpGraphics* graphics;  // null: no canvas open
    GpStatus lastStatus;   // the first failure since the last GetLastStatus
    std::int32_t drawMode; // the SetDrawMode flags

    // Colour and brush.
    std::uint32_t color;    // current colour, RGBA
    GpBrush* brush;         // current brush, owned
    std::int32_t brushKind; // one of the BrushKind constants above

    // The pen: made from the brush at the width, then given every style
    // below (internal/pen_maker.h).
    GpPen* pen;             // current pen, owned
    float penWidth;         // in the page unit in force at the last SetColor
    std::int32_t startCap;  // GDI+ line cap at a line's start (CapFlat)
    std::int32_t endCap;    // GDI+ line cap at a line's end (CapFlat)
    std::int32_t dashStyle; // SetDashStyle; DashSolid
    // SetDashPattern's dashes and gaps and where the pattern starts, in
    // drawing units, while dashStyle is DashCustom.
    std::vector<float> dashPattern;
    float dashOffset;
    std::int32_t lineJoin; // SetLineJoin; JoinMiter
    float miterLimit;      // SetMiterLimit; GDI+'s 10

    // The font and text (font.cpp, font_metrics.cpp, text*.cpp).
    GpFont* font;                   // current font, owned
    float fontEm;                   // the current font's em size in drawing units
    TextMeasures textMeasures;      // of the current font
    std::int32_t textRenderingHint; // GDI+ text rendering hint applied before each text
    std::int32_t textAlign;         // SetTextAlign flags; TextLeft | TextTop on a new canvas
    float lineSpacingFactor;        // SetLineSpacing; 1 on a new canvas
    float letterSpacing;            // SetLetterSpacing, drawing units after each character; 0
    float tabWidth;                 // SetTabWidth, drawing units; 0: four ems of the font
    // Faces SetFont asked for by name and GDI+ gave with Ok, to be checked
    // for stand-ins at the next GetLastStatus (family_check.cpp), packed at
    // the front; empty entries are "".
    char16_t facesAsked[FacesToCheck][FaceNameUnits];

    // The world, saved levels, groups and clips.
    GpMatrix* matrix;                    // the canvas's base world matrix, owned
    GpMatrix* matrixInEffect;            // matrix, or the innermost saved level's or group's
    float pageScale;                     // the page scale in force, as last set
    std::vector<SavedState> savedStates; // a stack: the most recent last
    std::vector<Group> groups;           // open groups, the innermost last
    // Clips and levels (clip.cpp, internal/levels.h): the clip areas
    // intersected into the clip in effect since it was last whole, and the
    // SaveState and BeginGroup calls refused beyond MaxLevels, innermost last
    // (1: a group, 0: a saved level), which their RestoreState and EndGroup
    // take back.
    std::int32_t clips;
    std::vector<std::uint8_t> refusedLevels;

    // The path.
    CurrentPath path;      // the path BeginPath ... FillPath build
    std::int32_t fillRule; // the current path's fill mode (SetFillRule); FillAlternate
    // The world transform as the path last read it, marked unread by every
    // change (transforms, RestoreState, groups), so that the path reads it
    // only when it has changed since it last did.
    WorldSeen world;

    // Images. The images ImageFromBitmap made outlive canvases (they are
    // GDI+'s, not the graphics') and go at the latest with ShutdownGdiPlus.
    std::vector<LoadedImage> images;
    ImageHandle lastImage; // the handle given out last; handles are never reused
    // How image calls resample and tint (SetImageQuality, SetImageTint).
    ImageSettings imageSettings;
    // The most pixels LoadImageFile takes (SetImageFileLimit); 0: the
    // default, DefaultImageFilePixels.
    std::int64_t imageFilePixels;
};
// The one canvas.
extern CanvasRecord CanvasState;

// ---------------------------------------------------------------- building blocks

// With a canvas open, replaces the current brush with a solid one of the
// current colour, then rebuilds the pen from it.
std::int32_t RebuildBrush();
// Replaces the current pen with one of the current brush and pen width, in
// the page unit in force (in world units where GDI+ refuses that unit).
std::int32_t RebuildPen();
// Makes brush (owned from now on) the current brush, of kind, deleting the
// one before. The pen is left as it is.
void ReplaceBrush(GpBrush* brush, std::int32_t kind);
// The brush or pen to draw one call with: the current one for CurrentColor,
// otherwise a new temporary that the caller deletes after its drawing call
// (null while GDI+ is not bound).
GpBrush* BrushFor(Color color);
// The pen counterpart of BrushFor.
GpPen* PenFor(Color color);

// A font as SetFont chooses it (the same fallback families), owned by the
// caller, with its em in drawing units; null when none could be made, with
// status the family's refusal when no family at all could be had (Ok when
// GDI+ refused the font itself, that refusal kept). replaced, when not null,
// is deleted once the new font is made.
GpFont* MakeFont(const char16_t* name, float size, std::int32_t style, float& em, GpStatus& status,
                 GpFont* replaced = nullptr);
// Sets SetDashPattern's pattern on pen, in widths of a pen width wide.
void ApplyDashPattern(GpPen* pen, float width);
// Puts back image settings saved with a graphics state that GDI+ has just
// restored (RestoreState, EndGroup).
void RestoreImageSettings(const ImageSettings& saved);

} // namespace ornavell
