// ornavell-render: draws a picture natively with the Linux GDI+ (gdiplus/linux), no Wine and no
// X server: an 800-pixel-wide screen image as PNG (600 high, the gallery
// 980, as their windows) and an A4 page as PDF.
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

// Draws both files under their temporary names and checks them whole. An
// empty string when both were written.
std::string Render(const RenderOptions& options, const PendingFile& screen,
                   const PendingFile& page) {
    HostImage* image = CreateImage(ScreenWidth, options.picture->screenHeight, 24);
    if (image == nullptr)
        return "no memory for the screen image";
    auto dpi = static_cast<float>(options.screenDpi);
    SetImageResolution(image, dpi, dpi);
    options.picture->draw(ImageOutput(image), UnitPixel);
    // SaveImage picks the format by the extension and renames its own
    // temporary file into place: a PNG under the reserved name's.
    std::string png = screen.temporary + ".png";
    bool saved = SaveImage(image, png.c_str()) != 0 &&
                 std::rename(png.c_str(), screen.temporary.c_str()) == 0;
    FreeImage(image);
    if (!saved) {
        std::remove(png.c_str());
        return "GDI+ could not write the PNG image '" + screen.path + "'";
    }
    if (std::string problem = FinishFile(screen, FileKind::Png); !problem.empty())
        return problem;

    HostPage* sheet = CreatePage(static_cast<float>(options.pageDpi));
    if (sheet == nullptr)
        return "no file to draw the page in";
    options.picture->draw(PageOutput(sheet), UnitMillimeter);
    saved = SavePageAsPdf(sheet, page.temporary.c_str()) != 0;
    FreePage(sheet);
    if (!saved)
        return "could not make the PDF page '" + page.path + "'";
    return FinishFile(page, FileKind::Pdf);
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
    RemoveTemporariesOnSignals();
    PendingFile screen, page;
    if (std::string problem = ReserveFile(options.screenPath, screen); !problem.empty())
        return Fail(ExitBadInput, problem);
    if (std::string problem = ReserveFile(options.pagePath, page); !problem.empty()) {
        DiscardFile(screen);
        return Fail(ExitBadInput, problem);
    }
    if (SameFile(screen, page)) {
        DiscardFile(screen);
        DiscardFile(page);
        return Fail(ExitBadInput, "--screen '" + options.screenPath + "' and --page '" +
                                      options.pagePath + "' are the same file");
    }

    StartRuntime();
    std::string problem;
    if (InitGdiPlus() == 0)
        problem = "GDI+ cannot be started: the GDI+ module is missing or lacks an entry";
    else
        problem = Render(options, screen, page);
    // Either place may have been taken by something that is not a regular
    // file meanwhile; then neither file goes in.
    int code = ExitFailed;
    if (problem.empty()) {
        problem = CheckPlace(screen);
        if (problem.empty())
            problem = CheckPlace(page);
        if (!problem.empty())
            code = ExitBadInput;
    }
    // The files are complete once drawn, so they go into place before GDI+ is
    // shut down: what the shutdown does can no longer touch them.
    // One flush of a directory makes both renames last when they are in it.
    if (problem.empty())
        problem = CommitFile(screen, !SameDirectory(screen, page));
    if (problem.empty())
        problem = CommitFile(page);
    DiscardFile(screen);
    DiscardFile(page);
    int status = problem.empty() ? 0 : Fail(code, problem);
    ShutdownGdiPlus();
    EndRuntime();
    return status;
}
