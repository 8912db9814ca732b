// Instructions per library call, counted by callgrind on the GDI+ double.
//
// Each figure comes from two loops of the same length, run from the same
// fresh state: one through the library, one making the very same GDI+ calls
// straight through GdiPlusApi's entries. The double does identical work in
// both (the same calls, arguments, handles and ledger changes), so the
// difference of the two counts, divided by the loop length, is what the
// library itself spends per call.
//
// Usage, under valgrind --tool=callgrind --instr-atstart=no:
//   call_cost NAME lib|raw
// runs one loop, bracketed by client requests and dumped as "lib NAME" or
// "raw NAME". Each loop runs in a process of its own, after the same set-up,
// so that the double's allocations meet the same heap in both and cost the
// same to the instruction; bench/callgrind_figures runs them all and prints
// the figures.
#include "gdiplus/values.h"
#include "gdiplus_double.h"
#include "internal/ornavell_internal.h"
#include "internal/text_parts.h"
#include "raw_text_box.h"

#include <valgrind/callgrind.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace ornavell;

namespace gd = gdiplus_double;

namespace {

constexpr int Calls = 2000;
constexpr DrawingOutput Output = 1;
constexpr Color Red = 0xFF0000FF;
constexpr RectF CaptionLayout{105.0f, 39.0f, 0.0f, 0.0f};

// The raw form of one temporary pen, as the library's pen maker makes it.
GpPen* RawTemporaryPen(Color color) {
    GpUnit unit = 0;
    GdiPlusApi.GdipGetPageUnit(CanvasState.graphics, &unit);
    GpPen* pen = nullptr;
    GdiPlusApi.GdipCreatePen1(ToArgb(static_cast<std::uint32_t>(color)), CanvasState.penWidth, unit,
                              &pen);
    GdiPlusApi.GdipSetPenStartCap(pen, CanvasState.startCap);
    GdiPlusApi.GdipSetPenEndCap(pen, CanvasState.endCap);
    return pen;
}

// The raw form of a gradient taking the brush's place: the old brush and pen
// deleted, the pen made from the gradient as the pen maker makes it.
void RawUseGradient(GpBrush* brush, std::int32_t kind) {
    GdiPlusApi.GdipDeleteBrush(CanvasState.brush);
    CanvasState.brush = brush;
    CanvasState.brushKind = kind;
    GdiPlusApi.GdipDeletePen(CanvasState.pen);
    CanvasState.pen = nullptr;
    GpUnit unit = 0;
    GdiPlusApi.GdipGetPageUnit(CanvasState.graphics, &unit);
    GdiPlusApi.GdipCreatePen2(brush, CanvasState.penWidth, unit, &CanvasState.pen);
    GdiPlusApi.GdipSetPenStartCap(CanvasState.pen, CanvasState.startCap);
    GdiPlusApi.GdipSetPenEndCap(CanvasState.pen, CanvasState.endCap);
}

// Polygons of 3 and of 10,000 points: the library hands them on as they are,
// so its own cost does not grow with the count.
const PointF* Points() {
    static PointF points[10000];
    for (int i = 0; i < 10000; ++i)
        points[i] = {static_cast<REAL>(i % 100), static_cast<REAL>(i / 100)};
    return points;
}
const PointF* const polygon = Points();

// A hexagon's vertices as DrawRegularPolygon(55, 89, 50, 6, 0) computes them,
// for its raw road.
const PointF* Hexagon() {
    static PointF points[6];
    constexpr double Pi = 3.14159265358979323846;
    for (int i = 0; i < 6; ++i) {
        double angle = 2.0 * Pi * i / 6;
        points[i] = {static_cast<REAL>(55.0f + 50.0f * std::cos(angle)),
                     static_cast<REAL>(89.0f + 50.0f * std::sin(angle))};
    }
    return points;
}
const PointF* const hexagon = Hexagon();

// The colour matrix of a tint of half alpha, as image calls hand it on.
constexpr Color HalfAlpha = 0x80FFFFFF;
const REAL* HalfAlphaMatrix() {
    static REAL matrix[25] = {};
    for (int channel = 0; channel < 4; ++channel)
        matrix[channel * 6] = static_cast<REAL>((HalfAlpha >> (8 * channel)) & 0xFFu) / 255.0f;
    matrix[24] = 1.0f;
    return matrix;
}
const REAL* const halfAlphaMatrix = HalfAlphaMatrix();

// One image, made before every loop, for the image cases.
ImageHandle image = 0;
GpImage* imageObject = nullptr;
std::int32_t imageWidth = 0, imageHeight = 0;

struct Case {
    const char* name;
    std::int32_t drawMode;
    void (*library)();
    void (*raw)();             // the same GDI+ calls, straight through the entries
    void (*setUp)() = nullptr; // before either loop, the same for both
};

// ---- text layout: a centred box of two lines, with the font's advances and
// metrics measured in the set-up, as any box after a font's first has them.
using bench::boxLines;
using bench::boxText;
using bench::RawTextBox;
void WarmTextLayout() {
    SetFont(u"Arial", 12.0f, 0);
    MeasureTextBox(200.0f, boxText, TextCentre, nullptr);
    LayOutText(boxText, 200.0f, TextCentre, -1, boxLines);
}

const Case cases[] = {
    {"DrawBox", DrawModeOutline, [] { DrawBox(5.0f, 39.0f, 100.0f, 100.0f, CurrentColor); },
     [] {
         GdiPlusApi.GdipDrawRectangle(CanvasState.graphics, CanvasState.pen, 5.0f, 39.0f, 100.0f,
                                      100.0f);
     }},
    {"DrawLine", DrawModeOutline, [] { DrawLine(5.0f, 39.0f, 100.0f, 100.0f, CurrentColor); },
     [] {
         GdiPlusApi.GdipDrawLine(CanvasState.graphics, CanvasState.pen, 5.0f, 39.0f, 105.0f,
                                 139.0f);
     }},
    {"DrawTextAt", 0, [] { DrawTextAt(105.0f, 39.0f, u"96 x 96 DPI", CurrentColor); },
     [] {
         GdiPlusApi.GdipSetTextRenderingHint(CanvasState.graphics, CanvasState.textRenderingHint);
         GdiPlusApi.GdipDrawString(CanvasState.graphics, u"96 x 96 DPI", -1, CanvasState.font,
                                   &CaptionLayout, nullptr, CanvasState.brush);
     }},
    {"SetColor", 0, [] { SetColor(0xFF000000u, 1.0f); },
     [] {
         CanvasState.color = 0xFF000000u;
         CanvasState.penWidth = 1.0f;
         CanvasState.brushKind = BrushKindSolid;
         GdiPlusApi.GdipDeleteBrush(CanvasState.brush);
         CanvasState.brush = nullptr;
         GdiPlusApi.GdipCreateSolidFill(ToArgb(CanvasState.color), &CanvasState.brush);
         GdiPlusApi.GdipDeletePen(CanvasState.pen);
         CanvasState.pen = nullptr;
         GpUnit unit = 0;
         GdiPlusApi.GdipGetPageUnit(CanvasState.graphics, &unit);
         GdiPlusApi.GdipCreatePen2(CanvasState.brush, CanvasState.penWidth, unit, &CanvasState.pen);
         GdiPlusApi.GdipSetPenStartCap(CanvasState.pen, CanvasState.startCap);
         GdiPlusApi.GdipSetPenEndCap(CanvasState.pen, CanvasState.endCap);
     }},
    {"TranslateBy", 0, [] { TranslateBy(0.5f, 0.25f); },
     [] {
         GdiPlusApi.GdipTranslateMatrix(CanvasState.matrix, 0.5f, 0.25f, MatrixOrderPrepend);
         GdiPlusApi.GdipSetWorldTransform(CanvasState.graphics, CanvasState.matrix);
     }},
    {"ShearBy", 0, [] { ShearBy(0.0f, 0.0f); },
     [] {
         GdiPlusApi.GdipShearMatrix(CanvasState.matrix, 0.0f, 0.0f, MatrixOrderPrepend);
         GdiPlusApi.GdipSetWorldTransform(CanvasState.graphics, CanvasState.matrix);
     }},
    {"SetTransform", 0, [] { SetTransform(2, 0, 0, 2, 5, 5); },
     [] {
         GdiPlusApi.GdipSetMatrixElements(CanvasState.matrix, 2, 0, 0, 2, 5, 5);
         GdiPlusApi.GdipSetWorldTransform(CanvasState.graphics, CanvasState.matrix);
     }},
    {"ResetTransform", 0, [] { ResetTransform(); },
     [] {
         GdiPlusApi.GdipSetMatrixElements(CanvasState.matrix, 1, 0, 0, 1, 0, 0);
         GdiPlusApi.GdipSetWorldTransform(CanvasState.graphics, CanvasState.matrix);
     }},
    // One BeginGroup and one EndGroup.
    {"BeginGroup+EndGroup", 0,
     [] {
         BeginGroup();
         EndGroup();
     },
     [] {
         GraphicsContainer container = 0;
         GpMatrix* matrix = nullptr;
         GdiPlusApi.GdipBeginContainer2(CanvasState.graphics, &container);
         GdiPlusApi.GdipCreateMatrix(&matrix);
         GdiPlusApi.GdipGetWorldTransform(CanvasState.graphics, matrix);
         GdiPlusApi.GdipEndContainer(CanvasState.graphics, container);
         GdiPlusApi.GdipDeleteMatrix(matrix);
     }},
    {"SetPageUnit", 0, [] { SetPageUnit(UnitPixel, 1.0f); },
     [] {
         GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, UnitPixel);
         GdiPlusApi.GdipSetPageScale(CanvasState.graphics, 1.0f);
     }},
    {"GetDpiX", 0, [] { GetDpiX(); },
     [] {
         float dpi = 0.0f;
         GdiPlusApi.GdipGetDpiX(CanvasState.graphics, &dpi);
     }},
    {"DrawArc", 0, [] { DrawArc(55.0f, 89.0f, 50.0f, 50.0f, 0.0f, 90.0f, CurrentColor); },
     [] {
         GdiPlusApi.GdipDrawArc(CanvasState.graphics, CanvasState.pen, 5.0f, 39.0f, 100.0f, 100.0f,
                                0.0f, 90.0f);
     }},
    {"DrawPie", 0, [] { DrawPie(55.0f, 89.0f, 50.0f, 50.0f, 0.0f, 90.0f, CurrentColor); },
     [] {
         GdiPlusApi.GdipFillPie(CanvasState.graphics, CanvasState.brush, 5.0f, 39.0f, 100.0f,
                                100.0f, 0.0f, 90.0f);
     }},
    {"DrawBezier", 0, [] { DrawBezier(5, 39, 5, 139, 105, 139, 105, 39, CurrentColor); },
     [] {
         GdiPlusApi.GdipDrawBezier(CanvasState.graphics, CanvasState.pen, 5, 39, 5, 139, 105, 139,
                                   105, 39);
     }},
    {"DrawPolygon(3)", 0, [] { DrawPolygon(polygon, 3, CurrentColor); },
     [] { GdiPlusApi.GdipFillPolygon2(CanvasState.graphics, CanvasState.brush, polygon, 3); }},
    {"DrawPolygon(10000)", 0, [] { DrawPolygon(polygon, 10000, CurrentColor); },
     [] { GdiPlusApi.GdipFillPolygon2(CanvasState.graphics, CanvasState.brush, polygon, 10000); }},
    {"DrawPolyline(3)", 0, [] { DrawPolyline(polygon, 3, CurrentColor); },
     [] { GdiPlusApi.GdipDrawLines(CanvasState.graphics, CanvasState.pen, polygon, 3); }},
    {"DrawPolyline(10000)", 0, [] { DrawPolyline(polygon, 10000, CurrentColor); },
     [] { GdiPlusApi.GdipDrawLines(CanvasState.graphics, CanvasState.pen, polygon, 10000); }},
    {"SetLineWidth", 0, [] { SetLineWidth(1.0f); },
     [] {
         CanvasState.penWidth = 1.0f;
         GdiPlusApi.GdipSetPenWidth(CanvasState.pen, 1.0f);
     }},
    {"SetDashStyle", 0, [] { SetDashStyle(DashSolid); },
     [] {
         CanvasState.dashStyle = DashSolid;
         GdiPlusApi.GdipSetPenDashStyle(CanvasState.pen, DashSolid);
     }},
    {"SetLineCaps", 0, [] { SetLineCaps(CapFlat, CapFlat); },
     [] {
         CanvasState.startCap = CapFlat;
         CanvasState.endCap = CapFlat;
         GdiPlusApi.GdipSetPenStartCap(CanvasState.pen, CapFlat);
         GdiPlusApi.GdipSetPenEndCap(CanvasState.pen, CapFlat);
     }},
    // No GDI+ call at all: the read and the clearing of the kept status.
    {"GetLastStatus", 0, [] { GetLastStatus(); }, [] {}},
    // The UTF-8 form: one conversion of its 11 characters on top of the
    // UTF-16 road's calls.
    {"DrawTextAt(UTF-8)", 0, [] { DrawTextAt(105.0f, 39.0f, "96 x 96 DPI", CurrentColor); },
     [] {
         GdiPlusApi.GdipSetTextRenderingHint(CanvasState.graphics, CanvasState.textRenderingHint);
         GdiPlusApi.GdipDrawString(CanvasState.graphics, u"96 x 96 DPI", -1, CanvasState.font,
                                   &CaptionLayout, nullptr, CanvasState.brush);
     }},
    // The current path, made before the loop (main) and drawn under the
    // identity world, where every operation is one GDI+ call.
    {"BeginPath", 0, [] { BeginPath(); }, [] { GdiPlusApi.GdipResetPath(CanvasState.path.path); }},
    // MoveTo calls no GDI+: the figure goes to GDI+ with its first segment.
    {"MoveTo", 0, [] { MoveTo(1.0f, 2.0f); }, [] {}},
    {"LineTo", 0, [] { LineTo(5.0f, 5.0f); },
     [] { GdiPlusApi.GdipAddPathLine(CanvasState.path.path, 5.0f, 5.0f, 5.0f, 5.0f); }},
    {"BezierTo", 0, [] { BezierTo(1, 2, 3, 4, 5, 5); },
     [] { GdiPlusApi.GdipAddPathBezier(CanvasState.path.path, 5, 5, 1, 2, 3, 4, 5, 5); }},
    {"ArcTo", 0, [] { ArcTo(50.0f, 50.0f, 10.0f, 10.0f, 0.0f, 90.0f); },
     [] {
         GdiPlusApi.GdipAddPathArc(CanvasState.path.path, 40.0f, 40.0f, 20.0f, 20.0f, 0.0f, 90.0f);
     }},
    {"ClosePath", 0, [] { ClosePath(); },
     [] { GdiPlusApi.GdipClosePathFigure(CanvasState.path.path); }},
    {"FillPath", 0, [] { FillPath(CurrentColor); },
     [] {
         GdiPlusApi.GdipFillPath(CanvasState.graphics, CanvasState.brush, CanvasState.path.path);
     }},
    {"StrokePath", 0, [] { StrokePath(CurrentColor); },
     [] { GdiPlusApi.GdipDrawPath(CanvasState.graphics, CanvasState.pen, CanvasState.path.path); }},
    {"SetFillRule", 0, [] { SetFillRule(FillAlternate); },
     [] {
         CanvasState.fillRule = FillAlternate;
         GdiPlusApi.GdipSetPathFillMode(CanvasState.path.path, FillAlternate);
     }},
    // The count of clips set back at each call in both loops, which keeps
    // the loop below the 1,000 clips a canvas holds (beyond them ClipBox
    // empties the clip instead, another road).
    {"ClipBox", 0,
     [] {
         CanvasState.clips = 0;
         ClipBox(0.0f, 0.0f, 800.0f, 600.0f);
     },
     [] {
         CanvasState.clips = 0;
         GdiPlusApi.GdipSetClipRect(CanvasState.graphics, 0.0f, 0.0f, 800.0f, 600.0f, 1);
     }},
    // The path holds no segment: ClipPath clips everything away.
    {"ClipPath", 0, [] { ClipPath(); },
     [] { GdiPlusApi.GdipSetClipRect(CanvasState.graphics, 0, 0, 0, 0, 1); }},
    {"ResetClip", 0, [] { ResetClip(); }, [] { GdiPlusApi.GdipResetClip(CanvasState.graphics); }},
    {"SetLineJoin", 0, [] { SetLineJoin(JoinMiter); },
     [] {
         CanvasState.lineJoin = JoinMiter;
         GdiPlusApi.GdipSetPenLineJoin(CanvasState.pen, JoinMiter);
     }},
    {"SetMiterLimit", 0, [] { SetMiterLimit(10.0f); },
     [] {
         CanvasState.miterLimit = 10.0f;
         GdiPlusApi.GdipSetPenMiterLimit(CanvasState.pen, 10.0f);
     }},
    {"SetSmoothing", 0, [] { SetSmoothing(1); },
     [] { GdiPlusApi.GdipSetSmoothingMode(CanvasState.graphics, 4); }},
    {"DrawRoundedBox", 0, [] { DrawRoundedBox(5.0f, 39.0f, 100.0f, 100.0f, 10.0f, CurrentColor); },
     [] {
         GpPath* path = nullptr;
         GdiPlusApi.GdipCreatePath(0, &path);
         GdiPlusApi.GdipAddPathArc(path, 5.0f, 39.0f, 20.0f, 20.0f, 180.0f, 90.0f);
         GdiPlusApi.GdipAddPathArc(path, 85.0f, 39.0f, 20.0f, 20.0f, 270.0f, 90.0f);
         GdiPlusApi.GdipAddPathArc(path, 85.0f, 119.0f, 20.0f, 20.0f, 0.0f, 90.0f);
         GdiPlusApi.GdipAddPathArc(path, 5.0f, 119.0f, 20.0f, 20.0f, 90.0f, 90.0f);
         GdiPlusApi.GdipClosePathFigure(path);
         GdiPlusApi.GdipFillPath(CanvasState.graphics, CanvasState.brush, path);
         GdiPlusApi.GdipDeletePath(path);
     }},
    // A gradient replaces the current brush, and the pen is made anew from
    // it.
    {"SetLinearGradient", 0,
     [] { SetLinearGradient(0.0f, 0.0f, 100.0f, 0.0f, 0xFF0000FFu, 0xFFFF0000u); },
     [] {
         const PointF from{0.0f, 0.0f}, to{100.0f, 0.0f};
         GpBrush* brush = nullptr;
         GdiPlusApi.GdipCreateLineBrush(&from, &to, ToArgb(0xFF0000FFu), ToArgb(0xFFFF0000u), 0,
                                        &brush);
         RawUseGradient(brush, BrushKindLinearGradient);
     }},
    {"SetRadialGradient", 0,
     [] { SetRadialGradient(50.0f, 40.0f, 30.0f, 20.0f, 0xFFFFFFFFu, 0xFF000000u); },
     [] {
         GpPath* ellipse = nullptr;
         GdiPlusApi.GdipCreatePath(0, &ellipse);
         GdiPlusApi.GdipAddPathEllipse(ellipse, 20.0f, 20.0f, 60.0f, 40.0f);
         GpBrush* brush = nullptr;
         GdiPlusApi.GdipCreatePathGradientFromPath(ellipse, &brush);
         GdiPlusApi.GdipDeletePath(ellipse);
         const PointF centre{50.0f, 40.0f};
         const ARGB edge = ToArgb(0xFF000000u);
         std::int32_t count = 1;
         GdiPlusApi.GdipSetPathGradientCenterPoint(brush, &centre);
         GdiPlusApi.GdipSetPathGradientCenterColor(brush, ToArgb(0xFFFFFFFFu));
         GdiPlusApi.GdipSetPathGradientSurroundColorsWithCount(brush, &edge, &count);
         RawUseGradient(brush, BrushKindRadialGradient);
     }},
    // A shape in a colour of its own, with its temporary pen.
    {"DrawBox(temporary)", DrawModeOutline, [] { DrawBox(5.0f, 39.0f, 100.0f, 100.0f, Red); },
     [] {
         GpPen* pen = RawTemporaryPen(Red);
         GdiPlusApi.GdipDrawRectangle(CanvasState.graphics, pen, 5.0f, 39.0f, 100.0f, 100.0f);
         GdiPlusApi.GdipDeletePen(pen);
     }},
    // A quadrant of the image onto a box: one GDI+ call.
    {"DrawImagePart", 0, [] { DrawImagePart(image, 8, 0, 8, 8, 100, 100, 64, 64); },
     [] {
         GdiPlusApi.GdipDrawImageRectRect(CanvasState.graphics, imageObject, 100, 100, 64, 64, 8, 0,
                                          8, 8, UnitPixel, nullptr, nullptr, nullptr);
     }},
    // The size the library keeps: no GDI+ call at all.
    {"GetImageSize", 0, [] { GetImageSize(image, &imageWidth, &imageHeight); }, [] {}},
    // Text layout. A box: the layout, a device measure of each centred line,
    // the clip and one string a line. The measures and queries below make no
    // GDI+ call once the font is measured: their figure is the layout itself.
    {"DrawTextBox", 0,
     [] { DrawTextBox(5.0f, 39.0f, 200.0f, 60.0f, boxText, TextCentre, CurrentColor); }, RawTextBox,
     WarmTextLayout},
    {"MeasureTextBox", 0, [] { MeasureTextBox(200.0f, boxText, TextCentre, nullptr); }, [] {},
     WarmTextLayout},
    {"GetTextAdvance", 0, [] { GetTextAdvance(u"96 x 96 DPI"); }, [] {}, WarmTextLayout},
    {"GetFontMetrics", 0,
     [] {
         FontMetrics metrics;
         GetFontMetrics(&metrics);
     },
     [] {}, WarmTextLayout},
    {"SetTextAlign", 0, [] { SetTextAlign(TextLeft | TextTop); }, [] {}},
    // ---- the second drawing round. The 16 x 16 image at its size: one
    // GdipDrawImageRectRect, no attributes.
    {"DrawImage", 0, [] { DrawImage(image, 100, 100, 16, 16); },
     [] {
         GdiPlusApi.GdipDrawImageRectRect(CanvasState.graphics, imageObject, 100, 100, 16, 16, 0, 0,
                                          16, 16, UnitPixel, nullptr, nullptr, nullptr);
     }},
    // Nearest pixels: the pixel offset set to the half around the call.
    {"DrawImage(nearest)", 0, [] { DrawImage(image, 100, 100, 16, 16); },
     [] {
         GdiPlusApi.GdipSetPixelOffsetMode(CanvasState.graphics, PixelOffsetModeHalf);
         GdiPlusApi.GdipDrawImageRectRect(CanvasState.graphics, imageObject, 100, 100, 16, 16, 0, 0,
                                          16, 16, UnitPixel, nullptr, nullptr, nullptr);
         GdiPlusApi.GdipSetPixelOffsetMode(CanvasState.graphics, PixelOffsetModeNone);
     },
     [] { SetImageQuality(ImageNearest); }},
    // Tinted: the one temporary, image attributes with the colour matrix.
    {"DrawImage(tinted)", 0, [] { DrawImage(image, 100, 100, 16, 16); },
     [] {
         GpImageAttributes* attributes = nullptr;
         GdiPlusApi.GdipCreateImageAttributes(&attributes);
         GdiPlusApi.GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, 1,
                                                      halfAlphaMatrix, nullptr,
                                                      ColorMatrixFlagsDefault);
         GdiPlusApi.GdipDrawImageRectRect(CanvasState.graphics, imageObject, 100, 100, 16, 16, 0, 0,
                                          16, 16, UnitPixel, attributes, nullptr, nullptr);
         GdiPlusApi.GdipDisposeImageAttributes(attributes);
     },
     [] { SetImageTint(HalfAlpha); }},
    {"SetImageQuality", 0, [] { SetImageQuality(ImageBicubic); },
     [] {
         CanvasState.imageSettings.quality = ImageBicubic;
         GdiPlusApi.GdipSetInterpolationMode(CanvasState.graphics, 7);
     }},
    // No GDI+ call: image calls take the tint.
    {"SetImageTint", 0, [] { SetImageTint(HalfAlpha); },
     [] { CanvasState.imageSettings.tint = static_cast<std::uint32_t>(HalfAlpha); }},
    // A 6/2 pattern started 3 units in, on the current pen, in its widths.
    {"SetDashPattern", 0,
     [] {
         static const float lengths[] = {6.0f, 2.0f};
         SetDashPattern(lengths, 2, 3.0f);
     },
     [] {
         float width = CanvasState.penWidth;
         const REAL dashes[] = {6.0f / width, 2.0f / width};
         CanvasState.dashStyle = DashCustom;
         GdiPlusApi.GdipSetPenDashArray(CanvasState.pen, dashes, 2);
         GdiPlusApi.GdipSetPenDashOffset(CanvasState.pen, 3.0f / width);
     }},
    {"SetLineCaps(anchor)", 0, [] { SetLineCaps(CapArrowAnchor, CapArrowAnchor); },
     [] {
         CanvasState.startCap = CapArrowAnchor;
         CanvasState.endCap = CapArrowAnchor;
         GdiPlusApi.GdipSetPenStartCap(CanvasState.pen, CapArrowAnchor);
         GdiPlusApi.GdipSetPenEndCap(CanvasState.pen, CapArrowAnchor);
     }},
    // A line on a pen with an arrowhead: the road of any line.
    {"DrawLine(anchor)", DrawModeOutline,
     [] { DrawLine(5.0f, 39.0f, 100.0f, 100.0f, CurrentColor); },
     [] {
         GdiPlusApi.GdipDrawLine(CanvasState.graphics, CanvasState.pen, 5.0f, 39.0f, 105.0f,
                                 139.0f);
     },
     [] { SetLineCaps(CapFlat, CapArrowAnchor); }},
    // The vertices computed (in double, a sine and a cosine each), then
    // DrawPolygon's road.
    {"DrawRegularPolygon(6)", 0,
     [] { DrawRegularPolygon(55.0f, 89.0f, 50.0f, 6, 0.0f, CurrentColor); },
     [] { GdiPlusApi.GdipFillPolygon2(CanvasState.graphics, CanvasState.brush, hexagon, 6); }},
    // Text settings: kept for the layout, no GDI+ call.
    {"SetTabWidth", 0, [] { SetTabWidth(48.0f); }, [] {}},
    {"SetLineSpacing", 0, [] { SetLineSpacing(1.0f); }, [] {}},
    {"SetLetterSpacing", 0, [] { SetLetterSpacing(0.0f); }, [] {}},
    // Against the library's own box, the same text left-aligned: what
    // justifying its first line adds.
    {"DrawTextBox(justified)", 0,
     [] { DrawTextBox(5.0f, 39.0f, 200.0f, 60.0f, boxText, TextJustify, CurrentColor); },
     [] { DrawTextBox(5.0f, 39.0f, 200.0f, 60.0f, boxText, TextLeft, CurrentColor); },
     WarmTextLayout},
    // A limit kept for the next picture file: no GDI+ call.
    {"SetImageFileLimit", 0, [] { SetImageFileLimit(DefaultImageFilePixels); }, [] {}},
};

} // namespace

int main(int argc, char** argv) {
    const Case* chosen = nullptr;
    for (const Case& c : cases)
        if (argc == 3 && std::strcmp(argv[1], c.name) == 0)
            chosen = &c;
    bool library = argc == 3 && std::strcmp(argv[2], "lib") == 0;
    if (chosen == nullptr || (!library && std::strcmp(argv[2], "raw") != 0)) {
        std::fprintf(stderr, "usage: call_cost NAME lib|raw; NAME is one of:");
        for (const Case& c : cases)
            std::fprintf(stderr, " %s", c.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    if (!RUNNING_ON_VALGRIND) {
        std::fprintf(stderr, "call_cost: run it under valgrind --tool=callgrind "
                             "--instr-atstart=no (bench/callgrind_figures does)\n");
        return 2;
    }

    // GDI+ bound, a canvas open, the double lean: it keeps its ledger and
    // state but writes no call text, whose cost (formatting into buffers on
    // the stack) would vary with the stack's alignment and blur the figures.
    gd::Double().config.lean = true;
    InitGdiPlus();
    BeginDrawing(Output);
    SetDrawMode(chosen->drawMode);
    // The current path exists, with a current point, for the path cases;
    // the segments continue an open figure, whose start went to GDI+ before
    // the loop.
    MoveTo(5.0f, 5.0f);
    gd::Double().config.bitmaps[0xB0] = {16, 16};
    image = ImageFromBitmap(reinterpret_cast<void*>(std::uintptr_t{0xB0}));
    imageObject = CanvasState.images.back().image;
    if (chosen->setUp != nullptr)
        chosen->setUp();
    for (const char* segment : {"LineTo", "BezierTo", "ArcTo"})
        if (std::strcmp(chosen->name, segment) == 0)
            LineTo(5.0f, 5.0f);

    void (*body)() = library ? chosen->library : chosen->raw;
    std::string label = std::string(library ? "lib " : "raw ") + chosen->name;
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < Calls; ++i)
        body();
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    CALLGRIND_STOP_INSTRUMENTATION;

    DisposeImage(image);
    EndDrawing();
    ShutdownGdiPlus();
    std::printf("%s: %d calls\n", label.c_str(), Calls);
    return 0;
}
