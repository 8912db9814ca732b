// Running a helper program (the spooler's lp and lpstat) to its end, whatever the caller's
// signal dispositions, with a limit on how long it may take.
#pragma once

#include <string>
#include <vector>

namespace ornavell {

struct ChildRun {
    bool exitedZero = false; // it ran and exited with status 0
    bool timedOut = false;   // killed at the limit
    std::string messages;    // what it wrote to stderr, and to stdout when not outputFd
                             // (the first 64 KiB)
};

// Runs program (an absolute path) with arguments (argv[0] first), its stdin
// taken from inputFd (or /dev/null when -1), its stdout going to outputFd
// (or captured with stderr when -1). The
// child starts with every signal at its default disposition and none
// blocked. SIGCHLD is at its default in this process while the child runs,
// so that the child can be waited for even when the caller ignores SIGCHLD;
// the caller's disposition is put back afterwards. A child still running
// after limitSeconds is killed (SIGKILL) and reaped.
ChildRun RunChild(const char* program, const std::vector<std::string>& arguments, int inputFd,
                  int outputFd, double limitSeconds);

} // namespace ornavell
