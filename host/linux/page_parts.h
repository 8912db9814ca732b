// What the print job needs of the pages beyond host/linux/files.h: ending a
// page as one of a document's, reading its PostScript, and the checks a PDF
// made by Ghostscript must pass.
#pragma once

#include "host/linux/files.h"

#include <string>

namespace ornavell {

// CreatePageOfSize for a print job: the page is drawn as PostScript always,
// never straight to PDF, so that its PostScript can join the job's.
HostPage* CreatePostScriptPage(int widthPt, int heightPt, float dpi);

// Ends the page (drawn or not: a page nobody drew on ends blank) and takes
// its output away, ending a canvas still open on it. True when its
// PostScript is complete (never for a page drawn straight to PDF).
bool EndPageOfJob(HostPage* page);

// The page's PostScript file, open for reading at any offset (pread); -1 for
// no page, or one drawn straight to PDF.
int PagePostScript(HostPage* page);

// Whether the file holds a whole PDF: the header, and "startxref" at the end
// giving the offset of a cross-reference table or stream.
bool PdfIsWhole(int fd);

// Whether Ghostscript's messages report an error (it exits 0 after some).
bool MentionsAnError(const std::string& messages);

} // namespace ornavell
