// What you see is what prints, asked of real devices: the same boxes of text
// laid out on a 96-dpi image and on each printer named, in drawing units of
// 1/96 inch, and the font's metrics there in millimetres, for
// text_layout_test to compare. Prints, for each device:
//   device NAME DPI
//   metrics_mm ASCENT DESCENT LINE_SPACING EM
//   text_height_mm H        (GetTextHeight, for comparison)
//   box I START,LENGTH,ELLIPSIS START,LENGTH,ELLIPSIS ...
//   text_layout_probe PRINTER...
#include "host/image.h"
#include "host/win32/runtime_parts.h"
#include "internal/ornavell_internal.h"
#include "internal/text_parts.h"

#include <cstdio>
#include <cstring>
#include <vector>

using namespace ornavell;

namespace {

const char16_t* const address = u"Mrs Jane Q. Wellington-Smythe\nFlat 12, 1 Long Acre Road\n"
                                u"Little Snoring NR21 0AA, Norfolk, United Kingdom";
struct Box {
    float width;
    std::int32_t flags;
    std::int32_t maxLines;
} const boxes[] = {{120, 0, -1},
                   {163, 0, -1},
                   {200, TextEllipsis | TextNoWrap, -1},
                   {140, TextEllipsis, 3},
                   {97, 0, -1}};

// Drawing units of 1/96 inch: pixels on the image, millimetres scaled on a
// page; the font 13 of them.
void Report(const char* name, float mmPerUnit) {
    if (mmPerUnit != 1.0f)
        SetPageUnit(UnitMillimeter, mmPerUnit);
    SetFont(u"Arial", 13.0f, 0);
    std::printf("device %s %g\n", name, GetDpiX());
    FontMetrics m{};
    float toMm = 25.4f / 96.0f;
    if (GetFontMetrics(&m) == 0)
        std::printf("metrics_mm %.4f %.4f %.4f %.4f\n", m.ascent * toMm, m.descent * toMm,
                    m.lineSpacing * toMm, m.emSize * toMm);
    std::printf("text_height_mm %.4f\n", GetTextHeight(u"") * toMm);
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        std::vector<TextLine> lines;
        LayOutText(address, boxes[i].width, boxes[i].flags, boxes[i].maxLines, lines);
        std::printf("box %zu", i);
        for (const TextLine& line : lines)
            std::printf(" %d,%d,%d", line.start, line.length, line.ellipsis ? 1 : 0);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (InitGdiPlus() == 0) {
        std::printf("error no GDI+\n");
        return 1;
    }
    int status = 0;
    HostImage* image = CreateImage(64, 64, 24);
    if (BeginDrawing(ImageOutput(image)) != nullptr) {
        Report("image", 1.0f);
        EndDrawing();
    } else {
        std::printf("error no canvas on the image\n");
        status = 1;
    }
    FreeImage(image);
    for (int i = 1; i < argc; ++i) {
        std::vector<wchar_t> name(argv[i], argv[i] + std::strlen(argv[i]) + 1);
        HDC dc = CreateDCW(L"WINSPOOL", name.data(), nullptr, nullptr);
        DrawingOutput output = dc != nullptr ? RegisterPrinterOutput(dc) : 0;
        if (dc != nullptr && BeginDrawing(output) != nullptr) {
            Report(argv[i], 25.4f / 96.0f);
            EndDrawing();
        } else {
            std::printf("error no canvas on the printer %s\n", argv[i]);
            status = 1;
        }
        if (output != 0)
            UnregisterOutput(output);
        if (dc != nullptr)
            DeleteDC(dc);
    }
    ShutdownGdiPlus();
    return status;
}
