// Hatch and texture brushes, images and their texture transforms on the
// double: exact sequences, what replaces what, and what bad input gets.
#include "fixture.h"

#include <cmath>
#include <functional>
#include <limits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using FillTest = DoubleTest;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// A bitmap the double's host knows: 4 x 2 pixels.
void* const Bitmap = reinterpret_cast<void*>(0xB170);

// Supplies a canvas with one live image. Tests that need an image before any canvas is open set up
// the bitmap themselves.
class ImageTest : public DoubleTest {
  protected:
    ImageHandle image = 0;
    // The bitmap's size is registered first, because ImageFromBitmap refuses a bitmap the host
    // cannot measure. The canvas uses up numbers 1 to 6, so the image is image#7 and the first
    // brush a test makes is brush#8.
    void OpenWithImage() {
        gd::Double().config.bitmaps[reinterpret_cast<std::uintptr_t>(Bitmap)] = {4, 2};
        OpenCanvas();
        image = ImageFromBitmap(Bitmap);
        ASSERT_NE(image, 0u);
        ForgetCalls();
    }
};

TEST_F(FillTest, HatchReplacesTheBrushUntilSetColorAndLeavesThePen) {
    OpenCanvas();
    GpPen* pen = CanvasState.pen;
    // The new brush is made before the old one is deleted, the reverse of SetColor's order. That
    // is what lets a refused hatch leave the current brush in place.
    EXPECT_EQ(SetHatch(5, 0xFF0000FFu, 0xFFFFFFFFu), 0);
    EXPECT_THAT(Calls(), ElementsAre("GdipCreateHatchBrush(5, 0xFFFF0000, 0xFFFFFFFF) -> brush#7",
                                     "GdipDeleteBrush(brush#2)"));
    EXPECT_EQ(CanvasState.brushKind, BrushKindHatch);
    EXPECT_EQ(CanvasState.pen, pen);
    ForgetCalls();
    DrawBox(1, 2, 3, 4, CurrentColor);
    EXPECT_THAT(Calls(), ElementsAre("GdipFillRectangle(graphics#1, brush#7, 1, 2, 3, 4)"));

    // A pen rebuilt under a hatch keeps the solid colour, not the hatch.
    ForgetCalls();
    // The pen is made from the stored colour with GdipCreatePen1, because a pen made from the
    // current brush would draw its lines in the hatch pattern. The colour is still the default
    // white, as SetHatch does not store its own colours as the current one.
    RebuildPen();
    EXPECT_EQ(gd::CountCalls("GdipCreatePen1"), 1u);
    EXPECT_EQ(gd::Get(CanvasState.pen).argb, 0xFFFFFFFFu);

    ForgetCalls();
    // SetColor is the way back to a solid brush. It deletes the hatch brush just as it would a
    // solid one.
    SetColor(0xFF00FF00u, 1.0f);
    EXPECT_EQ(gd::CountCalls("GdipDeleteBrush"), 1u);
    EXPECT_EQ(gd::Get(CanvasState.brush).brushType, 0);
    EXPECT_EQ(CanvasState.brushKind, BrushKindSolid);
}

TEST_F(FillTest, ARefusedHatchKeepsTheBrushAndTheStatus) {
    OpenCanvas();
    GpBrush* brush = CanvasState.brush;
    // GDI+ numbers its hatch styles from 0 to 52, so these lie just below, just above and far
    // beyond the range.
    for (std::int32_t style : {-1, 53, 1 << 30}) {
        SetHatch(style, 0xFF000000u, 0xFFFFFFFFu);
        EXPECT_EQ(CanvasState.brush, brush);
        EXPECT_EQ(CanvasState.brushKind, BrushKindSolid);
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
    }
    // The highest style is accepted, which also shows that the refusals before it left the canvas
    // able to take a new brush.
    SetHatch(52, 0xFF000000u, 0xFFFFFFFFu);
    EXPECT_EQ(gd::Get(CanvasState.brush).hatchStyle, 52);
}

// The whole image in one draw-image call, with attributes of its own that
// mirror its edges, disposed of right after.
TEST_F(ImageTest, DrawImageDrawsTheWholeImageIntoTheBoxWithMirroredEdges) {
    OpenWithImage();
    EXPECT_EQ(DrawImage(image, 10, 20, 40, 10), 0);
    EXPECT_THAT(Calls(),
                ElementsAre("GdipCreateImageAttributes() -> attributes#8",
                            "GdipSetImageAttributesWrapMode(attributes#8, 3, 0x00000000, 0)",
                            "GdipDrawImageRectRect(graphics#1, image#7, 10, 20, 40, 10, 0, "
                            "0, 4, 2, 2, attributes#8, null, null)",
                            "GdipDisposeImageAttributes(attributes#8)"));
    EXPECT_EQ(GetLastStatus(), Ok);
    EXPECT_EQ(gd::LiveCount(gd::Kind::ImageAttributes), 0u);
    // At its size or smaller nothing beyond its edges shows: no attributes,
    // and GDI+'s fast road.
    ForgetCalls();
    DrawImage(image, 10, 20, 4, 2);
    DrawImage(image, 10, 20, 3, 1.5f);
    EXPECT_THAT(Calls(), ElementsAre("GdipDrawImageRectRect(graphics#1, image#7, 10, 20, 4, 2, 0, "
                                     "0, 4, 2, 2, null, null, null)",
                                     "GdipDrawImageRectRect(graphics#1, image#7, 10, 20, 3, 1.5, "
                                     "0, 0, 4, 2, 2, null, null, null)"));
}

// Without the draw-image call the box is filled with the image as a
// texture, as before there was one.
TEST_F(ImageTest, WithoutTheDrawImageCallTheBoxIsFilledWithTheImage) {
    gd::Double().config.unresolved = {"GdipDrawImageRectRect"};
    OpenWithImage();
    EXPECT_EQ(DrawImage(image, 10, 20, 40, 10), 0);
    EXPECT_THAT(Calls(), ElementsAre("GdipCreateTexture(image#7, 3) -> brush#8",
                                     "GdipTranslateTextureTransform(brush#8, 10, 20, 0)",
                                     "GdipScaleTextureTransform(brush#8, 10, 5, 0)",
                                     "GdipFillRectangle(graphics#1, brush#8, 10, 20, 40, 10)",
                                     "GdipDeleteBrush(brush#8)"));
    EXPECT_EQ(GetLastStatus(), Ok);
}

// Quality is the graphics' interpolation mode; nearest pixels are sampled at
// pixel centres for the one call. The tint is a colour matrix of its
// channels over 255, on a part too (which is otherwise drawn without
// attributes). Both come back with RestoreState and EndGroup.
TEST_F(ImageTest, QualityAndTintReachTheImageCallsAndComeBackWithTheState) {
    OpenWithImage();
    SetImageQuality(ImageNearest);
    EXPECT_EQ(gd::Get(CanvasState.graphics).modes.interpolation, 5);
    DrawImagePart(image, 0, 0, 2, 2, 0, 0, 20, 20);
    EXPECT_THAT(Calls(), ElementsAre("GdipSetInterpolationMode(graphics#1, 5)",
                                     "GdipSetPixelOffsetMode(graphics#1, 4)",
                                     "GdipDrawImageRectRect(graphics#1, image#7, 0, 0, 20, 20, 0, "
                                     "0, 2, 2, 2, null, null, null)",
                                     "GdipSetPixelOffsetMode(graphics#1, 3)"));
    SaveState();
    SetImageQuality(ImageBilinear);
    SetImageTint(Rgba(255, 0, 51, 128));
    ForgetCalls();
    DrawImagePart(image, 0, 0, 2, 2, 0, 0, 20, 20);
    EXPECT_EQ(gd::Get(CanvasState.graphics).modes.interpolation, 6);
    EXPECT_THAT(Calls(),
                ElementsAre("GdipCreateImageAttributes() -> attributes#9",
                            "GdipSetImageAttributesColorMatrix(attributes#9, 0, 1, {1 0 "
                            "0.20000000298023224 0.50196081399917603}, null, 0)",
                            "GdipDrawImageRectRect(graphics#1, image#7, 0, 0, 20, 20, 0, 0, 2, 2, "
                            "2, attributes#9, null, null)",
                            "GdipDisposeImageAttributes(attributes#9)"));
    RestoreState();
    EXPECT_EQ(gd::Get(CanvasState.graphics).modes.interpolation, 5);
    EXPECT_EQ(CanvasState.imageSettings.tint, DefaultImageTint);
    BeginGroup();
    SetImageTint(CurrentColor); // the current colour, opaque white here
    SetImageQuality(ImageBicubic);
    EndGroup();
    EXPECT_EQ(CanvasState.imageSettings.quality, ImageNearest);
    EXPECT_EQ(gd::Get(CanvasState.graphics).modes.interpolation, 5);
    EXPECT_EQ(GetLastStatus(), Ok);
    EXPECT_EQ(gd::LiveCount(gd::Kind::ImageAttributes), 0u);
}

TEST_F(ImageTest, BadQualitiesAndTintsChangeNothing) {
    OpenWithImage();
    SetImageTint(Rgba(10, 20, 30, 40));
    for (std::int32_t quality : {-1, 3, 7})
        SetImageQuality(quality);
    for (Color tint : {Color{-1}, Color{0x100000000LL}, CurrentColor + 1})
        SetImageTint(tint);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    EXPECT_EQ(CanvasState.imageSettings.quality, ImageBicubic);
    EXPECT_EQ(CanvasState.imageSettings.tint, Rgba(10, 20, 30, 40));
}

// A tint needs the colour matrix: without it the image is not drawn as if
// untinted.
TEST_F(ImageTest, ATintWithoutImageAttributesDrawsNothing) {
    gd::Double().config.unresolved = {"GdipSetImageAttributesColorMatrix"};
    OpenWithImage();
    DrawImage(image, 0, 0, 8, 4);
    EXPECT_EQ(gd::CountCalls("GdipDrawImageRectRect"), 1u);
    SetImageTint(Rgba(255, 255, 255, 128));
    ForgetCalls();
    DrawImage(image, 0, 0, 8, 4);
    DrawImagePart(image, 0, 0, 2, 2, 0, 0, 8, 4);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(GetLastStatus(), NotImplemented);
}

// The texture transform the calls build, checked on the image's corners.
TEST_F(ImageTest, TheImageCornersLandOnTheBoxCorners) {
    OpenWithImage();
    // The same two steps on the current texture, whose matrix stays to be read.
    SetTexture(image);
    // Each step is put in front of the matrix built so far, so the step called last acts on a
    // point first. Translating before scaling in code thus scales the image and then moves it. In
    // the other order the offset would be scaled too, and x = 4 would land on 10 * (4 + 10) = 140.
    TranslateTexture(10, 20);
    ScaleTexture(10, 5);
    gd::Matrix placed = gd::Get(CanvasState.brush).matrix;
    EXPECT_EQ(placed.Apply(0, 0).X, 10.0f);
    EXPECT_EQ(placed.Apply(0, 0).Y, 20.0f);
    // The far corner of the 4 x 2 image: 4 * 10 + 10 = 50 and 2 * 5 + 20 = 30, which is the far
    // corner of a 40 x 10 box at 10, 20.
    EXPECT_EQ(placed.Apply(4, 2).X, 50.0f);
    EXPECT_EQ(placed.Apply(4, 2).Y, 30.0f);
}

// Unlike the texture in DrawImage, this one stays as the canvas's brush, and it is created with
// mode 0 where DrawImage uses 3. Shapes filled with CurrentColor use it together with whatever
// transforms have built up.
TEST_F(ImageTest, TextureIsTheCurrentBrushAndItsTransformsApplyToIt) {
    OpenWithImage();
    EXPECT_EQ(SetTexture(image), 0);
    EXPECT_THAT(Calls(), ElementsAre("GdipCreateTexture(image#7, 0) -> brush#8",
                                     "GdipDeleteBrush(brush#2)"));
    EXPECT_EQ(CanvasState.brushKind, BrushKindTexture);
    ForgetCalls();
    TranslateTexture(3, 4);
    ScaleTexture(2, 0.5f);
    RotateTexture(90);
    // The centre and radii become a bounding box, 10 - 5 = 5 for the corner and 2 * 5 = 10 for the
    // size.
    DrawEllipse(10, 10, 5, 5, CurrentColor);
    ResetTexture();
    EXPECT_THAT(Calls(), ElementsAre("GdipTranslateTextureTransform(brush#8, 3, 4, 0)",
                                     "GdipScaleTextureTransform(brush#8, 2, 0.5, 0)",
                                     "GdipRotateTextureTransform(brush#8, 90, 0)",
                                     "GdipFillEllipse(graphics#1, brush#8, 5, 5, 10, 10)",
                                     "GdipResetTextureTransform(brush#8)"));
    EXPECT_EQ(gd::Get(CanvasState.brush).matrix, gd::Matrix{});
    // The image may go while its texture is current: GDI+ holds its own copy.
    DisposeImage(image);
    // Replacing the texture deletes its brush after the image has gone, and the double would
    // record an error if that touched a dead handle.
    SetHatch(0, 0xFF000000u, 0xFFFFFFFFu);
    EXPECT_EQ(gd::LiveCount(gd::Kind::Image), 0u);
}

TEST_F(ImageTest, TextureTransformsWithoutATextureOrFiniteArgumentsChangeNothing) {
    OpenWithImage();
    struct {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*call)();
    } calls[] = {
        {"translate", [] { TranslateTexture(1, 2); }},
        {"scale", [] { ScaleTexture(2, 2); }},
        {"rotate", [] { RotateTexture(30); }},
        {"reset", [] { ResetTexture(); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        c.call(); // a solid brush is current
        EXPECT_THAT(Calls(), IsEmpty());
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
    }
    // With a texture current the brush no longer causes a refusal, so the loop below tests the
    // arguments alone.
    SetTexture(image);
    ForgetCalls();
    // The bad value goes first in one call and second in another, so both coordinates have to be
    // checked.
    for (float bad : {NaN, std::numeric_limits<float>::infinity()}) {
        TranslateTexture(bad, 0);
        ScaleTexture(1, bad);
        RotateTexture(bad);
        EXPECT_THAT(Calls(), IsEmpty());
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
    }
    // None of the refused calls may leave a partial transform behind.
    EXPECT_EQ(gd::Get(CanvasState.brush).matrix, gd::Matrix{});
}

// DrawImage returns 0 even when it refuses, so a caller learns of it only from GetLastStatus. The
// checks come before any GDI+ call, which is why not even a texture is created.
TEST_F(ImageTest, BadImagesAndBoxesDrawNothing) {
    OpenWithImage();
    ImageHandle freed = ImageFromBitmap(Bitmap);
    DisposeImage(freed);
    DisposeImage(freed); // harmless
    // 0 is the handle that stands for no image, and disposing it does nothing.
    DisposeImage(0);
    ForgetCalls();
    struct {
        const char* name;
        ImageHandle image;
        float x, y, w, h;
    } cases[] = {
        {"no image", 0, 0, 0, 10, 10},
        {"freed image", freed, 0, 0, 10, 10},
        {"zero width", image, 0, 0, 0, 10},
        {"negative height", image, 0, 0, 10, -1},
        {"NaN width", image, 0, 0, NaN, 5},
        {"NaN corner", image, NaN, 0, 10, 10},
        {"infinite height", image, 0, 0, 10, std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawImage(c.image, c.x, c.y, c.w, c.h), 0);
        EXPECT_THAT(Calls(), IsEmpty());
        EXPECT_EQ(GetLastStatus(), InvalidParameter);
    }
    GpBrush* brush = CanvasState.brush;
    // A refused SetTexture keeps the current brush, as a refused SetHatch does.
    SetTexture(freed);
    SetTexture(0);
    EXPECT_EQ(CanvasState.brush, brush);
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    EXPECT_THAT(Calls(), IsEmpty());
}

// A freed handle is never given out again: the next image gets another, and
// the freed one stays refused by everything that takes an image.
TEST_F(ImageTest, AFreedHandleStaysRefusedAfterANewImage) {
    OpenWithImage();
    ImageHandle freed = ImageFromBitmap(Bitmap);
    DisposeImage(freed);
    ImageHandle next = ImageFromBitmap(Bitmap);
    ASSERT_NE(next, 0u);
    EXPECT_NE(next, freed);
    EXPECT_NE(next, image);
    const GpImage* nextImage = CanvasState.images.back().image;
    ForgetCalls();
    DrawImage(freed, 0, 0, 4, 4);
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    GpBrush* brush = CanvasState.brush;
    SetTexture(freed);
    EXPECT_EQ(CanvasState.brush, brush);
    EXPECT_EQ(GetLastStatus(), InvalidParameter);
    DisposeImage(freed);
    EXPECT_THAT(Calls(), IsEmpty());
    ASSERT_NE(gd::Find(nextImage), nullptr); // still live
    DrawImage(next, 0, 0, 4, 4);
    EXPECT_EQ(gd::CountCalls("GdipDrawImageRectRect"), 1u);
    EXPECT_EQ(GetLastStatus(), Ok);
}

TEST_F(ImageTest, ImagesOutliveTheCanvasAndGoWithGdiPlus) {
    gd::Double().config.bitmaps[reinterpret_cast<std::uintptr_t>(Bitmap)] = {4, 2};
    // Images need GDI+ started but no open canvas, so both are made before the first BeginDrawing.
    ASSERT_EQ(InitGdiPlus(), 1);
    ImageHandle first = ImageFromBitmap(Bitmap);
    ImageHandle second = ImageFromBitmap(Bitmap);
    EXPECT_NE(first, second);
    ASSERT_NE(BeginDrawing(Output), nullptr);
    EndDrawing();
    EXPECT_EQ(gd::LiveCount(gd::Kind::Image), 2u);
    ASSERT_NE(BeginDrawing(Output), nullptr);
    // Uses an image made before the first canvas on the second one, so the handle has outlived a
    // whole EndDrawing.
    DrawImage(second, 0, 0, 8, 8);
    EXPECT_EQ(GetLastStatus(), Ok);
    EndDrawing();
    ShutdownGdiPlus(); // the ledger check in TearDown sees both disposed
    // The list has to be emptied as part of the shutdown, since the double counts a GDI+ call made
    // after it as an error.
    EXPECT_TRUE(CanvasState.images.empty());
}

// Every refusal gives 0 and keeps a status: InvalidParameter for a bitmap
// that is null, unknown or has no size, GDI+'s own otherwise.
TEST_F(ImageTest, ImageFromBitmapRefusesWhatItCannotMeasureOrGdiPlusRefuses) {
    void* const flat = reinterpret_cast<void*>(0xF1A0);
    gd::Double().config.bitmaps[reinterpret_cast<std::uintptr_t>(flat)] = {4, 0};
    OpenWithImage();
    const struct {
        const char* name;
        void* bitmap;
        std::function<void()> arrange;
        GpStatus kept;
    } cases[] = {
        {"null", nullptr, [] {}, InvalidParameter},
        {"unknown to the host", reinterpret_cast<void*>(0xBAD0), [] {}, InvalidParameter},
        {"no height", flat, [] {}, InvalidParameter},
        {"refused by GDI+", Bitmap, [] { gd::FailCall("GdipCreateBitmapFromHBITMAP", 3, 1); }, 3},
        {"Ok from GDI+ but no image", Bitmap,
         [] { gd::NullHandleFrom("GdipCreateBitmapFromHBITMAP"); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        ForgetCalls();
        EXPECT_EQ(ImageFromBitmap(c.bitmap), 0u);
        if (c.bitmap == nullptr) {
            EXPECT_THAT(Calls(), IsEmpty()); // not even asked of the host
        }
        EXPECT_EQ(GetLastStatus(), c.kept);
        EXPECT_EQ(gd::LiveCount(gd::Kind::Image), 1u);
        EXPECT_EQ(CanvasState.images.size(), 1u);
    }
    gd::Double().nullHandles.clear();
    // Attributes GDI+ refuses draw the image without them and leak nothing.
    gd::FailCall("GdipCreateImageAttributes", 3, 1);
    DrawImage(image, 0, 0, 4, 4);
    EXPECT_EQ(gd::CountCalls("GdipDrawImageRectRect"), 1u);
    EXPECT_EQ(GetLastStatus(), 3);
    EXPECT_EQ(gd::LiveCount(gd::Kind::ImageAttributes), 0u);
}

} // namespace
