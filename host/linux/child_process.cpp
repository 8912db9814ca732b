#include "host/linux/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

extern char** environ;

namespace ornavell {

namespace {

constexpr std::size_t OutputKept = 64 * 1024;

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A close-on-exec copy of fd numbered 3 or above, so that a dup2 onto the
// child's stdin, stdout or stderr never lands on itself (which would keep
// close-on-exec set). The original is closed. -1 on failure.
int AboveStandard(int fd) {
    if (fd < 0 || fd > 2)
        return fd;
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
    return moved;
}

pid_t Reap(pid_t child, int& status, int flags) {
    pid_t got;
    do
        got = waitpid(child, &status, flags);
    while (got < 0 && errno == EINTR);
    return got;
}

} // namespace

ChildRun RunChild(const char* program, const std::vector<std::string>& arguments, int inputFd,
                  int outputFd, double limitSeconds) {
    ChildRun run;
    int out[2] = {-1, -1};
    if (pipe2(out, O_CLOEXEC) != 0)
        return run;
    out[0] = AboveStandard(out[0]);
    out[1] = AboveStandard(out[1]);
    int input = inputFd >= 0 ? fcntl(inputFd, F_DUPFD_CLOEXEC, 3) : -1;
    int output = outputFd >= 0 ? fcntl(outputFd, F_DUPFD_CLOEXEC, 3) : -1;
    if (out[0] < 0 || out[1] < 0 || (inputFd >= 0 && input < 0) || (outputFd >= 0 && output < 0)) {
        for (int fd : {out[0], out[1], input, output})
            if (fd >= 0)
                close(fd);
        return run;
    }

    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output >= 0 ? output : out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // With SIGCHLD ignored the kernel reaps the child itself and waitpid
    // only ever reports ECHILD; at its default the status stays to be read.
    struct sigaction childDefault {
    }, callers{};
    childDefault.sa_handler = SIG_DFL;
    sigemptyset(&childDefault.sa_mask);
    sigaction(SIGCHLD, &childDefault, &callers);

    pid_t child = 0;
    int spawned = posix_spawn(&child, program, &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(out[1]);
    for (int fd : {input, output})
        if (fd >= 0)
            close(fd);
    if (spawned != 0) {
        close(out[0]);
        sigaction(SIGCHLD, &callers, nullptr);
        return run;
    }

    // Readable once the child has ended (Linux 5.3 on); -1 where there is none.
    int ended = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (ended >= 0)
        ended = AboveStandard(ended);
    double deadline = Now() + limitSeconds;
    int status = 0;
    bool reaped = false, reading = true;
    char buffer[4096];
    for (;;) {
        pid_t got = Reap(child, status, WNOHANG);
        if (got == child) {
            reaped = true;
            break;
        }
        if (got < 0)
            break; // not ours to wait for after all: give up, never spin
        double left = deadline - Now();
        if (left <= 0) {
            kill(child, SIGKILL);
            reaped = Reap(child, status, 0) == child;
            run.timedOut = true;
            break;
        }
        // Sleeps until output comes or the child ends (its pidfd becomes
        // readable), then looks again. Without a pidfd, only until a short
        // while passes: the child's end would wake nothing.
        int wait = static_cast<int>(std::min(left, ended >= 0 ? left : 0.01) * 1000) + 1;
        pollfd watch[2] = {{out[0], POLLIN, 0}, {ended, POLLIN, 0}};
        pollfd* first = reading ? &watch[0] : &watch[1];
        nfds_t count = (reading ? 1 : 0) + (ended >= 0 ? 1 : 0);
        if (poll(first, count, wait) > 0 && reading && watch[0].revents != 0) {
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n > 0 && run.messages.size() < OutputKept)
                run.messages.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
                reading = false;
        }
    }
    if (ended >= 0)
        close(ended);
    // What is left in the pipe, without waiting for any grandchild that
    // may still hold it open.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    for (ssize_t n; reading && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        if (run.messages.size() < OutputKept)
            run.messages.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    sigaction(SIGCHLD, &callers, nullptr);
    run.exitedZero = reaped && !run.timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace ornavell
