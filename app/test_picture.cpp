#include "test_picture.h"

#include "ornavell.h"

#include <charconv>
#include <cmath>
#include <string>

using namespace ornavell;

namespace {

// Millimetres per inch, as the 32-bit float the layout has always divided
// by (25.399999618530273).
constexpr float MillimetresPerInch = 25.4f;
constexpr float Margin = 5.0f;
constexpr float SquareSide = 100.0f;
constexpr float ResolutionCaptionX = Margin + SquareSide;
constexpr std::uint32_t White = 0xFFFFFFFFu;
constexpr std::uint32_t Black = 0xFF000000u;

// A resolution rounded to the nearest integer, ties to even, in plain
// decimal. Formatted from the float itself so no value, however odd, can
// overflow an integer conversion.
std::u16string WholeNumber(float value) {
    // Adding zero turns a negative zero into a positive one: "0", not "-0".
    double rounded = static_cast<double>(std::nearbyint(value)) + 0.0;
    char digits[400];
    auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, 0);
    std::u16string text;
    if (error == std::errc{})
        text.assign(digits, end);
    return text;
}

} // namespace

void DrawTestPicture(DrawingOutput output, std::int32_t unit) {
    if (BeginDrawing(output) == nullptr)
        return;
    ClearCanvas(White);
    GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, unit);
    if (unit == PageUnitMillimetre)
        GdiPlusApi.GdipSetPageScale(CanvasState.graphics, 1.0f);
    float dpiX = 0.0f;
    float dpiY = 0.0f;
    GdiPlusApi.GdipGetDpiX(CanvasState.graphics, &dpiX);
    GdiPlusApi.GdipGetDpiY(CanvasState.graphics, &dpiY);

    float penWidth = 1.0f;
    if (unit == PageUnitPixel) {
        // Device pixels per millimetre on each axis; the pen is as wide as
        // their mean, so it is about a millimetre on screen too.
        double perMillimetreX = static_cast<double>(dpiX) / MillimetresPerInch;
        double perMillimetreY = static_cast<double>(dpiY) / MillimetresPerInch;
        ScaleBy(static_cast<float>(perMillimetreX), static_cast<float>(perMillimetreY));
        penWidth = static_cast<float>(1.0 * ((perMillimetreX + perMillimetreY) / 2.0));
    }
    // The page unit is set by now, so pen and fonts are made in it.
    SetColor(Black, penWidth);
    SetFont(u"Arial", 30.0f, 0);
    SetDrawMode(DrawModeOutline);
    DrawTextAt(Margin, Margin, u"Ornavell", CurrentColor);

    // lrint rounds in the current mode, which nothing in the program changes
    // from round-to-nearest, ties to even; unlike a cast, it is never
    // undefined, whatever height GDI+ reports.
    std::int32_t lineHeight = static_cast<std::int32_t>(std::lrint(GetTextHeight(u"")));
    float squareTop = static_cast<float>(lineHeight + 5.0);
    DrawBox(Margin, Margin, GetTextWidth(u"Ornavell"), static_cast<float>(lineHeight),
            CurrentColor);
    DrawBox(Margin, squareTop, SquareSide, SquareSide, CurrentColor);
    DrawLine(Margin, squareTop, SquareSide, SquareSide, CurrentColor);

    SetFont(u"Arial", 12.0f, 0);
    SetDrawMode(0);
    std::u16string resolution = WholeNumber(dpiX) + u" x " + WholeNumber(dpiY) + u" DPI";
    DrawTextAt(ResolutionCaptionX, squareTop, resolution.c_str(), CurrentColor);
    EndDrawing();
}
