/// @file
/// What the Linux runtime offers beyond the portable host headers: the
/// resolution an image reports, pages (A4 or of any size), and saving a
/// page as PDF. Linux only. (Of host/image.h, ImageBitmap gives a
/// GDI+ bitmap here.)
#pragma once

#include "host/image.h"
#include "host/output.h"

#include <cstdint>

namespace ornavell {

/// One page of the runtime's (CreatePage, CreatePageOfSize).
struct HostPage;

/// Sets the resolution the image's graphics reports (GdipGetDpiX/Y) from its
/// next opening on; a new image reports 96 x 96. Nothing for no image or a
/// resolution that is not positive and finite.
void SetImageResolution(HostImage* image, float dpiX, float dpiY);

/// A4 portrait (595 x 842 points), drawn as one page whose graphics reports
/// dpi on both axes, straight to a one-page PDF. The page goes to a file of
/// its own in memory, or where that cannot be had to one with no name in
/// TMPDIR (else /tmp). Null when dpi is not positive and finite or no file
/// can be made.
HostPage* CreatePage(float dpi);

/// CreatePage for a page of widthPt x heightPt points (1/72 inch) as it lies:
/// a landscape page is wider than high, its graphics laid out across the long
/// side. Null, too, for a side below 1 or above 14400 points (200 inches).
HostPage* CreatePageOfSize(int widthPt, int heightPt, float dpi);

/// The drawing output that draws the page; 0 for no page. It opens once:
/// ending that drawing ends the page, and it cannot be opened again.
DrawingOutput PageOutput(HostPage* page);

/// Removes the page's file and frees the page. A null or freed
/// page is ignored.
void FreePage(HostPage* page);

/// Writes the page, once drawn and ended, as a one-page PDF at path, made or
/// truncated with mode 0666 less the umask: the page's own PDF copied. 1
/// once the PDF is whole and flushed to disk (fsync); 0 when the page was
/// never drawn or its PDF could not be written whole, or the copy fails;
/// path may then hold part of a PDF.
std::int32_t SavePageAsPdf(HostPage* page, const char* path);

} // namespace ornavell
