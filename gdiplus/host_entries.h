// The third list: GDI+ entry points the library never binds, called by the
// hosts themselves and by the tests. The Linux GDI+ exports the runtime's and
// the read-back ones; each host table is expanded from it and the
// two lists before (entry_types.h).
//
// GDIPLUS_ENTRY(use, result, name, parameters)
//   use: RUNTIME when a host runtime calls it (bitmaps, pages, saved
//        pictures), READBACK when only the pixel tests read a state back,
//        COMPARED when only a benchmark calls it, to compare with the
//        library's own road, CORRECTION when only a Win32 correction of how a
//        GDI+ draws calls it (host/win32/loader.cpp lists them).
// Included without a guard on purpose: every includer defines GDIPLUS_ENTRY.
// clang-format off

// The runtimes' bitmaps and their resolution, and the saved picture files
// (host/shared/image_save.h): encoded by GDI+ and read back to be checked.
GDIPLUS_ENTRY(RUNTIME, GpStatus, GdipBitmapSetResolution, (GpImage * bitmap, REAL dpiX, REAL dpiY))
GDIPLUS_ENTRY(RUNTIME, GpStatus, GdipSaveImageToFile, (GpImage * image, UtfText fileName, const ComGuid* encoder, const void* parameters))
GDIPLUS_ENTRY(RUNTIME, GpStatus, GdipSetImagePalette, (GpImage * image, const void* palette))
GDIPLUS_ENTRY(RUNTIME, GpStatus, GdipCreateBitmapFromFile, (UtfText fileName, GpImage** bitmap))
GDIPLUS_ENTRY(RUNTIME, GpStatus, GdipCloneBitmapAreaI, (std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t format, GpImage* bitmap, GpImage** copy))
// The Linux GDI+'s own documents of pages (page_documents.h; the Linux
// runtime's pages and print jobs). A document is written one page after
// another through fd, which the caller keeps open until it is deleted: PDF or
// PostScript (PageDocumentFormat), titled in UTF-8 (null or empty:
// untitled). A page's graphics draws the next page, width x height points as
// it lies, reporting dpiX x dpiY; the page ends, and is written, when its last
// graphics is deleted (ObjectBusy while the one before has a graphics still).
// The status is Ok while all written so far went whole to the file,
// Win32Error once a write failed (the rest is then lost). Deleting writes
// what remains (all of a PostScript document: its header needs every page's
// size): Ok when every byte was written; ObjectBusy, nothing deleted, while a
// page has a graphics still.
GDIPLUS_ENTRY(RUNTIME, GpStatus, GdipCreatePageDocument, (std::int32_t fd, std::int32_t format, const char* title, GpPageDocument** document))
GDIPLUS_ENTRY(RUNTIME, GpStatus, GdipBeginDocumentPage, (GpPageDocument * document, std::int32_t width, std::int32_t height, double dpiX, double dpiY, GpGraphics** graphics))
GDIPLUS_ENTRY(RUNTIME, GpStatus, GdipGetPageDocumentStatus, (GpPageDocument * document))
GDIPLUS_ENTRY(RUNTIME, GpStatus, GdipDeletePageDocument, (GpPageDocument * document))

// States the pixel tests read back.
GDIPLUS_ENTRY(READBACK, GpStatus, GdipBitmapGetPixel, (GpImage * bitmap, std::int32_t x, std::int32_t y, ARGB* color))
GDIPLUS_ENTRY(READBACK, GpStatus, GdipGetSmoothingMode, (GpGraphics * graphics, std::int32_t* mode))
GDIPLUS_ENTRY(READBACK, GpStatus, GdipGetCompositingMode, (GpGraphics * graphics, std::int32_t* mode))
GDIPLUS_ENTRY(READBACK, GpStatus, GdipGetCompositingQuality, (GpGraphics * graphics, std::int32_t* quality))
GDIPLUS_ENTRY(READBACK, GpStatus, GdipGetInterpolationMode, (GpGraphics * graphics, std::int32_t* mode))
GDIPLUS_ENTRY(READBACK, GpStatus, GdipGetPixelOffsetMode, (GpGraphics * graphics, std::int32_t* mode))
GDIPLUS_ENTRY(READBACK, GpStatus, GdipGetTextRenderingHint, (GpGraphics * graphics, std::int32_t* hint))

// GDI+'s own whole-image call, against DrawImage's (bench/image_cost.cpp).
GDIPLUS_ENTRY(COMPARED, GpStatus, GdipDrawImageRectI, (GpGraphics * graphics, GpImage* image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h))

// The Win32 corrections: closed wide outlines widened and filled, glyph
// outlines with a default format, font heights from the design metrics,
// dash offsets by a turned pattern, anchor caps of pixel pens drawn on the
// device, curved fills flattened for the device, text padding at page scales
// other than 1.
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipClonePath, (GpPath * path, GpPath** clone))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipAddPathLine2, (GpPath * path, const PointF* points, std::int32_t count))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipAddPathRectangle, (GpPath * path, REAL x, REAL y, REAL w, REAL h))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipAddPathPolygon, (GpPath * path, const PointF* points, std::int32_t count))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipAddPathPie, (GpPath * path, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipGetPointCount, (GpPath * path, std::int32_t* count))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipGetPathTypes, (GpPath * path, std::uint8_t* types, std::int32_t count))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipWidenPath, (GpPath * path, GpPen* pen, GpMatrix* matrix, REAL flatness))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipFlattenPath, (GpPath * path, GpMatrix* matrix, REAL flatness))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipGetPenBrushFill, (GpPen * pen, GpBrush** brush))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipGetPenUnit, (GpPen * pen, GpUnit* unit))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipGetPenStartCap, (GpPen * pen, std::int32_t* cap))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipGetPenEndCap, (GpPen * pen, std::int32_t* cap))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipGetPenWidth, (GpPen * pen, REAL* width))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipClonePen, (GpPen * pen, GpPen** clone))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipTransformPoints, (GpGraphics * graphics, std::int32_t to, std::int32_t from, PointF* points, std::int32_t count))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipCreateStringFormat, (std::int32_t attributes, std::uint16_t language, GpStringFormat** format))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipDeleteStringFormat, (GpStringFormat * format))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipGetFontUnit, (GpFont * font, GpUnit* unit))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipGetPenDashCount, (GpPen * pen, std::int32_t* count))
GDIPLUS_ENTRY(CORRECTION, GpStatus, GdipGetPenDashArray, (GpPen * pen, REAL* dashes, std::int32_t count))
// clang-format on
