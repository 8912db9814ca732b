// The second list: GDI+ entry points the library binds after the required
// 80 of gdiplus_entries.h, when gdiplus.dll has them. None is required:
// InitGdiPlus succeeds without any of them, and an operation whose entry is
// missing draws nothing and keeps NotImplemented for GetLastStatus
// (HaveEntry in status.h). The entry table, the resolving loop, the test
// double and the fuzzer expand both lists.
//
// GDIPLUS_ENTRY(OPTIONAL, result, name, parameters), in binding order.
// Included without a guard on purpose: every includer defines GDIPLUS_ENTRY.
// clang-format off

GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipDrawLines, (GpGraphics * graphics, GpPen* pen, const PointF* points, std::int32_t count))
// Text layout (text_layout.cpp): a private 96-dpi bitmap graphics to measure
// advances on whatever the canvas's device, the clip to a text box, and the
// family's design metrics.
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipCreateBitmapFromScan0, (std::int32_t width, std::int32_t height, std::int32_t stride, std::int32_t format, std::uint8_t* scan0, GpImage** bitmap))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetImageGraphicsContext, (GpImage * image, GpGraphics** graphics))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipSetClipRect, (GpGraphics * graphics, REAL x, REAL y, REAL w, REAL h, std::int32_t combineMode))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetEmHeight, (const GpFontFamily* family, std::int32_t style, std::uint16_t* emHeight))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetCellAscent, (const GpFontFamily* family, std::int32_t style, std::uint16_t* ascent))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetCellDescent, (const GpFontFamily* family, std::int32_t style, std::uint16_t* descent))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetLineSpacing, (const GpFontFamily* family, std::int32_t style, std::uint16_t* lineSpacing))
// clang-format on
