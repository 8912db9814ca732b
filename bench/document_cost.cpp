// A document of 20 A4 pages, each the test picture at 300 dpi, made by the
// library on the Linux GDI+ against cairo writing the same 20 pages itself:
//   - into a PDF file: StartPrintingToFile, 20 pages, StopPrinting, against
//     one cairo PDF surface of 20 pages, written in place, and written as
//     the library writes the file (a new name, flushed, renamed);
//   - as one print job on the queue UseDefaultPrinter chooses (with a
//     private spooler, CUPS_SERVER), when there is one: StartPrinting to
//     StopPrinting (which returns once lp has handed the job to the
//     spooler), against one cairo PostScript surface of 20 pages written to
//     a file, alone and then handed to the same queue with lp. Between runs
//     the spooler is left to finish the job, outside the time taken, so
//     that its filters never run beside a measured run.
// The runs alternate between the library and cairo. Prints the medians over
// RUNS runs, in milliseconds:
//   document library pdf MS
//   document cairo pdf MS
//   document library pdf-cpu MS        (the process's processor time)
//   document cairo pdf-cpu MS
//   document cairo pdf-durable MS      (written as the library writes a file)
//   document library job MS            (only with a queue)
//   document cairo job-ps MS
//   document cairo job-lp MS
// document_cost [RUNS] [DIRECTORY]
#include "host/print.h"
#include "host/runtime.h"
#include "ornavell.h"
#include "test_picture.h"

#include "cairo_test_picture.h"
#include "durable_file.h"
#include "timing.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

using namespace ornavell;

namespace {

constexpr int Pages = 20;
constexpr double A4WidthPt = 595.0;
constexpr double A4HeightPt = 842.0;

bool LibraryDocument(bool toFile, const std::string& pdf) {
    std::u16string path(pdf.begin(), pdf.end());
    if ((toFile ? StartPrintingToFile(u"Bench document", path.c_str())
                : StartPrinting(u"Bench document")) == 0)
        return false;
    for (int page = 1; page <= Pages; ++page) {
        DrawTestPicture(PrinterOutput(), UnitMillimeter);
        if (page < Pages && NextPage() == 0)
            return false;
    }
    return StopPrinting() != 0;
}

bool CairoDocument(cairo_surface_t* surface) {
    for (int page = 1; page <= Pages; ++page) {
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 72.0 / 25.4, 72.0 / 25.4);
        DrawCairoPicture(cr, "300 x 300 DPI");
        cairo_destroy(cr);
        cairo_surface_show_page(surface);
    }
    cairo_surface_finish(surface);
    bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

// The same PDF written as the library writes a file: under a new name
// beside the target, flushed to disk, renamed onto it, and the directory
// flushed.
bool DurableCairoDocument(const std::string& path) {
    std::string drawn = path + ".new";
    if (!CairoDocument(cairo_pdf_surface_create(drawn.c_str(), A4WidthPt, A4HeightPt)))
        return false;
    return PlaceDurably(drawn, path);
}

// Runs the program to its end; true when it exited with 0. Its output is
// dropped; capture gets the first bytes of it when asked for.
bool Run(std::vector<std::string> arguments, std::string* capture = nullptr) {
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        if (capture != nullptr && capture->size() < 65536)
            capture->append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The queue lp prints on by default, as lpstat -d names it; empty for none.
std::string DefaultQueue() {
    std::string output;
    if (!Run({"lpstat", "-d"}, &output))
        return {};
    output = output.substr(0, output.find('\n'));
    std::size_t colon = output.rfind(": ");
    return colon == std::string::npos ? std::string() : output.substr(colon + 2);
}

// Waits until the spooler has no job left to finish on the queue.
bool Settle(const std::string& queue) {
    for (int tries = 0; tries < 6000; ++tries) {
        std::string pending;
        if (!Run({"lpstat", "-o", queue}, &pending))
            return false;
        if (pending.find_first_not_of(" \n") == std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The process's processor time in seconds, all its threads: what a run
// costs whatever else the machine runs meanwhile.
double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Print(const char* what, const std::vector<double>& times) {
    std::printf("document %s %.1f\n", what, Median(times) * 1e3);
}

} // namespace

int main(int argc, char** argv) {
    int runs = std::max(argc > 1 ? std::atoi(argv[1]) : 11, 1);
    std::string directory = argc > 2 ? argv[2] : ".";
    std::string libraryPdf = directory + "/document-library.pdf";
    std::string cairoPdf = directory + "/document-cairo.pdf";
    std::string cairoPs = directory + "/document-cairo.ps";
    StartRuntime();
    if (InitGdiPlus() == 0) {
        std::fprintf(stderr, "document_cost: GDI+ cannot be started\n");
        return 1;
    }
    // The library's first document loads the fonts; cairo's, its own.
    bool ok = LibraryDocument(true, libraryPdf) &&
              CairoDocument(cairo_pdf_surface_create(cairoPdf.c_str(), A4WidthPt, A4HeightPt));
    std::vector<double> library, cairo, libraryCpu, cairoCpu, durable;
    for (int run = 0; ok && run < runs; ++run) {
        double start = Now(), startCpu = CpuNow();
        ok = LibraryDocument(true, libraryPdf);
        double middle = Now(), middleCpu = CpuNow();
        ok = ok && CairoDocument(cairo_pdf_surface_create(cairoPdf.c_str(), A4WidthPt, A4HeightPt));
        double end = Now(), endCpu = CpuNow();
        ok = ok && DurableCairoDocument(cairoPdf);
        library.push_back(middle - start);
        cairo.push_back(end - middle);
        libraryCpu.push_back(middleCpu - startCpu);
        cairoCpu.push_back(endCpu - middleCpu);
        durable.push_back(Now() - end);
    }
    if (!ok) {
        std::fprintf(stderr, "document_cost: a PDF could not be written\n");
        return 1;
    }
    Print("library pdf", library);
    Print("cairo pdf", cairo);
    Print("library pdf-cpu", libraryCpu);
    Print("cairo pdf-cpu", cairoCpu);
    Print("cairo pdf-durable", durable);

    std::string queue = DefaultQueue();
    if (queue.empty() || UseDefaultPrinter() == 0) {
        std::fprintf(stderr, "document_cost: no queue, so no print job measured\n");
        ShutdownGdiPlus();
        EndRuntime();
        return 0;
    }
    std::vector<double> job, cairoPsOnly, cairoLp;
    ok = LibraryDocument(false, {}) && Settle(queue);
    for (int run = 0; ok && run < runs; ++run) {
        double start = Now();
        ok = LibraryDocument(false, {});
        double end = Now();
        ok = ok && Settle(queue);
        job.push_back(end - start);
        start = Now();
        ok = ok && CairoDocument(cairo_ps_surface_create(cairoPs.c_str(), A4WidthPt, A4HeightPt));
        double written = Now();
        ok = ok && Run({"lp", "-d", queue, "-o", "media=A4", "-t", "Bench document", cairoPs});
        end = Now();
        ok = ok && Settle(queue);
        cairoPsOnly.push_back(written - start);
        cairoLp.push_back(end - start);
    }
    ShutdownGdiPlus();
    EndRuntime();
    if (!ok) {
        std::fprintf(stderr, "document_cost: a print job failed\n");
        return 1;
    }
    Print("library job", job);
    Print("cairo job-ps", cairoPsOnly);
    Print("cairo job-lp", cairoLp);
    return 0;
}
