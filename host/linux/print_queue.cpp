// The printer on Linux: a CUPS queue, the default one or the one named in
// ORNAVELL_PRINTER, found with lpstat; and the paper SetPaper asks for.
//
// There is no print dialog: ShowPrintDialog chooses as UseDefaultPrinter
// does. The queue's own list of papers is not asked for: lpoptions cannot
// read a queue's PPD through a spooler reached by a domain socket (as the
// tests' private one is), so the five papers of host/print.h are taken for
// any queue, and CUPS fits the job to what the printer has.
#include "host/linux/child_process.h"
#include "host/linux/print_parts.h"
#include "host/print.h"

#include <cstdlib>
#include <cstring>

namespace ornavell {

namespace {

// lpstat answers at once, or in a second over a slow network; a spooler that
// takes longer is as good as gone.
constexpr double ToolLimitSeconds = 15.0;

std::string chosenQueue;
std::int32_t paperWanted; // 0: none asked for
std::int32_t orientationWanted;

// A name CUPS could have given a queue, and that no client takes for an
// option: printable ASCII without space, '/', '#', '\\' or quotes, and not
// starting with '-'.
bool PlausibleQueueName(const std::string& name) {
    if (name.empty() || name.size() > 127 || name[0] == '-')
        return false;
    for (char c : name)
        if (c <= ' ' || c > '~' || std::strchr("/#\\'\"", c) != nullptr)
            return false;
    return true;
}

// Whether the spooler has a queue of that name.
bool QueueExists(const std::string& name) {
    std::string output;
    return PlausibleQueueName(name) &&
           RunSpoolerTool("/usr/bin/lpstat", {"lpstat", "-p", name}, -1, output);
}

// The queue the user's default names (lpstat -d: "system default
// destination: NAME"), or ORNAVELL_PRINTER's; empty when there is none.
std::string DefaultQueue() {
    if (const char* named = std::getenv("ORNAVELL_PRINTER"); named != nullptr && *named != 0)
        return QueueExists(named) ? named : std::string();
    std::string output;
    if (!RunSpoolerTool("/usr/bin/lpstat", {"lpstat", "-d"}, -1, output))
        return {};
    // The first line only, whatever its language: the name follows the last
    // ": ". The "no default" message has none.
    output = output.substr(0, output.find('\n'));
    std::size_t colon = output.rfind(": ");
    if (colon == std::string::npos)
        return {};
    std::string name = output.substr(colon + 2);
    while (!name.empty() && (name.back() == '\r' || name.back() == ' '))
        name.pop_back();
    // An error message has the same shape: only a queue that exists counts.
    return QueueExists(name) ? name : std::string();
}

struct KnownPaper {
    std::int32_t value;
    int widthPt; // upright
    int heightPt;
    const char* media;
};

// The points are whole as PostScript has them; 1 mm is 72 / 25.4 points.
constexpr KnownPaper Papers[] = {
    {PaperA4, 595, 842, "A4"},  {PaperLetter, 612, 792, "Letter"}, {PaperLegal, 612, 1008, "Legal"},
    {PaperA3, 842, 1191, "A3"}, {PaperA5, 420, 595, "A5"},
};

const KnownPaper* FindPaper(std::int32_t value) {
    for (const KnownPaper& paper : Papers)
        if (paper.value == value)
            return &paper;
    return nullptr;
}

} // namespace

bool RunSpoolerTool(const char* program, const std::vector<std::string>& arguments, int inputFd,
                    std::string& output) {
    ChildRun run = RunChild(program, arguments, inputFd, -1, ToolLimitSeconds);
    output = run.messages;
    return run.exitedZero;
}

std::int32_t UseDefaultPrinter() {
    std::string queue = DefaultQueue();
    if (queue.empty())
        return 0;
    chosenQueue = queue;
    return 1;
}

// No dialog on Linux: the default printer, as the dialog would offer it.
std::int32_t ShowPrintDialog() {
    return UseDefaultPrinter();
}

std::int32_t SetPaper(std::int32_t paper, std::int32_t orientation) {
    if (FindPaper(paper) == nullptr || (orientation != Portrait && orientation != Landscape))
        return 0;
    paperWanted = paper;
    orientationWanted = orientation;
    return 1;
}

const std::string& ChosenQueue() {
    return chosenQueue;
}

float ChosenResolution() {
    return 300.0f;
}

JobPaper PaperForJob() {
    const KnownPaper* paper = FindPaper(paperWanted);
    if (paper == nullptr)
        paper = FindPaper(PaperA4);
    bool landscape = paperWanted != 0 && orientationWanted == Landscape;
    return landscape ? JobPaper{paper->heightPt, paper->widthPt, paper->media, true}
                     : JobPaper{paper->widthPt, paper->heightPt, paper->media, false};
}

void ForgetPrinter() {
    chosenQueue.clear();
    paperWanted = 0;
    orientationWanted = 0;
}

} // namespace ornavell
