// Pens, brushes, paths and the shapes drawn with them.
#include "gdiplus/linux/exports.h"

#include <cmath>
#include <new>

namespace ornavell {

// Builds outlines out of moves, lines, curves and closes, then hands them to cairo to be filled
// with a brush or stroked with a pen. The shape calls make a temporary path from checked numbers
// and pass it to FillPathOn or DrawPathOn, which check the graphics and the brush or pen and draw
// between BeginDraw and EndDraw. Path handles collect the same elements over several calls, with
// figureOpen deciding whether the next point joins the last figure or starts a new one. Brushes
// and pens hold their own copies of images and outlines, and their handles must be registered to
// be accepted.
void AddLine(GpPath& path, double x, double y) {
    PathOp op{path.figureOpen ? PathOp::Line : PathOp::Move, {x, 0, 0}, {y, 0, 0}};
    path.ops.push_back(op);
    path.figureOpen = true;
}

// Ends the current figure, so that the next AddLine starts with a Move.
void CloseFigure(GpPath& path) {
    // An empty path, or one that already ends in Close, gets no further element, so closing twice
    // adds a single Close. It also means that a path with any elements has at least one point,
    // which the bounds loops further down rely on.
    if (!path.ops.empty() && path.ops.back().kind != PathOp::Close)
        path.ops.push_back({PathOp::Close, {}, {}});
    path.figureOpen = false;
}

namespace {

// Needs a point already in the figure, since cairo starts the curve from the current point:
// callers add a Move or Line first. figureOpen is left as it is.
void AddCurve(GpPath& path, double x1, double y1, double x2, double y2, double x3, double y3) {
    path.ops.push_back({PathOp::Curve, {x1, x2, x3}, {y1, y2, y3}});
}

} // namespace

// An elliptic arc as Béziers of at most a quarter turn each; angles in
// degrees, measured on the ellipse as GDI+ does (through the circle the
// ellipse is stretched from).
void AddArc(GpPath& path, double x, double y, double w, double h, double start, double sweep,
            bool connect) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    if (sweep > 360)
        sweep = 360;
    if (sweep < -360)
        sweep = -360;
    // The angle on the unstretched circle whose point lies at angle a, in
    // the same turn as a (180 and 270 degrees are half and three quarters of
    // the first turn, not the next).
    auto circleAngle = [&](double a) {
        // For an ellipse 200 wide and 100 high, 45 degrees gives atan2(0.707 * 100, 0.707 * 50),
        // about 63.4 degrees on the circle. The point there is (44.7, 44.7) from the centre, which
        // does lie at 45 degrees.
        double r = a * M_PI / 180;
        double base = std::atan2(std::sin(r) * rx, std::cos(r) * ry);
        // atan2 answers within half a turn either way, so whole turns are added back. For 270
        // degrees it gives -90, one turn short, and the rounding adds that turn. Without it an arc
        // from 0 to 270 would run a quarter turn backwards.
        return base + 2 * M_PI * std::round((r - base) / (2 * M_PI));
    };
    double a0 = circleAngle(start), a1 = circleAngle(start + sweep);
    // A whole turn is set directly from a0 rather than from two separately rounded angles; the
    // sign of sweep keeps the direction.
    if (std::fabs(sweep) >= 360)
        a1 = a0 + (sweep > 0 ? 2 * M_PI : -2 * M_PI);
    double x0 = cx + rx * std::cos(a0), y0 = cy + ry * std::sin(a0);
    // With connect, AddLine draws a line from the last point to the arc's start if a figure is
    // open, and otherwise moves there. Without it a new figure begins whatever came before.
    if (connect)
        AddLine(path, x0, y0);
    else {
        path.ops.push_back({PathOp::Move, {x0, 0, 0}, {y0, 0, 0}});
        path.figureOpen = true;
    }
    // The 1e-9 keeps rounding from adding a piece: a full turn that comes out a hair above 4
    // quarters still makes 4 curves. A sweep of 100 degrees on a circle is 1.11 quarters and makes
    // 2 curves of 50. A sweep of 0 makes one curve of no length, and the lower bound of 1 keeps
    // the next line from dividing by zero.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (M_PI / 2) - 1e-9)));
    double step = (a1 - a0) / pieces;
    // The length of a control arm on the unit circle, about 0.5523 for a quarter turn. It is
    // negative when the arc runs backwards, which turns both arms round with it.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        double b0 = a0 + i * step, b1 = b0 + step;
        double c0 = std::cos(b0), s0 = std::sin(b0), c1 = std::cos(b1), s1 = std::sin(b1);
        // The tangent at angle b is (-sin b, cos b). The first control point goes k along it from
        // the piece's start, the second k back from the piece's end, so neighbouring pieces meet
        // without a corner.
        AddCurve(path, cx + rx * (c0 - k * s0), cy + ry * (s0 + k * c0), cx + rx * (c1 + k * s1),
                 cy + ry * (s1 - k * c1), cx + rx * c1, cy + ry * s1);
    }
}

// Adds to whatever path cr already holds. cairo puts the points through the matrix in force at
// this moment, so changing the matrix afterwards does not move them; StrokeWith depends on that.
void AppendPath(cairo_t* cr, const GpPath& path) {
    for (const PathOp& op : path.ops)
        switch (op.kind) {
        case PathOp::Move:
            cairo_move_to(cr, op.x[0], op.y[0]);
            break;
        case PathOp::Line:
            cairo_line_to(cr, op.x[0], op.y[0]);
            break;
        case PathOp::Curve:
            cairo_curve_to(cr, op.x[0], op.y[0], op.x[1], op.y[1], op.x[2], op.y[2]);
            break;
        case PathOp::Close:
            cairo_close_path(cr);
            break;
        }
}

namespace {

// GDI+'s 53 hatch styles as 8x8 cells on the device grid, a row a byte, the
// high bit leftmost (the pictures of the HatchStyle enumeration, pixel for
// pixel as Wine's GDI+ draws them).
constexpr std::uint8_t HatchCells[53][8] = {
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // 0 Horizontal
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // 1 Vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // 2 ForwardDiagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // 3 BackwardDiagonal
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // 4 Cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // 5 DiagonalCross
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}, // 6 05Percent
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, // 7 10Percent
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, // 8 20Percent
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}, // 9 25Percent
    {0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11}, // 10 30Percent
    {0xAA, 0x55, 0xAA, 0x51, 0xAA, 0x55, 0xAA, 0x15}, // 11 40Percent
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, // 12 50Percent
    {0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB, 0x55}, // 13 60Percent
    {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}, // 14 70Percent
    {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF}, // 15 75Percent
    {0xEF, 0xFF, 0xFE, 0xFF, 0xEF, 0xFF, 0xFE, 0xFF}, // 16 80Percent
    {0xFF, 0xFF, 0xFF, 0xF7, 0xFF, 0xFF, 0xFF, 0x7F}, // 17 90Percent
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}, // 18 LightDownwardDiagonal
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}, // 19 LightUpwardDiagonal
    {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99}, // 20 DarkDownwardDiagonal
    {0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99}, // 21 DarkUpwardDiagonal
    {0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83}, // 22 WideDownwardDiagonal
    {0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1}, // 23 WideUpwardDiagonal
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}, // 24 LightVertical
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, // 25 LightHorizontal
    {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}, // 26 NarrowVertical
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}, // 27 NarrowHorizontal
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}, // 28 DarkVertical
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, // 29 DarkHorizontal
    {0x00, 0x00, 0x88, 0x44, 0x22, 0x11, 0x00, 0x00}, // 30 DashedDownwardDiagonal
    {0x00, 0x00, 0x11, 0x22, 0x44, 0x88, 0x00, 0x00}, // 31 DashedUpwardDiagonal
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00}, // 32 DashedHorizontal
    {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08}, // 33 DashedVertical
    {0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04}, // 34 SmallConfetti
    {0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D}, // 35 LargeConfetti
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18}, // 36 ZigZag
    {0x00, 0x18, 0x25, 0xC0, 0x00, 0x18, 0x25, 0xC0}, // 37 Wave
    {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81}, // 38 DiagonalBrick
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}, // 39 HorizontalBrick
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51}, // 40 Weave
    {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0}, // 41 Plaid
    {0x00, 0x10, 0x08, 0x10, 0x00, 0x80, 0x01, 0x80}, // 42 Divot
    {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00}, // 43 DottedGrid
    {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00}, // 44 DottedDiamond
    {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01}, // 45 Shingle
    {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99}, // 46 Trellis
    {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8}, // 47 Sphere
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // 48 SmallGrid
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99}, // 49 SmallCheckerBoard
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}, // 50 LargeCheckerBoard
    {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01}, // 51 OutlinedDiamond
    {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00}, // 52 SolidDiamond
};

// The three plain diagonal styles are drawn anti-aliased whatever the
// smoothing mode: each line's pixels at 0.91 of the fore colour, the pixels
// beside it along the row at 0.25 (measured on Wine's GDI+: 22 and 191 of
// 255 for black on white).
bool SmoothHatch(std::int32_t style) {
    return style == 2 || style == 3 || style == 5;
}

// Draws one 8x8 cell of the hatch and returns it as a repeating pattern, which the caller must
// destroy. b.hatch indexes HatchCells unchecked here; GdipCreateHatchBrush lets through only 0 to
// 52.
cairo_pattern_t* HatchPattern(const GpBrush& b) {
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(cell);
    SetArgb(cr, b.back);
    // SOURCE writes the back colour with its own alpha, so a translucent back stays translucent in
    // the cell.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    const std::uint8_t* rows = HatchCells[b.hatch];
    // The added 8 wraps the neighbours round the cell: x = -1 reads column 7 and x = 8 reads
    // column 0, so the shading carries on across the seams between tiles.
    auto on = [&](int x, int y) { return (rows[(y + 8) % 8] & (0x80 >> ((x + 8) % 8))) != 0; };
    double fore[4] = {((b.color >> 16) & 0xFF) / 255.0, ((b.color >> 8) & 0xFF) / 255.0,
                      (b.color & 0xFF) / 255.0, (b.color >> 24) / 255.0};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            double cover = on(x, y) ? 1.0 : 0.0;
            // Style 2 has only column 0 set in its first row. That pixel gets 233/255, columns 1
            // and 7 get 64/255 as its neighbours, column 7 by wrapping, and the rest keep the back
            // colour.
            if (SmoothHatch(b.hatch))
                cover = on(x, y) ? 233 / 255.0 : on(x - 1, y) || on(x + 1, y) ? 64 / 255.0 : 0.0;
            if (cover == 0)
                continue;
            // Over the back colour, as a shaded edge is drawn.
            cairo_set_operator(cr, cover < 1 ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
            // Cover scales the fore colour's own alpha. Full cover replaces the back colour
            // outright, even when the fore colour is translucent; only the shaded pixels of the
            // diagonal styles blend.
            cairo_set_source_rgba(cr, fore[0], fore[1], fore[2], fore[3] * cover);
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
    cairo_destroy(cr);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(cell);
    // The pattern holds its own reference to the cell, so this drops only the local one.
    cairo_surface_destroy(cell);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    // NEAREST keeps the cell's pixels sharp; a smoothing filter could mix neighbours when the
    // pattern is sampled.
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    return p;
}

// ARGB carries alpha in its top byte and cairo wants fractions that are not premultiplied:
// 0x80FF0000 becomes red 1, green 0, blue 0, alpha 128/255, about 0.5.
void AddStop(cairo_pattern_t* p, double at, ARGB c) {
    cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                      (c & 0xFF) / 255.0, (c >> 24) / 255.0);
}

} // namespace

// Sets the brush as cr's source. cairo ties a pattern to the matrix in force when it is set, so
// this must be called while cr still has the world's matrix; later changes of the matrix leave the
// brush where it is.
void SetSource(cairo_t* cr, const GpBrush& b) {
    cairo_pattern_t* p = nullptr;
    switch (b.kind) {
    case GpBrush::Solid:
        SetArgb(cr, b.color);
        return;
    case GpBrush::Hatch: {
        // Hatches stay on the device grid whatever the world.
        p = HatchPattern(b);
        cairo_matrix_t toDevice, inverse;
        cairo_get_matrix(cr, &toDevice);
        inverse = toDevice;
        // A pattern's matrix leads from user space to pattern space. Given cr's own matrix it
        // takes a point to its place on the surface, which cancels the world: one cell pixel then
        // covers one surface unit at any scale or rotation.
        cairo_pattern_set_matrix(p, &inverse);
        break;
    }
    case GpBrush::Texture: {
        p = cairo_pattern_create_for_surface(b.image->surface);
        cairo_matrix_t m = b.transform;
        // The brush keeps image pixels to world, while cairo wants world to image, hence the
        // inverse. A transform that cannot be inverted, such as a scale by 0, leaves the pattern's
        // identity matrix in place.
        if (cairo_matrix_invert(&m) == CAIRO_STATUS_SUCCESS)
            cairo_pattern_set_matrix(p, &m);
        cairo_pattern_set_extend(p, b.wrap == 4   ? CAIRO_EXTEND_NONE
                                    : b.wrap == 0 ? CAIRO_EXTEND_REPEAT
                                                  : CAIRO_EXTEND_REFLECT);
        break;
    }
    case GpBrush::Linear:
        p = cairo_pattern_create_linear(b.from.X, b.from.Y, b.to.X, b.to.Y);
        // For a linear gradient color is the colour at from and back the one at to.
        AddStop(p, 0, b.color);
        AddStop(p, 1, b.back);
        cairo_pattern_set_extend(p, b.wrap == 0 ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_REFLECT);
        break;
    case GpBrush::PathGradient: {
        // The outline's bounds make the ellipse the colours blend across.
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        // A curve counts with its two control points as well as its end, so the bounds can be
        // larger than the curve itself. A Close has no points.
        for (const PathOp& op : b.outline.ops)
            for (int i = 0; i < (op.kind == PathOp::Curve   ? 3
                                 : op.kind == PathOp::Close ? 0
                                                            : 1);
                 ++i)
                x0 = std::min(x0, op.x[i]), x1 = std::max(x1, op.x[i]), y0 = std::min(y0, op.y[i]),
                y1 = std::max(y1, op.y[i]);
        // The minimum keeps a flat outline, such as a horizontal line, from giving a zero radius:
        // the centre is divided by the radii just below and the matrix has to be inverted.
        double rx = std::max((x1 - x0) / 2, 1e-6), ry = std::max((y1 - y0) / 2, 1e-6);
        double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // The gradient is made in a space where the ellipse is the unit circle, from a point at
        // the centre to radius 1. For an outline from (0, 0) to (200, 100) the radii are 100 and
        // 50 round (100, 50), so a brush centre of (150, 50) becomes (0.5, 0).
        p = cairo_pattern_create_radial((b.centre.X - cx) / rx, (b.centre.Y - cy) / ry, 0, 0, 0, 1);
        AddStop(p, 0, b.centreColor);
        AddStop(p, 1, b.surround.empty() ? b.centreColor : b.surround.front());
        cairo_matrix_t m;
        cairo_matrix_init(&m, rx, 0, 0, ry, cx, cy);
        // The matrix built above takes the unit circle to the ellipse; inverted, it takes world
        // points into the unit circle, as cairo asks. With the same outline (200, 50) lands on (1,
        // 0), the surround colour.
        cairo_matrix_invert(&m);
        cairo_pattern_set_matrix(p, &m);
        // The outline can reach outside the ellipse, as a box does at its corners; PAD gives those
        // parts the surround colour.
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        break;
    }
    }
    cairo_set_source(cr, p);
    // cr took its own reference when the source was set, so the one made here is given up.
    cairo_pattern_destroy(p);
}

namespace {

// An anchor cap (square 0x11, round 0x12, diamond 0x13, arrow 0x14) at at,
// the line arriving from from, for a pen width wide: filled shapes centred
// on the end point, the arrow's point on it. GDI+ documents only that they
// are wider than the line (the square's side given as the line's width, the
// square cap's words); these sizes are Wine's GDI+'s, measured on pens 4 to 60 pixels wide: the
// disc and the diamond two widths across, the square the diamond turned upright (sides of sqrt 2
// widths), the arrow an equilateral triangle two widths long (a base of 4 / sqrt 3, about 2.31
// widths).
void DrawAnchor(cairo_t* cr, std::int32_t cap, double atX, double atY, double fromX, double fromY,
                double width) {
    double dx = atX - fromX, dy = atY - fromY, length = std::hypot(dx, dy);
    // Caps without an anchor draw nothing here. Nor does an end whose two points coincide, as it
    // has no direction; the negated test catches a NaN length too.
    if (cap < 0x11 || cap > 0x14 || !(length > 0))
        return;
    cairo_save(cr);
    cairo_translate(cr, atX, atY);
    // Turns the x axis along the line's direction, so the line arrives from negative x. The source
    // was tied to an earlier matrix and does not turn with the shape.
    cairo_rotate(cr, std::atan2(dy, dx));
    cairo_new_path(cr);
    switch (cap) {
    case 0x11:
        cairo_rectangle(cr, -M_SQRT1_2 * width, -M_SQRT1_2 * width, M_SQRT2 * width,
                        M_SQRT2 * width);
        break;
    case 0x12:
        cairo_arc(cr, 0, 0, width, 0, 2 * M_PI);
        break;
    case 0x13:
        cairo_move_to(cr, width, 0);
        cairo_line_to(cr, 0, width);
        cairo_line_to(cr, -width, 0);
        cairo_line_to(cr, 0, -width);
        cairo_close_path(cr);
        break;
    case 0x14:
        // For a width of 10 the base lies 20 behind the tip and reaches 11.55 to either side; all
        // three sides come to about 23.1.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -2 * width, 2 / std::sqrt(3.0) * width);
        cairo_line_to(cr, -2 * width, -2 / std::sqrt(3.0) * width);
        cairo_close_path(cr);
        break;
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// The anchors at the ends of each open figure of path.
void DrawAnchors(cairo_t* cr, const cairo_path_t* path, const GpPen& pen, double width) {
    std::vector<std::pair<double, double>> points;
    auto figure = [&](bool closed) {
        // A closed figure has no ends. A figure of one point has no direction and is dropped too,
        // which also covers the lone move cairo puts after a close.
        if (!closed && points.size() >= 2) {
            // The neighbouring point serves as the one the line arrives from, so both anchors face
            // outwards from the line.
            DrawAnchor(cr, pen.startCap, points[0].first, points[0].second, points[1].first,
                       points[1].second, width);
            std::size_t n = points.size();
            DrawAnchor(cr, pen.endCap, points[n - 1].first, points[n - 1].second,
                       points[n - 2].first, points[n - 2].second, width);
        }
        points.clear();
    };
    // header.length counts the header itself together with its points, so the step lands on the
    // next header and an element's points start at d[1].
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            figure(false);
            points.push_back({d[1].point.x, d[1].point.y});
            break;
        case CAIRO_PATH_LINE_TO:
            points.push_back({d[1].point.x, d[1].point.y});
            break;
        case CAIRO_PATH_CURVE_TO:
            // Control points are kept as points because the line from an end to its nearest
            // control point is the curve's tangent there, which gives the anchor its direction.
            for (int k = 1; k <= 3; ++k)
                points.push_back({d[k].point.x, d[k].point.y});
            break;
        case CAIRO_PATH_CLOSE_PATH:
            figure(true);
            break;
        }
    }
    figure(false);
}

} // namespace

// Strokes the path already on cr and uses it up. The path must have been added under the world's
// matrix, because the matrix may be replaced here; it is not put back, so the caller should be
// done with cr afterwards.
void StrokeWith(cairo_t* cr, GpGraphics* g, const GpPen& pen) {
    // Comes before the matrix changes below, so that a gradient or texture stays placed in the
    // world even when the line's width is measured on the device.
    SetSource(cr, pen.brush);
    double width = pen.width;
    // A pen of width 0 draws one device pixel wide, whatever the world.
    bool device = pen.unit != 0 || width == 0;
    if (width == 0)
        width = 1;
    if (device) {
        // A pen in a unit of its own is as wide on the device whatever the
        // world: stroked in device space. A pixel is a device pixel; a
        // physical unit takes the page scale, as a length on the page.
        if (pen.unit != 0)
            width *= pen.unit == 2 ? 1.0 : PixelsPerUnit(g, pen.unit) * g->state.pageScale;
        cairo_matrix_t m;
        // k turns device pixels into the surface's own units, so a width in device pixels comes
        // out right on a page measured in points. The path keeps its place; width, dashes and
        // anchors are what the new matrix scales.
        double k = g->target->deviceToSurface, offset = PixelOffset(g, Ink::Stroke) * k;
        cairo_matrix_init(&m, k, 0, 0, k, offset, offset);
        cairo_set_matrix(cr, &m);
    }
    cairo_set_line_width(cr, width);
    static const double dash[] = {3, 1}, dot[] = {1, 1}, dashDot[] = {3, 1, 1, 1},
                        dashDotDot[] = {3, 1, 1, 1, 1, 1};
    const double* pattern = nullptr;
    int n = 0;
    switch (pen.dash) {
    case 1:
        pattern = dash, n = 2;
        break;
    case 2:
        pattern = dot, n = 2;
        break;
    case 3:
        pattern = dashDot, n = 4;
        break;
    case 4:
        pattern = dashDotDot, n = 6;
        break;
    }
    std::vector<double> scaled;
    // Both kinds of pattern are given in pen widths and multiplied by the width worked out above:
    // style 1 with a width of 2 is 6 on and 2 off. With style 0 the list stays empty, which makes
    // cairo draw a solid line.
    if (pen.dash == 5)
        for (REAL d : pen.dashes)
            scaled.push_back(d * width);
    else
        for (int i = 0; i < n; ++i)
            scaled.push_back(pattern[i] * width);
    // The offset is in pen widths, as the pattern is.
    cairo_set_dash(cr, scaled.data(), static_cast<int>(scaled.size()),
                   scaled.empty() ? 0 : pen.dashOffset * width);
    // cairo has a single cap setting for both ends of a line, and the start cap supplies it.
    // Anchor caps leave the line butt, as their shapes are filled separately.
    cairo_set_line_cap(cr, pen.startCap == 2   ? CAIRO_LINE_CAP_ROUND
                           : pen.startCap == 1 ? CAIRO_LINE_CAP_SQUARE
                                               : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, pen.join == 1   ? CAIRO_LINE_JOIN_BEVEL
                            : pen.join == 2 ? CAIRO_LINE_JOIN_ROUND
                                            : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, pen.miterLimit);
    bool anchors = (pen.startCap >= 0x11 && pen.startCap <= 0x14) ||
                   (pen.endCap >= 0x11 && pen.endCap <= 0x14);
    // Copied before the stroke, which clears the path, and after the matrix was set, because cairo
    // gives the copy in the current user space. The points then agree with width, which is in that
    // space too.
    cairo_path_t* path = anchors ? cairo_copy_path(cr) : nullptr;
    cairo_stroke(cr);
    if (path != nullptr) {
        DrawAnchors(cr, path, pen, width);
        cairo_path_destroy(path);
    }
}

namespace {

// Whether the current path lies within the linear gradient's first period,
// from its start colour to its end colour. Repeated or padded, the gradient
// is then the same inside the path; repeated, a page's rasteriser may still
// sample the next period where it covers an edge pixel (a row of the start
// colour along a box filled exactly from one end of the gradient to the
// other, at 300 dpi), so such a fill is given with its ends padded.
bool WithinOnePeriod(cairo_t* cr, const GpBrush& b) {
    double dx = b.to.X - b.from.X, dy = b.to.Y - b.from.Y, length2 = dx * dx + dy * dy;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // Coincident gradient points or an area without size answer false, and the fill goes on with
    // the brush's own extend mode.
    if (!(length2 > 0) || !(x1 > x0) || !(y1 > y0))
        return false;
    const double corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    // The corners' places along the gradient, 0 at its start and 1 at its
    // end; a millionth of a period's rounding beyond either end is allowed.
    for (const auto& c : corners) {
        // The corner is projected on the gradient's line. With a gradient from x = 0 to x = 100, a
        // box from 0 to 100 gives 0 and 1 and passes, while one reaching 150 gives 1.5 and fails.
        // The position is linear across the box, so its extremes fall on corners and testing those
        // four is enough.
        double t = ((c[0] - b.from.X) * dx + (c[1] - b.from.Y) * dy) / length2;
        if (!(t >= -1e-6 && t <= 1 + 1e-6))
            return false;
    }
    return true;
}

} // namespace

// Checks both handles but not path, which may be a temporary of the shape calls; whoever passes a
// path handle must check it first.
GpStatus FillPathOn(GpGraphics* g, const GpBrush* brush, const GpPath& path) {
    if (!IsLive(g) || !IsLive(brush))
        return InvalidParameter;
    cairo_t* cr = BeginDraw(g);
    if (cr == nullptr)
        return OutOfMemory;
    // A path gradient paints only inside its own outline, though its pattern is padded without
    // end. cairo_clip also clears the path, so the outline does not become part of the fill.
    if (brush->kind == GpBrush::PathGradient) {
        AppendPath(cr, brush->outline);
        cairo_clip(cr);
    }
    AppendPath(cr, path);
    cairo_set_fill_rule(cr, path.fillMode ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    SetSource(cr, *brush);
    // Has to follow both AppendPath, whose extents it reads, and SetSource, whose pattern it
    // changes. That pattern is made anew for each call, so the brush itself keeps its wrap mode
    // for other fills.
    if (brush->kind == GpBrush::Linear && WithinOnePeriod(cr, *brush))
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_fill(cr);
    EndDraw(cr);
    return Ok;
}

GpStatus DrawPathOn(GpGraphics* g, const GpPen* pen, const GpPath& path) {
    if (!IsLive(g) || !IsLive(pen))
        return InvalidParameter;
    // Tested after the handles, so a dead pen is refused even here. A width of 0 goes on, as
    // StrokeWith gives it a width of its own.
    if (pen->width < 0)
        return Ok; // nothing to draw
    cairo_t* cr = BeginDraw(g, Ink::Stroke);
    if (cr == nullptr)
        return OutOfMemory;
    // The outline must go in before StrokeWith, which may replace the world's matrix.
    AppendPath(cr, path);
    StrokeWith(cr, g, *pen);
    EndDraw(cr);
    return Ok;
}

namespace {

// A new path has no open figure, so the first AddLine becomes a Move: the box is one Move, three
// Lines and a Close. The sums are made in double, where two finite REALs cannot overflow.
GpPath Box(double x, double y, double w, double h) {
    GpPath p;
    AddLine(p, x, y);
    AddLine(p, x + w, y);
    AddLine(p, x + w, y + h);
    AddLine(p, x, y + h);
    CloseFigure(p);
    return p;
}

// One Move, four quarter curves and a Close. Being closed, it gets no anchor caps.
GpPath Ellipse(double x, double y, double w, double h) {
    GpPath p;
    AddArc(p, x, y, w, h, 0, 360, false);
    CloseFigure(p);
    return p;
}

// Starts at the centre, so the connected arc first draws a line out to its start, and the Close
// draws the way back from its end.
GpPath Pie(double x, double y, double w, double h, double start, double sweep) {
    GpPath p;
    AddLine(p, x + w / 2, y + h / 2);
    AddArc(p, x, y, w, h, start, sweep, true);
    CloseFigure(p);
    return p;
}

// Joins the points in order into one figure. The fill mode stays 0, so a polygon that crosses
// itself is filled even-odd: the middle of a five-pointed star drawn in one stroke stays empty.
GpPath Polygon(const PointF* points, std::int32_t count, bool close) {
    GpPath p;
    for (std::int32_t i = 0; i < count; ++i)
        AddLine(p, points[i].X, points[i].Y);
    if (close)
        CloseFigure(p);
    return p;
}

bool PointsFinite(const PointF* points, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i)
        if (!AllFinite(points[i].X, points[i].Y))
            return false;
    return true;
}

// Makes the registered handle. On failure a texture's image still belongs to the caller, which
// must release it; on success the new brush owns it, since copying a GpBrush copies only the image
// pointer.
GpStatus NewBrush(GpBrush** out, GpBrush brush) {
    if (out == nullptr)
        return InvalidParameter;
    auto* b = new (std::nothrow) GpBrush(std::move(brush));
    if (b == nullptr)
        return OutOfMemory;
    *out = Register(b);
    return Ok;
}

// The assignment leaves both brushes pointing at one image, so a texture needs a copy of its own:
// each owner disposes of its image when deleted.
bool CopyBrush(const GpBrush& from, GpBrush& to) {
    to = from;
    if (from.kind == GpBrush::Texture)
        return CopyImage(from.image, to.image);
    return true;
}

// Accepts units 0 and 2 to 6. A negative width is accepted as well and later draws nothing. The
// brush is copied, so the caller may delete its own before the pen.
GpStatus NewPen(const GpBrush& brush, REAL width, GpUnit unit, GpPen** pen) {
    if (pen == nullptr || !Finite(width) || unit < 0 || unit > 6 || unit == 1)
        return InvalidParameter;
    auto* p = new (std::nothrow) GpPen;
    if (p == nullptr)
        return OutOfMemory;
    // The pen is not registered yet, so deleting it is enough; *pen is left untouched.
    if (!CopyBrush(brush, p->brush)) {
        delete p;
        return OutOfMemory;
    }
    p->width = width;
    p->unit = unit;
    *pen = Register(p);
    return Ok;
}

} // namespace

extern "C" {

GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen) {
    GpBrush solid;
    solid.color = color;
    return NewPen(solid, width, unit, pen);
}
GpStatus GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen) {
    if (!IsLive(brush))
        return InvalidParameter;
    return NewPen(*brush, width, unit, pen);
}
GpStatus GdipDeletePen(GpPen* pen) {
    if (!IsLive(pen))
        return InvalidParameter;
    // Taken off the register before the memory goes, so that a later call with the same handle is
    // refused.
    Unregister(pen);
    if (pen->brush.kind == GpBrush::Texture)
        DisposeImageObject(pen->brush.image);
    delete pen;
    return Ok;
}
GpStatus GdipSetPenWidth(GpPen* pen, REAL width) {
    if (!IsLive(pen) || !Finite(width))
        return InvalidParameter;
    pen->width = width;
    return Ok;
}
GpStatus GdipSetPenDashArray(GpPen* pen, const REAL* dashes, std::int32_t count) {
    if (!IsLive(pen) || dashes == nullptr || count <= 0)
        return InvalidParameter;
    // The whole pattern is checked before any of it is stored, so a refused call leaves the pen as
    // it was. cairo would put the context into an error state for a negative length or a pattern
    // of zeros only.
    for (std::int32_t i = 0; i < count; ++i)
        if (!(dashes[i] > 0) || !Finite(dashes[i]))
            return InvalidParameter;
    pen->dashes.assign(dashes, dashes + count);
    pen->dash = 5; // custom
    return Ok;
}
GpStatus GdipSetPenDashOffset(GpPen* pen, REAL offset) {
    if (!IsLive(pen) || !Finite(offset))
        return InvalidParameter;
    pen->dashOffset = offset;
    return Ok;
}
GpStatus GdipSetPenDashStyle(GpPen* pen, std::int32_t style) {
    // Style 5 is reached only through GdipSetPenDashArray. Choosing a style here leaves the stored
    // custom lengths in place, but StrokeWith no longer reads them.
    if (!IsLive(pen) || style < 0 || style > 4) // custom dashes are not offered
        return InvalidParameter;
    pen->dash = style;
    return Ok;
}
GpStatus GdipSetPenStartCap(GpPen* pen, std::int32_t cap) {
    // Takes 0 to 3 and 0x10 to 0x14. Of the second group 0x11 to 0x14 are drawn as anchors; 0x10
    // draws none.
    if (!IsLive(pen) || cap < 0 || (cap > 3 && (cap < 0x10 || cap > 0x14)))
        return InvalidParameter;
    pen->startCap = cap;
    return Ok;
}
GpStatus GdipSetPenEndCap(GpPen* pen, std::int32_t cap) {
    if (!IsLive(pen) || cap < 0 || (cap > 3 && (cap < 0x10 || cap > 0x14)))
        return InvalidParameter;
    pen->endCap = cap;
    return Ok;
}
GpStatus GdipSetPenLineJoin(GpPen* pen, std::int32_t join) {
    if (!IsLive(pen) || join < 0 || join > 3)
        return InvalidParameter;
    pen->join = join;
    return Ok;
}
GpStatus GdipSetPenMiterLimit(GpPen* pen, REAL limit) {
    if (!IsLive(pen) || !Finite(limit))
        return InvalidParameter;
    // Limits below 1 are raised to 1 rather than refused.
    pen->miterLimit = std::max(limit, 1.0f);
    return Ok;
}

GpStatus GdipCreateSolidFill(ARGB color, GpBrush** brush) {
    GpBrush b;
    b.color = color;
    return NewBrush(brush, b);
}
GpStatus GdipCreateHatchBrush(std::int32_t style, ARGB fore, ARGB back, GpBrush** brush) {
    if (style < 0 || style > 52)
        return InvalidParameter;
    GpBrush b;
    b.kind = GpBrush::Hatch;
    b.hatch = style;
    b.color = fore;
    b.back = back;
    return NewBrush(brush, b);
}
GpStatus GdipCreateTexture(GpImage* image, std::int32_t wrapMode, GpBrush** texture) {
    if (!IsLive(image) || wrapMode < 0 || wrapMode > 4 || texture == nullptr)
        return InvalidParameter;
    GpBrush b;
    b.kind = GpBrush::Texture;
    b.wrap = wrapMode;
    cairo_matrix_init_identity(&b.transform);
    // The brush gets its own copy, so the caller may change or dispose of the image afterwards
    // without affecting the texture.
    if (!CopyImage(image, b.image))
        return OutOfMemory;
    // NewBrush releases nothing when it fails, so the image copied above has to be disposed of
    // here.
    GpStatus status = NewBrush(texture, b);
    if (status != Ok)
        DisposeImageObject(b.image);
    return status;
}
GpStatus GdipCreateLineBrush(const PointF* p1, const PointF* p2, ARGB c1, ARGB c2,
                             std::int32_t wrapMode, GpBrush** brush) {
    // Wrap mode 4, which a texture accepts, is refused for a gradient.
    if (p1 == nullptr || p2 == nullptr || brush == nullptr || wrapMode < 0 || wrapMode > 3 ||
        !AllFinite(p1->X, p1->Y, p2->X, p2->Y))
        return InvalidParameter;
    if (p1->X == p2->X && p1->Y == p2->Y)
        return OutOfMemory; // what GDI+ answers for coincident points
    GpBrush b;
    b.kind = GpBrush::Linear;
    b.from = *p1;
    b.to = *p2;
    b.color = c1;
    b.back = c2;
    b.wrap = wrapMode;
    return NewBrush(brush, b);
}
GpStatus GdipCreatePathGradientFromPath(const GpPath* path, GpBrush** brush) {
    if (!IsLive(path) || brush == nullptr || path->ops.empty())
        return InvalidParameter;
    GpBrush b;
    b.kind = GpBrush::PathGradient;
    // A copy of the path as it is now: later changes to the path, or its deletion, do not reach
    // the brush.
    b.outline = *path;
    // Until the caller sets others, the gradient runs from opaque black at the centre to opaque
    // white at the edge.
    b.centreColor = 0xFF000000u;
    b.surround = {0xFFFFFFFFu};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    // Finds the same bounds as SetSource, control points included, so the default centre is the
    // middle of the ellipse the colours blend across. The path is not empty and so has a point to
    // replace the starting extremes.
    for (const PathOp& op : path->ops)
        if (op.kind != PathOp::Close)
            for (int i = 0; i < (op.kind == PathOp::Curve ? 3 : 1); ++i)
                x0 = std::min(x0, op.x[i]), x1 = std::max(x1, op.x[i]), y0 = std::min(y0, op.y[i]),
                y1 = std::max(y1, op.y[i]);
    b.centre = {static_cast<REAL>((x0 + x1) / 2), static_cast<REAL>((y0 + y1) / 2)};
    return NewBrush(brush, b);
}
GpStatus GdipSetPathGradientCenterColor(GpBrush* brush, ARGB color) {
    if (!IsLive(brush) || brush->kind != GpBrush::PathGradient)
        return InvalidParameter;
    brush->centreColor = color;
    return Ok;
}
GpStatus GdipSetPathGradientSurroundColorsWithCount(GpBrush* brush, const ARGB* colors,
                                                    std::int32_t* count) {
    // At least one colour is required, so surround is never emptied by this call. The count is
    // only read, not written back.
    if (!IsLive(brush) || brush->kind != GpBrush::PathGradient || colors == nullptr ||
        count == nullptr || *count < 1)
        return InvalidParameter;
    brush->surround.assign(colors, colors + *count);
    return Ok;
}
GpStatus GdipSetPathGradientCenterPoint(GpBrush* brush, const PointF* point) {
    if (!IsLive(brush) || brush->kind != GpBrush::PathGradient || point == nullptr ||
        !AllFinite(point->X, point->Y))
        return InvalidParameter;
    brush->centre = *point;
    return Ok;
}
GpStatus GdipDeleteBrush(GpBrush* brush) {
    if (!IsLive(brush))
        return InvalidParameter;
    Unregister(brush);
    // Only a texture owns an image. A pen made with this brush has its own copy and goes on
    // working.
    if (brush->kind == GpBrush::Texture)
        DisposeImageObject(brush->image);
    delete brush;
    return Ok;
}

// Texture transforms.
namespace {
// Changes the matrix that leads from image pixels to world. The handle and the order are checked
// here for the translate, scale and rotate calls, which check only their numbers.
GpStatus ComposeTexture(GpBrush* b, const cairo_matrix_t& op, GpMatrixOrder order) {
    if (!IsLive(b) || b->kind != GpBrush::Texture || (order != 0 && order != 1))
        return InvalidParameter;
    // cairo applies the first factor first, so order 1 puts op after the transform and order 0
    // before it. With a scale of 2 in place and a translation by 10, pixel 5 lands at 20 with
    // order 1 and at 30 with order 0.
    if (order == 1)
        cairo_matrix_multiply(&b->transform, &b->transform, &op);
    else
        cairo_matrix_multiply(&b->transform, &op, &b->transform);
    return Ok;
}
} // namespace
GpStatus GdipResetTextureTransform(GpBrush* b) {
    if (!IsLive(b) || b->kind != GpBrush::Texture)
        return InvalidParameter;
    cairo_matrix_init_identity(&b->transform);
    return Ok;
}
GpStatus GdipTranslateTextureTransform(GpBrush* b, REAL dx, REAL dy, GpMatrixOrder order) {
    if (!AllFinite(dx, dy))
        return InvalidParameter;
    cairo_matrix_t op;
    cairo_matrix_init_translate(&op, dx, dy);
    return ComposeTexture(b, op, order);
}
GpStatus GdipScaleTextureTransform(GpBrush* b, REAL sx, REAL sy, GpMatrixOrder order) {
    if (!AllFinite(sx, sy))
        return InvalidParameter;
    cairo_matrix_t op;
    cairo_matrix_init_scale(&op, sx, sy);
    return ComposeTexture(b, op, order);
}
GpStatus GdipRotateTextureTransform(GpBrush* b, REAL angle, GpMatrixOrder order) {
    if (!Finite(angle))
        return InvalidParameter;
    cairo_matrix_t op;
    // The angle comes in degrees and cairo takes radians. A positive angle turns the x axis
    // towards the y axis, which is clockwise where y points down.
    cairo_matrix_init_rotate(&op, angle * M_PI / 180);
    return ComposeTexture(b, op, order);
}

// Shapes.
GpStatus GdipDrawRectangle(GpGraphics* g, GpPen* pen, REAL x, REAL y, REAL w, REAL h) {
    // The shape calls check their numbers before building anything and leave the handles to
    // DrawPathOn or FillPathOn. A NaN handed to cairo would spoil the whole outline, so no
    // coordinate goes on unchecked.
    if (!AllFinite(x, y, w, h))
        return InvalidParameter;
    return DrawPathOn(g, pen, Box(x, y, w, h));
}
GpStatus GdipFillRectangle(GpGraphics* g, GpBrush* brush, REAL x, REAL y, REAL w, REAL h) {
    if (!AllFinite(x, y, w, h))
        return InvalidParameter;
    return FillPathOn(g, brush, Box(x, y, w, h));
}
GpStatus GdipDrawLine(GpGraphics* g, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
    if (!AllFinite(x1, y1, x2, y2))
        return InvalidParameter;
    PointF points[] = {{x1, y1}, {x2, y2}};
    return DrawPathOn(g, pen, Polygon(points, 2, false));
}
GpStatus GdipDrawLines(GpGraphics* g, GpPen* pen, const PointF* points, std::int32_t count) {
    // The count is tested before PointsFinite, which reads that many points.
    if (points == nullptr || count < 2 || !PointsFinite(points, count))
        return InvalidParameter;
    return DrawPathOn(g, pen, Polygon(points, count, false));
}
GpStatus GdipDrawPie(GpGraphics* g, GpPen* pen, REAL x, REAL y, REAL w, REAL h, REAL start,
                     REAL sweep) {
    if (!AllFinite(x, y, w, h, start, sweep))
        return InvalidParameter;
    return DrawPathOn(g, pen, Pie(x, y, w, h, start, sweep));
}
GpStatus GdipFillPie(GpGraphics* g, GpBrush* brush, REAL x, REAL y, REAL w, REAL h, REAL start,
                     REAL sweep) {
    if (!AllFinite(x, y, w, h, start, sweep))
        return InvalidParameter;
    return FillPathOn(g, brush, Pie(x, y, w, h, start, sweep));
}
GpStatus GdipDrawArc(GpGraphics* g, GpPen* pen, REAL x, REAL y, REAL w, REAL h, REAL start,
                     REAL sweep) {
    if (!AllFinite(x, y, w, h, start, sweep))
        return InvalidParameter;
    GpPath p;
    // The arc is left open, so the pen's anchors are drawn at its two ends.
    AddArc(p, x, y, w, h, start, sweep, false);
    return DrawPathOn(g, pen, p);
}
GpStatus GdipDrawEllipse(GpGraphics* g, GpPen* pen, REAL x, REAL y, REAL w, REAL h) {
    if (!AllFinite(x, y, w, h))
        return InvalidParameter;
    return DrawPathOn(g, pen, Ellipse(x, y, w, h));
}
GpStatus GdipFillEllipse(GpGraphics* g, GpBrush* brush, REAL x, REAL y, REAL w, REAL h) {
    if (!AllFinite(x, y, w, h))
        return InvalidParameter;
    return FillPathOn(g, brush, Ellipse(x, y, w, h));
}
GpStatus GdipDrawBezier(GpGraphics* g, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3,
                        REAL y3, REAL x4, REAL y4) {
    if (!AllFinite(x1, y1, x2, y2, x3, y3, x4, y4))
        return InvalidParameter;
    GpPath p;
    // In a new path this is the Move the curve starts from.
    AddLine(p, x1, y1);
    AddCurve(p, x2, y2, x3, y3, x4, y4);
    return DrawPathOn(g, pen, p);
}
GpStatus GdipDrawPolygon(GpGraphics* g, GpPen* pen, const PointF* points, std::int32_t count) {
    if (points == nullptr || count < 2 || !PointsFinite(points, count))
        return InvalidParameter;
    // Closed, so the last point is joined to the first and no end is left for an anchor. Two
    // points make a line there and back.
    return DrawPathOn(g, pen, Polygon(points, count, true));
}
GpStatus GdipFillPolygon2(GpGraphics* g, GpBrush* brush, const PointF* points, std::int32_t count) {
    if (points == nullptr || count < 2 || !PointsFinite(points, count))
        return InvalidParameter;
    return FillPathOn(g, brush, Polygon(points, count, true));
}

// Paths.
GpStatus GdipCreatePath(std::int32_t fillMode, GpPath** path) {
    if (path == nullptr || fillMode < 0 || fillMode > 1)
        return InvalidParameter;
    auto* p = new (std::nothrow) GpPath;
    if (p == nullptr)
        return OutOfMemory;
    p->fillMode = fillMode;
    *path = Register(p);
    return Ok;
}
GpStatus GdipDeletePath(GpPath* path) {
    if (!IsLive(path))
        return InvalidParameter;
    Unregister(path);
    delete path;
    return Ok;
}
GpStatus GdipResetPath(GpPath* path) {
    if (!IsLive(path))
        return InvalidParameter;
    // The fill mode goes back to alternate along with the elements, so a winding path has to be
    // set to winding again.
    path->ops.clear();
    path->figureOpen = false;
    path->fillMode = 0;
    return Ok;
}
GpStatus GdipSetPathFillMode(GpPath* path, std::int32_t fillMode) {
    if (!IsLive(path) || fillMode < 0 || fillMode > 1)
        return InvalidParameter;
    path->fillMode = fillMode;
    return Ok;
}
GpStatus GdipStartPathFigure(GpPath* path) {
    if (!IsLive(path))
        return InvalidParameter;
    // Adds no element: the next AddLine simply becomes a Move. The figure before stays open, and
    // its ends can still take anchors.
    path->figureOpen = false;
    return Ok;
}
GpStatus GdipClosePathFigure(GpPath* path) {
    if (!IsLive(path))
        return InvalidParameter;
    CloseFigure(*path);
    return Ok;
}
GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2) {
    if (!IsLive(path) || !AllFinite(x1, y1, x2, y2))
        return InvalidParameter;
    // In an open figure the first point is joined to the last one by a line. Adding (0, 0) to (10,
    // 0) and then (20, 0) to (30, 0) gives one line through all four points, unless a new figure
    // is started between the calls.
    AddLine(*path, x1, y1);
    AddLine(*path, x2, y2);
    return Ok;
}
GpStatus GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3,
                           REAL x4, REAL y4) {
    if (!IsLive(path) || !AllFinite(x1, y1, x2, y2, x3, y3, x4, y4))
        return InvalidParameter;
    AddLine(*path, x1, y1);
    AddCurve(*path, x2, y2, x3, y3, x4, y4);
    return Ok;
}
GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
    if (!IsLive(path) || !AllFinite(x, y, w, h, start, sweep))
        return InvalidParameter;
    // Joins the arc to an open figure with a line to its start; otherwise the arc begins a figure
    // of its own, which stays open.
    AddArc(*path, x, y, w, h, start, sweep, path->figureOpen);
    return Ok;
}
GpStatus GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL w, REAL h) {
    if (!IsLive(path) || !AllFinite(x, y, w, h))
        return InvalidParameter;
    // An ellipse is a separate figure even when one is open, and after the Close the next point
    // starts another.
    AddArc(*path, x, y, w, h, 0, 360, false);
    CloseFigure(*path);
    return Ok;
}
GpStatus GdipAddPathPath(GpPath* path, GpPath* added, std::int32_t connect) {
    if (!IsLive(path) || !IsLive(added))
        return InvalidParameter;
    // Copied first because added may be path itself, where inserting a vector's own elements could
    // read moved memory, and because the change of the first element below must not show in added.
    std::vector<PathOp> ops = added->ops;
    // Turning the leading Move into a Line draws from path's last point to the first point of
    // added. Only that first figure is joined; later ones keep their Moves.
    if (connect && path->figureOpen && !ops.empty() && ops.front().kind == PathOp::Move)
        ops.front().kind = PathOp::Line;
    path->ops.insert(path->ops.end(), ops.begin(), ops.end());
    path->figureOpen = added->figureOpen;
    return Ok;
}
GpStatus GdipGetPathLastPoint(GpPath* path, PointF* last) {
    if (!IsLive(path) || last == nullptr)
        return InvalidParameter;
    // Walks back past a Close to the last element with a point, so after a closed figure the
    // answer is the last point added, not the figure's start. An empty path is refused.
    for (std::size_t i = path->ops.size(); i-- > 0;) {
        const PathOp& op = path->ops[i];
        if (op.kind == PathOp::Close)
            continue;
        // A curve ends at its third point; a Move or Line has only the first.
        int k = op.kind == PathOp::Curve ? 2 : 0;
        *last = {static_cast<REAL>(op.x[k]), static_cast<REAL>(op.y[k])};
        return Ok;
    }
    return InvalidParameter;
}
GpStatus GdipTransformPath(GpPath* path, GpMatrix* matrix) {
    if (!IsLive(path))
        return InvalidParameter;
    // No matrix counts as nothing to do, while a matrix handle that is not alive is refused.
    if (matrix == nullptr)
        return Ok;
    if (!IsLive(matrix))
        return InvalidParameter;
    // The points themselves are rewritten, so repeated calls add up. Slots a Move, Line or Close
    // does not use are changed too, but AppendPath does not read them.
    for (PathOp& op : path->ops)
        for (int i = 0; i < 3; ++i)
            cairo_matrix_transform_point(&matrix->m, &op.x[i], &op.y[i]);
    return Ok;
}
GpStatus GdipFillPath(GpGraphics* g, GpBrush* brush, GpPath* path) {
    // Only the path is checked here, because it is dereferenced for the call; FillPathOn checks
    // the graphics and the brush.
    if (!IsLive(path))
        return InvalidParameter;
    return FillPathOn(g, brush, *path);
}
GpStatus GdipDrawPath(GpGraphics* g, GpPen* pen, GpPath* path) {
    if (!IsLive(path))
        return InvalidParameter;
    return DrawPathOn(g, pen, *path);
}

} // extern "C"

} // namespace ornavell
