// The Linux runtime's helper-program runner, as the print job runs lp and lpstat:
// a child is waited for to its real end whatever SIGCHLD's disposition, and
// one that hangs is killed at the limit.
#include "host/linux/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

namespace {

using ornavell::ChildRun;
using ornavell::RunChild;

// With SIGCHLD ignored the kernel reaps children itself, so that a plain
// waitpid only ever says ECHILD: the exit status must still come through,
// and the caller's disposition must be back afterwards.
TEST(RunChild, ReportsTheExitStatusWithSigchldIgnored) {
    struct sigaction ignore {
    }, before{}, after{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGCHLD, &ignore, &before);
    ChildRun good = RunChild("/bin/sh", {"sh", "-c", "echo out; echo err >&2"}, -1, -1, 60);
    ChildRun bad = RunChild("/bin/sh", {"sh", "-c", "exit 3"}, -1, -1, 60);
    sigaction(SIGCHLD, &before, &after);
    EXPECT_TRUE(good.exitedZero);
    EXPECT_EQ(good.messages, "out\nerr\n");
    EXPECT_FALSE(bad.exitedZero);
    EXPECT_FALSE(bad.timedOut);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// The limit is far below what the child would take and the bound on the
// call far above the limit, so the machine's load does not decide it.
TEST(RunChild, KillsAChildThatOutlivesTheLimit) {
    auto start = std::chrono::steady_clock::now();
    ChildRun run = RunChild("/bin/sleep", {"sleep", "300"}, -1, -1, 0.2);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(run.timedOut);
    EXPECT_FALSE(run.exitedZero);
    EXPECT_LT(took, std::chrono::seconds(100));
}

TEST(RunChild, FailsForAProgramThatIsNotThere) {
    ChildRun run = RunChild("/nonexistent/program", {"program"}, -1, -1, 60);
    EXPECT_FALSE(run.exitedZero);
    EXPECT_FALSE(run.timedOut);
}

} // namespace
