// Prints one document of several pages on the default printer, without the
// dialog (under Wine; on Linux the CUPS default queue, or the one
// ORNAVELL_PRINTER names), on the paper the command line names, and prints
// what the host reported at each step and each page's geometry. The same
// source serves both hosts (native_document_probe on Linux):
//
//   document_probe PAGES PAPER ORIENTATION [FILE [GO]]
//   document_probe PAGES P:O,P:O,... - [FILE [GO]]
//
// The second form gives each page its own paper and orientation: the first
// is set before the job starts, each other one before the NextPage that
// begins its page. FILE is UTF-8 with %XX escapes (so that the command line
// stays ASCII under Wine), handed to the UTF-8 StartPrintingToFile; the
// document's name goes through the UTF-8 calls too.
//
// With GO, the probe says "waiting" after the first page and waits (up to a
// minute) until a file GO exists before it goes on, so that a test can stop
// the spooler between pages. FILE "-" prints to the printer; another FILE
// gets the document (a PDF on Linux, the printer's own format under Wine).
//
//   printer N     UseDefaultPrinter
//   paper N       SetPaper(PAPER, ORIENTATION)
//   started N     StartPrinting, or StartPrintingToFile(FILE)
//   page I W H L T PW PH DX DY   GetPageGeometry of page I, millimetres
//   next N        NextPage
//   stopped N     StopPrinting
//
// Each page shows its number as that many boxes. The exit code is 0.
#include "host/print.h"
#include "host/runtime.h"
#include "ornavell.h"
#include "unescaped.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace ornavell;

namespace {

void Say(const char* what, std::int32_t result) {
    std::printf("%s %d\n", what, static_cast<int>(result));
}

void DrawPage(int number) {
    if (BeginDrawing(PrinterOutput()) == nullptr)
        return;
    SetPageUnit(UnitMillimeter, 1.0f);
    SetColor(0xFF000000, 0.5f);
    for (int i = 0; i < number; ++i)
        DrawBox(10.0f + 15.0f * static_cast<float>(i), 10.0f, 10.0f, 10.0f, CurrentColor);
    EndDrawing();
}

bool Exists(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file != nullptr)
        std::fclose(file);
    return file != nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return 0;
    int pages = std::atoi(argv[1]);
    // Each page's paper and orientation, when the second form gives them.
    std::vector<std::pair<int, int>> papers;
    for (const char* c = argv[2]; std::strchr(argv[2], ':') != nullptr && *c != 0;) {
        char* end = nullptr;
        int paper = static_cast<int>(std::strtol(c, &end, 10));
        int orientation = *end == ':' ? static_cast<int>(std::strtol(end + 1, &end, 10)) : 0;
        papers.emplace_back(paper, orientation);
        c = *end == ',' ? end + 1 : end + std::strlen(end);
    }
    StartRuntime();
    std::int32_t printer = UseDefaultPrinter();
    Say("printer", printer);
    Say("paper", papers.empty() ? SetPaper(std::atoi(argv[2]), std::atoi(argv[3]))
                                : SetPaper(papers[0].first, papers[0].second));
    std::u16string file;
    for (const char* c = argc > 4 ? argv[4] : ""; *c != 0; ++c)
        file.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    if (file == u"-")
        file.clear();
    const char* go = argc > 5 ? argv[5] : nullptr;
    std::int32_t started = 0;
    if (!papers.empty())
        started = file.empty()
                      ? StartPrinting("Ornavell document probe")
                      : StartPrintingToFile("Ornavell document probe", Unescaped(argv[4]).c_str());
    else
        started = file.empty() ? StartPrinting(u"Ornavell document probe")
                               : StartPrintingToFile(u"Ornavell document probe", file.c_str());
    Say("started", started);
    if (started != 0 && InitGdiPlus() != 0) {
        for (int page = 1; page <= pages; ++page) {
            PageGeometry g{};
            if (GetPageGeometry(&g) == 0)
                std::printf("page %d %.1f %.1f %.1f %.1f %.1f %.1f %.0f %.0f\n", page, g.paperWidth,
                            g.paperHeight, g.printableLeft, g.printableTop, g.printableWidth,
                            g.printableHeight, g.dpiX, g.dpiY);
            DrawPage(page);
            if (page == 1 && go != nullptr) {
                std::printf("waiting\n");
                std::fflush(stdout);
                for (int i = 0; i < 600 && !Exists(go); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (page < pages && static_cast<std::size_t>(page) < papers.size())
                Say("paper", SetPaper(papers[page].first, papers[page].second));
            if (page < pages && NextPage() == 0) {
                Say("next", 0);
                break;
            }
        }
        ShutdownGdiPlus();
        Say("stopped", StopPrinting());
    }
    std::fflush(stdout);
    EndRuntime();
    return 0;
}
