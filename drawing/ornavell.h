/// @file
/// Ornavell: an immediate-mode 2D drawing library over the GDI+ flat API.
///
/// One global canvas, plain procedures. Bind GDI+ once with InitGdiPlus, then
/// draw on one target at a time between BeginDrawing and EndDrawing:
///
///     InitGdiPlus();
///     BeginDrawing(ImageOutput(image));          // host/image.h
///     SetColor(Rgba(0, 0, 0), 1.0f);
///     DrawBox(10, 10, 100, 50, CurrentColor);
///     DrawTextAt(10, 70, "Hello", Rgba(200, 0, 0));
///     EndDrawing();
///     ShutdownGdiPlus();
///
/// What is where (each section below names the files that implement it):
///
///   1. Binding, canvas and status ........ InitGdiPlus, BeginDrawing, GetLastStatus
///   2. Colours, pens and brushes ......... Rgba, SetColor, SetLineWidth, SetDashStyle
///   3. Shapes ............................ DrawBox, DrawEllipse, DrawArc, DrawPolygon
///   4. Paths ............................. DrawPolyline
///   5. Text .............................. SetFont, DrawTextAt, DrawTextBox, GetFontMetrics
///   6. Transforms, saved states, groups .. TranslateBy, SaveState, BeginGroup
///   7. Page .............................. SetPageUnit, GetDpiX
///   8. Fills and images .................. SetHatch, ImageFromBitmap, DrawImage
///
/// Units. Coordinates, extents, radii and pen widths are 32-bit floats in the
/// canvas's world coordinates. GDI+ carries them through the world transform
/// (section 6), then the page unit and page scale of the graphics (section
/// 7), into device pixels. A canvas starts in UnitPixel, page scale 1,
/// identity world. Pen widths and font sizes are taken in the page unit in
/// force when the pen (SetColor) or font (SetFont) is made; later unit
/// changes do not alter an existing pen or font.
///
/// Colours. Color is a 64-bit value whose low 32 bits are RGBA, 0xAABBGGRR
/// (red lowest, alpha highest, 255 opaque). CurrentColor draws with the
/// current pen or brush; any other value makes a temporary pen or brush for
/// that call, deleted right after it.
///
/// Results. Every operation returns 0 unless its comment says otherwise and
/// does nothing while no canvas is open (or GDI+ is not bound). GDI+ failures
/// do not change results: GetLastStatus reports the first one.
///
/// Threads. The library keeps its state in two global records, the canvas
/// and the GDI+ entry table (internal/ornavell_internal.h, not part of this
/// header): call it from one thread only. Nothing is locked.
///
/// The types GDI+ defines and a program passes (PointF, RectF, GpUnit and the
/// units UnitPixel, UnitMillimeter, ..., GpStatus) are in gdiplus/flat.h,
/// included here.
#pragma once

#include "gdiplus/flat.h"
#include "host/output.h"

#include <cstdint>

/// Everything public of Ornavell: the drawing library, the host runtime and
/// the library's own GDI+ declarations.
namespace ornavell {

// ============================================================================
// 1. Binding, canvas and status  (binding.cpp, canvas.cpp, status.cpp)
// ============================================================================
//
// InitGdiPlus binds the 80 GDI+ functions the library cannot do without; it
// fails when one is missing. The operations that need more of GDI+ use a
// second list of functions, bound when gdiplus.dll has them and never
// required: where one is missing, its operation draws nothing and keeps
// NotImplemented (6) for GetLastStatus. Each such operation says so.

/// Loads gdiplus.dll from the system directory, binds the entries and starts
/// GDI+. 1 on success; 0 (and nothing left loaded) when the library cannot be
/// loaded, one of the 80 required entries is missing, or startup fails.
/// Called again while bound, it keeps the binding and returns 1.
std::int32_t InitGdiPlus();
/// Stops GDI+ and unloads it, ending a canvas still open and freeing every
/// image first. Harmless when GDI+ was never started.
std::int32_t ShutdownGdiPlus();

/// Opens a canvas on output: binds a graphics to its device context and sets
/// the defaults (UnitPixel, scale 1, opaque white, pen 1.0, "Arial" 12,
/// anti-aliased quality). Returns the device context, or null when GDI+ is not
/// started, the output cannot be opened, GDI+ gives no graphics, or a canvas is
/// already open.
DeviceContext BeginDrawing(DrawingOutput output);
/// Frees the canvas's graphics, pen, brush, font and matrices and closes the
/// current output. Saved states and groups still outstanding are released too.
std::int32_t EndDrawing();
/// Fills the whole canvas with an RGBA colour.
std::int32_t ClearCanvas(std::uint32_t rgba);

/// Draw-mode flags (SetDrawMode). Only DrawModeOutline is read.
inline constexpr std::int32_t DrawModeOutline = 4;
/// Sets the draw-mode flags for the shapes and texts that follow:
/// DrawModeOutline outlines with the pen what would be filled with the brush.
std::int32_t SetDrawMode(std::int32_t mode);

/// The first GDI+ status other than Ok that any library call met since the
/// previous GetLastStatus (or since the program started), or 0 (Ok) when there
/// was none; reading it clears it. A call that does nothing because no canvas
/// is open, or GDI+ is not started, leaves it as it is. Failures the library
/// recovers from on its own (a pen unit GDI+ refuses, see SetColor) are not
/// kept; those it can only work around (a missing font family, a glyph path
/// GDI+ cannot build) are, and so are the values it refuses.
GpStatus GetLastStatus();

// ============================================================================
// 2. Colours, pens and brushes  (color.cpp, pen_style.cpp)
// ============================================================================

/// A colour to draw one call with: RGBA (0xAABBGGRR) in the low 32 bits, or
/// CurrentColor.
using Color = std::int64_t;
/// Draw with the current pen or brush (SetColor) rather than a temporary one.
inline constexpr Color CurrentColor = 0x1FFFFFFFFLL;

/// The library's RGBA colour (0xAABBGGRR) of red, green, blue and alpha
/// bytes; alpha 255 is opaque.
constexpr std::uint32_t Rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(a) << 24;
}
/// RGBA (0xAABBGGRR) to GDI+'s ARGB (0xAARRGGBB).
constexpr ARGB ToArgb(std::uint32_t rgba) {
    return (rgba & 0xFF00FF00u) | ((rgba & 0xFFu) << 16) | ((rgba >> 16) & 0xFFu);
}

/// Sets the current colour and pen width and, with a canvas open, rebuilds the
/// current brush (solid) and pen. The pen is made in the page unit in force,
/// or in world units where GDI+ refuses that unit; it keeps the dash style
/// and caps below.
std::int32_t SetColor(std::uint32_t rgba, float width);

// Pen style: each applies to the current pen at once and to every pen made
// after it on this canvas, current (SetColor) or temporary, until changed;
// SetColor keeps the dash style and caps. A canvas starts solid, with flat
// caps. With no canvas open they do nothing. Values reach GDI+ unchecked; a
// refusal is kept.

/// Dash styles of SetDashStyle (GDI+'s DashStyle values).
inline constexpr std::int32_t DashSolid = 0;
/// Dashes three pen widths long with gaps of one.
inline constexpr std::int32_t DashDash = 1;
/// Dots of one pen width with gaps of one.
inline constexpr std::int32_t DashDot = 2;
/// Dash, dot, repeated.
inline constexpr std::int32_t DashDashDot = 3;
/// Dash, dot, dot, repeated.
inline constexpr std::int32_t DashDashDotDot = 4;

/// Line caps of SetLineCaps (GDI+'s LineCap values): flat ends at the line's
/// end points.
inline constexpr std::int32_t CapFlat = 0;
/// Square ends reaching half a pen width beyond the end points.
inline constexpr std::int32_t CapSquare = 1;
/// Round ends of half a pen width's radius.
inline constexpr std::int32_t CapRound = 2;
/// Pointed ends.
inline constexpr std::int32_t CapTriangle = 3;

/// Sets the pen width (GdipSetPenWidth on the current pen), kept for the
/// pens made afterwards until the next SetColor gives one.
std::int32_t SetLineWidth(float width);
/// Sets the dash style: DashSolid, DashDash, DashDot, DashDashDot or
/// DashDashDotDot. The pattern scales with the pen width.
std::int32_t SetDashStyle(std::int32_t style);
/// Sets the caps at the start and at the end of every line: Cap* values.
std::int32_t SetLineCaps(std::int32_t startCap, std::int32_t endCap);

// ============================================================================
// 3. Shapes  (shapes.cpp, curves.cpp)
// ============================================================================
//
// Every shape draws in drawing coordinates (see Units above). Geometry
// reaches GDI+ unchanged: nothing is rounded, clipped or normalised, and
// negative extents pass through. With CurrentColor a shape makes exactly one
// GDI+ call; any other colour makes a temporary pen or brush that is deleted
// right after it. Ellipse-based shapes take the centre (x, y) and radii
// (rx, ry); angles are in degrees from +x, positive sweeping clockwise on a
// y-down page, and a negative sweep goes the other way.

/// The rectangle with top-left corner (x, y), width w and height h: filled
/// with the brush, or outlined with the pen under DrawModeOutline.
std::int32_t DrawBox(float x, float y, float w, float h, Color color);
/// The ellipse centred on (x, y) with horizontal radius rx and vertical radius
/// ry, i.e. inside the box (x - rx, y - ry, 2 rx, 2 ry); filled or outlined
/// like DrawBox.
std::int32_t DrawEllipse(float x, float y, float rx, float ry, Color color);
/// The line from (x1, y1) to (x2, y2), always stroked with the pen: the draw
/// mode does not apply to lines.
std::int32_t DrawLineXY(float x1, float y1, float x2, float y2, Color color);
/// The line from (x, y) to (x + w, y + h), as DrawLineXY.
std::int32_t DrawLine(float x, float y, float w, float h, Color color);
/// The arc of the ellipse from startAngle through sweepAngle, stroked with
/// the pen like a line (the draw mode does not apply).
std::int32_t DrawArc(float x, float y, float rx, float ry, float startAngle, float sweepAngle,
                     Color color);
/// The pie slice of the ellipse from startAngle through sweepAngle: filled,
/// or outlined (both radii and the arc) under DrawModeOutline.
std::int32_t DrawPie(float x, float y, float rx, float ry, float startAngle, float sweepAngle,
                     Color color);
/// The cubic Bezier curve from (x1, y1) to (x2, y2) with control points
/// (cx1, cy1) and (cx2, cy2), stroked with the pen.
std::int32_t DrawBezier(float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2,
                        float y2, Color color);
/// The polygon through count points, closed back to the first: filled with
/// the alternate rule (a self-crossing polygon leaves its doubly covered
/// parts empty), or outlined under DrawModeOutline. The points are handed to
/// GDI+ as they are, not copied; null points or a count below 1 draw nothing.
std::int32_t DrawPolygon(const PointF* points, std::int32_t count, Color color);

// ============================================================================
// 4. Paths  (polyline.cpp)
// ============================================================================

/// The open line through count points, stroked with the pen (its caps at
/// the two ends, its joins between the segments): one GDI+ call however
/// many points, drawn as one line rather than separate segments. The points
/// are handed to GDI+ uncopied; null points or a count below 2 draw nothing.
/// Uses a GDI+ function beyond the required 80 (GdipDrawLines).
std::int32_t DrawPolyline(const PointF* points, std::int32_t count, Color color);

// ============================================================================
// 5. Text  (font.cpp, text.cpp, text_layout.cpp, text_encoding.cpp)
// ============================================================================
//
// Texts are zero-terminated UTF-16, UTF-8 or, on Windows, wchar_t, read only
// during the call. UTF-8 is converted once per call, each invalid or
// truncated sequence becoming one U+FFFD, with no allocation for texts of up
// to 500 UTF-16 units. A null text is refused (DrawTextAt draws nothing, the
// measures give 0); a bare nullptr names no encoding and does not compile, so
// pass a typed null. Texts use the current font and, like shapes, pass
// through the world transform. Heights and widths are measured without it,
// in the unit the font's size was given in; as the drawn text is carried
// through the world transform, they are also its extent in drawing
// coordinates whatever the transforms did: after ScaleBy(2, 2) a text covers
// twice the pixels and the same width. With no canvas open, or no font, the
// measures give 0.

/// SetFont style flag: bold.
inline constexpr std::int32_t FontBold = 0x100;
/// SetFont style flag: italic.
inline constexpr std::int32_t FontItalic = 0x200;
/// SetFont style flag: underlined.
inline constexpr std::int32_t FontUnderline = 4;
/// SetFont style flag: struck out.
inline constexpr std::int32_t FontStrikeOut = 8;

/// Chooses the current font: family name, size in the page unit times the
/// page scale in force, and Font* style flags. The names "serif",
/// "sans-serif" and "monospace" stand for GDI+'s generic families. A family
/// that cannot be had falls back to the generic sans-serif, then serif, then
/// monospace family (skipping one already tried), so some text is drawn even
/// where no named face is installed. 0, or GDI+'s status when no family at
/// all can be had (18, GdiplusNotInitialized, when GDI+ is not bound).
std::int32_t SetFont(const char16_t* name, float size, std::int32_t style);
/// SetFont with the family name in UTF-8.
std::int32_t SetFont(const char* name, float size, std::int32_t style);

/// Draws text with the top-left corner of its line box at (x, y), so y is the
/// top of the line, not the baseline. Filled with the brush, or under
/// DrawModeOutline stroked with the pen along its glyph outlines. Applies the
/// canvas's text rendering hint to the graphics first, every time.
std::int32_t DrawTextAt(float x, float y, const char16_t* text, Color color);
/// DrawTextAt for a UTF-8 text.
std::int32_t DrawTextAt(float x, float y, const char* text, Color color);

/// The current font's line spacing (GDI+'s font height), the same for every
/// text, the empty one included (the text is not consulted), in drawing
/// units: under a page scale other than 1 GDI+'s height in page units is
/// divided by the scale, as GetTextWidth's width already is.
float GetTextHeight(const char16_t* text);
/// GetTextHeight for a UTF-8 text.
float GetTextHeight(const char* text);

/// The width GDI+ lays text out in on one unbounded line; it may include a
/// little padding beyond the glyphs' ink. The world transform is set aside
/// for the measure and is as it was when the call returns.
float GetTextWidth(const char16_t* text);
/// GetTextWidth for a UTF-8 text.
float GetTextWidth(const char* text);

// ---------------------------------------------------------------- text layout
//
// Text in boxes, aligned points, metrics and advances. Lines are broken and
// trimmed in drawing units from advances measured once per font at a fixed
// reference size on a private 96-dpi bitmap, never on the canvas's device:
// the same text breaks and trims at the same characters on the screen's
// image and on a 300 or 600 dpi page. Lines are spaced by the family's design
// line spacing. Lines break after spaces (the spaces hang at the line's end),
// a word wider than the line breaks between characters, and "\n" (or
// "\r\n") starts a new line. A line is never cut inside a surrogate pair or
// a base character with its combining marks, variation selectors or
// zero-width-joined successors. Each line is handed to GDI+ as one string.
// These use GDI+ functions beyond the required 80: the box operations
// GdipCreateBitmapFromScan0 and GdipGetImageGraphicsContext (DrawTextBox also
// GdipSetClipRect), the metrics GdipGetEmHeight, GdipGetCellAscent,
// GdipGetCellDescent and GdipGetLineSpacing.

/// Text layout flags, one set for DrawTextBox, MeasureTextBox and
/// SetTextAlign: one horizontal value ...
inline constexpr std::int32_t TextLeft = 0;
/// ... centred,
inline constexpr std::int32_t TextCentre = 1;
/// ... right-aligned;
inline constexpr std::int32_t TextRight = 2;
/// one vertical value: the top of the first line box,
inline constexpr std::int32_t TextTop = 0;
/// ... the middle of the lines,
inline constexpr std::int32_t TextMiddle = 4;
/// ... the bottom of the last line box,
inline constexpr std::int32_t TextBottom = 8;
/// ... the first line's baseline;
inline constexpr std::int32_t TextBaseline = 12;
/// and: no wrapping, each line of the text (between "\n") stays one line;
inline constexpr std::int32_t TextNoWrap = 16;
/// a line that does not fit ends in "\u2026" at a character boundary. In a
/// box it is the last line that fits the box's height when more text follows,
/// and under TextNoWrap every line wider than the box.
inline constexpr std::int32_t TextEllipsis = 32;

/// Draws text in the box with top-left corner (x, y), width w and height h:
/// wrapped at word boundaries to width w (unless TextNoWrap), aligned in the
/// box by flags, clipped to the box. GDI+'s padding is kept inside the box on
/// both sides, as GDI+ lays out in a box: a left-aligned text's ink starts
/// that far right of x. Under TextBaseline the first line's baseline is at y
/// and the box (and its clip) starts one ascent above y. Filled with the
/// brush, or under DrawModeOutline stroked with the pen like DrawTextAt.
/// Nothing for a null text, a width or height that is not positive and finite,
/// or coordinates that are not finite.
std::int32_t DrawTextBox(float x, float y, float w, float h, const char16_t* text,
                         std::int32_t flags, Color color);
/// DrawTextBox for a UTF-8 text.
std::int32_t DrawTextBox(float x, float y, float w, float h, const char* text, std::int32_t flags,
                         Color color);

/// The height text needs in drawing units at width w with those flags: its
/// line count times the font's line spacing. Lines, if not null, receives the
/// line count. MeasureTextBox and DrawTextBox break lines in the same places
/// (with no height to fit, TextEllipsis only trims lines under TextNoWrap).
/// An empty text is one line; a null text, a width that is not positive and
/// finite, or no canvas or font give 0 and 0 lines.
float MeasureTextBox(float w, const char16_t* text, std::int32_t flags, std::int32_t* lines);
/// MeasureTextBox for a UTF-8 text.
float MeasureTextBox(float w, const char* text, std::int32_t flags, std::int32_t* lines);

/// Where DrawTextAt's point is on the text's line box: TextLeft, TextCentre
/// or TextRight with TextTop, TextMiddle, TextBottom or TextBaseline (the
/// other flags are ignored). A canvas starts at TextLeft | TextTop, the line
/// box's top-left corner, where DrawTextAt makes exactly the calls it always
/// made. Horizontal alignment uses the text's width (GetTextWidth), vertical
/// the font's metrics (GetFontMetrics).
std::int32_t SetTextAlign(std::int32_t flags);

/// A font's metrics in drawing units.
struct FontMetrics {
    float ascent;      ///< from the top of the line box to the baseline
    float descent;     ///< from the baseline to the bottom of the glyph cells
    float lineSpacing; ///< from one line's baseline to the next
    float emSize;      ///< the font's size
};
/// The current font's metrics, from its family's design metrics and size, so
/// they are the same on every device and resolution. 0 on success; 2
/// (InvalidParameter) for a null metrics, no canvas open or no font, 6
/// (NotImplemented) where GDI+ lacks the metric functions, or GDI+'s status;
/// on failure metrics (when not null) are zeroed.
std::int32_t GetFontMetrics(FontMetrics* metrics);

/// The width of text without GDI+'s padding, trailing spaces included, in
/// drawing units from the advances the layout uses (the same on every
/// device): texts placed one after another by their advances join as one
/// text would, to the device's rounding of glyph advances. An empty or null
/// text gives 0, and so does a GDI+ without the text layout's functions.
float GetTextAdvance(const char16_t* text);
/// GetTextAdvance for a UTF-8 text.
float GetTextAdvance(const char* text);

#ifdef _WIN32
/// SetFont with the family name as a wide text (UTF-16 on Windows).
std::int32_t SetFont(const wchar_t* name, float size, std::int32_t style);
/// DrawTextAt for a wide text, passed as it is.
std::int32_t DrawTextAt(float x, float y, const wchar_t* text, Color color);
/// GetTextHeight for a wide text.
float GetTextHeight(const wchar_t* text);
/// GetTextWidth for a wide text.
float GetTextWidth(const wchar_t* text);
/// DrawTextBox for a wide text.
std::int32_t DrawTextBox(float x, float y, float w, float h, const wchar_t* text,
                         std::int32_t flags, Color color);
/// MeasureTextBox for a wide text.
float MeasureTextBox(float w, const wchar_t* text, std::int32_t flags, std::int32_t* lines);
/// GetTextAdvance for a wide text.
float GetTextAdvance(const wchar_t* text);
#endif

// ============================================================================
// 6. Transforms, saved states and groups
//    (transform.cpp, saved_state.cpp, group.cpp)
// ============================================================================
//
// The world transform maps drawing coordinates to page units. Every transform
// works on one matrix, the matrix in effect (the innermost open group's or
// saved level's, whichever began last, or the canvas's base matrix when none
// is open), and installs it as the world after each call: effects add up and
// nothing resets them short of RestoreState, EndGroup, ResetTransform or a
// new canvas.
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

/// Moves the drawing origin by (dx, dy) drawing units: after ScaleBy(2, 2),
/// TranslateBy(5, 0) moves drawings 10 page units right.
std::int32_t TranslateBy(float dx, float dy);
/// Turns the drawing coordinates by angle degrees about (x, y), which stays
/// where it was. Positive angles turn from +x towards +y: clockwise on a
/// y-down page.
std::int32_t RotateAt(float x, float y, float angle);
/// Scales the drawing coordinates by sx along x and sy along y, about the
/// drawing origin.
std::int32_t ScaleBy(float sx, float sy);
/// Shears the drawing coordinates: x gains shx times y and y gains shy
/// times x.
std::int32_t ShearBy(float shx, float shy);
/// Makes the matrix in effect exactly these elements: a point (x, y) is drawn
/// at (x m11 + y m21 + dx, x m12 + y m22 + dy) page units.
std::int32_t SetTransform(float m11, float m12, float m21, float m22, float dx, float dy);
/// Makes the matrix in effect the identity.
std::int32_t ResetTransform();

/// Pushes the graphics state (world transform included) with a new saved
/// level. The new level's matrix is a copy of the canvas's base matrix, not
/// of the matrix in effect: inside a nested level, the next transform
/// installs a world built on the base matrix, without the transforms made at
/// the outer saved levels. The world itself is not changed here.
std::int32_t SaveState();
/// Pops the innermost level: the graphics state of its SaveState, world
/// transform included, is in force again, and the level below's matrix is the
/// one in effect. Nothing when no level is outstanding. Levels left when the
/// canvas is closed are released by EndDrawing.
std::int32_t RestoreState();

// A group is a GDI+ container: EndGroup puts back everything changed since
// its BeginGroup (world transform, page unit and scale, rendering modes).
// Unlike a saved level, a group's transforms compose on the world in effect
// when it began, so nested groups accumulate: ScaleBy(2, 2), BeginGroup,
// TranslateBy(10, 0), BeginGroup, ScaleBy(3, 3) draws (1, 0) at (26, 0).
//
// Groups and saved levels are two stacks on one canvas; the matrix in effect
// belongs to whichever of their innermost entries began last. EndGroup first
// releases the saved levels opened inside the group (GDI+ ends them with the
// container); RestoreState does nothing while a group opened after the
// innermost saved level is still open. EndGroup with no group open does
// nothing, and EndDrawing releases the groups still open. Nothing leaks on
// any mix of calls.

/// Opens a group (GdipBeginContainer2) whose matrix starts as the world in
/// effect (read back with GdipGetWorldTransform).
std::int32_t BeginGroup();
/// Closes the innermost group (GdipEndContainer): the state of its
/// BeginGroup, world included, is in force again.
std::int32_t EndGroup();

// ============================================================================
// 7. Page  (page_unit.cpp)
// ============================================================================

/// Sets the page unit (GDI+'s 1 display, 2 pixel, 3 point, 4 inch, 5
/// document, 6 millimetre) and the page scale. Pens and fonts made afterwards
/// (SetColor, SetFont, temporaries) take their sizes in it; those made before
/// keep theirs. Values reach GDI+ unchecked; a refusal is kept.
std::int32_t SetPageUnit(GpUnit unit, float scale);
/// The canvas's horizontal resolution in dots per inch; 0 with no canvas.
float GetDpiX();
/// The canvas's vertical resolution in dots per inch; 0 with no canvas.
float GetDpiY();

// ============================================================================
// 8. Fills and images  (fill.cpp, image.cpp)
// ============================================================================
//
// The current brush is solid (SetColor), a hatch (SetHatch) or a texture
// (SetTexture) until the next of the three. Shapes and texts filled with
// CurrentColor use it. The current pen stays the solid one of the last
// SetColor whatever the brush is.

/// What the current brush is: solid, the one SetColor makes.
inline constexpr std::int32_t BrushKindSolid = 0;
/// What the current brush is: a hatch (SetHatch).
inline constexpr std::int32_t BrushKindHatch = 1;
/// What the current brush is: a texture (SetTexture).
inline constexpr std::int32_t BrushKindTexture = 2;

/// Makes the current brush a hatch of GDI+'s style 0 to 52, its lines in
/// foreRgba on backRgba. A style GDI+ refuses keeps the current brush and
/// its status for GetLastStatus. Nothing with no canvas open.
std::int32_t SetHatch(std::int32_t style, std::uint32_t foreRgba, std::uint32_t backRgba);

/// An image the library made from a bitmap (ImageFromBitmap); 0 names none.
using ImageHandle = std::uint32_t;

/// Makes an image of bitmap (an HBITMAP, such as ImageBitmap of a host image;
/// GDI+ copies its pixels, so the bitmap may go afterwards) and keeps its
/// size in pixels, asked of the host. The handle lasts until DisposeImage or
/// ShutdownGdiPlus, across canvases; handles are never reused. 0 when GDI+ is
/// not started, the bitmap is null or has no size, or GDI+ refuses it (its
/// status kept).
ImageHandle ImageFromBitmap(void* bitmap);
/// Frees an image. 0 and an image freed already are ignored.
std::int32_t DisposeImage(ImageHandle image);

/// Maps the whole image onto the box with top-left corner (x, y), width w
/// and height h, through the world transform: one fill with a texture brush
/// made for the call, whose texture transform takes the image's pixels to
/// the box. An unknown image, or a box whose extents are not finite and
/// positive, draws nothing and keeps InvalidParameter.
std::int32_t DrawImage(ImageHandle image, float x, float y, float w, float h);

/// Makes the current brush a texture that tiles the image from the drawing
/// origin, one image pixel per drawing unit until placed otherwise with the
/// texture transforms below. An unknown image keeps the current brush and
/// InvalidParameter. Nothing with no canvas open.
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
