// What the print job needs of the pages beyond host/linux/files.h: pages of
// a document of its own, ending a page as one of the document's, the check
// a PDF file must pass, and files with no name.
#pragma once

#include "host/linux/files.h"
#include "host/linux/gdiplus_extras.h"

namespace ornavell {

// CreatePageOfSize for a print job: drawing the page draws the next page of
// the document (GdipCreatePageDocument), which the caller keeps until the
// page is freed. Null for no document.
HostPage* CreateDocumentPage(GpPageDocument* document, int widthPt, int heightPt, float dpi);

// Ends the page (drawn or not: a page nobody drew on ends blank) and takes
// its output away, ending a canvas still open on it. True when its document
// has written it, and all before it, whole so far.
bool EndPageOfJob(HostPage* page);

// Whether the file holds a whole PDF: the header, and "startxref" at the end
// giving the offset of a cross-reference table or stream.
bool PdfIsWhole(int fd);

// A file open for reading and writing with no name, so that nothing is left
// of it however the process ends: in memory when inMemory and the system
// has it, else in TMPDIR (else /tmp). -1 when none can be made.
int NamelessFile(bool inMemory);

} // namespace ornavell
