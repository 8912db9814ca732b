// Draws text on four images and a page with fonts by name, generic and
// falling back, then ends the way a program does:
//   shutdown_probe [end-only]
// "end-only" calls EndRuntime alone; otherwise ShutdownGdiPlus comes first.
// Exits 0 when everything was drawn and the runtime ended. The text layout
// leaves pango sorting fonts on threads of its own, which may still be at
// work at the shutdown and the exit; ours.*WhileFontsSort run it with those
// sorts made slow.
#include "host/linux/files.h"
#include "host/runtime.h"
#include "ornavell.h"

#include <cstdio>
#include <cstring>

using namespace ornavell;

namespace {

bool DrawTexts(DrawingOutput output, const char16_t* font) {
    if (BeginDrawing(output) == nullptr)
        return false;
    ClearCanvas(0xFFFFFFFF);
    SetFont(font, 20.0f, 0);
    bool inked = DrawTextAt(4.0f, 4.0f, u"Ornavell", 0xFF000000) == 0;
    SetFont(u"serif", 14.0f, FontBold);
    inked = DrawTextAt(4.0f, 40.0f, u"Text", 0xFF000000) == 0 && inked;
    inked = GetTextWidth(u"Text") > 0.0f && inked;
    EndDrawing();
    return inked;
}

} // namespace

int main(int argc, char** argv) {
    bool endOnly = argc == 2 && std::strcmp(argv[1], "end-only") == 0;
    StartRuntime();
    if (InitGdiPlus() == 0) {
        std::printf("error no GDI+\n");
        return 1;
    }
    const char16_t* fonts[] = {u"Arial", u"sans-serif", u"monospace", u"No Such Face"};
    bool drawn = true;
    for (const char16_t* font : fonts) {
        HostImage* image = CreateImage(160, 80, 24);
        drawn = image != nullptr && DrawTexts(ImageOutput(image), font) && drawn;
    }
    HostPage* page = CreatePage(300.0f);
    drawn = page != nullptr && DrawTexts(PageOutput(page), u"Liberation Serif") && drawn;
    if (!endOnly)
        ShutdownGdiPlus();
    EndRuntime();
    if (!drawn)
        std::printf("error not everything was drawn\n");
    return drawn ? 0 : 1;
}
