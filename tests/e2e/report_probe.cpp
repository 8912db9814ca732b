// A three-page A4 report in millimetres, printed into a file, for
// tests/e2e/report_test, which prints it under Wine and natively and compares
// the pages. The same source serves both hosts (native_report_probe on
// Linux):
//
//   report_probe FILE
//
// Page 1: a gradient band across the top, the title, a logo, a summary box
// with its text and a caption; page 2: a table of figures with a header,
// striped rows and ruled lines; page 3: a bar chart with its axes, turned
// captions under the bars and a pie of the shares. FILE is UTF-8 with %XX
// escapes (so that the command line stays ASCII under Wine): a PDF on Linux,
// the printer's own format under Wine. It prints, for each page, its
// printable area's corner (the drawing origin) in millimetres from the
// paper's and its resolution,
//
//   page INDEX PRINTABLE_LEFT PRINTABLE_TOP DPI
//
// and for each text drawn the box it stays in on its page, in millimetres
// from the drawing origin, with what it is:
//
//   text INDEX LEFT TOP RIGHT BOTTOM WHAT
//
// then "stopped N", what StopPrinting returned. The exit code is 0 when every
// call drew without a failed status, else 1 (with "status PAGE N").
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
constexpr std::uint32_t Navy = 0xFF703010u;
constexpr std::uint32_t Teal = 0xFF909000u;
constexpr std::uint32_t Orange = 0xFF1080F0u;
constexpr std::uint32_t Grey = 0xFFE8E8E8u;
constexpr std::uint32_t Rule = 0xFF505050u;

ImageHandle logo = 0;
int pageIndex = 0;

void Text(float left, float top, float right, float bottom, const char* what) {
    std::printf("text %d %.3f %.3f %.3f %.3f %s\n", pageIndex, left, top, right, bottom, what);
}

// A line of text at (x, y), its box noted: the line box as measured.
void Line(float x, float y, const char* text, std::uint32_t color) {
    DrawTextAt(x, y, text, color);
    Text(x, y, x + GetTextWidth(text), y + GetTextHeight(text), "line");
}

void PageOne() {
    // The band: one ramp across the printable width, navy to teal.
    SetLinearGradient(10, 0, 190, 0, Navy, Teal);
    DrawBox(10, 10, 180, 12, CurrentColor);
    SetColor(Black, 0.3f);
    SetFont("Arial", 8, FontBold);
    Line(12, 30, "Quarterly report", Navy);
    DrawImage(logo, 160, 28, 25, 25);
    // The summary box: a grey panel with a frame, its text inside.
    DrawRoundedBox(12, 60, 176, 50, 4, Grey);
    SetDrawMode(DrawModeOutline);
    SetColor(Navy, 0.5f);
    DrawRoundedBox(12, 60, 176, 50, 4, CurrentColor);
    SetDrawMode(0);
    SetFont("Arial", 4.5f, 0);
    const char* summary = "Sales rose in every region this quarter, led by the north, where two "
                          "new shops opened in May. Costs stayed within the plan; the margin grew "
                          "by three points. The outlook for the next quarter is steady.";
    DrawTextBox(16, 64, 168, 42, summary, TextJustify, Black);
    Text(16, 64, 184, 106, "summary");
    SetFont("Arial", 3.5f, FontItalic);
    Line(12, 114, "Figure 1: the quarter at a glance", Rule);
    // A rule under the page and the page number, right-aligned to 190 mm.
    SetColor(Rule, 0.4f);
    DrawLineXY(10, 270, 190, 270, CurrentColor);
    SetFont("Arial", 3.5f, 0);
    DrawTextBox(150, 272, 40, 6, "Page 1 of 3", TextRight, Black);
    Text(150, 272, 190, 278, "folio");
}

void PageTwo() {
    SetFont("Arial", 6, FontBold);
    Line(12, 12, "Figures by region", Navy);
    const char* regions[] = {"North", "South", "East", "West", "Central", "Islands"};
    const char* figures[][3] = {{"1,204", "980", "+22.9%"},   {"873", "851", "+2.6%"},
                                {"1,010", "940", "+7.4%"},    {"655", "690", "-5.1%"},
                                {"1,432", "1,301", "+10.1%"}, {"210", "188", "+11.7%"}};
    const char* heads[] = {"Region", "This quarter", "Last quarter", "Change"};
    const float columns[] = {12, 70, 110, 150, 190};
    const float top = 30, row = 9;
    // The header row, then the stripes of every other row.
    DrawBox(12, top, 178, row, Navy);
    for (int r = 1; r < 7; r += 2)
        DrawBox(12, top + row * static_cast<float>(r + 1), 178, row, Grey);
    SetFont("Arial", 4, FontBold);
    for (int c = 0; c < 4; ++c) {
        float left = columns[c] + 1, right = columns[c + 1] - 1;
        DrawTextBox(left, top + 2, right - left, row - 2, heads[c], c == 0 ? TextLeft : TextRight,
                    White);
        Text(left, top + 2, right, top + row, "head");
    }
    SetFont("Arial", 4, 0);
    for (int r = 0; r < 6; ++r) {
        float y = top + row * static_cast<float>(r + 1);
        for (int c = 0; c < 4; ++c) {
            const char* cell = c == 0 ? regions[r] : figures[r][c - 1];
            float left = columns[c] + 1, right = columns[c + 1] - 1;
            DrawTextBox(left, y + 2, right - left, row - 2, cell, c == 0 ? TextLeft : TextRight,
                        Black);
            Text(left, y + 2, right, y + row, "cell");
        }
    }
    // Ruled lines between the rows and round the table.
    SetColor(Rule, 0.3f);
    for (int r = 0; r <= 7; ++r)
        DrawLineXY(12, top + row * static_cast<float>(r), 190, top + row * static_cast<float>(r),
                   CurrentColor);
    DrawLineXY(12, top, 12, top + 7 * row, CurrentColor);
    DrawLineXY(190, top, 190, top + 7 * row, CurrentColor);
    SetFont("Arial", 3.5f, FontItalic);
    Line(12, top + 7 * row + 3, "Table 1: sales in thousands, by region", Rule);
}

void PageThree() {
    SetFont("Arial", 6, FontBold);
    Line(12, 12, "Shares and growth", Navy);
    // The axes of the chart, its bars, and each bar's caption turned a
    // quarter anticlockwise, reading up from under the bar.
    SetColor(Black, 0.4f);
    DrawLineXY(20, 30, 20, 130, CurrentColor);
    DrawLineXY(20, 130, 130, 130, CurrentColor);
    const float heights[] = {80, 58, 67, 44, 95, 14};
    const char* names[] = {"North", "South", "East", "West", "Central", "Islands"};
    SetFont("Arial", 4, 0);
    for (int i = 0; i < 6; ++i) {
        float x = 26 + 17 * static_cast<float>(i);
        DrawBox(x, 130 - heights[i], 11, heights[i], i % 2 == 0 ? Teal : Orange);
        // Turned about the caption's point, which stays where it is: its
        // line box then runs up from (x, 160), its top edge at x.
        float width = GetTextWidth(names[i]), height = GetTextHeight(names[i]);
        SaveState();
        RotateAt(x + 1, 160, -90);
        DrawTextAt(x + 1, 160, names[i], Black);
        RestoreState();
        Text(x + 1, 160 - width, x + 1 + height, 160, "turned");
    }
    // A pie of the shares beside the chart, clipped to its upper half and
    // a little more, as a half-pie chart is.
    SaveState();
    ClipBox(135, 40, 60, 40);
    const float shares[] = {0.3f, 0.25f, 0.2f, 0.15f, 0.1f};
    const std::uint32_t colors[] = {Navy, Teal, Orange, Rule, Black};
    float start = 0;
    for (int i = 0; i < 5; ++i) {
        DrawPie(165, 75, 25, 25, start, shares[i] * 360, colors[i]);
        start += shares[i] * 360;
    }
    RestoreState();
    SetFont("Arial", 3.5f, FontItalic);
    Line(135, 84, "Figure 2: shares of sales", Rule);
}

bool DrawPage(void (*page)()) {
    SetPageUnit(UnitMillimeter, 1.0f);
    SetColor(Black, 0.3f);
    SetDrawMode(0);
    page();
    GpStatus status = GetLastStatus();
    if (status != Ok)
        std::printf("status %d %d\n", pageIndex, static_cast<int>(status));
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
        std::printf("usage: report_probe FILE\n");
        return 2;
    }
    StartRuntime();
    bool ok = InitGdiPlus() != 0;
    // The logo: a teal disc on an orange square with a navy bar across.
    HostImage* logoImage = CreateImage(64, 64, 24);
    if (ok && BeginDrawing(ImageOutput(logoImage)) != nullptr) {
        ClearCanvas(Orange);
        DrawEllipse(32, 32, 26, 26, Teal);
        DrawBox(8, 28, 48, 8, Navy);
        EndDrawing();
        logo = ImageFromBitmap(ImageBitmap(logoImage));
    }
    ok = ok && logo != 0;
    std::int32_t started =
        ok ? StartPrintingToFile("Ornavell report probe", Unescaped(argv[1]).c_str()) : 0;
    ok = ok && started != 0;
    void (*pages[])() = {PageOne, PageTwo, PageThree};
    for (auto page : pages) {
        if (!ok || (pageIndex > 0 && NextPage() == 0)) {
            ok = false;
            break;
        }
        ++pageIndex;
        PageGeometry g{};
        if (GetPageGeometry(&g) != 0 || BeginDrawing(PrinterOutput()) == nullptr) {
            ok = false;
            break;
        }
        std::printf("page %d %.3f %.3f %.0f\n", pageIndex, g.printableLeft, g.printableTop, g.dpiX);
        ok = DrawPage(page) && ok;
        EndDrawing();
    }
    if (started != 0)
        std::printf("stopped %d\n", static_cast<int>(StopPrinting()));
    DisposeImage(logo);
    FreeImage(logoImage);
    std::fflush(stdout);
    EndRuntime();
    return ok ? 0 : 1;
}
