/*
 * Draws one sheet of small labelled pictures, each showing one or a few of the library's drawing
 * calls, onto whatever output it is given. DrawGallery sets up a world measured in millimetres,
 * then walks the table of cells, moving the origin to a cell's corner, writing its label and
 * calling its function through a pointer. The Sheet passed along carries the scales, the corner of
 * the current cell and two images. Those images can be filled beforehand by DrawGalleryTile, which
 * draws, and WriteGalleryPixels, which computes bytes. Pen, colour, font and draw mode are current
 * settings shared by the calls, so the order of setting and drawing matters throughout.
 */
#include "gallery.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <initializer_list>

using namespace ornavell;

namespace {

// Turns dots per inch into pixels per millimetre: 96 dpi gives 96 / 25.4, about 3.78.
constexpr float MillimetresPerInch = 25.4f;

constexpr std::uint32_t White = Rgba(255, 255, 255);
constexpr std::uint32_t Ink = Rgba(30, 30, 40);
constexpr std::uint32_t Blue = Rgba(40, 90, 200);
constexpr std::uint32_t Red = Rgba(210, 50, 40);
constexpr std::uint32_t Green = Rgba(40, 150, 70);
constexpr std::uint32_t Gold = Rgba(230, 170, 20);
constexpr std::uint32_t Grey = Rgba(150, 150, 160);

// What a cell's drawing needs of the sheet.
struct Sheet {
    // Stays 1 when the page unit is the millimetre; for pixels it is the mean of the two axis
    // scales, since a pen has one width for both directions.
    float penScale;       // page units per millimetre of pen width
    // The cells' ordinary coordinates are scaled by the world already. These factors are for the
    // cells that replace the matrix with SetTransform and so lose that scale.
    float perMillimetreX; // page units per millimetre along x (SetTransform)
    float perMillimetreY; // and along y
    // Rewritten by DrawGallery before each cell. Cells drawn in their group have this offset
    // applied already; those that set their own matrix or saved level must apply it themselves.
    float left, top;      // the cell being drawn, in millimetres
    ImageHandle image;
    ImageHandle written; // of WriteGalleryPixels
};

// A pen width of mm millimetres in the page unit pens are made in.
float Pen(const Sheet& sheet, float mm) {
    // At 96 dpi in pixels, 0.5 mm becomes about 1.89; on a page in millimetres it stays 0.5.
    return mm * sheet.penScale;
}

void Filled(const Sheet& sheet, std::uint32_t rgba) {
    SetColor(rgba, Pen(sheet, 0.5f));
    SetDrawMode(0);
}
// Leaves the outline mode on. A cell that goes on to fill a shape or draw solid text must set the
// mode back to 0 first; DrawGallery does so before the next label.
void Outlined(const Sheet& sheet, std::uint32_t rgba, float mm) {
    SetColor(rgba, Pen(sheet, mm));
    SetDrawMode(DrawModeOutline);
}

// ---------------------------------------------------------------- the cells, in cell coordinates

void Boxes(const Sheet& s) {
    Filled(s, Blue);
    DrawBox(6, 4, 20, 14, CurrentColor);
}
void BoxOutlines(const Sheet& s) {
    Outlined(s, Ink, 0.5f);
    DrawBox(6, 4, 20, 14, CurrentColor);
    DrawBox(10, 8, 12, 6, Red);
}
void Ellipses(const Sheet& s) {
    Filled(s, Green);
    DrawEllipse(16, 11, 10, 7, CurrentColor);
}
void EllipseOutlines(const Sheet& s) {
    Outlined(s, Ink, 0.5f);
    DrawEllipse(16, 11, 10, 7, CurrentColor);
    DrawEllipse(16, 11, 4, 4, Blue);
}
void Lines(const Sheet& s) {
    SetColor(Ink, Pen(s, 0.4f));
    // DrawLine takes a start and an extent, so this one ends at (29, 19); DrawLineXY below takes
    // both end points.
    DrawLine(3, 3, 26, 16, CurrentColor);
    DrawLineXY(3, 19, 29, 3, Red);
    DrawLineXY(3, 11, 29, 11, Blue);
}
void Arcs(const Sheet& s) {
    SetColor(Blue, Pen(s, 0.8f));
    DrawArc(16, 11, 10, 8, 180, 270, CurrentColor);
    // A negative sweep runs the other way round: this arc goes 120 degrees anticlockwise from
    // angle 0.
    DrawArc(16, 11, 5, 4, 0, -120, Red);
}
void Pies(const Sheet& s) {
    Filled(s, Gold);
    // The angles are a start and a sweep, and each slice starts where the last one stopped: -90 +
    // 120 = 30, 30 + 150 = 180, 180 + 90 = 270, which is -90 again. The three fill the disc
    // without a gap or an overlap.
    DrawPie(16, 11, 9, 9, -90, 120, CurrentColor);
    DrawPie(16, 11, 9, 9, 30, 150, Blue);
    DrawPie(16, 11, 9, 9, 180, 90, Red);
}
void PieOutlines(const Sheet& s) {
    Outlined(s, Ink, 0.4f);
    DrawPie(16, 11, 9, 9, -90, 120, CurrentColor);
    // Starts 30 degrees after the first slice ends and stops at 260, 10 short of the first one's
    // start, so the two outlines share no edge.
    DrawPie(16, 11, 9, 9, 60, 200, Red);
}
void Beziers(const Sheet& s) {
    SetColor(Green, Pen(s, 0.7f));
    DrawBezier(3, 18, 8, -4, 24, 26, 29, 4, CurrentColor);
    Filled(s, Grey);
    // Dots for the two control points, which lie at y = -4 and y = 26, outside the 22 mm high
    // drawing. Each is moved 4.5 mm inwards, to 0.5 and 21.5, to stay in the cell.
    for (auto [x, y] : {PointF{8, -4 + 4.5f}, PointF{24, 26 - 4.5f}})
        DrawEllipse(x, y, 0.8f, 0.8f, CurrentColor);
}
constexpr PointF hexagon[] = {{16, 2}, {25, 6.5f}, {25, 15.5f}, {16, 20}, {7, 15.5f}, {7, 6.5f}};
// A five-pointed star drawn in one stroke: its middle is covered twice.
constexpr PointF star[] = {{16, 1}, {22, 20}, {6, 8}, {26, 8}, {10, 20}};
void ConvexPolygons(const Sheet& s) {
    Filled(s, Blue);
    DrawPolygon(hexagon, 6, CurrentColor);
}
void CrossingPolygons(const Sheet& s) {
    Filled(s, Red);
    DrawPolygon(star, 5, CurrentColor);
}
void PolygonOutlines(const Sheet& s) {
    Outlined(s, Ink, 0.4f);
    DrawPolygon(star, 5, CurrentColor);
    DrawPolygon(hexagon, 6, Green);
}
void DashStyles(const Sheet& s) {
    SetColor(Ink, Pen(s, 0.5f));
    const std::int32_t styles[] = {DashSolid, DashDash, DashDot, DashDashDot, DashDashDotDot};
    for (int i = 0; i < 5; ++i) {
        SetDashStyle(styles[i]);
        DrawLine(3, 3 + 4 * i, 26, 0, CurrentColor);
    }
    // Back to solid, so that lines drawn later are not dashed.
    SetDashStyle(DashSolid);
}
void Caps(const Sheet& s) {
    const std::int32_t caps[] = {CapFlat, CapSquare, CapRound, CapTriangle};
    // The pen is 2.5 mm wide so that the caps can be told apart: all but the flat one reach half a
    // width, 1.25 mm, past the line's end.
    SetColor(Blue, Pen(s, 2.5f));
    for (int i = 0; i < 4; ++i) {
        SetLineCaps(caps[i], caps[i]);
        DrawLine(8, 3 + 5 * i, 16, 0, CurrentColor);
    }
    // The guides need plain ends, so the caps go back before they are drawn. They stand at x = 8
    // and x = 24, the true ends of the blue lines, and what sticks out beyond them is cap.
    SetLineCaps(CapFlat, CapFlat);
    SetColor(Red, Pen(s, 0.2f));
    DrawLine(8, 1, 0, 20, CurrentColor);
    DrawLine(24, 1, 0, 20, CurrentColor);
}
void Widths(const Sheet& s) {
    SetColor(Ink, Pen(s, 0.25f));
    const float widths[] = {0.25f, 0.5f, 1.0f, 2.0f};
    for (int i = 0; i < 4; ++i) {
        // Changes the width and keeps the colour. The widths are in millimetres and must go
        // through Pen like those given to SetColor.
        SetLineWidth(Pen(s, widths[i]));
        DrawLine(3, 3 + 5 * i, 26, 0, CurrentColor);
    }
}
void Hatches(const Sheet& s) {
    Outlined(s, Ink, 0.3f);
    const std::int32_t styles[] = {5, 11, 50}; // diagonal cross, a dense one, the weave
    for (int i = 0; i < 3; ++i) {
        SetHatch(styles[i], Rgba(30, 30, 120), Rgba(235, 235, 250));
        // Each box is drawn twice: in mode 0 for the hatched inside, then in outline mode for a
        // frame on top. The boxes start at 2.5, 12 and 21.5 mm.
        SetDrawMode(0);
        DrawBox(2.5f + 9.5f * i, 3, 8, 16, CurrentColor);
        SetDrawMode(DrawModeOutline);
        DrawBox(2.5f + 9.5f * i, 3, 8, 16, CurrentColor);
    }
}
void Textures(const Sheet& s) {
    Filled(s, Ink);
    SetTexture(s.image);
    ScaleTexture(0.25f, 0.25f); // a 4 mm tile
    DrawBox(3, 3, 26, 16, CurrentColor);
}
void PlacedTextures(const Sheet& s) {
    Filled(s, Ink);
    SetTexture(s.image);
    TranslateTexture(16, 11);
    RotateTexture(30);
    ScaleTexture(0.4f, 0.4f);
    DrawEllipse(16, 11, 12, 9, CurrentColor);
    // The first ellipse's move, turn and scale are dropped here; otherwise the 0.2 below would be
    // combined with the 0.4 above.
    ResetTexture();
    ScaleTexture(0.2f, 0.2f);
    DrawEllipse(16, 11, 3, 3, CurrentColor);
}
void Images(const Sheet& s) {
    DrawImage(s.image, 4, 2, 24, 18);
    Outlined(s, Ink, 0.2f);
    DrawBox(4, 2, 24, 18, CurrentColor);
}
// Shared by the serif and sans-serif cells, so that the two differ in nothing but the family and
// the word: a 7 mm upright sample above a 4 mm italic one.
void FamilyText(const char* family, const char* sample) {
    SetColor(Ink, 1);
    SetDrawMode(0);
    SetFont(family, 7, 0);
    DrawTextAt(2, 1, sample, CurrentColor);
    SetFont(family, 4, FontItalic);
    DrawTextAt(2, 11, "Ag 0123", Blue);
}
void SerifText(const Sheet&) {
    FamilyText("serif", "Serif");
}
void SansText(const Sheet&) {
    FamilyText("sans-serif", "Sans");
}
void MonoText(const Sheet&) {
    SetColor(Ink, 1);
    SetDrawMode(0);
    SetFont("monospace", 5, 0);
    // Five narrow and five wide letters: in a monospaced font both lines come out equally long.
    DrawTextAt(2, 2, "iiiii", CurrentColor);
    DrawTextAt(2, 8, "MMMMM", CurrentColor);
    DrawTextAt(2, 14, "Mono", Blue);
}
void OutlinedText(const Sheet& s) {
    // Text follows the draw mode as shapes do, so the letters are drawn as contours with a 0.2 mm
    // pen.
    Outlined(s, Red, 0.2f);
    SetFont("sans-serif", 8, FontBold);
    DrawTextAt(1, 4, "Outline", CurrentColor);
    SetDrawMode(0);
}
void RotatedText(const Sheet& s) {
    Filled(s, Green);
    SetFont("sans-serif", 5, 0);
    // Turns everything drawn after it 25 degrees anticlockwise about the cell's middle. Nothing
    // undoes it here; the end of the cell's group does.
    RotateAt(16, 11, -25);
    DrawTextAt(3, 8, "Rotated", CurrentColor);
}
// A small arrow-like marker at the origin of the coordinates in force.
void Marker(std::uint32_t rgba) {
    // The dot marks the origin and the box shows direction and scale, so one marker makes the
    // whole world in force visible.
    DrawBox(0, 0, 6, 4, rgba);
    DrawEllipse(0, 0, 1, 1, Ink);
}
void Translated(const Sheet& s) {
    Filled(s, Grey);
    TranslateBy(3, 3);
    Marker(Grey);
    // Moves add up: this one takes the origin from (3, 3) to (13, 7). The doubling that follows is
    // about that new origin, so the last box starts there too and measures 12 x 8 mm.
    TranslateBy(10, 4);
    Marker(Blue);
    ScaleBy(2, 2);
    Marker(Red);
}
void Sheared(const Sheet& s) {
    Filled(s, Gold);
    TranslateBy(5, 3);
    ShearBy(0.6f, 0);
    DrawBox(0, 0, 12, 16, CurrentColor);
}
void SetTransforms(const Sheet& s) {
    Filled(s, Blue);
    // The matrix in effect becomes exactly these elements, in page units: a
    // turn by 30 degrees about the cell's middle, millimetres to page units.
    float c = std::cos(0.5235988f), n = std::sin(0.5235988f);
    float mx = s.perMillimetreX, my = s.perMillimetreY;
    // This replaces the cell's translation as well, hence the corner in the last two elements. The
    // elements that yield x carry mx and those that yield y carry my, so the turn happens in
    // millimetres before the scaling and the box keeps its right angles when the two resolutions
    // differ. The box itself is centred on (0, 0), which lands on the cell's middle.
    SetTransform(c * mx, n * my, -n * mx, c * my, (s.left + 16) * mx, (s.top + 11) * my);
    DrawBox(-8, -5, 16, 10, CurrentColor);
    ResetTransform();
}
void NestedGroups(const Sheet& s) {
    Filled(s, Grey);
    TranslateBy(4, 3);
    const std::uint32_t colours[] = {Grey, Blue, Red};
    // Each pass opens a group inside the previous one and leaves it open, so the moves, scales and
    // turns pile up. The second box is 0.8 of the first, 11.2 x 8 mm and turned 15 degrees; the
    // third is 0.64 of it and turned 30.
    for (std::uint32_t colour : colours) {
        BeginGroup();
        DrawBox(0, 0, 14, 10, colour);
        TranslateBy(5, 3);
        ScaleBy(0.8f, 0.8f);
        RotateAt(7, 5, 15);
    }
    // One EndGroup for each colour above; the two counts must stay equal, or DrawGallery's own
    // EndGroup would close the wrong group. The move by (4, 3) was made before the first group, so
    // it still holds for the dot, which lands at (27, 19).
    for (int i = 0; i < 3; ++i)
        EndGroup();
    // Back in the cell's own world.
    DrawEllipse(23, 16, 2, 2, Green);
}
// Drawn outside the cell's group: a saved level starts from the sheet's
// base matrix, so it moves to the cell itself.
void SavedStates(const Sheet& s) {
    Filled(s, Green);
    SaveState();
    TranslateBy(s.left, s.top);
    RotateAt(16, 11, 45);
    // A 12 mm square whose centre is (16, 11), the point turned about, so it becomes a diamond in
    // the cell's middle, about 17 mm from corner to corner.
    DrawBox(10, 5, 12, 12, CurrentColor);
    RestoreState();
}
void Translucent(const Sheet&) {
    SetDrawMode(0);
    // An alpha of 140 out of 255 lets about 45 percent of what lies beneath show through, so the
    // overlaps of the three discs mix their colours.
    DrawEllipse(12, 8, 7, 7, Rgba(210, 50, 40, 140));
    DrawEllipse(20, 8, 7, 7, Rgba(40, 150, 70, 140));
    DrawEllipse(16, 14, 7, 7, Rgba(40, 90, 200, 140));
}

// A circle of radius r about (x, y) as one figure of the current path,
// clockwise or not.
void CircleFigure(float x, float y, float r, bool clockwise) {
    // The start is the arc's own point at angle 0, so no stray line leads into the circle. Closing
    // it ends the figure, and the next circle in the path begins a separate one.
    MoveTo(x + r, y);
    ArcTo(x, y, r, r, 0, clockwise ? 360.0f : -360.0f);
    ClosePath();
}
// A ring: two circles running the same way. The alternate rule leaves the
// inner one a hole.
void AlternateRing(const Sheet& s) {
    Filled(s, Blue);
    BeginPath();
    CircleFigure(16, 11, 9, true);
    CircleFigure(16, 11, 4, true);
    // Filling keeps the path, so the same two circles are outlined below without being built
    // again.
    FillPath(CurrentColor);
    SetColor(Ink, Pen(s, 0.3f));
    StrokePath(CurrentColor);
}
// Under the winding rule an inner circle running the same way is filled
// (left), one running the other way is still a hole (right).
void WindingRings(const Sheet& s) {
    Filled(s, Green);
    // Winding adds 1 for each clockwise circle round a point and takes 1 off for each
    // anticlockwise one. Inside the left inner circle that gives 1 + 1 = 2, which is filled;
    // inside the right one 1 - 1 = 0, a hole.
    SetFillRule(FillWinding);
    BeginPath();
    CircleFigure(9, 11, 7, true);
    CircleFigure(9, 11, 3, true);
    CircleFigure(24, 11, 7, true);
    CircleFigure(24, 11, 3, false);
    FillPath(CurrentColor);
    // Put back because AlternateRing counts on the alternate rule without setting it.
    SetFillRule(FillAlternate);
}
void StrokedPath(const Sheet& s) {
    Outlined(s, Red, 0.6f);
    BeginPath();
    MoveTo(3, 18);
    LineTo(8, 4);
    BezierTo(14, -2, 18, 22, 24, 10);
    // The arc begins at its top, (26, 10), 2 mm to the right of where the curve ended, and stops
    // at its bottom, (26, 18). Closing the figure then draws a level edge along y = 18 back to the
    // start.
    ArcTo(26, 14, 4, 4, -90, 180);
    ClosePath();
    // Filled first: the stroke lies half inside the shape, and a later fill would cover that half.
    FillPath(Rgba(250, 220, 200));
    StrokePath(CurrentColor);
    SetDrawMode(0);
}
void Joins(const Sheet& s) {
    Outlined(s, Ink, 1.6f);
    const std::int32_t joins[] = {JoinMiter, JoinBevel, JoinRound};
    for (int i = 0; i < 3; ++i) {
        SetLineJoin(joins[i]);
        float x = 3.0f + 10.0f * static_cast<float>(i);
        const PointF vee[] = {{x, 17}, {x + 3.5f, 5}, {x + 7, 17}};
        DrawPolyline(vee, 3, CurrentColor);
    }
    // MiterLimits relies on mitred corners and does not choose a join itself.
    SetLineJoin(JoinMiter);
    SetDrawMode(0);
}
// A sharp corner mitred in full (left) and cut at a limit of 1 (right).
void MiterLimits(const Sheet& s) {
    Outlined(s, Blue, 1.2f);
    // The corner's mitre is as long as 1 / sin of half its angle, in pen widths. Here a side is
    // 13.9 mm long for 5 mm of half width, so the ratio is about 2.8: well within a limit of 10,
    // and over the limit of 1 set for the second corner.
    const PointF sharp[] = {{3, 18}, {8, 5}, {13, 18}};
    DrawPolyline(sharp, 3, CurrentColor);
    SetMiterLimit(1);
    const PointF cut[] = {{18, 18}, {23, 5}, {28, 18}};
    DrawPolyline(cut, 3, CurrentColor);
    SetMiterLimit(10);
    SetDrawMode(0);
}
void RoundedBoxes(const Sheet& s) {
    Filled(s, Gold);
    DrawRoundedBox(3, 3, 14, 16, 4, CurrentColor);
    Outlined(s, Ink, 0.5f);
    DrawRoundedBox(20, 3, 10, 16, 20, CurrentColor); // the radius reduced to 5
    SetDrawMode(0);
}
void ClippedBox(const Sheet& s) {
    Filled(s, Red);
    ClipBox(6, 4, 20, 14);
    // Reaches past the clip box on all four sides, from 2 to 30 across and from -3 to 25 down, so
    // every edge of the box is seen to cut it.
    DrawEllipse(16, 11, 14, 14, CurrentColor);
    DrawLine(0, 0, 32, 22, Ink);
    // Lifted before the frame is drawn: the pen runs centred on the box's edge, and the clip would
    // remove its outer half.
    ResetClip();
    Outlined(s, Grey, 0.2f);
    DrawBox(6, 4, 20, 14, CurrentColor);
    SetDrawMode(0);
}
void ClippedPath(const Sheet& s) {
    Filled(s, Blue);
    BeginPath();
    CircleFigure(16, 11, 9, true);
    // The current path becomes the clip, so the bars drawn over the cell's full height appear as a
    // striped disc.
    ClipPath();
    for (float x = 0; x < 32; x += 3)
        DrawBox(x, 0, 1.5f, 22, CurrentColor);
    ResetClip();
}
void LinearGradient(const Sheet&) {
    SetDrawMode(0);
    // The gradient runs from x = 4 to x = 28, the box's own sides, so the box shows the whole
    // change of colour once.
    SetLinearGradient(4, 0, 28, 0, Blue, Gold);
    DrawBox(4, 3, 24, 16, CurrentColor);
}
void RadialGradient(const Sheet&) {
    SetDrawMode(0);
    SetRadialGradient(16, 11, 12, 9, White, Red);
    DrawEllipse(16, 11, 12, 9, CurrentColor);
}
void Unsmoothed(const Sheet& s) {
    Outlined(s, Ink, 0.3f);
    // Curves and slanted lines show the steps best. Smoothing is turned on again below for
    // whatever is drawn next.
    SetSmoothing(0);
    DrawEllipse(10, 11, 7, 7, CurrentColor);
    DrawLineXY(19, 18, 30, 4, CurrentColor);
    SetSmoothing(1);
    SetDrawMode(0);
}
void Polylines(const Sheet& s) {
    Outlined(s, Green, 0.6f);
    PointF zigzag[8];
    for (int i = 0; i < 8; ++i)
        zigzag[i] = {3.0f + 3.8f * static_cast<float>(i), i % 2 ? 5.0f : 17.0f};
    DrawPolyline(zigzag, 8, CurrentColor);
    SetDrawMode(0);
}
// ---- text layout: boxes, wrapping, ellipsis, baselines, metrics
void BoxFrame(float x, float y, float w, float h) {
    SetDrawMode(DrawModeOutline);
    DrawBox(x, y, w, h, Grey);
    SetDrawMode(0);
}
void AlignedText(const Sheet& s) {
    Filled(s, Ink);
    SetColor(Grey, Pen(s, 0.15f));
    BoxFrame(2, 1, 28, 20);
    SetFont("sans-serif", 3, 0);
    // All three texts use the same box; the flags alone place them at the top left, in the middle
    // and at the bottom right.
    DrawTextBox(2, 1, 28, 20, "Left", TextLeft | TextTop, Ink);
    DrawTextBox(2, 1, 28, 20, "Centre", TextCentre | TextMiddle, Blue);
    DrawTextBox(2, 1, 28, 20, "Right", TextRight | TextBottom, Red);
}
void WrappedText(const Sheet& s) {
    SetColor(Grey, Pen(s, 0.15f));
    BoxFrame(2, 1, 28, 20);
    SetFont("serif", 2.6f, 0);
    DrawTextBox(2, 1, 28, 20,
                "Text wraps at word boundaries to the box's width; a new line starts at "
                "each break.\nIt is clipped to the box.",
                TextLeft, Ink);
}
void EllipsisText(const Sheet& s) {
    SetColor(Grey, Pen(s, 0.15f));
    const char* address = "Mrs Jane Wellington-Smythe\nFlat 12, 1 Long Acre Road\n"
                          "Little Snoring, Norfolk NR21 0AA";
    SetFont("sans-serif", 2.4f, 0);
    BoxFrame(2, 1, 22, 9);
    // Without wrapping, each of the address's three lines is kept as one and shortened separately.
    // The text in the second box does wrap, so there the ellipsis depends on the box's height.
    DrawTextBox(2, 1, 22, 9, address, TextNoWrap | TextEllipsis, Ink);
    BoxFrame(2, 12, 28, 6.5f);
    DrawTextBox(2, 12, 28, 6.5f,
                "A long text in a short box ends in an ellipsis on the last line that fits.",
                TextEllipsis, Blue);
}
void BaselineText(const Sheet& s) {
    SetColor(Red, Pen(s, 0.15f));
    DrawLine(1, 15, 30, 0, Red);
    // With this alignment y is the baseline instead of the top, so letters of 3, 6 and 10 mm all
    // stand on the red line at 15.
    SetTextAlign(TextLeft | TextBaseline);
    float x = 2;
    const float sizes[] = {3, 6, 10};
    const std::uint32_t colours[] = {Ink, Blue, Green};
    for (int i = 0; i < 3; ++i) {
        SetFont("sans-serif", sizes[i], 0);
        DrawTextAt(x, 15, "Hg", colours[i]);
        // Measured in the font in force, so it has to come before the next SetFont. The 1 added is
        // a gap of 1 mm.
        x += GetTextAdvance("Hg") + 1;
    }
    // The labels and other cells place text by its top left corner, so the usual alignment must
    // return.
    SetTextAlign(TextLeft | TextTop);
}
void MetricsText(const Sheet& s) {
    SetFont("serif", 9, 0);
    FontMetrics m{};
    // Anything but 0 is a failure, and the cell is then left empty but for its label.
    if (GetFontMetrics(&m) != 0)
        return;
    const float top = 2;
    SetColor(Grey, Pen(s, 0.15f));
    DrawLine(1, top, 30, 0, Grey);                        // the line box's top
    // The metrics are in the units of the coordinates and can be added to them directly. Text is
    // placed by its top here, so the baseline lies one ascent below it.
    DrawLine(1, top + m.ascent, 30, 0, Red);              // the baseline
    DrawLine(1, top + m.ascent + m.descent, 30, 0, Blue); // the cells' bottom
    DrawLine(1, top + m.lineSpacing, 30, 0, Green);       // the next line's top
    SetDrawMode(0);
    DrawTextAt(3, top, "Hxg", Ink);
}
void AdvanceText(const Sheet& s) {
    SetColor(Red, Pen(s, 0.15f));
    DrawLine(16, 1, 0, 9, Red);
    SetFont("sans-serif", 3.5f, 0);
    SetTextAlign(TextCentre | TextMiddle);
    DrawTextAt(16, 5.5f, "centred on a point", Ink);
    SetTextAlign(TextLeft | TextTop);
    // Three pieces placed by their advances read as one word.
    const char* pieces[] = {"Ad", "van", "ces"};
    const std::uint32_t colours[] = {Blue, Red, Green};
    SetFont("sans-serif", 5, 0);
    float x = 4;
    for (int i = 0; i < 3; ++i) {
        DrawTextAt(x, 12, pieces[i], colours[i]);
        // No gap is added: the advance alone must bring the next piece to where the word would
        // continue.
        x += GetTextAdvance(pieces[i]);
    }
}

// ---- the second drawing round: images, dashes, caps, polygons, pixels
// The tile enlarged: nearest pixels (hard quadrants) beside bicubic.
void ImageQualities(const Sheet& s) {
    SetImageQuality(ImageNearest);
    DrawImage(s.image, 2, 4, 13, 13);
    SetImageQuality(ImageBicubic);
    DrawImage(s.image, 17, 4, 13, 13);
}
// Half alpha over stripes, which show through it; the red channel alone.
void ImageTints(const Sheet& s) {
    SetDrawMode(0);
    for (float y = 4; y < 17; y += 3)
        DrawBox(1, y, 15, 1.5f, Ink);
    // A tint scales each channel by its value out of 255. White with alpha 128 keeps the colours
    // at about half opacity, Rgba(255, 0, 0) keeps just the red, and opaque white at the end turns
    // tinting off.
    SetImageTint(Rgba(255, 255, 255, 128));
    DrawImage(s.image, 2, 3.5f, 13, 13);
    SetImageTint(Rgba(255, 0, 0));
    DrawImage(s.image, 18, 3.5f, 13, 13);
    SetImageTint(Rgba(255, 255, 255));
}
// Free patterns, 3 mm dashes and 1 mm gaps, the second started 2 mm into
// the pattern. Drawn in a world of page units (pixels on the screen,
// millimetres on the page), the unit pen widths are in, where a pattern's
// lengths mean the same whether or not they are taken through the world's
// scale.
void DashPatterns(const Sheet& s) {
    float mx = s.perMillimetreX, my = s.perMillimetreY, mm = s.penScale;
    // The matrix has no scale, just the move to the cell's corner, so every length below is
    // multiplied out by hand: positions by mx or my, pattern lengths by the pen's scale. A 3 mm
    // dash is about 11.3 pixels at 96 dpi.
    SetTransform(1, 0, 0, 1, s.left * mx, s.top * my);
    SetColor(Ink, Pen(s, 0.5f));
    const float longShort[] = {3 * mm, 1 * mm};
    const float dots[] = {0.5f * mm, 0.7f * mm};
    const float dashDot[] = {4 * mm, 1 * mm, 0.8f * mm, 1 * mm};
    struct Pattern {
        const float* lengths;
        std::int32_t count;
        float offset;
    };
    // The lengths alternate between dash and gap, and count is the number of lengths. An offset of
    // 2 mm into a 3 mm dash leaves 1 mm of it, so the second line opens with a short dash.
    const Pattern patterns[] = {
        {longShort, 2, 0}, {longShort, 2, 2 * mm}, {dots, 2, 0}, {dashDot, 4, 0}};
    for (int i = 0; i < 4; ++i) {
        SetDashPattern(patterns[i].lengths, patterns[i].count, patterns[i].offset);
        DrawLine(4 * mx, (3 + 5 * static_cast<float>(i)) * my, 25 * mx, 0, CurrentColor);
    }
    // Must precede the red guide, which marks the lines' common start at x = 4 and should be
    // unbroken.
    SetDashStyle(DashSolid);
    SetColor(Red, Pen(s, 0.15f));
    DrawLine(4 * mx, 1 * my, 0, 19 * my, CurrentColor);
}
void AnchorCaps(const Sheet& s) {
    const std::int32_t caps[] = {CapSquareAnchor, CapRoundAnchor, CapDiamondAnchor, CapArrowAnchor};
    SetColor(Blue, Pen(s, 0.5f));
    for (int i = 0; i < 4; ++i) {
        // Just the far end gets an anchor. The lines end at 4 + 22 = 26, where the red guide shows
        // how each anchor sits on the end point.
        SetLineCaps(CapFlat, caps[i]);
        DrawLine(4, 3 + 5 * static_cast<float>(i), 22, 0, CurrentColor);
    }
    SetLineCaps(CapFlat, CapFlat);
    SetColor(Red, Pen(s, 0.15f));
    DrawLine(26, 1, 0, 19, CurrentColor);
}
void RegularPolygons(const Sheet& s) {
    Filled(s, Gold);
    DrawRegularPolygon(6, 6.5f, 5, 3, -90, CurrentColor);
    DrawRegularPolygon(16, 6.5f, 5, 5, -90, Red);
    DrawRegularPolygon(26, 6.5f, 5, 6, 0, Blue);
    Outlined(s, Ink, 0.3f);
    // Eight corners are 45 degrees apart; a turn by half of that, 22.5, gives the octagon level
    // and upright sides.
    DrawRegularPolygon(9, 16, 4.5f, 8, 22.5f, CurrentColor);
    DrawRegularPolygon(23, 16, 4.5f, 12, 0, Green);
    SetDrawMode(0);
}
// A picture the program computed into an image's rows, enlarged to its
// pixels.
void WrittenPixels(const Sheet& s) {
    SetImageQuality(ImageNearest);
    DrawImage(s.written, 6, 1, 20, 20);
    Outlined(s, Ink, 0.2f);
    DrawBox(6, 1, 20, 20, CurrentColor);
    SetDrawMode(0);
}
// ---- text spacing: tabs, lines, letters, justification
void TabStops(const Sheet& s) {
    SetColor(Grey, Pen(s, 0.15f));
    BoxFrame(2, 1, 28, 20);
    SetFont("sans-serif", 2.6f, 0);
    // In drawing units, so the columns start 9 and 18 mm in from the text's left edge.
    SetTabWidth(9);
    DrawTextBox(2, 1, 28, 20, "Item\tQty\tEach\nPens\t12\t0.40\nInk\t3\t2.15\nPaper\t500\t0.02",
                TextLeft, Ink);
}
void LineSpacings(const Sheet& s) {
    SetColor(Grey, Pen(s, 0.15f));
    SetFont("serif", 3, 0);
    BoxFrame(2, 1, 13, 20);
    DrawTextBox(2, 1, 13, 20, "one\ntwo\nthree", TextLeft, Ink);
    // A factor on the font's own line spacing: the same three lines stand 1.6 times as far apart
    // as in the left box. It is put back to 1 so that later text is not spread as well.
    SetLineSpacing(1.6f);
    BoxFrame(17, 1, 13, 20);
    DrawTextBox(17, 1, 13, 20, "one\ntwo\nthree", TextLeft, Blue);
    SetLineSpacing(1);
}
void LetterSpacings(const Sheet&) {
    SetDrawMode(0);
    SetFont("sans-serif", 4, 0);
    const float extras[] = {0, 0.5f, 1.2f};
    const std::uint32_t colours[] = {Ink, Blue, Red};
    for (int i = 0; i < 3; ++i) {
        // Extra space in millimetres for each letter. It remains in force until the 0 below.
        SetLetterSpacing(extras[i]);
        DrawTextAt(2, 1 + 6.5f * static_cast<float>(i), "Spaced", colours[i]);
    }
    SetLetterSpacing(0);
}
void JustifiedText(const Sheet& s) {
    SetColor(Grey, Pen(s, 0.15f));
    BoxFrame(2, 1, 28, 20);
    SetFont("serif", 2.6f, 0);
    DrawTextBox(2, 1, 28, 20,
                "Every wrapped line but the last spans the box: the extra space is spread "
                "over its spaces.",
                TextJustify, Ink);
}
// ---- runs of several fonts in one paragraph
const TextRun galleryRuns[] = {
    {"Runs of ", "sans-serif", 2.6f, 0, Ink},
    {"bold serif", "serif", 3.4f, FontBold, Blue},
    {" and ", "sans-serif", 2.6f, 0, Ink},
    {"italic mono", "monospace", 2.2f, FontItalic, Red},
    {" wrap as one paragraph on shared baselines.", "sans-serif", 2.6f, 0, Ink},
};
void TextRuns(const Sheet& s) {
    SetColor(Grey, Pen(s, 0.15f));
    BoxFrame(2, 1, 28, 20);
    // Font and colour come from each run, so neither is set here. The 5 is the number of entries
    // in galleryRuns and must follow it, here and in MeasuredRuns.
    DrawTextRuns(2, 1, 28, 20, galleryRuns, 5, TextLeft);
}
// The same paragraph centred in a box as tall as MeasureTextRuns says, its
// lines counted under it.
void MeasuredRuns(const Sheet& s) {
    SetColor(Grey, Pen(s, 0.15f));
    std::int32_t lines = 0;
    // Measured with the same width, runs and alignment as the drawing below, or the lines could
    // break differently and the height would not fit. The call also reports the line count.
    float height = MeasureTextRuns(24, galleryRuns, 5, TextCentre, &lines);
    BoxFrame(4, 1, 24, height);
    DrawTextRuns(4, 1, 24, height, galleryRuns, 5, TextCentre);
    SetFont("sans-serif", 2.4f, 0);
    char count[16];
    std::snprintf(count, sizeof count, "%d lines", static_cast<int>(lines));
    DrawTextAt(4, 2 + height, count, Blue);
}

struct Cell {
    const char* label;
    void (*draw)(const Sheet&);
    // Set to false for a cell that cannot work inside a group, which DrawGallery then calls after
    // closing it.
    bool grouped = true; // drawn in the cell's group
};

// The order here is the order on the sheet, row by row. A new cell needs an entry and a matching
// GalleryCells.
const Cell cells[] = {
    {"DrawBox", Boxes},
    {"DrawBox, outline", BoxOutlines},
    {"DrawEllipse", Ellipses},
    {"DrawEllipse, outline", EllipseOutlines},
    {"DrawLine, DrawLineXY", Lines},
    {"DrawArc", Arcs},
    {"DrawPie", Pies},
    {"DrawPie, outline", PieOutlines},
    {"DrawBezier", Beziers},
    {"DrawPolygon, convex", ConvexPolygons},
    {"DrawPolygon, crossing", CrossingPolygons},
    {"DrawPolygon, outline", PolygonOutlines},
    {"SetDashStyle 0-4", DashStyles},
    {"SetLineCaps", Caps},
    {"SetLineWidth", Widths},
    {"SetHatch 5, 11, 50", Hatches},
    {"SetTexture, ScaleTexture", Textures},
    {"RotateTexture, ...", PlacedTextures},
    {"DrawImage", Images},
    {"SetFont(\"serif\")", SerifText},
    {"SetFont(\"sans-serif\")", SansText},
    {"SetFont(\"monospace\")", MonoText},
    {"DrawTextAt, outline", OutlinedText},
    {"RotateAt, DrawTextAt", RotatedText},
    {"TranslateBy, ScaleBy", Translated},
    {"ShearBy", Sheared},
    {"SetTransform", SetTransforms},
    {"BeginGroup, nested", NestedGroups},
    {"SaveState, RestoreState", SavedStates, false},
    {"Rgba with alpha", Translucent},
    {"FillPath, FillAlternate", AlternateRing},
    {"FillPath, FillWinding", WindingRings},
    {"BezierTo, ArcTo, StrokePath", StrokedPath},
    {"SetLineJoin", Joins},
    {"SetMiterLimit", MiterLimits},
    {"DrawRoundedBox", RoundedBoxes},
    {"ClipBox", ClippedBox},
    {"ClipPath", ClippedPath},
    {"SetLinearGradient", LinearGradient},
    {"SetRadialGradient", RadialGradient},
    {"SetSmoothing(0)", Unsmoothed},
    {"DrawPolyline", Polylines},
    {"DrawTextBox, aligned", AlignedText},
    {"DrawTextBox, wrapped", WrappedText},
    {"TextEllipsis", EllipsisText},
    {"TextBaseline, 3 sizes", BaselineText},
    {"GetFontMetrics", MetricsText},
    {"SetTextAlign, GetTextAdvance", AdvanceText},
    {"SetImageQuality 0, 2", ImageQualities},
    {"SetImageTint", ImageTints},
    {"SetDashPattern", DashPatterns},
    {"SetLineCaps 17-20", AnchorCaps},
    {"DrawRegularPolygon", RegularPolygons},
    {"WritableImagePixels", WrittenPixels},
    {"SetTabWidth", TabStops},
    {"SetLineSpacing 1, 1.6", LineSpacings},
    {"SetLetterSpacing", LetterSpacings},
    {"TextJustify", JustifiedText},
    {"DrawTextRuns", TextRuns},
    {"MeasureTextRuns", MeasuredRuns},
};
// DrawGallery loops up to GalleryCells, so a table of another length must not compile; the second
// check makes sure the grid has a place for each cell.
static_assert(sizeof cells / sizeof cells[0] == GalleryCells);
static_assert(GalleryCells <= GalleryRows * GalleryColumns);

void Title(const Sheet& s) {
    SetColor(Ink, Pen(s, 0.3f));
    SetDrawMode(0);
    SetFont("sans-serif", 5, FontBold);
    DrawTextAt(GalleryLeft, 1.5f, "Ornavell gallery", CurrentColor);
    // Underlined a line's spacing down; the line spacing is not asked of
    // GDI+ here, as Wine's reports it in the wrong unit on a printed page.
    float width = GetTextWidth("Ornavell gallery");
    // The width is measured in the title's own bold font, still in force. The line lies at 1.5 + 5
    // * 1.15 = 7.25 mm.
    DrawLine(GalleryLeft, 1.5f + 5 * 1.15f, width, 0, Grey);
}

} // namespace

// Four coloured quadrants with a dark disc in the middle: turns, scales and tints of the tile are
// easy to recognise. When drawing cannot begin it returns without EndDrawing.
void DrawGalleryTile(DrawingOutput output) {
    if (BeginDrawing(output) == nullptr)
        return;
    float half = GalleryTileSize / 2.0f;
    DrawBox(0, 0, half, half, Red);
    DrawBox(half, 0, half, half, Rgba(40, 170, 60));
    DrawBox(0, half, half, half, Blue);
    DrawBox(half, half, half, half, Gold);
    DrawEllipse(half, half, half / 2, half / 2, Ink);
    EndDrawing();
}

// Fills a GalleryPixelsSize square of 3-byte pixels with rings round its centre. The stride is the
// distance in bytes from one row to the next, which may include padding; a null pointer is
// ignored.
void WriteGalleryPixels(unsigned char* rows, int stride) {
    if (rows == nullptr)
        return;
    // The centre in pixel indices: a size of 8 has indices 0 to 7 and its middle at 3.5, between
    // two pixels.
    const float middle = (GalleryPixelsSize - 1) / 2.0f;
    for (int y = 0; y < GalleryPixelsSize; ++y) {
        // Widened before the multiplication, so the offset is not computed in int.
        unsigned char* row = rows + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < GalleryPixelsSize; ++x) {
            float r = std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle);
            // The cosine is brought from -1..1 to 0..1. It is 1 at the centre, and gold returns
            // about every 9 pixels, 2 pi / 0.7.
            float t = 0.5f + 0.5f * std::cos(r * 0.7f); // 0 blue .. 1 gold
            // Blends linearly and adds 0.5 to round. With t = 0.5, 200 to 20 gives 200 - 90 + 0.5,
            // stored as 110. As t stays within 0..1, the result stays between the two ends and
            // fits a byte.
            auto mix = [t](int from, int to) {
                return static_cast<unsigned char>(static_cast<float>(from) +
                                                  t * static_cast<float>(to - from) + 0.5f);
            };
            row[3 * x] = mix(200, 20);     // B
            row[3 * x + 1] = mix(90, 170); // G
            row[3 * x + 2] = mix(40, 230); // R
        }
    }
}

// The unit is that of the page; the layout is in millimetres either way. Nothing is drawn when the
// output cannot be opened.
void DrawGallery(DrawingOutput output, std::int32_t unit, ImageHandle image, ImageHandle written) {
    if (BeginDrawing(output) == nullptr)
        return;
    ClearCanvas(White);
    SetPageUnit(unit, 1.0f);
    // Scales of 1 suit a page already measured in millimetres; the branch below replaces them for
    // pixels.
    Sheet sheet{1.0f, 1.0f, 1.0f, 0.0f, 0.0f, image, written};
    if (unit == UnitPixel) {
        // The world in millimetres; pens made in pixels are as wide as the
        // millimetres they are asked for on the mean of both axes.
        sheet.perMillimetreX = GetDpiX() / MillimetresPerInch;
        sheet.perMillimetreY = GetDpiY() / MillimetresPerInch;
        // Done before the title and any group, so that every cell's group starts from millimetres.
        ScaleBy(sheet.perMillimetreX, sheet.perMillimetreY);
        sheet.penScale = (sheet.perMillimetreX + sheet.perMillimetreY) / 2.0f;
    }
    Title(sheet);
    for (int i = 0; i < GalleryCells; ++i) {
        const Cell& cell = cells[i];
        // The remainder gives the column and the quotient the row: with 4 columns, cell 6 would
        // stand in column 2 of row 1, both counted from 0.
        sheet.left = GalleryLeft + GalleryCellWidth * static_cast<float>(i % GalleryColumns);
        sheet.top = GalleryTop + GalleryCellHeight * static_cast<float>(i / GalleryColumns);
        // The group confines the cell's moves and turns, so the next cell starts from the sheet's
        // own origin again.
        BeginGroup();
        TranslateBy(sheet.left, sheet.top);
        // Colour, mode and font are set afresh for every label, whatever the previous cell left in
        // force.
        SetColor(Ink, Pen(sheet, 0.3f));
        SetDrawMode(0);
        SetFont("sans-serif", 2.4f, 0);
        DrawTextAt(1, GalleryDrawingHeight + 0.2f, cell.label, CurrentColor);
        if (cell.grouped)
            cell.draw(sheet);
        EndGroup();
        // Called after the group is closed, with the origin back at the sheet's corner; the cell
        // finds its place from sheet.left and sheet.top.
        if (!cell.grouped)
            cell.draw(sheet);
    }
    EndDrawing();
}
