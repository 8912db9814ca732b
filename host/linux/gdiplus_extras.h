// The few entries of the GDI+ module the Linux runtime calls for its own bitmaps
// and pages, and to measure the bitmaps it hands out. They are the runtime's business, not the
// library's: they are resolved here, from a handle of the runtime's own, and never enter the
// library's entry table.
#pragma once

#include "gdiplus/flat.h"
#include "host/shared/image_save.h"

#include <cstdint>

namespace ornavell {

// GDI+'s pixel format for 32-bit B, G, R, unused pixels.
inline constexpr std::int32_t PixelFormat32bppRgb = 0x00022009;

// What a document of pages is written as.
enum PageDocumentFormat : std::int32_t { PageDocumentPdf = 0, PageDocumentPostScript = 1 };

// A document of pages of the GDI+ module's (gdiplus/linux/documents.cpp).
struct GpPageDocument;

struct GdiPlusExtras {
    GpStatus (*GdipCreateBitmapFromScan0)(std::int32_t width, std::int32_t height,
                                          std::int32_t stride, std::int32_t format,
                                          unsigned char* rows, GpImage** bitmap);
    GpStatus (*GdipBitmapSetResolution)(GpImage* bitmap, REAL dpiX, REAL dpiY);
    GpStatus (*GdipGetImageGraphicsContext)(GpImage* image, GpGraphics** graphics);
    GpStatus (*GdipDeleteGraphics)(GpGraphics* graphics);
    GpStatus (*GdipDisposeImage)(GpImage* image);
    GpStatus (*GdipGetImageWidth)(GpImage* image, std::uint32_t* width);
    GpStatus (*GdipGetImageHeight)(GpImage* image, std::uint32_t* height);
    GpStatus (*GdipSaveImageToFile)(GpImage* image, const char16_t* fileName,
                                    const EncoderId* encoder, const void* parameters);
    // A document of pages written one after another through fd, which the
    // caller keeps open until the document is deleted: PDF or PostScript
    // (PageDocumentFormat), titled in UTF-8 (null or empty: untitled).
    GpStatus (*GdipCreatePageDocument)(std::int32_t fd, std::int32_t format, const char* title,
                                       GpPageDocument** document);
    // A graphics drawing the document's next page, width x height points as
    // it lies, reporting dpiX x dpiY. The page ends, and is written, when
    // its last graphics is deleted; ObjectBusy while the one before has a
    // graphics still.
    GpStatus (*GdipBeginDocumentPage)(GpPageDocument* document, std::int32_t width,
                                      std::int32_t height, double dpiX, double dpiY,
                                      GpGraphics** graphics);
    // Ok while all the document has written so far went whole to its file;
    // Win32Error once a write failed (the rest of it is then lost).
    GpStatus (*GdipGetPageDocumentStatus)(GpPageDocument* document);
    // Writes what remains of the document (all of a PostScript one: its
    // header needs every page's size) and deletes it; Ok when every byte of
    // it was written. ObjectBusy, with nothing deleted, while a page has a
    // graphics still.
    GpStatus (*GdipDeletePageDocument)(GpPageDocument* document);
    // For saving picture files (host/shared/image_save.h).
    GpStatus (*GdipSetImagePalette)(GpImage* image, const void* palette);
    GpStatus (*GdipCreateBitmapFromFile)(const char16_t* fileName, GpImage** bitmap);
    GpStatus (*GdipCloneBitmapAreaI)(std::int32_t x, std::int32_t y, std::int32_t width,
                                     std::int32_t height, std::int32_t format, GpImage* bitmap,
                                     GpImage** copy);
};

// The entries, resolved on first use; null when the GDI+ module cannot be loaded
// or lacks one of them.
const GdiPlusExtras* Extras();

// Drops the runtime's own handle on the GDI+ module.
void CloseExtras();

} // namespace ornavell
