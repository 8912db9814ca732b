// The gallery's sheet on the double: in both units every cell is drawn and
// labelled, GDI+ refuses nothing, and every object it made is gone.
#include "fixture.h"

#include "gallery.h"

namespace {

using GalleryTest = DoubleTest;

TEST_F(GalleryTest, EveryCellIsDrawnWithNoFailureAndNothingLeftAlive) {
    void* bitmap = reinterpret_cast<void*>(0xB170);
    gd::Double().config.bitmaps[reinterpret_cast<std::uintptr_t>(bitmap)] = {GalleryTileSize,
                                                                             GalleryTileSize};
    ASSERT_EQ(InitGdiPlus(), 1);
    ImageHandle image = ImageFromBitmap(bitmap);
    ASSERT_NE(image, 0u);
    for (std::int32_t unit : {UnitPixel, UnitMillimeter}) {
        SCOPED_TRACE(unit);
        ForgetCalls();
        DrawGallery(Output, unit, image, image);
        EXPECT_EQ(GetLastStatus(), Ok);
        EXPECT_EQ(CanvasState.graphics, nullptr);
        EXPECT_EQ(gd::LiveCount(), 1u) << "only the image outlives the sheet";
        // One group per cell and three more nested in one; each label a text.
        EXPECT_EQ(gd::CountCalls("GdipBeginContainer2"), GalleryCells + 3u);
        EXPECT_EQ(gd::CountCalls("GdipEndContainer"), GalleryCells + 3u);
        EXPECT_GE(gd::CountCalls("GdipDrawString"), GalleryCells + 1u);
        EXPECT_EQ(gd::CountCalls("GdipCreateHatchBrush"), 3u);
        EXPECT_GE(gd::CountCalls("GdipCreateTexture"), 2u);
        EXPECT_GE(gd::CountCalls("GdipDrawImageRectRect"), 1u);
    }
    DisposeImage(image);
}

} // namespace
