// The Linux GDI+'s own documents of pages (gdiplus/linux/documents.cpp),
// which the Linux runtime prints and writes PDF files through: what a
// document is written as, and the document itself, opaque.
#pragma once

#include <cstdint>

namespace ornavell {

// What a document of pages is written as.
enum PageDocumentFormat : std::int32_t { PageDocumentPdf = 0, PageDocumentPostScript = 1 };

// A document of pages of the GDI+ module's.
struct GpPageDocument;

} // namespace ornavell
