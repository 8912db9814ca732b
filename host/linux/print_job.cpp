// A print job on Linux: one document, sent to the chosen CUPS queue with lp
// as one job, or written into a PDF file.
//
// The GDI+ module draws the job's pages one after another into one document
// of its own (GdipCreatePageDocument), each page of the paper asked for
// before it began: PostScript for the queue, whose filters keep each
// page's size (its own setpagedevice) and take it as it comes, or PDF for a
// file. The PDF goes straight into the file's replacement, which takes the
// file's name only once whole; the PostScript into a nameless file in
// TMPDIR, handed to lp at StopPrinting, so that a job abandoned on the way
// leaves nothing on the spooler.
#include "host/linux/file_replacement.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/page_parts.h"
#include "host/linux/print_parts.h"
#include "host/print.h"
#include "host/shared/utf_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ornavell {

namespace {

// lp copies the document to the spooler and returns; a minute is plenty.
constexpr double SubmitLimitSeconds = 60.0;

struct Job {
    bool running = false;
    std::string title;    // the document's name, UTF-8
    std::string queue;    // printing on it, or
    std::string path;     // into this file,
    Replacement file;     // written first as a new file with no name beside it
    JobPaper paper{};     // the first page's, the job's media for the spooler
    JobPaper pagePaper{}; // the current page's
    float dpi = 0.0f;
    int spool = -1;                     // the document's PostScript, for the queue
    GpPageDocument* document = nullptr; // drawn into the spool or the file
    HostPage* page = nullptr;
};

Job job;

// The title as UTF-8, lone surrogates made U+FFFD, control characters made
// spaces, and cut at a character's end within limit bytes.
std::string Utf8Title(const char16_t* text, std::size_t limit) {
    std::string out;
    for (const char16_t* c = text; c != nullptr && *c != 0; ++c) {
        char32_t code = *c;
        if (code >= 0xD800 && code <= 0xDBFF && c[1] >= 0xDC00 && c[1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (c[1] - 0xDC00);
            ++c;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x20 || code == 0x7F)
            code = ' ';
        std::string bytes;
        if (code < 0x80) {
            bytes = static_cast<char>(code);
        } else if (code < 0x800) {
            bytes = {static_cast<char>(0xC0 | (code >> 6)),
                     static_cast<char>(0x80 | (code & 0x3F))};
        } else if (code < 0x10000) {
            bytes = {static_cast<char>(0xE0 | (code >> 12)),
                     static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (code & 0x3F))};
        } else {
            bytes = {static_cast<char>(0xF0 | (code >> 18)),
                     static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                     static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (code & 0x3F))};
        }
        if (out.size() + bytes.size() > limit)
            break;
        out += bytes;
    }
    return out;
}

// The spooler's limit for a job's name, in bytes.
constexpr std::size_t JobNameLimit = 255;
// The document's own title: 255 characters of 4 bytes at most.
constexpr std::size_t TitleLimit = 4 * 255;

void FreeJob() {
    if (job.page != nullptr)
        FreePage(job.page); // ends a canvas on it first
    if (job.document != nullptr)
        Extras()->GdipDeletePageDocument(job.document);
    if (job.spool >= 0)
        close(job.spool);
    AbandonReplacement(job.file);
    job = Job{};
}

// Each page on the paper asked for last: a SetPaper during the job applies
// from the page begun next.
bool BeginPage() {
    job.pagePaper = PaperForJob();
    job.page =
        CreateDocumentPage(job.document, job.pagePaper.widthPt, job.pagePaper.heightPt, job.dpi);
    return job.page != nullptr;
}

// Ends the current page, which its document writes; false when it could not.
bool EndPage() {
    HostPage* page = job.page;
    job.page = nullptr;
    bool whole = EndPageOfJob(page);
    FreePage(page);
    return whole;
}

std::int32_t BeginJob(const char16_t* documentName, const std::string& queue,
                      const std::string& path) {
    const GdiPlusExtras* gdip = Extras();
    if (job.running || gdip == nullptr)
        return 0;
    job.running = true;
    job.title = Utf8Title(documentName, JobNameLimit);
    job.queue = queue;
    job.path = path;
    job.paper = PaperForJob();
    job.dpi = ChosenResolution();
    int into = -1;
    if (!path.empty()) {
        // Made now, so that a place nothing can be written to fails the
        // start rather than the end.
        if (!BeginReplacement(path, job.file)) {
            FreeJob();
            return 0;
        }
        into = job.file.file;
    } else {
        into = job.spool = NamelessFile(false);
    }
    std::string title = Utf8Title(documentName, TitleLimit);
    if (into < 0 ||
        gdip->GdipCreatePageDocument(into, path.empty() ? PageDocumentPostScript : PageDocumentPdf,
                                     title.c_str(), &job.document) != Ok ||
        !BeginPage()) {
        FreeJob();
        return 0;
    }
    return 1;
}

// Writes the rest of the document; true when all of it was written.
bool EndDocument() {
    GpPageDocument* document = job.document;
    job.document = nullptr;
    return Extras()->GdipDeletePageDocument(document) == Ok;
}

bool PostScriptIsWhole(int fd) {
    char tail[64] = {};
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size < 16)
        return false;
    off_t from = info.st_size > 64 ? info.st_size - 64 : 0;
    ssize_t got = pread(fd, tail, static_cast<std::size_t>(info.st_size - from), from);
    std::string end(tail, got > 0 ? static_cast<std::size_t>(got) : 0);
    return end.find("%%EOF") != std::string::npos;
}

// The PDF is in the job's new file, which replaces the file at its path once
// whole and flushed (never a FIFO, link or directory put there meanwhile).
bool WriteFile() {
    return EndDocument() && PdfIsWhole(job.file.file) && CommitReplacement(job.file);
}

// Sends the document to the queue as one job. lp exits with 0 only once the
// spooler has taken it; a stopped spooler, a queue gone or one refusing jobs
// make it fail (measured: status 1 for each).
bool Submit() {
    if (!EndDocument() || !PostScriptIsWhole(job.spool))
        return false;
    lseek(job.spool, 0, SEEK_SET);
    std::vector<std::string> arguments = {"lp", "-d", job.queue, "-o",
                                          std::string("media=") + job.paper.media};
    if (!job.title.empty())
        arguments.insert(arguments.end(), {"-t", job.title});
    std::string output;
    // Its exit status, not its message, which is in the user's language.
    bool sent = RunSpoolerTool("/usr/bin/lp", arguments, job.spool, output);
    if (!sent && !output.empty())
        (void)!write(STDERR_FILENO, output.data(), output.size());
    return sent;
}

} // namespace

std::int32_t StartPrinting(const char16_t* documentName) {
    if (ChosenQueue().empty())
        return 0;
    return BeginJob(documentName, ChosenQueue(), {});
}

std::int32_t StartPrintingToFile(const char16_t* documentName, const char16_t* path) {
    // A lone surrogate has no UTF-8 form: refused, never mended into some
    // other file's name.
    std::string name;
    if (path == nullptr || *path == 0 || !PathToUtf8(path, name))
        return 0;
    return BeginJob(documentName, {}, name);
}

std::int32_t NextPage() {
    if (!job.running)
        return 0;
    // Half a document must never print as if whole: a page that cannot end
    // or begin abandons the job.
    if (!EndPage() || !BeginPage()) {
        FreeJob();
        return 0;
    }
    return 1;
}

std::int32_t StopPrinting() {
    if (!job.running)
        return 0;
    bool done = EndPage() && (job.queue.empty() ? WriteFile() : Submit());
    FreeJob();
    return done ? 1 : 0;
}

std::int32_t GetPageGeometry(PageGeometry* geometry) {
    if (!job.running || geometry == nullptr)
        return 1;
    // A PostScript page has no unprintable margin: the whole sheet is drawn.
    float width = static_cast<float>(job.pagePaper.widthPt) * 25.4f / 72.0f;
    float height = static_cast<float>(job.pagePaper.heightPt) * 25.4f / 72.0f;
    *geometry = {width, height, 0.0f, 0.0f, width, height, job.dpi, job.dpi};
    return 0;
}

DrawingOutput PrinterOutput() {
    return job.running ? PageOutput(job.page) : 0;
}

void AbandonPrintJob() {
    if (job.running)
        FreeJob();
}

} // namespace ornavell
