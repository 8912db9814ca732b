// The largest image: every operation on it works, so anything larger is
// refused when it is asked for, the same on both hosts. The limit itself is
// measured (host/image.h); these checks stay cheap: nothing near the limit's
// gigabytes is allocated.
#include "fixture.h"

namespace {

using ImageSizeTest = PixelTest;

TEST_F(ImageSizeTest, AnythingLargerThanTheLargestImageIsRefused) {
    // libgdiplus's PNG writer crashes once the 32-bit copy reaches 2^31 bytes.
    EXPECT_LT(LargestImagePixels * 4, 1LL << 31);
    struct {
        int width, height;
    } tooLarge[] = {
        {LargestImageSide + 1, 1},
        {1, LargestImageSide + 1},
        {23171, 23171}, // the smallest square past 2^31 bytes at 32 bits
        {LargestImageSide, static_cast<int>(LargestImagePixels / LargestImageSide) + 1},
        {1 << 16, 1 << 16},
    };
    for (auto [width, height] : tooLarge) {
        HostImage* refused = CreateImage(width, height, 24);
        EXPECT_EQ(refused, nullptr) << width << " x " << height;
        FreeImage(refused);
    }
}

// The widest and the tallest images draw to their far end (a libgdiplus
// bitmap one pixel wider draws nothing at all).
TEST_F(ImageSizeTest, TheWidestAndTallestImagesDrawToTheirLastPixel) {
    for (auto [width, height] : {std::pair{LargestImageSide, 1}, {1, LargestImageSide}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        HostImage* side = CreateImage(width, height, 24);
        ASSERT_NE(side, nullptr);
        ASSERT_NE(BeginDrawing(ImageOutput(side)), nullptr);
        DrawBox(static_cast<float>(width - 1), static_cast<float>(height - 1), 1, 1, 0xFFFFFFFFu);
        EndDrawing();
        const unsigned char* last =
            ImagePixels(side) + (height - 1) * ImageStride(side) + 3 * (width - 1);
        EXPECT_EQ((Bgr{last[0], last[1], last[2]}), (Bgr{255, 255, 255}));
        FreeImage(side);
    }
}

} // namespace
