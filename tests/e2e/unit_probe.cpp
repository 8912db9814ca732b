// Cases in millimetres, points, inches and pixels, each drawn alone on a
// 96-dpi image and on a page of its own, for tests/e2e/unit_test, which runs
// it under Wine and natively and compares the two. The same source serves
// both hosts (native_unit_probe on Linux):
//
//   unit_probe FILE
//
// For each case it prints the ink's bounding box on the image, measured here
// from the pixels (a pixel is ink when its grey level is below 128), in
// millimetres from the image's corner:
//
//   image NAME LEFT TOP RIGHT BOTTOM
//
// then prints every case again, one page each, in one document into FILE
// (UTF-8 with %XX escapes, so that the command line stays ASCII under Wine):
// a PDF on Linux, the printer's own format under Wine. For each page:
//
//   page INDEX NAME PRINTABLE_LEFT PRINTABLE_TOP DPI
//
// where the printable area's corner, the drawing origin, is given in
// millimetres from the paper's (tests/e2e/unit_boxes.py measures the pages).
// Last, "stopped N" is what StopPrinting returned. The exit code is 0 when
// every case drew without a failed status, else 1 (with "status NAME N").
#include "host/image.h"
#include "host/print.h"
#include "host/runtime.h"
#include "ornavell.h"

#include <cctype>
#include <cstdio>
#include <string>

using namespace ornavell;

namespace {

constexpr std::uint32_t Black = 0xFF000000u;
constexpr std::uint32_t White = 0xFFFFFFFFu;
constexpr int ImageWidth = 480, ImageHeight = 360; // 127 x 95.25 mm at 96 dpi

// The logo: 40 x 40 pixels, white with its top-left quarter black, so that an
// image tiled or drawn at the wrong scale inks outside that quarter's place.
ImageHandle logo = 0;

const char* const Words = "Held-out words wrap inside this box";

struct Case {
    const char* name;
    void (*draw)();
};

const Case Cases[] = {
    {"mm_box",
     [] {
         SetPageUnit(UnitMillimeter, 1.0f);
         DrawBox(12, 8, 41, 27, Black); // 12..53 x 8..35 mm
     }},
    {"halfmm_box",
     [] {
         SetPageUnit(UnitMillimeter, 0.5f);
         DrawBox(24, 16, 82, 54, Black); // 12..53 x 8..35 mm
     }},
    {"halfmm_group_box",
     [] {
         SetPageUnit(UnitMillimeter, 0.5f);
         BeginGroup();
         TranslateBy(10, 6);
         DrawBox(20, 14, 60, 40, Black); // 15..45 x 10..30 mm
         EndGroup();
     }},
    {"group_halfmm_box",
     [] {
         BeginGroup();
         SetPageUnit(UnitMillimeter, 0.5f);
         DrawBox(30, 22, 64, 36, Black); // 15..47 x 11..29 mm
         EndGroup();
     }},
    {"halfmm_clip",
     [] {
         SetPageUnit(UnitMillimeter, 0.5f);
         ClipBox(40, 30, 50, 40);
         DrawBox(20, 20, 100, 80, Black); // 20..45 x 15..35 mm
     }},
    {"px2_box",
     [] {
         SetPageUnit(UnitPixel, 2.0f);
         DrawBox(20, 15, 60, 40, Black); // 40..160 x 30..110 device pixels
     }},
    {"pt_half_box",
     [] {
         SetPageUnit(UnitPoint, 0.5f);
         DrawBox(60, 40, 200, 120, Black); // 30..130 x 20..80 pt
     }},
    {"inch_box",
     [] {
         SetPageUnit(UnitInch, 0.1f);
         DrawBox(5, 4, 10, 6, Black); // 0.5..1.5 x 0.4..1.0 in
     }},
    {"mm_pen_outline",
     [] {
         SetPageUnit(UnitMillimeter, 1.0f);
         SetColor(Black, 2.0f);
         SetDrawMode(DrawModeOutline);
         DrawBox(20, 15, 30, 20, CurrentColor); // 19..51 x 14..36 mm
     }},
    {"mm_rotated_box",
     [] {
         SetPageUnit(UnitMillimeter, 1.0f);
         RotateAt(30, 30, 30);
         DrawBox(15, 20, 30, 20, Black);
     }},
    {"mm_gradient",
     [] {
         SetPageUnit(UnitMillimeter, 1.0f);
         // One ramp: ink (darker than mid-grey) from 10 to about 35 mm.
         SetLinearGradient(10, 0, 60, 0, Black, White);
         DrawBox(10, 10, 50, 20, CurrentColor);
     }},
    {"pt2_gradient",
     [] {
         SetPageUnit(UnitPoint, 2.0f);
         // Down from white at 20 pt to black at 100 pt: ink from about 60 pt.
         SetLinearGradient(0, 10, 0, 50, White, Black);
         DrawBox(10, 10, 40, 40, CurrentColor);
     }},
    {"mm_image",
     [] {
         SetPageUnit(UnitMillimeter, 1.0f);
         DrawImage(logo, 20, 15, 10, 10); // the black quarter 20..25 x 15..20 mm
     }},
    {"pt_image",
     [] {
         SetPageUnit(UnitPoint, 1.0f);
         DrawImage(logo, 50, 40, 60, 30); // the black quarter 50..80 x 40..55 pt
     }},
    {"px_path",
     [] {
         SetPageUnit(UnitPixel, 1.0f);
         BeginPath();
         MoveTo(12, 14);
         LineTo(52, 14);
         LineTo(52, 44);
         LineTo(12, 44);
         ClosePath();
         FillPath(Black); // columns 12..51, rows 14..43
     }},
    {"mm_texture",
     [] {
         SetPageUnit(UnitMillimeter, 1.0f);
         // Tiles of 10 mm from the origin, each black in its top-left 5 mm.
         SetTexture(logo);
         ScaleTexture(0.25f, 0.25f);
         DrawBox(22, 22, 16, 6, CurrentColor); // ink 22..35 x 22..25 mm
     }},
    {"pt_radial",
     [] {
         SetPageUnit(UnitPoint, 1.0f);
         // Darker than mid-grey inside half the radii.
         SetRadialGradient(100, 80, 40, 30, Black, White);
         DrawBox(40, 40, 120, 80, CurrentColor); // ink 80..120 x 65..95 pt
     }},
    {"pt_ellipse",
     [] {
         SetPageUnit(UnitPoint, 1.0f);
         DrawEllipse(100, 80, 50, 30, Black); // 50..150 x 50..110 pt
     }},
    {"inch_ellipse",
     [] {
         SetPageUnit(UnitInch, 1.0f);
         DrawEllipse(1.0f, 0.8f, 0.6f, 0.4f, Black); // 0.4..1.6 x 0.4..1.2 in
     }},
    {"document_box",
     [] {
         SetPageUnit(UnitDocument, 1.0f);    // 1/300 inch
         DrawBox(300, 200, 600, 300, Black); // 1..3 x 0.667..1.667 in
     }},
    {"display_box",
     [] {
         SetPageUnit(UnitDisplay, 1.0f); // a pixel on an image, 1/100 inch on a page
         DrawBox(50, 40, 100, 60, Black);
     }},
    {"restored_unit_box",
     [] {
         SaveState();
         SetPageUnit(UnitMillimeter, 0.5f);
         RestoreState();
         DrawBox(12, 8, 41, 27, Black); // device pixels again
     }},
    {"mm_group_scaled_clip",
     [] {
         SetPageUnit(UnitMillimeter, 1.0f);
         BeginGroup();
         ScaleBy(2, 2);
         ClipBox(5, 6, 10, 8);
         DrawBox(0, 0, 30, 30, Black); // 10..30 x 12..28 mm
         EndGroup();
     }},
    {"pt_clip_path",
     [] {
         SetPageUnit(UnitPoint, 1.0f);
         BeginPath();
         MoveTo(40, 30);
         LineTo(140, 30);
         LineTo(90, 110);
         ClosePath();
         ClipPath();
         DrawBox(20, 20, 150, 60, Black); // 40..140 x 30..80 pt
     }},
    {"mm_text_box",
     [] {
         SetPageUnit(UnitMillimeter, 1.0f);
         SetFont("Arial", 4.0f, 0);
         DrawTextBox(10, 10, 50, 30, Words, TextLeft, Black);
     }},
    {"mm2_text_box",
     [] {
         SetPageUnit(UnitMillimeter, 2.0f);
         SetFont("Arial", 2.0f, 0);                         // 4 mm
         DrawTextBox(5, 5, 25, 15, Words, TextLeft, Black); // as mm_text_box
     }},
    {"pt_text_box",
     [] {
         SetPageUnit(UnitPoint, 1.0f);
         SetFont("Arial", 11.0f, 0);
         DrawTextBox(30, 30, 130, 80, Words, TextCentre, Black);
     }},
    {"mm_turned_text_box",
     [] {
         SetPageUnit(UnitMillimeter, 1.0f);
         SetFont("Arial", 4.0f, 0);
         RotateAt(40, 30, 90);
         DrawTextBox(15, 20, 50, 20, Words, TextLeft, Black);
     }},
    {"mm_turned_text",
     [] {
         SetPageUnit(UnitMillimeter, 1.0f);
         SetFont("Arial", 5.0f, 0);
         RotateAt(15, 50, -90);
         DrawTextAt(15, 50, "Turned caption", Black);
     }},
    {"mm_upright_caption",
     [] {
         SetPageUnit(UnitMillimeter, 1.0f);
         SetFont("Arial", 5.0f, 0);
         DrawTextAt(15, 50, "Turned caption", Black);
     }},
    {"mm_text",
     [] {
         SetPageUnit(UnitMillimeter, 1.0f);
         SetFont("Arial", 5.0f, 0);
         DrawTextAt(15, 20, "Clipped on the right", Black);
     }},
    {"halfmm_text",
     [] {
         SetPageUnit(UnitMillimeter, 0.5f);
         SetFont("Arial", 10.0f, 0); // 5 mm
         DrawTextAt(30, 40, "Clipped on the right", Black);
     }},
    {"halfmm_clipped_text",
     [] {
         SetPageUnit(UnitMillimeter, 0.5f);
         SetFont("Arial", 10.0f, 0); // 5 mm
         ClipBox(20, 20, 60, 100);
         DrawTextAt(30, 40, "Clipped on the right", Black); // cut at 40 mm
     }},
};

// The ink's bounding box on the image, in millimetres at 96 dpi.
void PrintImageBox(const char* name, HostImage* image) {
    const unsigned char* pixels = ImagePixels(image);
    int stride = ImageStride(image);
    int left = ImageWidth, top = ImageHeight, right = -1, bottom = -1;
    for (int y = 0; y < ImageHeight; ++y)
        for (int x = 0; x < ImageWidth; ++x) {
            const unsigned char* p = pixels + y * stride + x * 3;
            if (p[0] + p[1] + p[2] < 3 * 128) {
                left = x < left ? x : left;
                right = x > right ? x : right;
                top = y < top ? y : top;
                bottom = y > bottom ? y : bottom;
            }
        }
    constexpr double mm = 25.4 / 96.0;
    if (right < 0)
        std::printf("image %s none\n", name);
    else
        std::printf("image %s %.3f %.3f %.3f %.3f\n", name, left * mm, top * mm, (right + 1) * mm,
                    (bottom + 1) * mm);
}

// Draws the case on the canvas just begun; false when a call failed.
bool DrawCase(const Case& c) {
    SetColor(Black, 1.0f);
    SetDrawMode(0);
    c.draw();
    GpStatus status = GetLastStatus();
    if (status != Ok)
        std::printf("status %s %d\n", c.name, static_cast<int>(status));
    return status == Ok;
}

// "a%C3%A9" as the bytes it stands for.
std::string Unescaped(const char* text) {
    std::string out;
    for (const char* c = text; *c != 0; ++c) {
        if (c[0] == '%' && std::isxdigit(static_cast<unsigned char>(c[1])) &&
            std::isxdigit(static_cast<unsigned char>(c[2]))) {
            out.push_back(static_cast<char>(std::stoi(std::string(c + 1, 2), nullptr, 16)));
            c += 2;
        } else {
            out.push_back(*c);
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: unit_probe FILE\n");
        return 2;
    }
    StartRuntime();
    bool ok = InitGdiPlus() != 0;
    HostImage* logoImage = CreateImage(40, 40, 24);
    if (ok && BeginDrawing(ImageOutput(logoImage)) != nullptr) {
        ClearCanvas(White);
        DrawBox(0, 0, 20, 20, Black);
        EndDrawing();
        logo = ImageFromBitmap(ImageBitmap(logoImage));
    }
    ok = ok && logo != 0;
    for (const Case& c : Cases) {
        HostImage* image = CreateImage(ImageWidth, ImageHeight, 24);
        if (!ok || BeginDrawing(ImageOutput(image)) == nullptr) {
            ok = false;
            FreeImage(image);
            break;
        }
        ClearCanvas(White);
        ok = DrawCase(c) && ok;
        EndDrawing();
        PrintImageBox(c.name, image);
        FreeImage(image);
    }
    std::int32_t started =
        ok ? StartPrintingToFile("Ornavell unit probe", Unescaped(argv[1]).c_str()) : 0;
    ok = ok && started != 0;
    int index = 0;
    for (const Case& c : Cases) {
        if (!ok)
            break;
        if (index > 0 && NextPage() == 0) {
            ok = false;
            break;
        }
        ++index;
        PageGeometry g{};
        if (GetPageGeometry(&g) != 0 || BeginDrawing(PrinterOutput()) == nullptr) {
            ok = false;
            break;
        }
        ok = DrawCase(c) && ok;
        EndDrawing();
        std::printf("page %d %s %.3f %.3f %.0f\n", index, c.name, g.printableLeft, g.printableTop,
                    g.dpiX);
    }
    if (started != 0)
        std::printf("stopped %d\n", static_cast<int>(StopPrinting()));
    DisposeImage(logo);
    FreeImage(logoImage);
    std::fflush(stdout);
    EndRuntime();
    return ok ? 0 : 1;
}
