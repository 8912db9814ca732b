// Pages on Linux (A4, or any size in points), as PDF: each drawn by the GDI+
// module as a page of a document of its own (one page in a file of its
// own), or as the next page of a print job's document, which the job owns
// (CreateDocumentPage).
//
// The page's graphics is the runtime's: GdipCreateFromHDC given it makes
// the library a graphics of its own on the same page, which the library
// deletes at EndDrawing; the page ends, and its document writes it, when
// the runtime deletes its graphics, the last one drawing on it.
//
// A page of its own is written into a file in memory (memfd_create), or
// where that cannot be had into one with no name in TMPDIR, so that
// nothing is left in TMPDIR however the process ends.
#include "host/linux/files.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/page_parts.h"
#include "host/linux/runtime_parts.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace ornavell {

struct HostPage {
    int width;  // points, as the page lies (landscape: the long side across)
    int height; // points
    float dpi;
    int fd;                   // a page of its own: its PDF file, open; else -1
    GpPageDocument* document; // while drawn (a page of its own), or the job's
    bool ownDocument;         // made for this page alone
    GpGraphics* graphics;     // while open
    bool opened;              // a page opens once
    bool ended;               // its document took it whole (and, its own, was whole)
    DrawingOutput output;
};

namespace {

// A4 in PostScript points, 1/72 inch: 210 x 297 mm.
constexpr int A4Width = 595;
constexpr int A4Height = 842;

// The largest page side: 200 inches, as PostScript printers take.
constexpr int LargestSide = 14400;

std::vector<HostPage*> pages;

long FileSize(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// The last bytes of the file, up to count.
std::string Tail(int fd, long count) {
    long size = FileSize(fd);
    long from = std::max(0L, size - count);
    std::string tail(static_cast<std::size_t>(std::max(0L, size - from)), '\0');
    ssize_t got = pread(fd, tail.data(), tail.size(), from);
    tail.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return tail;
}

// The text without the white space it ends in.
std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

bool EndsWith(const std::string& text, const char* end) {
    std::size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

} // namespace

// A whole PDF: the header, and at the end "startxref", the offset of a
// cross-reference table or stream, and "%%EOF". A conversion cut short by a
// full disk can still end in "%%EOF" with offsets that point nowhere.
bool PdfIsWhole(int fd) {
    char head[5] = {};
    if (pread(fd, head, 5, 0) != 5 || std::memcmp(head, "%PDF-", 5) != 0)
        return false;
    std::string tail = Trimmed(Tail(fd, 1024));
    if (!EndsWith(tail, "%%EOF"))
        return false;
    std::size_t at = tail.rfind("startxref");
    if (at == std::string::npos)
        return false;
    char* end = nullptr;
    long offset = std::strtol(tail.c_str() + at + 9, &end, 10);
    char there[4] = {};
    if (offset <= 0 || offset >= FileSize(fd) || pread(fd, there, 4, offset) != 4)
        return false;
    return std::memcmp(there, "xref", 4) == 0 || std::isdigit(static_cast<unsigned char>(there[0]));
}

namespace {

// Copies the page's whole PDF into pdf; false when it cannot.
bool CopyPdf(int from, int pdf) {
    char buffer[1 << 16];
    off_t at = 0;
    for (;;) {
        ssize_t got = pread(from, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        for (ssize_t put = 0; put < got;) {
            ssize_t n = write(pdf, buffer + put, static_cast<std::size_t>(got - put));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            put += n;
        }
        at += got;
    }
}

DeviceContext OpenPage(void* target) {
    auto* page = static_cast<HostPage*>(target);
    const GdiPlusExtras* gdip = Extras();
    if (page->opened || gdip == nullptr)
        return nullptr;
    if (page->ownDocument && page->document == nullptr &&
        gdip->GdipCreatePageDocument(page->fd, PageDocumentPdf, nullptr, &page->document) != Ok)
        return nullptr;
    GpGraphics* graphics = nullptr;
    if (page->document == nullptr ||
        gdip->GdipBeginDocumentPage(page->document, page->width, page->height, page->dpi, page->dpi,
                                    &graphics) != Ok ||
        graphics == nullptr) {
        if (page->ownDocument && page->document != nullptr)
            gdip->GdipDeletePageDocument(page->document);
        if (page->ownDocument)
            page->document = nullptr;
        return nullptr;
    }
    page->opened = true;
    page->graphics = graphics;
    return graphics;
}

void ClosePage(void* target) {
    auto* page = static_cast<HostPage*>(target);
    const GdiPlusExtras* gdip = Extras();
    gdip->GdipDeleteGraphics(page->graphics);
    page->graphics = nullptr;
    if (page->ownDocument) {
        page->ended = gdip->GdipDeletePageDocument(page->document) == Ok && PdfIsWhole(page->fd);
        page->document = nullptr;
    } else {
        page->ended = gdip->GdipGetPageDocumentStatus(page->document) == Ok;
    }
}

} // namespace

HostPage* CreatePage(float dpi) {
    return CreatePageOfSize(A4Width, A4Height, dpi);
}

namespace {} // namespace

int NamelessFile(bool inMemory) {
    int made = inMemory ? memfd_create("ornavell-page", MFD_CLOEXEC) : -1;
    if (made < 0) {
        const char* directory = std::getenv("TMPDIR");
        std::string folder = directory && *directory ? directory : "/tmp";
        made = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (made < 0) {
            // Where the file system makes none with no name: named for an instant.
            std::string name = folder + "/ornavell-XXXXXX";
            made = mkstemp(name.data());
            if (made < 0)
                return -1;
            unlink(name.c_str());
        }
    }
    // Above the standard streams, whatever the program closed.
    int fd = fcntl(made, F_DUPFD_CLOEXEC, 3);
    close(made);
    return fd;
}

namespace {

HostPage* MakePage(int widthPt, int heightPt, float dpi, GpPageDocument* document) {
    if (!(dpi > 0.0f) || !std::isfinite(dpi) || widthPt < 1 || heightPt < 1 ||
        widthPt > LargestSide || heightPt > LargestSide)
        return nullptr;
    int fd = -1;
    if (document == nullptr && (fd = NamelessFile(true)) < 0)
        return nullptr;
    auto* page = new HostPage{widthPt, heightPt, dpi,   fd, document, document == nullptr,
                              nullptr, false,    false, 0};
    page->output = RegisterOutput({OpenPage, ClosePage, page});
    pages.push_back(page);
    return page;
}

} // namespace

HostPage* CreatePageOfSize(int widthPt, int heightPt, float dpi) {
    return MakePage(widthPt, heightPt, dpi, nullptr);
}

HostPage* CreateDocumentPage(GpPageDocument* document, int widthPt, int heightPt, float dpi) {
    return document != nullptr ? MakePage(widthPt, heightPt, dpi, document) : nullptr;
}

DrawingOutput PageOutput(HostPage* page) {
    return page ? page->output : 0;
}

void FreePage(HostPage* page) {
    auto it = std::find(pages.begin(), pages.end(), page);
    if (it == pages.end())
        return;
    UnregisterOutput(page->output); // ends it first if it is open
    pages.erase(it);
    if (page->fd >= 0)
        close(page->fd);
    delete page;
}

void FreeAllPages() {
    while (!pages.empty())
        FreePage(pages.back());
}

bool EndPageOfJob(HostPage* page) {
    if (std::find(pages.begin(), pages.end(), page) == pages.end())
        return false;
    // A page nobody drew on is still a page of the document: opened and
    // ended here, blank.
    if (!page->opened && OpenPage(page) != nullptr)
        ClosePage(page);
    UnregisterOutput(page->output); // ends it first if it is open
    page->output = 0;
    return page->ended;
}

std::int32_t SavePageAsPdf(HostPage* page, const char* path) {
    if (std::find(pages.begin(), pages.end(), page) == pages.end() || path == nullptr ||
        *path == 0 || !page->ownDocument || !page->ended)
        return 0;
    int pdf = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (pdf < 0)
        return 0;
    bool whole = CopyPdf(page->fd, pdf) && PdfIsWhole(pdf) && fsync(pdf) == 0;
    return close(pdf) == 0 && whole ? 1 : 0;
}

} // namespace ornavell
