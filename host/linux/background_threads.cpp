#include "host/linux/background_threads.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace ornavell {

namespace {

std::vector<long> threadsBefore;

std::vector<long> ThreadsNow() {
    std::vector<long> threads;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] != '.')
                threads.push_back(std::strtol(entry->d_name, nullptr, 10));
        }
        closedir(tasks);
    }
    return threads;
}

// Whether the thread is on a processor or waiting for one ('R'), or in an
// uninterruptible wait such as a page fault on a mapped font cache ('D').
// A thread that has ended reads as not running.
bool Running(long thread) {
    std::string path = "/proc/self/task/" + std::to_string(thread) + "/stat";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return false;
    char line[512];
    std::size_t length = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[length] = '\0';
    // "tid (name) state ...": the name may hold spaces and parentheses.
    std::string stat(line);
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size())
        return false;
    char state = stat[close + 2];
    return state == 'R' || state == 'D';
}

} // namespace

void NoteThreadsBeforeGdiPlus() {
    threadsBefore = ThreadsNow();
}

void WaitForBackgroundThreads() {
    using namespace std::chrono;
    // The sorts take milliseconds, more on a busy machine; a thread that has
    // not run for this long is idle, not sorting.
    constexpr auto idleEnough = milliseconds(20);
    constexpr auto longest = seconds(5);
    const long self = gettid();
    const auto start = steady_clock::now();
    auto lastRunning = start;
    for (;;) {
        bool anyLeft = false;
        bool anyRunning = false;
        for (long thread : ThreadsNow()) {
            if (thread == self || std::find(threadsBefore.begin(), threadsBefore.end(), thread) !=
                                      threadsBefore.end())
                continue;
            anyLeft = true;
            if (Running(thread)) {
                anyRunning = true;
                break;
            }
        }
        auto now = steady_clock::now();
        if (anyRunning)
            lastRunning = now;
        if (!anyLeft || now - lastRunning >= idleEnough || now - start >= longest)
            return;
        std::this_thread::sleep_for(milliseconds(1));
    }
}

} // namespace ornavell
