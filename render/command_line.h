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

// The resolutions taken. Below 1 dpi the screen picture shrinks to nothing;
// above 1200 a screen image of it holds glyphs larger than any screen shows.
// The page is drawn as vector PostScript or PDF and takes up to 2400.
inline constexpr double SmallestDpi = 1.0;
inline constexpr double LargestScreenDpi = 1200.0;
inline constexpr double LargestPageDpi = 2400.0;
