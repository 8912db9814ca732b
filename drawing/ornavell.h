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
///   1. Binding, canvas and status ........ InitGdiPlus, BeginDrawing, GetLastStatus,
///                                          SetSmoothing
///   2. Colours, pens and brushes ......... Rgba, SetColor, SetLineWidth, SetDashStyle,
///                                          SetLineJoin
///   3. Shapes ............................ DrawBox, DrawEllipse, DrawArc, DrawPolygon
///   4. Paths and clipping ................ DrawPolyline, DrawRoundedBox, BeginPath,
///                                          LineTo, FillPath, ClipBox, ClipPath
///   5. Text .............................. SetFont, DrawTextAt, DrawTextBox, GetFontMetrics
///   6. Transforms, saved states, groups .. TranslateBy, SaveState, BeginGroup
///   7. Page .............................. SetPageUnit, GetDpiX
///   8. Fills and images .................. SetHatch, SetLinearGradient, DrawImage,
///                                          LoadImageFile, DrawImagePart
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
// 1. Binding, canvas and status  (binding.cpp, canvas.cpp, status.cpp, smoothing.cpp)
// ============================================================================
//
// InitGdiPlus binds the 80 GDI+ functions the library cannot do without, the
// required ones; it fails when one is missing. The operations that need more
// of GDI+ use optional functions, bound when gdiplus.dll has them and never
// required: where one is missing, its operation draws nothing and keeps
// NotImplemented (6) for GetLastStatus. Each such operation names them.

/// Loads gdiplus.dll from the system directory, binds the entries and starts
/// GDI+. 1 on success; 0 (and nothing left loaded) when the library cannot be
/// loaded, one of the required entries is missing, or startup fails.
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

/// Anti-aliased edges (enabled nonzero, the canvas's default) or none (0)
/// for the shapes, paths and lines drawn afterwards; text keeps its own
/// rendering. A graphics state: RestoreState and EndGroup bring back the one
/// of their SaveState and BeginGroup.
std::int32_t SetSmoothing(std::int32_t enabled);

/// The first GDI+ status other than Ok that any library call met since the
/// previous GetLastStatus (or since the program started), or 0 (Ok) when there
/// was none; reading it clears it. A call that does nothing because no canvas
/// is open, or GDI+ is not started, leaves it as it is. Failures the library
/// recovers from on its own (a pen unit GDI+ refuses, see SetColor) are not
/// kept; those it can only work around (a missing font family, a glyph path
/// GDI+ cannot build) are, and so are the values it refuses. It calls GDI+
/// itself after a SetFont by face name: whether each face named since the
/// last call was given or stood in for is told here, rather than at SetFont
/// (two font families made and deleted a face at most); with GDI+ no longer
/// bound the faces are forgotten unchecked.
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
// SetColor keeps the dash style, caps, joins and miter limit. A canvas
// starts solid, with flat caps and mitred joins at a limit of 10. With no canvas open they do
// nothing. Values reach GDI+ unchecked; a refusal is kept.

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
/// Anchor caps, wider than the pen, GDI+'s own shapes, sized from the pen's
/// width as the line is drawn: a square sqrt 2 (about 1.41) pen widths a
/// side, centred on the end point and turned with the line. (libgdiplus 6.1
/// takes the anchor caps and draws flat ends.)
inline constexpr std::int32_t CapSquareAnchor = 17;
/// A disc two pen widths across, centred on the end point.
inline constexpr std::int32_t CapRoundAnchor = 18;
/// A square two pen widths corner to corner, standing on a corner at the
/// end point.
inline constexpr std::int32_t CapDiamondAnchor = 19;
/// An arrowhead whose point is the end point, pointing away from the line:
/// an equilateral triangle two pen widths long (about 2.31 wide at its
/// base).
inline constexpr std::int32_t CapArrowAnchor = 20;

/// Sets the pen width (GdipSetPenWidth on the current pen), kept for the
/// pens made afterwards until the next SetColor gives one.
std::int32_t SetLineWidth(float width);
/// Sets the dash style: DashSolid, DashDash, DashDot, DashDashDot or
/// DashDashDotDot. The pattern scales with the pen width.
std::int32_t SetDashStyle(std::int32_t style);
/// Sets the caps at the start and at the end of every line: Cap* values.
/// The anchor caps are drawn on lines, polylines, arcs, Bezier curves and
/// open path figures; closed figures have no ends.
std::int32_t SetLineCaps(std::int32_t startCap, std::int32_t endCap);

/// Dash style of a pen whose pattern SetDashPattern gave (GDI+'s custom
/// style). SetDashStyle does not take it.
inline constexpr std::int32_t DashCustom = 5;
/// Sets a free dash pattern: count lengths in drawing units, dash, gap,
/// dash, gap, ..., and offset, how far into the pattern each line starts (a
/// negative offset starts that far before it). It applies to the current pen
/// at once and to every pen made afterwards, whatever its width, until
/// SetDashStyle sets a fixed style again; the lengths go through the world
/// transform in force when it is applied to a pen (here, SetLineWidth,
/// SetColor), at the world's scale. A dash's ends take no caps. A null
/// array, a count that is odd or below 2, a length that is not finite and
/// above 0, or an offset that is not finite changes nothing and keeps
/// InvalidParameter. Uses optional GDI+ functions
/// (GdipSetPenDashArray, GdipSetPenDashOffset).
std::int32_t SetDashPattern(const float* lengths, std::int32_t count, float offset);

/// Line joins of SetLineJoin (GDI+'s LineJoin values): the outer edges of
/// two segments extended until they meet, up to the miter limit.
inline constexpr std::int32_t JoinMiter = 0;
/// The corner cut off straight across.
inline constexpr std::int32_t JoinBevel = 1;
/// The corner rounded with half the pen width's radius.
inline constexpr std::int32_t JoinRound = 2;

/// Sets how segments of one line, polyline, polygon outline or path meet:
/// a Join* value. Uses an optional GDI+ function
/// (GdipSetPenLineJoin). A join GDI+ refuses is its status for
/// GetLastStatus, and the one before stays.
std::int32_t SetLineJoin(std::int32_t join);
/// Sets the miter limit: how far, in pen widths, a mitred corner may reach
/// before it is cut to a bevel. Uses an optional GDI+ function
/// (GdipSetPenMiterLimit). A limit GDI+ refuses is its status for
/// GetLastStatus, and the one before stays.
std::int32_t SetMiterLimit(float limit);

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
//
// A coordinate, extent or radius that is not finite (NaN or infinite), in
// any drawing operation that takes coordinates (the shapes, polylines,
// rounded boxes, path segments, ClipBox, DrawTextAt and DrawTextBox), draws
// nothing, hands GDI+ nothing and keeps InvalidParameter: GDI+ draws nothing
// for it and says nothing. Angles reach GDI+ as they are.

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
/// The call is GDI+'s own and cannot be interrupted; its time grows with the
/// point count, and faster where long edges' strokes overlap densely: on
/// some GDI+s as the square of the count (docs/performance.md has the
/// figures).
std::int32_t DrawPolygon(const PointF* points, std::int32_t count, Color color);

/// The most sides DrawRegularPolygon takes.
inline constexpr std::int32_t MostPolygonSides = 100000;
/// The regular polygon of sides sides (3 to MostPolygonSides) whose
/// vertices lie on the circle of radius about (cx, cy), the first at rotation
/// degrees from the positive x axis, clockwise on a y-down page, and the
/// others following clockwise: filled or outlined like DrawPolygon (one
/// GDI+ call). A count outside that range, coordinates or a rotation that
/// are not finite, or a radius that is not finite and 0 or above draws
/// nothing and keeps InvalidParameter.
std::int32_t DrawRegularPolygon(float cx, float cy, float radius, std::int32_t sides,
                                float rotation, Color color);

// ============================================================================
// 4. Paths and clipping  (polyline.cpp, rounded_box.cpp, path.cpp, clip.cpp)
// ============================================================================
//
// Every operation of this section uses optional GDI+ functions: where
// gdiplus.dll lacks one, the operation does nothing and keeps
// NotImplemented. Coordinates that are not finite are refused as for
// every shape.

/// The open line through count points, stroked with the pen (its caps at
/// the two ends, its joins between the segments): one GDI+ call however
/// many points, drawn as one line rather than separate segments. The points
/// are handed to GDI+ uncopied; null points or a count below 2 draw nothing.
/// Uses an optional GDI+ function (GdipDrawLines). It is not always faster
/// than the same segments drawn one DrawLineXY each (docs/performance.md has
/// the figures); the polyline joins its segments, as a wide pen needs, in
/// one call.
std::int32_t DrawPolyline(const PointF* points, std::int32_t count, Color color);

/// The rectangle of DrawBox with its corners rounded to quarter circles of
/// radius: filled with the brush, or outlined with the pen under
/// DrawModeOutline. A radius larger than half the shorter side is reduced to
/// it (a square then becomes a circle); a radius of 0 or below (or NaN)
/// draws DrawBox's rectangle. A negative width or height is taken from the
/// other side of (x, y).
std::int32_t DrawRoundedBox(float x, float y, float w, float h, float radius, Color color);

// The current path. Each canvas has one, empty when the canvas opens. It is
// made of figures: MoveTo starts one, the segments extend it from the
// current point, ClosePath closes it back to its start. Several figures
// make one path (a ring is two circles' figures, filled under either rule
// when one runs the other way, or under FillAlternate). Each point is in
// the drawing coordinates in force when it is added: transforms made while
// a path is built move the points added after them, not those before, and
// the path is drawn where its points were put whatever the transform when
// it is filled, stroked or clipped to. The pen's width is not carried
// through the world transform for a path, and a gradient fills a path in
// page coordinates. A path operation before MoveTo, or after ClosePath,
// starts a figure at the point given (BezierTo: at its first control
// point; ArcTo: where the arc begins). FillPath and StrokePath keep the
// path, so it may be filled, then stroked, then clipped to, until the next
// BeginPath. EndDrawing frees it.

/// Fill rules of SetFillRule: a point is inside when a ray from it crosses
/// the path's outline an odd number of times, so a figure inside another is
/// a hole.
inline constexpr std::int32_t FillAlternate = 0;
/// A point is inside when the outline winds round it a nonzero number of
/// times: a figure inside another running the same way is no hole.
inline constexpr std::int32_t FillWinding = 1;

/// Empties the current path; the fill rule stays.
std::int32_t BeginPath();
/// Starts a figure at (x, y), which becomes the current point.
std::int32_t MoveTo(float x, float y);
/// A straight segment from the current point to (x, y).
std::int32_t LineTo(float x, float y);
/// A cubic Bezier segment from the current point to (x, y) with control
/// points (cx1, cy1) and (cx2, cy2).
std::int32_t BezierTo(float cx1, float cy1, float cx2, float cy2, float x, float y);
/// The arc of the ellipse centred on (x, y) with radii rx and ry, from
/// startAngle through sweepAngle as DrawArc, joined to the figure by a
/// straight segment from the current point; its end becomes the current
/// point.
std::int32_t ArcTo(float x, float y, float rx, float ry, float startAngle, float sweepAngle);
/// Closes the current figure with a straight segment back to its start,
/// which is the current point afterwards.
std::int32_t ClosePath();
/// Fills the current path with the brush (or a temporary of color) under
/// the fill rule, whatever the draw mode, and keeps the path.
std::int32_t FillPath(Color color);
/// Strokes the current path's figures with the pen (or a temporary of
/// color), and keeps the path.
std::int32_t StrokePath(Color color);
/// Sets the fill rule of the current path and of the paths after it on this
/// canvas: FillAlternate or FillWinding. Any other value changes nothing and
/// keeps InvalidParameter.
std::int32_t SetFillRule(std::int32_t rule);

// Clipping. Drawings (texts and images included) reach only the inside of
// the clip. Each call intersects the clip in effect with a new area, so
// clips only ever shrink until ResetClip. The clip is part of the graphics
// state: RestoreState and EndGroup bring back the clip of their SaveState
// and BeginGroup.
//
// One clip holds at most 1,000 areas (ClipBox and ClipPath calls since the
// clip was last whole, counting those made at outer levels; RestoreState and
// EndGroup bring back their level's count, ResetClip starts again from
// none): Wine's GDI+ keeps a clip as a tree of its intersections and walked
// 30,000 off its stack. A clip beyond them empties the clip instead, so
// nothing is drawn until ResetClip, RestoreState or EndGroup, and keeps
// ValueOverflow (11): nothing is ever drawn where a clip was asked for.

/// Intersects the clip with the rectangle of DrawBox, in drawing
/// coordinates.
std::int32_t ClipBox(float x, float y, float w, float h);
/// Intersects the clip with the inside of the current path under its fill
/// rule. An empty path clips everything away.
std::int32_t ClipPath();
/// Removes the clip. Outside every group the whole canvas can be drawn on
/// again. Inside a group the clip goes back to the one the group began with:
/// the clips made inside the group (at its saved levels too) go, the one
/// around it stays, as GDI+ defines a container's clip, on every GDI+ (Wine's
/// own reset removed the clip around the group too). A group begun inside a
/// clip keeps a copy of it for this, with four optional GDI+ functions
/// (GdipCreateRegion, GdipGetClip, GdipSetClipRegion, GdipDeleteRegion);
/// where one is missing, that BeginGroup keeps
/// NotImplemented and ResetClip inside the group leaves the clip as it is.
std::int32_t ResetClip();

// ============================================================================
// 5. Text  (font.cpp, font_metrics.cpp, text.cpp, text_layout.cpp, text_runs.cpp, ...)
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
//
// A character carries at most 30 non-starters after it: marks of every kind
// (every character of canonical combining class above 0 among them), the
// zero-width joiner and non-joiner, emoji modifiers and tag characters, in
// any mix. The ones beyond 30 in a run are left out of what is drawn and
// measured, as Unicode's stream-safe form bounds such runs; GDI+ shapes a
// character and its marks as one cluster in time that grows as the square
// of its length (docs/performance.md has the figures).
// Every text operation takes time linear in the text's length.

/// SetFont style flag: bold.
inline constexpr std::int32_t FontBold = 0x100;
/// SetFont style flag: italic.
inline constexpr std::int32_t FontItalic = 0x200;
/// SetFont style flag: underlined.
inline constexpr std::int32_t FontUnderline = 4;
/// SetFont style flag: struck out.
inline constexpr std::int32_t FontStrikeOut = 8;

/// Chooses the current font: family name, size in the page unit times the
/// page scale in force, and Font* style flags (-1 is taken as 0, a plain
/// font; other bits are ignored). The names "serif",
/// "sans-serif" and "monospace" stand for GDI+'s generic families. A family
/// that cannot be had falls back to the generic sans-serif, then serif, then
/// monospace family (skipping one already tried), so some text is drawn even
/// where no named face is installed; the family's refusal is kept for
/// GetLastStatus. Where GDI+ answers a face it lacks with Ok and its own
/// fallback face, that face draws and FontFamilyNotFound (14) is kept all the
/// same (told by behaviour; needs GdipGetFamilyName, an optional GDI+
/// function). 0, or GDI+'s status when no family at all can be had (18,
/// GdiplusNotInitialized, when GDI+ is not bound).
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
// zero-width-joined successors. A word's width is GDI+'s for the whole word
// at the reference size (kerned pairs, ligatures and joined letters count),
// kept per font. Each word is drawn where the layout places it, and a line's
// last word, measured once on the device, ends where the layout ends the
// line, so that no letter crosses a box's edge whatever the device's hinted
// advances. Where GDI+ measures a joined script unlike it draws it (Wine's
// measures Arabic unshaped), lines wrap on its measure; see docs/platforms.md.
// These use optional GDI+ functions: the box operations
// GdipCreateBitmapFromScan0 and GdipGetImageGraphicsContext (DrawTextBox also
// GdipSetClipRect), the metrics GdipGetEmHeight, GdipGetCellAscent,
// GdipGetCellDescent and GdipGetLineSpacing.

/// Text layout flags, one set for DrawTextBox, MeasureTextBox and
/// SetTextAlign: one horizontal value ...
inline constexpr std::int32_t TextLeft = 0;
/// ... centred,
inline constexpr std::int32_t TextCentre = 1;
/// ... right-aligned,
inline constexpr std::int32_t TextRight = 2;
/// ... justified (boxes only; a point takes it as TextLeft): every wrapped
/// line but a paragraph's last spans the box, the extra space spread over
/// its spaces (U+0020); a paragraph's last line is left-aligned;
inline constexpr std::int32_t TextJustify = 3;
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
/// box by flags (TextJustify stretching every wrapped line but a
/// paragraph's last across it), clipped to the box. A sixth of an em is kept
/// inside the box on both sides on every GDI+ (what GDI+ documents for its
/// own layout), so that glyphs overhanging their advance stay inside: a
/// left-aligned text's advance starts that far right of x. Lines are spaced
/// by the font's line spacing times SetLineSpacing's factor. Under TextBaseline the first line's
/// baseline is at y and the box (and its clip) starts one ascent above y. Filled with the brush, or
/// under DrawModeOutline stroked with the pen like DrawTextAt. Nothing for a null text or a width
/// or height that is not positive; coordinates or extents that are not finite draw nothing and keep
/// InvalidParameter.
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

/// Tab stops every width drawing units from where a line starts (a box's
/// inner edge, DrawTextAt's point): a tab advances to the next stop, the same
/// on every GDI+, in DrawTextAt, DrawTextBox, DrawTextRuns, their measures and
/// GetTextAdvance. A canvas starts with stops every four ems of the current
/// font. 0; a width that is not finite and positive changes nothing and
/// keeps InvalidParameter.
std::int32_t SetTabWidth(float width);
/// Multiplies the font's line spacing for DrawTextBox, MeasureTextBox and the
/// runs' calls (a canvas starts at 1). 0; a factor that is not finite and
/// positive changes nothing and keeps InvalidParameter.
std::int32_t SetLineSpacing(float factor);
/// Adds extra drawing units after every character (a base with its marks)
/// in the text calls and their measures (a canvas starts at 0; negative
/// values draw characters closer). 0; a value that is not finite, or below
/// minus a thousand units, changes nothing and keeps InvalidParameter.
std::int32_t SetLetterSpacing(float extra);

/// One run of a paragraph in its own font and colour: UTF-8 text, a family
/// and size as SetFont takes them, Font* style flags, and the colour (or
/// CurrentColor for the current brush).
struct TextRun {
    const char* text;   ///< zero-terminated UTF-8
    const char* family; ///< a face or generic family name, as SetFont takes it
    float size;         ///< as SetFont takes it: the page unit times the page scale
    std::int32_t style; ///< Font* flags
    Color color;        ///< the run's colour, or CurrentColor for the current brush
};

/// Draws count runs as one paragraph (a line feed in a run still starts a new
/// line) in the box (x, y, w, h) with DrawTextBox's flags: wrapped across the
/// runs at spaces, so a word may change font inside it; the runs of one line
/// share its baseline, the line as tall as its tallest run (its line spacing
/// times SetLineSpacing's factor), the baseline one tallest ascent below its
/// top. Under TextBaseline the first line's baseline is at y. The current
/// font is unchanged afterwards. With TextEllipsis a line is trimmed after
/// its last whole word (its last character under letter spacing) that fits
/// with the ellipsis, set in the font of the run it follows. Nothing is drawn
/// and InvalidParameter is kept for null runs, a count below 0, a run with a
/// null text or family or a size that is not finite and positive, and a box
/// that is not finite; nothing is drawn for a box of zero or negative size
/// or no runs. A family that cannot be had falls back as SetFont's does.
std::int32_t DrawTextRuns(float x, float y, float w, float h, const TextRun* runs,
                          std::int32_t count, std::int32_t flags);
/// The height DrawTextRuns needs at width w with those flags: the sum of its
/// lines' heights; lines, if not null, receives the line count. Breaks
/// where DrawTextRuns does; 0 and 0 lines for what DrawTextRuns refuses.
float MeasureTextRuns(float w, const TextRun* runs, std::int32_t count, std::int32_t flags,
                      std::int32_t* lines);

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
//
// At most 512 saved levels and groups are open together, on every GDI+
// (libgdiplus refuses the 513th; Wine's GDI+ takes more, copying the clip
// into each). SaveState or BeginGroup beyond them opens nothing and keeps
// ValueOverflow (11), and the drawing goes on in the innermost level open;
// each refused call is still paired, its RestoreState or EndGroup taking it
// back and doing nothing else, so a program's levels unwind as written.

/// Opens a group (GdipBeginContainer2) whose matrix starts as the world in
/// effect (read back with GdipGetWorldTransform).
std::int32_t BeginGroup();
/// Closes the innermost group (GdipEndContainer): the state of its
/// BeginGroup, world included, is in force again.
std::int32_t EndGroup();

// ============================================================================
// 7. Page  (page_unit.cpp)
// ============================================================================

/// Sets the page unit (UnitDisplay 1, UnitPixel 2, UnitPoint 3, UnitInch 4,
/// UnitDocument 5, UnitMillimeter 6: gdiplus/flat.h) and the page scale. Pens and fonts made
/// afterwards (SetColor, SetFont, temporaries) take their sizes in it; those made before keep
/// theirs. A unit outside 1..6 (0, world, is no page unit) or a scale that is not finite and above
/// 0 changes neither unit nor scale and keeps InvalidParameter (some GDI+s take such values with
/// Ok); a refusal by GDI+ is kept too.
std::int32_t SetPageUnit(GpUnit unit, float scale);
/// The canvas's horizontal resolution in dots per inch; 0 with no canvas.
float GetDpiX();
/// The canvas's vertical resolution in dots per inch; 0 with no canvas.
float GetDpiY();

// ============================================================================
// 8. Fills and images  (fill.cpp, gradient.cpp, image.cpp, image_file.cpp)
// ============================================================================
//
// The current brush is solid (SetColor), a hatch (SetHatch), a texture
// (SetTexture) or a gradient (SetLinearGradient, SetRadialGradient) until the
// next of these. Shapes and texts filled with CurrentColor use it. Under a
// hatch or texture the current pen stays the solid one of the last SetColor;
// a gradient makes the pen too, so lines drawn with CurrentColor show it.

/// Makes the current brush a hatch of GDI+'s style 0 to 52, its lines in
/// foreRgba on backRgba. A style GDI+ refuses keeps the current brush and
/// its status for GetLastStatus. Nothing with no canvas open.
std::int32_t SetHatch(std::int32_t style, std::uint32_t foreRgba, std::uint32_t backRgba);

/// Makes the current brush, and the pen made from it, a linear gradient in
/// drawing coordinates: rgba1 at (x1, y1), rgba2 at (x2, y2), each colour
/// constant along the lines across the gradient, and the gradient repeating
/// beyond the two points. Coincident points are refused by GDI+: the current
/// brush stays and the status is kept. Nothing with no canvas open. Uses an
/// optional GDI+ function (GdipCreateLineBrush).
std::int32_t SetLinearGradient(float x1, float y1, float x2, float y2, std::uint32_t rgba1,
                               std::uint32_t rgba2);
/// Makes the current brush, and the pen made from it, a radial gradient over
/// the ellipse centred on (x, y) with radii rx and ry: centreRgba at the
/// centre, edgeRgba on the ellipse. Outside the ellipse it paints nothing.
/// Nothing with no canvas open. Uses optional GDI+ functions
/// (GdipCreatePathGradientFromPath and its colour setters).
std::int32_t SetRadialGradient(float x, float y, float rx, float ry, std::uint32_t centreRgba,
                               std::uint32_t edgeRgba);

/// An image the library holds, made from a bitmap (ImageFromBitmap) or read
/// from a file (LoadImageFile); 0 names none.
using ImageHandle = std::uint32_t;

/// Makes an image of bitmap (an HBITMAP, such as ImageBitmap of a host image;
/// GDI+ copies its pixels, so the bitmap may go afterwards) and keeps its
/// size in pixels, asked of the host. The handle lasts until DisposeImage or
/// ShutdownGdiPlus, across canvases; a freed handle is never given out
/// again. 0 when GDI+ is not started; 0 and InvalidParameter kept when the
/// bitmap is null, unknown to the host or has no size; 0 and GDI+'s status
/// kept when GDI+ refuses it, GenericError (1) when GDI+ answers Ok but
/// gives no image.
ImageHandle ImageFromBitmap(void* bitmap);
/// Frees an image. 0 and an image freed already are ignored.
std::int32_t DisposeImage(ImageHandle image);

/// Maps the whole image onto the box with top-left corner (x, y), width w
/// and height h, through the world transform, resampled as SetImageQuality
/// says and tinted as SetImageTint says: GDI+'s draw-image call, with image
/// attributes that mirror the image at its edges when it is enlarged, so
/// that the box's edges keep the image's own edge colours (GDI+ otherwise
/// fades them into transparency; libgdiplus 6.1 fades them either way). At
/// its size or smaller, untinted, it is the draw-image call alone, as fast as
/// GDI+'s own (docs/performance.md). An unknown image, or a box whose extents
/// are not finite and positive, draws nothing and keeps
/// InvalidParameter. Uses optional GDI+ functions
/// (GdipDrawImageRectRect and the image attributes' functions); without the
/// draw-image call the box is filled with the image as a texture, untinted.
std::int32_t DrawImage(ImageHandle image, float x, float y, float w, float h);

/// Image qualities of SetImageQuality: each box pixel takes the colour of
/// the nearest image pixel (hard edges, for pixel art).
inline constexpr std::int32_t ImageNearest = 0;
/// Bilinear interpolation between the four nearest pixels.
inline constexpr std::int32_t ImageBilinear = 1;
/// High-quality bicubic interpolation, the canvas's default.
inline constexpr std::int32_t ImageBicubic = 2;
/// How DrawImage and DrawImagePart resample an image drawn at another size
/// (GDI+'s interpolation mode of the graphics; libgdiplus 6.1 keeps the
/// mode and smooths whatever it is). A graphics state: RestoreState
/// and EndGroup bring back the one of their SaveState and BeginGroup. Any
/// other value changes nothing and keeps InvalidParameter.
std::int32_t SetImageQuality(std::int32_t quality);
/// Tints what DrawImage and DrawImagePart draw: each channel of each image
/// pixel, alpha included, is multiplied by the tint's (255 keeps it), so
/// Rgba(255, 255, 255, 128) draws an image half transparent and Rgba(255, 0,
/// 0) keeps only its red. Rgba(255, 255, 255), the canvas's default, draws
/// images as they are; CurrentColor tints with the current colour. Saved and
/// restored with the graphics state, like SetImageQuality. A value that is
/// neither an RGBA colour nor CurrentColor changes nothing and keeps
/// InvalidParameter. Uses optional GDI+ functions (the image
/// attributes' colour matrix); without them a tinted image draws nothing and
/// keeps NotImplemented.
std::int32_t SetImageTint(Color tint);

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

// Picture files. LoadImageFile reads PNG, JPEG (Huffman-coded, sequential
// or progressive), GIF (its first frame), BMP of any depth GDI+ decodes, and
// TIFF (its first page) into an image like ImageFromBitmap's: drawn with
// DrawImage and DrawImagePart, tiled with SetTexture, freed with
// DisposeImage or ShutdownGdiPlus.
//
// The file is opened once, checked to be a regular file (anything else is
// refused at once, never waited on) and read whole into memory through that
// one open, then closed: the file is never held, locked or opened again,
// whatever the outcome, and a name renamed onto something else meanwhile
// changes nothing. GDI+ decodes the bytes from memory (a stream over them;
// GDI+ may keep it, and the bytes, for as long as the image lives). Before
// that the library checks what decoders take on trust, and refuses: a size
// whose sides or pixel count are beyond the limit below; a PNG chunk, JPEG
// segment, GIF block or TIFF strip or tile that reaches past the end; a PNG
// without its image data and end chunk last; a JPEG that does not end with
// its end marker, or whose coded data does not reach every block of the
// picture (for a progressive one, its first DC values), or that is
// arithmetic-coded, lossless or hierarchical; a GIF with no frame; a TIFF
// whose first page's strips or tiles do not cover it; a picture GDI+
// decodes to no pixels. Of a TIFF only the first page is decoded, however
// many the file has.
//
// Bounds. One call takes time about in proportion to the file's length and
// the picture's pixels, and memory for the file's bytes (at most four bytes
// a pixel of the limit and a megabyte more; a longer file is refused with
// OutOfMemory before it is read) and the decoded bitmap. The limit is
// DefaultImageFilePixels unless SetImageFileLimit set another: a program
// that loads untrusted files may set a smaller one. These use optional
// GDI+ functions (GdipCreateBitmapFromStream,
// GdipGetImageWidth and Height, GdipDrawImageRectRect).

/// The most pixels a picture file may have unless SetImageFileLimit set
/// another: 2^27 (16384 x 8192; 512 MiB as 32-bit pixels), below the largest
/// image (host/image.h), so that one load never takes more than about one
/// such bitmap of memory.
inline constexpr std::int64_t DefaultImageFilePixels = std::int64_t{1} << 27;

/// Sets the most pixels LoadImageFile takes from now on, from 1 to the
/// largest image's LargestImagePixels (2^29 - 1), and with it the longest
/// file it reads (four bytes a pixel and a megabyte more). 0 on success; a
/// value outside that range changes nothing and returns and keeps
/// InvalidParameter. Works without a canvas and without GDI+.
std::int32_t SetImageFileLimit(std::int64_t pixels);

// GetLastStatus after an image file (statuses of gdiplus/flat.h): OutOfMemory
// for a picture beyond the limit, or a file longer than the limit allows
// (GDI+'s own answer to a bitmap too large to make); FileNotFound for a path
// that names no regular file that can be read; UnknownImageFormat for a file
// that is none of the five formats, or one the checks above refuse.

/// Reads the picture file at path (UTF-16). The image, or 0 when GDI+ is not
/// started (nothing kept), or for a null path or one that is not well formed
/// (InvalidParameter kept), a path naming nothing readable, a directory, a
/// FIFO or a device (FileNotFound), a file of another format, an empty,
/// truncated, corrupt or partly covered picture (UnknownImageFormat), a
/// picture or file beyond the limit (OutOfMemory), or one GDI+ cannot decode
/// (GDI+'s status).
/// Works without a canvas.
ImageHandle LoadImageFile(const char16_t* path);
/// LoadImageFile with a UTF-8 path; a path that is not valid UTF-8 gives 0
/// and keeps InvalidParameter.
ImageHandle LoadImageFile(const char* path);
#ifdef _WIN32
/// LoadImageFile with a wide path (UTF-16 on Windows).
ImageHandle LoadImageFile(const wchar_t* path);
#endif

/// The image's width and height in pixels. 0 with both set; for an unknown
/// image or a null pointer, InvalidParameter (2) returned and kept, and
/// neither changed. Works without a canvas and needs no GDI+ call.
std::int32_t GetImageSize(ImageHandle image, std::int32_t* width, std::int32_t* height);

/// Draws the part of the image with top-left corner (sx, sy) and size sw x
/// sh in image pixels onto the box with top-left corner (x, y), width w and
/// height h in drawing coordinates, through the world transform, resampled
/// and tinted like DrawImage (GdipDrawImageRectRect). An unknown image, a source or box not finite,
/// or an extent that is not positive, draws nothing and keeps InvalidParameter; a source reaching
/// beyond the image is GDI+'s to clip.
std::int32_t DrawImagePart(ImageHandle image, float sx, float sy, float sw, float sh, float x,
                           float y, float w, float h);

} // namespace ornavell
