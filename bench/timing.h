// What the benchmarks report with: their clock, the median, and the name of
// the GDI+ they ran over.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

#if defined(_WIN32)
constexpr const char* GdiPlusName = "wine";
#else
constexpr const char* GdiPlusName = "ours"; // gdiplus/linux
#endif

// Seconds on a monotonic clock: under Wine, the performance counter.
inline double Now() {
#if defined(_WIN32)
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
#else
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

// The middle value (the upper one of an even count); values is not empty.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
