// UTF-8 and wide texts draw the very pixels of their UTF-16 form; outlined
// text that Wine cannot build a path for is filled, and the refusal kept.
#include "fixture.h"

#include <functional>
#include <limits>
#include <vector>

namespace {

class TextEncodingTest : public WineTest {
  protected:
    // The image after one text drawn on a white canvas in 30-pixel Arial.
    std::vector<bool> Drawn(const std::function<void()>& draw, std::int32_t mode = 0) {
        OpenWhite(1.0f, mode);
        SetFont(u"Arial", 30.0f, 0);
        draw();
        EndDrawing();
        std::vector<bool> ink;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                ink.push_back(Ink(x, y));
        return ink;
    }
    static int Count(const std::vector<bool>& ink) {
        int n = 0;
        for (bool b : ink)
            n += b;
        return n;
    }
};

TEST_F(TextEncodingTest, Utf8AndWideTextsCoverTheSamePixels) {
    std::vector<bool> utf16 =
        Drawn([] { DrawTextAt(100, 100, u"Ornavell \u00e9\u20ac", CurrentColor); });
    std::vector<bool> utf8 =
        Drawn([] { DrawTextAt(100, 100, "Ornavell \xC3\xA9\xE2\x82\xAC", CurrentColor); });
    EXPECT_GT(Count(utf16), 500);
    EXPECT_TRUE(utf8 == utf16);
#ifdef _WIN32 // wide texts are UTF-16 only there
    std::vector<bool> wide =
        Drawn([] { DrawTextAt(100, 100, L"Ornavell \u00e9\u20ac", CurrentColor); });
    EXPECT_TRUE(wide == utf16);
#endif
    // A different text really draws differently.
    std::vector<bool> other = Drawn([] { DrawTextAt(100, 100, "Ornavell ee", CurrentColor); });
    EXPECT_FALSE(other == utf16);
}

// Wine 8 refuses the glyph path of every text: the outlined text is filled
// instead, where the filled one is, and GetLastStatus says what was refused.
TEST_F(TextEncodingTest, RefusedOutlineIsFilledAndItsStatusKept) {
    GetLastStatus();
    std::vector<bool> outlined =
        Drawn([] { DrawTextAt(100, 100, u"Ornavell", CurrentColor); }, DrawModeOutline);
    GpStatus status = GetLastStatus();
    std::vector<bool> filled = Drawn([] { DrawTextAt(100, 100, u"Ornavell", CurrentColor); });
    EXPECT_EQ(GetLastStatus(), Ok);
    if (status == Ok) {
        // A GDI+ that builds glyph paths: outlined ink, inside the filled.
        EXPECT_GT(Count(outlined), 100);
        return;
    }
    EXPECT_EQ(status, InvalidParameter);
    EXPECT_TRUE(outlined == filled);
}

TEST_F(TextEncodingTest, RefusedCallsAreReadBackOnce) {
    OpenWhite(1.0f, 0);
    GetLastStatus();
    SetPageUnit(UnitPixel, -1.0f); // no page scale below 0
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    EXPECT_EQ(GetLastStatus(), Ok);
    // No unit 7, nor a NaN scale: libgdiplus takes both with Ok.
    SetPageUnit(7, 1.0f);
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    SetPageUnit(UnitPixel, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    ScaleBy(1e30f * 1e30f, 1); // infinite: refused by the library itself
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    DrawBox(10, 10, 10, 10, CurrentColor);
    EXPECT_EQ(GetLastStatus(), Ok);
    EndDrawing();
    EXPECT_TRUE(Ink(15, 15));
}

} // namespace
