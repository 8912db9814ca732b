// How the Linux print job reaches the printer chosen and the paper asked for
// (host/linux/print_queue.cpp), and what the runtime's end releases.
#pragma once

#include <string>
#include <vector>

namespace ornavell {

// The paper a job starting now is printed on.
struct JobPaper {
    int widthPt;       // as the page lies: landscape is wider than high
    int heightPt;      // points, 1/72 inch
    const char* media; // its name for the spooler: "A4", "Letter", ...
    bool landscape;
};

// The queue UseDefaultPrinter or ShowPrintDialog chose; empty when none.
const std::string& ChosenQueue();

// The resolution the chosen queue prints at (300 when it does not say).
float ChosenResolution();

// SetPaper's paper, else the chosen queue's default, else A4 portrait.
JobPaper PaperForJob();

// Runs a CUPS client program (lp, lpstat, lpoptions) to its end, with a
// bound: true when it exited with 0; output gets what it wrote (stdout and
// stderr together).
bool RunSpoolerTool(const char* program, const std::vector<std::string>& arguments, int inputFd,
                    std::string& output);

// Abandons the running job, if any: nothing of it prints, its pages are freed
// and its temporary files removed.
void AbandonPrintJob();

// Forgets the printer chosen and the paper asked for.
void ForgetPrinter();

} // namespace ornavell
