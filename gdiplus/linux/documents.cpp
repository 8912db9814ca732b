// Documents of pages for the Linux host: one cairo PDF or PostScript surface
// for a whole document, its pages drawn one after another, each of its own
// size, and written through a file descriptor as cairo makes them (a PDF
// page when it ends, a PostScript document whole at its end). cairo hands
// its output over a few bytes at a time (about a hundred pieces for a page
// of a few shapes): they are gathered and written in large blocks, and
// whenever the host asks how the writing went.
#include "gdiplus/linux/exports.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

struct ornavell::GpPageDocument {
    // What is gathered before it is written.
    static constexpr std::size_t BlockSize = 1 << 16;
    int fd = -1;
    char block[BlockSize];   // cairo's output not written yet,
    std::size_t pending = 0; // this much of it
    std::int32_t format = PageDocumentPdf;
    cairo_surface_t* surface = nullptr;
    std::weak_ptr<Target> page; // the page drawn now, while it has a graphics
    bool failed = false;        // a write did not go whole to the file
};

namespace ornavell {

GpGraphics* GraphicsOnPage(cairo_surface_t* surface, float dpiX, float dpiY,
                           std::weak_ptr<Target>& page);

namespace {

// The size a surface is made with; every page sets its own before it is drawn.
constexpr double A4Width = 595.0;
constexpr double A4Height = 842.0;

// A DSC comment line holds 255 bytes at most.
constexpr std::size_t CommentLimit = 255;

// Writes size bytes at data; false once a write has failed.
bool WriteAll(GpPageDocument* document, const char* data, std::size_t size) {
    while (size > 0 && !document->failed) {
        ssize_t n = write(document->fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            document->failed = true;
        } else {
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }
    return !document->failed;
}

// Writes what is gathered; false once a write has failed.
bool Flush(GpPageDocument* document) {
    std::size_t size = document->pending;
    document->pending = 0;
    return WriteAll(document, document->block, size);
}

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int size) {
    auto* document = static_cast<GpPageDocument*>(closure);
    const char* bytes = reinterpret_cast<const char*>(data);
    if (document->pending + size > GpPageDocument::BlockSize && !Flush(document))
        return CAIRO_STATUS_WRITE_ERROR;
    if (size >= GpPageDocument::BlockSize)
        return WriteAll(document, bytes, size) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    if (document->failed)
        return CAIRO_STATUS_WRITE_ERROR;
    std::memcpy(document->block + document->pending, bytes, size);
    document->pending += size;
    return CAIRO_STATUS_SUCCESS;
}

// The title as a DSC comment: a PostScript string, every byte beyond
// printable ASCII and each of ( ) \ escaped, cut at a character's end to fit
// the line.
std::string TitleComment(const std::string& title) {
    std::string comment = "%%Title: (";
    for (std::size_t i = 0; i < title.size();) {
        // The bytes of one UTF-8 character together: never half of one.
        std::size_t end = i + 1;
        while (end < title.size() && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80)
            ++end;
        std::string escaped;
        for (std::size_t k = i; k < end; ++k) {
            auto c = static_cast<unsigned char>(title[k]);
            if (c == '(' || c == ')' || c == '\\') {
                escaped += '\\';
                escaped += static_cast<char>(c);
            } else if (c < 0x20 || c > 0x7E) {
                const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)),
                                      static_cast<char>('0' + ((c >> 3) & 7)),
                                      static_cast<char>('0' + (c & 7))};
                escaped.append(octal, sizeof octal);
            } else {
                escaped += static_cast<char>(c);
            }
        }
        if (comment.size() + escaped.size() + 1 > CommentLimit)
            break;
        comment += escaped;
        i = end;
    }
    return comment + ")";
}

} // namespace

extern "C" {

GpStatus GdipCreatePageDocument(std::int32_t fd, std::int32_t format, const char* title,
                                GpPageDocument** document) {
    if (fd < 0 || document == nullptr ||
        (format != PageDocumentPdf && format != PageDocumentPostScript))
        return InvalidParameter;
    auto* made = new (std::nothrow) GpPageDocument;
    if (made == nullptr)
        return OutOfMemory;
    made->fd = fd;
    made->format = format;
    made->surface = format == PageDocumentPdf
                        ? cairo_pdf_surface_create_for_stream(WriteToFile, made, A4Width, A4Height)
                        : cairo_ps_surface_create_for_stream(WriteToFile, made, A4Width, A4Height);
    if (cairo_surface_status(made->surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(made->surface);
        delete made;
        return OutOfMemory;
    }
    if (title != nullptr && *title != 0) {
        if (format == PageDocumentPdf)
            cairo_pdf_surface_set_metadata(made->surface, CAIRO_PDF_METADATA_TITLE, title);
        else
            cairo_ps_surface_dsc_comment(made->surface, TitleComment(title).c_str());
    }
    // cairo takes no title that is not UTF-8.
    if (cairo_surface_status(made->surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(made->surface);
        delete made;
        return InvalidParameter;
    }
    *document = Register(made);
    return Ok;
}

GpStatus GdipBeginDocumentPage(GpPageDocument* document, std::int32_t width, std::int32_t height,
                               double dpiX, double dpiY, GpGraphics** graphics) {
    if (!IsLive(document) || graphics == nullptr || width <= 0 || height <= 0 || !(dpiX > 0) ||
        !(dpiY > 0) || !AllFinite(dpiX, dpiY))
        return InvalidParameter;
    if (!document->page.expired())
        return ObjectBusy;
    // Nothing is drawn on the page yet, so its size may still change.
    if (document->format == PageDocumentPdf)
        cairo_pdf_surface_set_size(document->surface, width, height);
    else
        cairo_ps_surface_set_size(document->surface, width, height);
    *graphics = GraphicsOnPage(document->surface, static_cast<float>(dpiX),
                               static_cast<float>(dpiY), document->page);
    return *graphics ? Ok : OutOfMemory;
}

GpStatus GdipGetPageDocumentStatus(GpPageDocument* document) {
    if (!IsLive(document))
        return InvalidParameter;
    return !Flush(document) || cairo_surface_status(document->surface) != CAIRO_STATUS_SUCCESS
               ? Win32Error
               : Ok;
}

GpStatus GdipDeletePageDocument(GpPageDocument* document) {
    if (!IsLive(document))
        return InvalidParameter;
    if (!document->page.expired())
        return ObjectBusy;
    cairo_surface_finish(document->surface);
    GpStatus status = GdipGetPageDocumentStatus(document);
    cairo_surface_destroy(document->surface);
    Unregister(document);
    delete document;
    return status;
}

} // extern "C"

} // namespace ornavell
