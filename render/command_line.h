// ornavell-render's command line.
#pragma once

#include "pictures.h"

#include <string>

struct RenderOptions {
    const Picture* picture = &Pictures[0];
    double screenDpi = 96.0;
    double pageDpi = 300.0;
    std::string screenPath = "screen.png";
    std::string pagePath = "page.pdf";
    bool help = false;
};

// Reads argv into options. An empty string on success, else a one-line
// description of what is wrong.
std::string ReadCommandLine(int argc, char** argv, RenderOptions& options);

// The usage text, several lines.
std::string Usage();

// The largest resolution taken, on screen or page.
inline constexpr double LargestDpi = 2400.0;
