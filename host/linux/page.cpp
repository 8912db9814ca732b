// Pages on Linux (A4, or any size in points), as PDF: drawn straight to PDF
// where the program lets the runtime give the GDI+ module a PDF surface
// (pdf_surface.h), else drawn as PostScript and converted by Ghostscript.
// A print job's pages are PostScript always (CreatePostScriptPage).
//
// The page's graphics is the runtime's: GdipCreateFromHDC given it makes
// the library a graphics of its own on the same page, which the library
// deletes at EndDrawing; the page is written out and ended when the
// runtime deletes its graphics, the last one drawing on it.
//
// The page's file is in memory (memfd_create), or where that cannot be had
// it has no name in TMPDIR for longer than it takes to make it: the page
// keeps it open and the GDI+ module writes it through /proc/self/fd, so
// that nothing is left in TMPDIR however the process ends.
#include "host/linux/child_process.h"
#include "host/linux/files.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/page_parts.h"
#include "host/linux/pdf_surface.h"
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
    int fd;                 // the page's own file, PDF or PostScript, open
    bool postScriptOnly;    // a print job's page
    bool pdf;               // drawn straight to PDF
    bool named;             // it still has its name in TMPDIR (no /proc)
    std::string postScript; // the name it is opened by
    GpGraphics* graphics;   // while open
    bool opened;            // a page opens once
    bool ended;             // its PostScript is complete
    DrawingOutput output;
};

namespace {

// A4 in PostScript points, 1/72 inch: 210 x 297 mm.
constexpr int A4Width = 595;
constexpr int A4Height = 842;

// Ghostscript converts one page in about a second; a minute means it hangs.
constexpr double ConversionLimitSeconds = 60.0;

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

bool MentionsAnError(const std::string& messages) {
    std::string lower = messages;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("error") != std::string::npos;
}

namespace {

// Whether the page's file is complete: PDF and PostScript end in "%%EOF".
bool Ended(int fd) {
    return EndsWith(Trimmed(Tail(fd, 64)), "%%EOF");
}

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
    GpGraphics* graphics = nullptr;
    if (!page->postScriptOnly)
        WantPdfSurface();
    GpStatus made = gdip->GdipGetPostScriptGraphicsContext(
        page->postScript.c_str(), page->width, page->height, page->dpi, page->dpi, &graphics);
    page->pdf = MadePdfSurface();
    if (made != Ok || graphics == nullptr)
        return nullptr;
    page->opened = true;
    page->graphics = graphics;
    return graphics;
}

void ClosePage(void* target) {
    auto* page = static_cast<HostPage*>(target);
    Extras()->GdipDeleteGraphics(page->graphics);
    page->graphics = nullptr;
    page->ended = Ended(page->fd);
}

} // namespace

HostPage* CreatePage(float dpi) {
    return CreatePageOfSize(A4Width, A4Height, dpi);
}

namespace {

HostPage* MakePage(int widthPt, int heightPt, float dpi, bool postScriptOnly) {
    if (!(dpi > 0.0f) || !std::isfinite(dpi) || widthPt < 1 || heightPt < 1 ||
        widthPt > LargestSide || heightPt > LargestSide)
        return nullptr;
    // In memory where it can be, so that a full or unwritable TMPDIR does
    // not matter; else in TMPDIR.
    std::string name;
    int fd = -1;
    if (int memory = memfd_create("ornavell-page", MFD_CLOEXEC); memory >= 0) {
        fd = fcntl(memory, F_DUPFD_CLOEXEC, 3);
        close(memory);
    }
    if (fd >= 0 && access(("/proc/self/fd/" + std::to_string(fd)).c_str(), R_OK | W_OK) != 0) {
        close(fd);
        fd = -1;
    }
    if (fd < 0) {
        const char* directory = std::getenv("TMPDIR");
        name =
            std::string(directory && *directory ? directory : "/tmp") + "/ornavell-page-XXXXXX.ps";
        int made = mkstemps(name.data(), 3);
        if (made < 0)
            return nullptr;
        fd = fcntl(made, F_DUPFD_CLOEXEC, 3);
        close(made);
        if (fd < 0) {
            unlink(name.c_str());
            return nullptr;
        }
    }
    std::string opened = "/proc/self/fd/" + std::to_string(fd);
    bool named = access(opened.c_str(), R_OK | W_OK) != 0;
    if (!named && !name.empty())
        unlink(name.c_str());
    auto* page = new HostPage{widthPt,        heightPt, dpi,   fd,
                              postScriptOnly, false,    named, named ? name : opened,
                              nullptr,        false,    false, 0};
    page->output = RegisterOutput({OpenPage, ClosePage, page});
    pages.push_back(page);
    return page;
}

} // namespace

HostPage* CreatePageOfSize(int widthPt, int heightPt, float dpi) {
    return MakePage(widthPt, heightPt, dpi, false);
}

HostPage* CreatePostScriptPage(int widthPt, int heightPt, float dpi) {
    return MakePage(widthPt, heightPt, dpi, true);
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
    if (page->named)
        unlink(page->postScript.c_str());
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
    return page->ended && !page->pdf && Ended(page->fd);
}

int PagePostScript(HostPage* page) {
    return std::find(pages.begin(), pages.end(), page) == pages.end() || page->pdf ? -1 : page->fd;
}

std::int32_t SavePageAsPdf(HostPage* page, const char* path) {
    if (std::find(pages.begin(), pages.end(), page) == pages.end() || path == nullptr ||
        *path == 0 || !page->ended || !Ended(page->fd))
        return 0;
    int pdf = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (pdf < 0)
        return 0;
    if (page->pdf) {
        bool whole = CopyPdf(page->fd, pdf) && PdfIsWhole(pdf) && fsync(pdf) == 0;
        return close(pdf) == 0 && whole ? 1 : 0;
    }
    // The PostScript comes on stdin and the PDF goes to stdout, so that no
    // name reaches Ghostscript (which reads "%" and "|" in an output name).
    lseek(page->fd, 0, SEEK_SET);
    ChildRun run = RunChild(
        "/usr/bin/gs",
        {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite", "-sOutputFile=-", "-"},
        page->fd, pdf, ConversionLimitSeconds);
    if (!run.messages.empty())
        (void)!write(STDERR_FILENO, run.messages.data(), run.messages.size());
    // Ghostscript reports a failure to write its own temporary files (a
    // full TMPDIR) and still exits with 0.
    bool whole =
        run.exitedZero && !MentionsAnError(run.messages) && PdfIsWhole(pdf) && fsync(pdf) == 0;
    return close(pdf) == 0 && whole ? 1 : 0;
}

} // namespace ornavell
