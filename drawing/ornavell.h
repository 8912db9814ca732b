// Ornavell: an immediate-mode 2D drawing library over the GDI+ flat API.
//
// One global canvas, plain procedures. Bind GDI+ once with InitGdiPlus, then
// draw on one target at a time between BeginDrawing and EndDrawing.
//
// Units. Coordinates, extents, radii and pen widths are 32-bit floats in the
// canvas's world coordinates. GDI+ carries them through the world transform
// (see ScaleBy/RotateAt), then the page unit and page scale of the graphics,
// into device pixels. A canvas starts in UnitPixel, page scale 1, identity
// world. Pen widths and font sizes are taken in the page unit in force when
// the pen (SetColor) or font (SetFont) is made; later unit changes do not
// alter an existing pen or font.
//
// Colours. Color is a 64-bit value whose low 32 bits are RGBA, 0xAABBGGRR
// (red lowest, alpha highest, 255 opaque). CurrentColor draws with the current
// pen or brush; any other value makes a temporary pen or brush for that call.
#pragma once

#include "gdiplus_flat.h"
#include "host/output.h"

#include <cstdint>
#include <vector>

namespace ornavell {

struct HostLibrary;

using Color = std::int64_t;
inline constexpr Color CurrentColor = 0x1FFFFFFFFLL;

// Draw-mode flags (SetDrawMode). Only DrawModeOutline is read.
inline constexpr std::int32_t DrawModeOutline = 4;

// SetFont style flags.
inline constexpr std::int32_t FontBold = 0x100;
inline constexpr std::int32_t FontItalic = 0x200;
inline constexpr std::int32_t FontUnderline = 4;
inline constexpr std::int32_t FontStrikeOut = 8;

// ---------------------------------------------------------------- binding

// The bound GDI+ entry points, one member per name of gdiplus_entries.h.
struct GdiPlusRecord {
#define GDIPLUS_ENTRY(use, result, name, parameters) result(GDIPLUS_CALL* name) parameters;
#include "gdiplus_entries.h"
#undef GDIPLUS_ENTRY
    HostLibrary* library;
    std::int32_t ready; // 1 while GDI+ is started
    std::uintptr_t token;
};
extern GdiPlusRecord GdiPlusApi;

inline constexpr int GdiPlusEntryCount = 80;

// Loads gdiplus.dll from the system directory, binds the entries and starts
// GDI+. 1 on success; 0 (and nothing left loaded) when the library cannot be
// loaded, an entry the library calls is missing, or startup fails. Called
// again while bound, it keeps the binding and returns 1.
std::int32_t InitGdiPlus();
// Stops GDI+ and unloads it, ending a canvas still open first. Harmless when
// GDI+ was never started.
std::int32_t ShutdownGdiPlus();

// ---------------------------------------------------------------- canvas

/// An image the library made from a bitmap (ImageFromBitmap); 0 names none.
using ImageHandle = std::uint32_t;

/// One image the library holds: its GDI+ image and its size in pixels.
struct LoadedImage {
    ImageHandle handle; ///< what the program names it by
    GpImage* image;     ///< owned
    std::int32_t width;
    std::int32_t height;
};

struct SavedState {
    GraphicsState graphicsState;
    GpMatrix* matrix; // owned by this saved level
};

struct CanvasRecord {
    GpGraphics* graphics; // null: no canvas open
    std::int32_t drawMode;
    std::int32_t startCap;
    std::int32_t endCap;
    GpPen* pen;          // current pen, owned
    GpBrush* brush;      // current brush, owned
    std::uint32_t color; // current colour, RGBA
    float penWidth;      // in the page unit in force at the last SetColor
    std::int32_t brushKind;
    GpFont* font; // current font, owned
    std::int32_t textRenderingHint;
    GpMatrix* matrix;                    // the canvas's base world matrix, owned
    std::vector<SavedState> savedStates; // a stack: the most recent last
    GpStatus lastStatus;                 // the first failure since the last GetLastStatus
    // Images and their handles outlive canvases: they are GDI+'s, not the
    // graphics', and are disposed of at the latest by ShutdownGdiPlus.
    std::vector<LoadedImage> images;
    ImageHandle lastImage; // the handle given out last; handles are never reused
};
extern CanvasRecord CanvasState;

// Opens a canvas on output: binds a graphics to its device context and sets
// the defaults (UnitPixel, scale 1, opaque white, pen 1.0, "Arial" 12,
// anti-aliased quality). Returns the device context, or null when GDI+ is not
// started, the output cannot be opened, GDI+ gives no graphics, or a canvas is
// already open.
DeviceContext BeginDrawing(DrawingOutput output);
// Frees the canvas's graphics, pen, brush, font and matrices and closes the
// current output. Saved states still outstanding are released too.
std::int32_t EndDrawing();
// Fills the whole canvas with an RGBA colour.
std::int32_t ClearCanvas(std::uint32_t rgba);
// Sets the draw-mode flags for the shapes and texts that follow.
std::int32_t SetDrawMode(std::int32_t mode);

// ---------------------------------------------------------------- status

// The first GDI+ status other than Ok that any library call met since the
// previous GetLastStatus (or since the program started), or 0 (Ok) when there
// was none; reading it clears it. A call that does nothing because no canvas
// is open, or GDI+ is not started, leaves it as it is. Failures the library
// recovers from on its own (a pen unit GDI+ refuses, see SetColor) are not
// kept; those it can only work around (a missing font family, a glyph path
// GDI+ cannot build) are.
GpStatus GetLastStatus();

// ---------------------------------------------------------------- colours, pens, brushes, fonts

// RGBA (0xAABBGGRR) to GDI+'s ARGB (0xAARRGGBB).
constexpr ARGB ToArgb(std::uint32_t rgba) {
    return (rgba & 0xFF00FF00u) | ((rgba & 0xFFu) << 16) | ((rgba >> 16) & 0xFFu);
}

// Sets the current colour and pen width and, with a canvas open, rebuilds the
// current brush and pen.
std::int32_t SetColor(std::uint32_t rgba, float width);
std::int32_t RebuildBrush();
std::int32_t RebuildPen();
// The brush or pen to draw one call with: the current one for CurrentColor,
// otherwise a new temporary that the caller deletes after its drawing call
// (null while GDI+ is not bound).
GpBrush* BrushFor(Color color);
GpPen* PenFor(Color color);
// Chooses the current font: family name, size in the page unit times the
// page scale in force, and Font* style flags. The names "serif",
// "sans-serif" and "monospace" stand for GDI+'s generic families. A family
// that cannot be had falls back to the generic sans-serif, then serif, then
// monospace family (skipping one already tried), so some text is drawn even
// where no named face is installed. 0, or GDI+'s status when no family at
// all can be had (18, GdiplusNotInitialized, when GDI+ is not bound).
std::int32_t SetFont(const char16_t* name, float size, std::int32_t style);

// ---------------------------------------------------------------- shapes
//
// Every shape draws in drawing coordinates (see Units above) and returns 0;
// with no canvas open it does nothing. Geometry reaches GDI+ unchanged:
// nothing is rounded, clipped or normalised, and negative extents pass
// through. With CurrentColor a shape makes exactly one GDI+ call; any other
// colour makes a temporary pen or brush that is deleted right after it.

// The rectangle with top-left corner (x, y), width w and height h: filled
// with the brush, or outlined with the pen under DrawModeOutline.
std::int32_t DrawBox(float x, float y, float w, float h, Color color);
// The ellipse centred on (x, y) with horizontal radius rx and vertical radius
// ry, i.e. inside the box (x - rx, y - ry, 2 rx, 2 ry); filled or outlined
// like DrawBox.
std::int32_t DrawEllipse(float x, float y, float rx, float ry, Color color);
// The line from (x1, y1) to (x2, y2), always stroked with the pen: the draw
// mode does not apply to lines.
std::int32_t DrawLineXY(float x1, float y1, float x2, float y2, Color color);
// The line from (x, y) to (x + w, y + h), as DrawLineXY.
std::int32_t DrawLine(float x, float y, float w, float h, Color color);

// ---------------------------------------------------------------- text
//
// Texts are zero-terminated UTF-16, read only during the call; a null text is
// refused (DrawTextAt draws nothing, the measures give 0). They use the
// current font (SetFont) and, like shapes, pass through the world transform.
// Heights and widths are measured without it, in the unit the font's size was
// given in; as the drawn text is carried through the world transform, they
// are also its extent in drawing coordinates whatever ScaleBy/RotateAt did:
// after ScaleBy(2, 2) a text covers twice the pixels and the same width.
// With no canvas open, or no font, the measures give 0.

// Draws text with the top-left corner of its line box at (x, y), so y is the
// top of the line, not the baseline. Filled with the brush, or under
// DrawModeOutline stroked with the pen along its glyph outlines. Applies the
// canvas's text rendering hint to the graphics first, every time. Returns 0.
std::int32_t DrawTextAt(float x, float y, const char16_t* text, Color color);
// The current font's line spacing (GDI+'s font height), the same for every
// text, the empty one included.
float GetTextHeight(const char16_t* text);
// The width GDI+ lays text out in on one unbounded line; it may include a
// little padding beyond the glyphs' ink. The world transform is set aside
// for the measure and is as it was when the call returns.
float GetTextWidth(const char16_t* text);

// ---------------------------------------------------------------- transforms and saved states
//
// The world transform maps drawing coordinates to page units (see Units).
// RotateAt and ScaleBy build it in one matrix, the matrix in effect (the
// innermost saved level's, or the canvas's base matrix when no level is
// outstanding), and install the whole product after each call: effects add
// up and nothing resets them short of RestoreState or a new canvas.
//
// Each call composes by prepending: its change is applied to a point before
// everything already in the matrix, i.e. in the coordinates the caller is
// drawing in at that moment. So two ScaleBy(2, 2) scale by 4, and after
// ScaleBy(2, 2) a RotateAt(10, 10, a) turns about the drawing point (10, 10),
// which lands on page point (20, 20). Order matters: ScaleBy(2, 1) then
// RotateAt(0, 0, 90) sends (1, 0) to (0, 1); the other order sends it to
// (0, 2).
//
// A transform with an argument that is not finite (NaN or infinite) changes
// nothing and keeps InvalidParameter for GetLastStatus: such a matrix could
// never be undone, and nothing drawn through it would mean anything.

// Turns the drawing coordinates by angle degrees about (x, y), which stays
// where it was. Positive angles turn from +x towards +y: clockwise on a
// y-down page.
std::int32_t RotateAt(float x, float y, float angle);
// Scales the drawing coordinates by sx along x and sy along y, about the
// drawing origin.
std::int32_t ScaleBy(float sx, float sy);
// Pushes the graphics state (world transform included) with a new saved
// level. The new level's matrix is a copy of the canvas's base matrix, not
// of the matrix in effect: inside a nested level, the next RotateAt or
// ScaleBy installs a world built on the base matrix, without the transforms
// made at the outer saved levels. The world itself is not changed here.
std::int32_t SaveState();
// Pops the innermost level: the graphics state of its SaveState, world
// transform included, is in force again, and the level below's matrix is the
// one in effect. Nothing when no level is outstanding. Levels left when the
// canvas is closed are released by EndDrawing.
std::int32_t RestoreState();

// ---------------------------------------------------------------- hatch and texture fills, images
//
// The current brush is solid (SetColor), a hatch (SetHatch) or a texture
// (SetTexture) until the next of the three; CanvasState.brushKind says which.
// Shapes and texts filled with CurrentColor use it. The current pen stays
// the solid one of the last SetColor whatever the brush is.

/// CanvasState.brushKind of a solid brush, the one SetColor makes.
inline constexpr std::int32_t BrushKindSolid = 0;
/// CanvasState.brushKind of a hatch brush (SetHatch).
inline constexpr std::int32_t BrushKindHatch = 1;
/// CanvasState.brushKind of a texture brush (SetTexture).
inline constexpr std::int32_t BrushKindTexture = 2;

/// Makes the current brush a hatch of GDI+'s style 0 to 52, its lines in
/// foreRgba on backRgba. A style GDI+ refuses keeps the current brush and
/// its status for GetLastStatus. Nothing with no canvas open. Returns 0.
std::int32_t SetHatch(std::int32_t style, std::uint32_t foreRgba, std::uint32_t backRgba);

/// Makes an image of bitmap (an HBITMAP, such as ImageBitmap of a host image;
/// GDI+ copies its pixels, so the bitmap may go afterwards) and keeps its
/// size in pixels, asked of the host. The handle lasts until DisposeImage or
/// ShutdownGdiPlus, across canvases. 0 when GDI+ is not started, the bitmap
/// is null or has no size, or GDI+ refuses it (its status kept).
ImageHandle ImageFromBitmap(void* bitmap);
/// Frees an image. 0 and an image freed already are ignored. Returns 0.
std::int32_t DisposeImage(ImageHandle image);

/// Maps the whole image onto the box with top-left corner (x, y), width w
/// and height h, through the world transform: one fill with a texture brush
/// made for the call, whose texture transform takes the image's pixels to
/// the box. An unknown image, or a box whose extents are not finite and
/// positive, draws nothing and keeps InvalidParameter. Returns 0.
std::int32_t DrawImage(ImageHandle image, float x, float y, float w, float h);

/// Makes the current brush a texture that tiles the image from the drawing
/// origin, one image pixel per drawing unit until placed otherwise with the
/// texture transforms below. An unknown image keeps the current brush and
/// InvalidParameter. Nothing with no canvas open. Returns 0.
std::int32_t SetTexture(ImageHandle image);

// The texture transforms compose like the world transforms: by prepending,
// in the texture's own coordinates. They apply to the current texture brush
// only; with another brush current, or an argument that is not finite, they
// change nothing and keep InvalidParameter.

/// Moves the current texture by (dx, dy) texture units.
std::int32_t TranslateTexture(float dx, float dy);
/// Scales the current texture by sx along x and sy along y.
std::int32_t ScaleTexture(float sx, float sy);
/// Turns the current texture by angle degrees about its origin, clockwise on
/// a y-down page.
std::int32_t RotateTexture(float angle);
/// Puts the current texture back at the drawing origin, unscaled and
/// unturned.
std::int32_t ResetTexture();

} // namespace ornavell
