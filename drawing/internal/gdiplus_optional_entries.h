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
// Picture files: decoded, copied off the file, measured and drawn in part
// (image_file.cpp, image.cpp).
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipCreateBitmapFromFile, (UtfText fileName, GpImage** bitmap))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipCloneImage, (GpImage * image, GpImage** clone))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetImageWidth, (GpImage * image, std::uint32_t* width))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetImageHeight, (GpImage * image, std::uint32_t* height))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipDrawImageRectRect, (GpGraphics * graphics, GpImage* image, REAL x, REAL y, REAL w, REAL h, REAL sx, REAL sy, REAL sw, REAL sh, GpUnit sourceUnit, const void* attributes, void* abort, void* abortData))
// clang-format on
