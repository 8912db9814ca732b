// ornavell-render: draws a picture natively with libgdiplus, no Wine and no
// X server: an 800-pixel-wide screen image as PNG (600 high, the gallery
// 680, as their windows) and an A4 page as PDF.
#include "command_line.h"
#include "output_file.h"

#include "host/image.h"
#include "host/linux/files.h"
#include "host/runtime.h"
#include "ornavell.h"

#include <cstdio>

using namespace ornavell;

namespace {

constexpr int ScreenWidth = 800;
constexpr int ExitFailed = 1;
constexpr int ExitBadInput = 2;

int Fail(int code, const std::string& problem) {
    std::fprintf(stderr, "ornavell-render: %s\n", problem.c_str());
    return code;
}

// Draws both files under their temporary names. An empty string when both
// were written.
std::string Render(const RenderOptions& options, const PendingFile& screen,
                   const PendingFile& page) {
    HostImage* image = CreateImage(ScreenWidth, options.picture->screenHeight, 24);
    if (image == nullptr)
        return "no memory for the screen image";
    auto dpi = static_cast<float>(options.screenDpi);
    SetImageResolution(image, dpi, dpi);
    options.picture->draw(ImageOutput(image), UnitPixel);
    if (SaveImageAsPng(image, screen.temporary.c_str()) == 0)
        return "libgdiplus could not write the PNG image '" + screen.path + "'";

    HostPage* sheet = CreatePage(static_cast<float>(options.pageDpi));
    if (sheet == nullptr)
        return "no temporary file for the page's PostScript";
    options.picture->draw(PageOutput(sheet), UnitMillimeter);
    if (SavePageAsPdf(sheet, page.temporary.c_str()) == 0)
        return "Ghostscript (/usr/bin/gs) could not make the PDF page '" + page.path + "'";
    return {};
}

} // namespace

int main(int argc, char** argv) {
    RenderOptions options;
    if (std::string problem = ReadCommandLine(argc, argv, options); !problem.empty())
        return Fail(ExitBadInput, problem + " (--help for usage)");
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    // Both places are checked before anything is drawn, so a bad second path
    // leaves no first file behind.
    PendingFile screen, page;
    if (std::string problem = ReserveFile(options.screenPath, screen); !problem.empty())
        return Fail(ExitBadInput, problem);
    if (std::string problem = ReserveFile(options.pagePath, page); !problem.empty()) {
        DiscardFile(screen);
        return Fail(ExitBadInput, problem);
    }

    StartRuntime();
    std::string problem;
    if (InitGdiPlus() == 0)
        problem = "GDI+ cannot be started: libgdiplus.so.0 is missing or lacks an entry";
    else
        problem = Render(options, screen, page);
    // The files are complete once drawn; they go into place before GDI+ is
    // shut down, so that even a shutdown that aborts (libgdiplus ends
    // fontconfig, which can fail an assertion there) leaves them whole and
    // no temporary behind.
    if (problem.empty())
        problem = CommitFile(screen);
    if (problem.empty())
        problem = CommitFile(page);
    if (!problem.empty()) {
        DiscardFile(screen);
        DiscardFile(page);
    }
    ShutdownGdiPlus();
    EndRuntime();
    return problem.empty() ? 0 : Fail(ExitFailed, problem);
}
