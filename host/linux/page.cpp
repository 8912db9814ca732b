// A4 PostScript pages on Linux, and their conversion to PDF.
//
// libgdiplus hands back the very graphics it is given when GdipCreateFromHDC
// gets a PostScript page's graphics, so the library's graphics is the page's
// own: the library deletes it at EndDrawing, which writes out and ends the
// page; deleting it here as well would free it twice. The PostScript file
// stays empty until the page ends (measured), which is how the closing tells
// whether the library took the graphics or the page is still to be ended.
#include "host/linux/files.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/pen_widths.h"
#include "host/linux/runtime_parts.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace ornavell {

struct HostPage {
    float dpi;
    std::string postScript; // the page's own temporary file
    GpGraphics* graphics;   // while open
    bool opened;            // a page opens once
    bool ended;             // its PostScript is complete
    DrawingOutput output;
};

namespace {

// A4 in PostScript points, 1/72 inch: 210 x 297 mm.
constexpr int A4Width = 595;
constexpr int A4Height = 842;

std::vector<HostPage*> pages;

long FileSize(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

DeviceContext OpenPage(void* target) {
    auto* page = static_cast<HostPage*>(target);
    const GdiPlusExtras* gdip = Extras();
    if (page->opened || gdip == nullptr)
        return nullptr;
    GpGraphics* graphics = nullptr;
    if (gdip->GdipGetPostScriptGraphicsContext(page->postScript.c_str(), A4Width, A4Height,
                                               page->dpi, page->dpi, &graphics) != Ok ||
        graphics == nullptr)
        return nullptr;
    page->opened = true;
    page->graphics = graphics;
    // libgdiplus draws a PostScript page in points, whatever it reports.
    SetDeviceUnitsPerInch(graphics, 72.0f);
    return graphics;
}

void ClosePage(void* target) {
    auto* page = static_cast<HostPage*>(target);
    if (FileSize(page->postScript) == 0)
        Extras()->GdipDeleteGraphics(page->graphics); // nobody took it: end it here
    SetDeviceUnitsPerInch(page->graphics, 0.0f);
    page->graphics = nullptr;
    page->ended = FileSize(page->postScript) > 0;
}

// Ghostscript reads "%" in an output name as a page-number format and a
// leading "|" as a pipe to a command; the name it gets means the file only.
std::string GhostscriptOutputName(const char* path) {
    std::string name = path[0] == '/' ? "" : "./";
    for (const char* c = path; *c != 0; ++c) {
        name.push_back(*c);
        if (*c == '%')
            name.push_back('%');
    }
    return name;
}

} // namespace

HostPage* CreatePage(float dpi) {
    if (!(dpi > 0.0f) || !std::isfinite(dpi))
        return nullptr;
    const char* directory = std::getenv("TMPDIR");
    std::string name =
        std::string(directory && *directory ? directory : "/tmp") + "/ornavell-page-XXXXXX.ps";
    int fd = mkstemps(name.data(), 3);
    if (fd < 0)
        return nullptr;
    close(fd);
    auto* page = new HostPage{dpi, name, nullptr, false, false, 0};
    page->output = RegisterOutput({OpenPage, ClosePage, page});
    pages.push_back(page);
    return page;
}

DrawingOutput PageOutput(HostPage* page) {
    return page ? page->output : 0;
}

void FreePage(HostPage* page) {
    auto it = std::find(pages.begin(), pages.end(), page);
    if (it == pages.end())
        return;
    UnregisterOutput(page->output); // ends it first if it is open
    pages.erase(it);
    unlink(page->postScript.c_str());
    delete page;
}

void FreeAllPages() {
    while (!pages.empty())
        FreePage(pages.back());
}

std::int32_t SavePageAsPdf(HostPage* page, const char* path) {
    if (std::find(pages.begin(), pages.end(), page) == pages.end() || path == nullptr ||
        *path == 0 || !page->ended)
        return 0;
    std::string output = "-sOutputFile=" + GhostscriptOutputName(path);
    std::vector<std::string> arguments = {"gs",        "-q",
                                          "-dSAFER",   "-dBATCH",
                                          "-dNOPAUSE", "-sDEVICE=pdfwrite",
                                          output,      page->postScript};
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int spawned = posix_spawn(&child, "/usr/bin/gs", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return 0;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
}

} // namespace ornavell
