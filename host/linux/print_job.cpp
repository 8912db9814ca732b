// A print job on Linux: one document of PostScript pages, sent to the chosen
// CUPS queue with lp as one job, or written into a PDF file.
//
// Each page is a PostScript page of the runtime's (host/linux/page.cpp). When
// it ends, its PostScript is appended to the job's spool, a nameless file in
// TMPDIR, and the page is freed, so that a document of any length holds two
// files open. Ghostscript reads the pages one after the other as one program
// (each page's own prolog sets its paper, so pages of different papers and
// orientations make one job) and makes one document of them:
// PostScript (ps2write) for the queue, whose filters keep each page's size,
// or a PDF (pdfwrite) for a file. Nothing is sent before StopPrinting, so a
// job abandoned on the way leaves nothing on the spooler.
#include "common/utf_path.h"
#include "host/linux/child_process.h"
#include "host/linux/file_replacement.h"
#include "host/linux/page_parts.h"
#include "host/linux/print_parts.h"
#include "host/print.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ornavell {

namespace {

// Ghostscript makes a page in well under a second; a long document may take
// minutes, a hung one for ever.
constexpr double ConversionSecondsBase = 60.0;
constexpr double ConversionSecondsPerPage = 2.0;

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
    int spool = -1; // the ended pages' PostScript, one after another
    HostPage* page = nullptr;
    long pagesEnded = 0;
};

Job job;

// The title as UTF-8, lone surrogates made U+FFFD, control characters made
// spaces, and cut at a character's end within 255 bytes (the spooler's
// limit for a job's name).
std::string Utf8Title(const char16_t* text) {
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
        if (out.size() + bytes.size() > 255)
            break;
        out += bytes;
    }
    return out;
}

// The title for Ghostscript to give the document (its /Title): a PostScript
// hex string of UTF-16BE with its byte-order mark.
std::string TitleMark(const char16_t* name) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex = "FEFF";
    for (const char16_t* c = name; c != nullptr && *c != 0 && hex.size() < 4 + 4 * 255; ++c)
        for (int shift : {12, 8, 4, 0})
            hex += digits[(*c >> shift) & 0xF];
    return "[ /Title <" + hex + "> /DOCINFO pdfmark\n";
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A file in TMPDIR (else /tmp) with no name: nothing is left of it however
// the process ends. -1 when none can be made.
int NamelessTemporary() {
    const char* directory = std::getenv("TMPDIR");
    std::string folder = directory && *directory ? directory : "/tmp";
    int made = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (made < 0) {
        // Where the file system makes none with no name: named for an instant.
        std::string name = folder + "/ornavell-job-XXXXXX";
        made = mkstemp(name.data());
        if (made < 0)
            return -1;
        unlink(name.c_str());
    }
    int fd = fcntl(made, F_DUPFD_CLOEXEC, 3);
    close(made);
    return fd;
}

void FreeJob() {
    if (job.page != nullptr)
        FreePage(job.page); // ends a canvas on it first
    if (job.spool >= 0)
        close(job.spool);
    AbandonReplacement(job.file);
    job = Job{};
}

// Each page on the paper asked for last: a SetPaper during the job applies
// from the page begun next.
bool BeginPage() {
    job.pagePaper = PaperForJob();
    job.page = CreatePostScriptPage(job.pagePaper.widthPt, job.pagePaper.heightPt, job.dpi);
    return job.page != nullptr;
}

// Ends the current page and appends its PostScript to the spool.
bool EndPage() {
    HostPage* page = job.page;
    job.page = nullptr;
    bool whole = EndPageOfJob(page);
    int from = PagePostScript(page);
    char buffer[65536];
    off_t at = 0;
    for (ssize_t n; whole && (n = pread(from, buffer, sizeof buffer, at)) != 0; at += n)
        whole = n > 0 && WriteAll(job.spool, buffer, static_cast<std::size_t>(n));
    FreePage(page);
    if (whole)
        ++job.pagesEnded;
    return whole;
}

std::int32_t BeginJob(const char16_t* documentName, const std::string& queue,
                      const std::string& path) {
    if (job.running)
        return 0;
    job.running = true;
    job.title = Utf8Title(documentName);
    job.queue = queue;
    job.path = path;
    job.paper = PaperForJob();
    job.dpi = ChosenResolution();
    if (!path.empty()) {
        // Made now, so that a place nothing can be written to fails the
        // start rather than the end.
        if (!BeginReplacement(path, job.file)) {
            FreeJob();
            return 0;
        }
    }
    std::string mark = TitleMark(documentName);
    job.spool = NamelessTemporary();
    if (job.spool < 0 || !WriteAll(job.spool, mark.data(), mark.size()) || !BeginPage()) {
        FreeJob();
        return 0;
    }
    return 1;
}

// Ghostscript's document of the spooled pages in the device's format,
// written to output. True when it says it made it without error.
bool Convert(const char* device, int output) {
    lseek(job.spool, 0, SEEK_SET);
    ChildRun run = RunChild(
        "/usr/bin/gs",
        {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", std::string("-sDEVICE=") + device,
         "-dAutoRotatePages=/None", "-sOutputFile=-", "-"},
        job.spool, output,
        ConversionSecondsBase + ConversionSecondsPerPage * static_cast<double>(job.pagesEnded));
    if (!run.messages.empty())
        (void)!write(STDERR_FILENO, run.messages.data(), run.messages.size());
    return run.exitedZero && !MentionsAnError(run.messages);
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

// The PDF into the job's new file, which replaces the file at its path once
// whole and flushed (never a FIFO, link or directory put there meanwhile).
bool WriteFile() {
    return Convert("pdfwrite", job.file.file) && PdfIsWhole(job.file.file) &&
           CommitReplacement(job.file);
}

// Sends the document to the queue as one job. lp exits with 0 only once the
// spooler has taken it; a stopped spooler, a queue gone or one refusing jobs
// make it fail (measured: status 1 for each).
bool Submit() {
    int document = NamelessTemporary();
    if (document < 0)
        return false;
    bool sent = false;
    if (Convert("ps2write", document) && PostScriptIsWhole(document)) {
        lseek(document, 0, SEEK_SET);
        std::vector<std::string> arguments = {"lp", "-d", job.queue, "-o",
                                              std::string("media=") + job.paper.media};
        if (!job.title.empty())
            arguments.insert(arguments.end(), {"-t", job.title});
        std::string output;
        // Its exit status, not its message, which is in the user's language.
        sent = RunSpoolerTool("/usr/bin/lp", arguments, document, output);
        if (!sent && !output.empty())
            (void)!write(STDERR_FILENO, output.data(), output.size());
    }
    close(document);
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
