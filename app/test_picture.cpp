#include "test_picture.h"

#include "internal/ornavell_internal.h"

#include <cmath>
#include <cstdint>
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
// decimal: every digit of the exact value, so no value, however odd, can
// overflow an integer conversion. Written out here rather than by
// std::to_chars, whose floating-point tables would be most of the program.
std::u16string WholeNumber(float value) {
    // Adding zero turns a negative zero into a positive one: "0", not "-0".
    double rounded = static_cast<double>(std::nearbyint(value)) + 0.0;
    std::u16string text = std::signbit(rounded) ? u"-" : u"";
    if (std::isnan(rounded))
        return text + u"nan";
    if (std::isinf(rounded))
        return text + u"inf";
    // A whole float is m * 2^shift with m below 2^24. Its digits in base
    // 10^9, least significant first (2^128 is below 10^45), doubled shift
    // times.
    int exponent = 0;
    double fraction = std::frexp(std::fabs(rounded), &exponent);
    int shift = exponent > 24 ? exponent - 24 : 0;
    std::uint32_t limbs[5] = {static_cast<std::uint32_t>(std::ldexp(fraction, exponent - shift))};
    for (; shift > 0; --shift) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            std::uint32_t doubled = limb * 2 + carry;
            carry = doubled >= 1000000000u ? 1 : 0;
            limb = doubled - carry * 1000000000u;
        }
    }
    int top = 4;
    while (top > 0 && limbs[top] == 0)
        --top;
    for (int i = top; i >= 0; --i) {
        // Below the top limb, every limb has all nine of its digits.
        char16_t digits[9];
        int count = 0;
        std::uint32_t rest = limbs[i];
        do {
            digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
            rest /= 10;
        } while (rest != 0 || (i < top && count < 9));
        while (count > 0)
            text += digits[--count];
    }
    return text;
}

} // namespace

void DrawTestPicture(DrawingOutput output, std::int32_t unit) {
    if (BeginDrawing(output) == nullptr)
        return;
    ClearCanvas(White);
    // The picture's steps are fixed, call for call, and its tests hold it to
    // them: the page unit is set, and the resolution read, by GDI+'s own
    // calls on the canvas's graphics. SetPageUnit would set the page scale
    // in pixels too, a call the picture has never made.
    GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, unit);
    if (unit == UnitMillimeter)
        GdiPlusApi.GdipSetPageScale(CanvasState.graphics, 1.0f);
    float dpiX = 0.0f;
    float dpiY = 0.0f;
    GdiPlusApi.GdipGetDpiX(CanvasState.graphics, &dpiX);
    GdiPlusApi.GdipGetDpiY(CanvasState.graphics, &dpiY);

    float penWidth = 1.0f;
    if (unit == UnitPixel) {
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
