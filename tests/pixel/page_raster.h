// A page of the Linux runtime read back as pixels: saved as PDF and
// rasterised by Ghostscript at the page's resolution over the sheet's
// top-left corner, with no fill adjustment (a pixel is inked when its centre
// is covered, as on an image). Anti-aliased by default, so that a glyph's
// edge shows how much of a pixel it covers; aliased where a test reads
// geometry by whole pixels. Linux only.
#pragma once

#include "bmp_file.h"
#include "host/linux/files.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

enum class PageEdges { AntiAliased, Aliased };

// The grey pixels of the page's top-left width x height pixels at dpi, top
// row first; an empty vector when the page cannot be saved or read. name
// tells the scratch files of several tests apart.
inline std::vector<unsigned char> RasterisePage(ornavell::HostPage* page, double dpi, int width,
                                                int height, const std::string& name,
                                                PageEdges edges = PageEdges::AntiAliased) {
    std::vector<unsigned char> grey;
    std::string stem = "ornavell-page-" + std::to_string(ProcessId()) + "-" + name;
    std::string pdf = stem + ".pdf", pgm = stem + ".pgm";
    if (ornavell::SavePageAsPdf(page, pdf.c_str()) != 1) {
        std::remove(pdf.c_str());
        return grey;
    }
    // The window is the medium's bottom-left corner: the A4 page (842 points
    // high) is offset by all but the window's height.
    double down = 842.0 - height * 72.0 / dpi;
    std::string command =
        std::string("gs -q -dSAFER -dBATCH -dNOPAUSE ") +
        (edges == PageEdges::AntiAliased ? "-dTextAlphaBits=4 -dGraphicsAlphaBits=4 " : "") +
        "-sDEVICE=pgmraw -r" + std::to_string(static_cast<int>(dpi)) + " -g" +
        std::to_string(width) + "x" + std::to_string(height) + " -dFIXEDMEDIA -sOutputFile=" + pgm +
        " -c '<</PageOffset [0 " + std::to_string(down) +
        "]>> setpagedevice 0 0 .setfilladjust2' -f " + pdf;
    int ran = std::system(command.c_str());
    std::remove(pdf.c_str());
    std::FILE* file = ran == 0 ? std::fopen(pgm.c_str(), "rb") : nullptr;
    if (file == nullptr) {
        std::remove(pgm.c_str());
        return grey;
    }
    // "P5", width, height and largest value, with comment lines between.
    int fields[3] = {}, count = 0;
    bool header = std::fgetc(file) == 'P' && std::fgetc(file) == '5';
    while (header && count < 3) {
        int c = std::fgetc(file);
        if (c == '#')
            while (c != '\n' && c != EOF)
                c = std::fgetc(file);
        else if (c >= '0' && c <= '9') {
            std::ungetc(c, file);
            header = std::fscanf(file, "%d", &fields[count++]) == 1;
        } else
            header = c != EOF;
    }
    header = header && std::fgetc(file) != EOF; // the one white space after
    grey.resize(static_cast<std::size_t>(width) * height);
    bool read = header && fields[0] == width && fields[1] == height &&
                std::fread(grey.data(), 1, grey.size(), file) == grey.size();
    std::fclose(file);
    std::remove(pgm.c_str());
    if (!read)
        grey.clear();
    return grey;
}
