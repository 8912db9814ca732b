// The second list: GDI+ entry points the library binds after the required
// ones of entries.h, when gdiplus.dll has them. None is required:
// InitGdiPlus succeeds without any of them, and an operation whose entry is
// missing draws nothing and keeps NotImplemented for GetLastStatus
// (HaveEntry in drawing/internal/status.h). The entry table, the resolving
// loop, the test double, the fuzzer and the Linux GDI+'s exports expand both
// lists.
//
// GDIPLUS_ENTRY(OPTIONAL, result, name, parameters), in binding order.
// Included without a guard on purpose: every includer defines GDIPLUS_ENTRY.
// clang-format off

GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipDrawLines, (GpGraphics * graphics, GpPen* pen, const PointF* points, std::int32_t count))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetFamilyName, (const GpFontFamily* family, char16_t* name, std::uint16_t language))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipResetPath, (GpPath * path))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetPathFillMode, (GpPath * path, std::int32_t fillMode))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipStartPathFigure, (GpPath * path))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipClosePathFigure, (GpPath * path))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipAddPathLine, (GpPath * path, REAL x1, REAL y1, REAL x2, REAL y2))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipAddPathBezier, (GpPath * path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipAddPathArc, (GpPath * path, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipAddPathEllipse, (GpPath * path, REAL x, REAL y, REAL w, REAL h))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipAddPathPath, (GpPath * path, GpPath* added, std::int32_t connect))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetPathLastPoint, (GpPath * path, PointF* last))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipTransformPath, (GpPath * path, GpMatrix* matrix))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipFillPath, (GpGraphics * graphics, GpBrush* brush, GpPath* path))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipCreateMatrix2, (REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetMatrixElements, (GpMatrix * matrix, REAL* elements))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetClipRect, (GpGraphics * graphics, REAL x, REAL y, REAL w, REAL h, std::int32_t combineMode))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetClipPath, (GpGraphics * graphics, GpPath* path, std::int32_t combineMode))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipResetClip, (GpGraphics * graphics))
// The clip a group began with, for ResetClip inside it (drawing/clip.cpp).
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipCreateRegion, (GpRegion * *region))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipDeleteRegion, (GpRegion * region))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetClip, (GpGraphics * graphics, GpRegion* region))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetClipRegion, (GpGraphics * graphics, GpRegion* region, std::int32_t combineMode))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetPenLineJoin, (GpPen * pen, std::int32_t join))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetPenMiterLimit, (GpPen * pen, REAL limit))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipCreateLineBrush, (const PointF* point1, const PointF* point2, ARGB color1, ARGB color2, std::int32_t wrapMode, GpBrush** brush))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipCreatePathGradientFromPath, (const GpPath* path, GpBrush** brush))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetPathGradientCenterColor, (GpBrush * brush, ARGB color))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetPathGradientSurroundColorsWithCount, (GpBrush * brush, const ARGB* colors, std::int32_t* count))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetPathGradientCenterPoint, (GpBrush * brush, const PointF* point))
// Picture files: decoded from the bytes the library read, measured and drawn
// in part (drawing/image_file.cpp, drawing/image.cpp).
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipCreateBitmapFromStream, (ComStream * stream, GpImage** bitmap))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetImageWidth, (GpImage * image, std::uint32_t* width))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetImageHeight, (GpImage * image, std::uint32_t* height))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipDrawImageRectRect, (GpGraphics * graphics, GpImage* image, REAL x, REAL y, REAL w, REAL h, REAL sx, REAL sy, REAL sw, REAL sh, GpUnit sourceUnit, const GpImageAttributes* attributes, void* abort, void* abortData))
// Text layout (drawing/text_layout.cpp): a private 96-dpi bitmap graphics to
// measure advances on whatever the canvas's device (the clip to a text box is
// GdipSetClipRect above); and the family's design metrics
// (drawing/font_metrics.cpp).
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipCreateBitmapFromScan0, (std::int32_t width, std::int32_t height, std::int32_t stride, std::int32_t format, std::uint8_t* scan0, GpImage** bitmap))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetImageGraphicsContext, (GpImage * image, GpGraphics** graphics))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetEmHeight, (const GpFontFamily* family, std::int32_t style, std::uint16_t* emHeight))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetCellAscent, (const GpFontFamily* family, std::int32_t style, std::uint16_t* ascent))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetCellDescent, (const GpFontFamily* family, std::int32_t style, std::uint16_t* descent))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetLineSpacing, (const GpFontFamily* family, std::int32_t style, std::uint16_t* lineSpacing))
// Free dash patterns (SetDashPattern): lengths and start in pen widths.
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetPenDashArray, (GpPen * pen, const REAL* dashes, std::int32_t count))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetPenDashOffset, (GpPen * pen, REAL offset))
// Image attributes for the image calls (drawing/image.cpp): the edges' wrap mode and
// the tint's colour matrix.
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipCreateImageAttributes, (GpImageAttributes * *attributes))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetImageAttributesWrapMode, (GpImageAttributes * attributes, std::int32_t wrapMode, ARGB color, std::int32_t clamp))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetImageAttributesColorMatrix, (GpImageAttributes * attributes, std::int32_t adjustType, std::int32_t enable, const REAL* colorMatrix, const REAL* grayMatrix, std::int32_t flags))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipDisposeImageAttributes, (GpImageAttributes * attributes))
// clang-format on
