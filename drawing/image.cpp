// Images made from bitmaps, and drawing one onto a box.
#include "gdiplus/values.h"
#include "internal/ornavell_internal.h"
#include "internal/portability.h"
#include "internal/status.h"

#include "host/bitmap.h"
#include "internal/image_table.h"

#include <algorithm>
#include <cmath>

namespace ornavell {

namespace {

bool PositiveExtent(float value) {
    return std::isfinite(value) && value > 0.0f;
}

} // namespace

const LoadedImage* FindImage(ImageHandle handle) {
    if (handle == 0)
        return nullptr;
    for (const LoadedImage& image : CanvasState.images)
        if (image.handle == handle)
            return &image;
    return nullptr;
}

ImageHandle ImageFromBitmap(void* bitmap) {
    if (!Bound())
        return 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (bitmap == nullptr || MeasureBitmap(bitmap, &width, &height) == 0 || width <= 0 ||
        height <= 0) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    GpImage* image = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image)) != Ok)
        return 0;
    // A GDI+ that answers Ok and gives no image has still not taken the
    // bitmap: the program is told, not handed a 0 that looks like success.
    if (image == nullptr) {
        KeepFailure(GenericError);
        return 0;
    }
    ImageHandle handle = ++CanvasState.lastImage;
    CanvasState.images.push_back({handle, image, width, height});
    return handle;
}

std::int32_t DisposeImage(ImageHandle handle) {
    auto it = std::find_if(CanvasState.images.begin(), CanvasState.images.end(),
                           [handle](const LoadedImage& image) { return image.handle == handle; });
    if (handle == 0 || it == CanvasState.images.end())
        return 0;
    GpImage* image = it->image;
    CanvasState.images.erase(it);
    if (Bound())
        KeepFailure(GdiPlusApi.GdipDisposeImage(image));
    return 0;
}

void DisposeAllImages() {
    while (!CanvasState.images.empty())
        DisposeImage(CanvasState.images.back().handle);
}

namespace {

// Images are drawn in mirrored tiles (WrapModeTileFlipXY): where the box's
// edge pixels are sampled between the image's last pixel and the next
// tile's, that next pixel is the same one, so the edges keep the image's own
// colours. A plain tile would blend in the far side's, and a clamp fades them
// towards transparent.

// GDI+'s interpolation modes for the three qualities.
constexpr std::int32_t InterpolationModes[] = {InterpolationModeNearestNeighbor,
                                               InterpolationModeHighQualityBilinear,
                                               InterpolationModeHighQualityBicubic};

// Today's road where GDI+ has no draw-image call: the box filled with the
// image as a texture, mirrored at its edges.
ORNAVELL_NOINLINE void FillWithImage(const LoadedImage& loaded, float x, float y, float w,
                                     float h) {
    GpBrush* texture = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCreateTexture(loaded.image, WrapModeTileFlipXY, &texture)) !=
            Ok ||
        texture == nullptr)
        return;
    // Image pixels are scaled to the box, then moved to its corner.
    KeepFailure(GdiPlusApi.GdipTranslateTextureTransform(texture, x, y, MatrixOrderPrepend));
    KeepFailure(GdiPlusApi.GdipScaleTextureTransform(texture, w / static_cast<float>(loaded.width),
                                                     h / static_cast<float>(loaded.height),
                                                     MatrixOrderPrepend));
    KeepFailure(GdiPlusApi.GdipFillRectangle(CanvasState.graphics, texture, x, y, w, h));
    GdiPlusApi.GdipDeleteBrush(texture);
}

bool HaveAttributes() {
    return GdiPlusApi.GdipCreateImageAttributes != nullptr &&
           GdiPlusApi.GdipSetImageAttributesWrapMode != nullptr &&
           GdiPlusApi.GdipSetImageAttributesColorMatrix != nullptr &&
           GdiPlusApi.GdipDisposeImageAttributes != nullptr;
}

// The one temporary of an image call: attributes mirroring the whole image
// at its edges (GDI+ otherwise blends a scaled image's far edges with
// transparency) and multiplying it by the tint. Null where GDI+ has none to
// give, or nothing to change. A part is not mirrored: beyond its source
// rectangle lies the rest of the image, and a GDI+ (libgdiplus) then tiles
// the part beyond the box.
GpImageAttributes* MakeAttributes(bool mirrored) {
    std::uint32_t tint = CanvasState.imageSettings.tint;
    if (!HaveAttributes() || (!mirrored && tint == DefaultImageTint))
        return nullptr;
    GpImageAttributes* attributes = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCreateImageAttributes(&attributes)) != Ok)
        return nullptr;
    if (mirrored)
        KeepFailure(
            GdiPlusApi.GdipSetImageAttributesWrapMode(attributes, WrapModeTileFlipXY, 0, 0));
    if (tint != DefaultImageTint) {
        // Rows are red, green, blue, alpha and the constant term: each
        // channel times its tint channel.
        REAL matrix[25] = {};
        for (int channel = 0; channel < 4; ++channel)
            matrix[channel * 6] = static_cast<REAL>((tint >> (8 * channel)) & 0xFFu) / 255.0f;
        matrix[24] = 1.0f;
        KeepFailure(GdiPlusApi.GdipSetImageAttributesColorMatrix(
            attributes, ColorAdjustTypeDefault, 1, matrix, nullptr, ColorMatrixFlagsDefault));
    }
    return attributes;
}

// Draws the source rectangle of the image onto the box with the canvas's
// image settings.
void DrawImageRect(const LoadedImage& loaded, bool whole, float sx, float sy, float sw, float sh,
                   float x, float y, float w, float h) {
    if (CanvasState.imageSettings.tint != DefaultImageTint && !HaveAttributes()) {
        KeepFailure(NotImplemented);
        return;
    }
    GpImageAttributes* attributes = MakeAttributes(whole);
    // GDI+ samples the nearest pixel from pixel corners unless told that
    // pixels are centred on the half: a box's edge blocks then come out
    // half a pixel short and long.
    bool nearest = CanvasState.imageSettings.quality == ImageNearest;
    if (nearest)
        KeepFailure(GdiPlusApi.GdipSetPixelOffsetMode(CanvasState.graphics, PixelOffsetModeHalf));
    KeepFailure(GdiPlusApi.GdipDrawImageRectRect(CanvasState.graphics, loaded.image, x, y, w, h, sx,
                                                 sy, sw, sh, UnitPixel, attributes, nullptr,
                                                 nullptr));
    if (nearest)
        KeepFailure(GdiPlusApi.GdipSetPixelOffsetMode(CanvasState.graphics, PixelOffsetModeNone));
    if (attributes != nullptr)
        GdiPlusApi.GdipDisposeImageAttributes(attributes);
}

} // namespace

std::int32_t DrawImage(ImageHandle handle, float x, float y, float w, float h) {
    if (CanvasState.graphics == nullptr)
        return 0;
    const LoadedImage* loaded = FindImage(handle);
    if (loaded == nullptr || !std::isfinite(x) || !std::isfinite(y) || !PositiveExtent(w) ||
        !PositiveExtent(h)) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    if (GdiPlusApi.GdipDrawImageRectRect == nullptr) {
        FillWithImage(*loaded, x, y, w, h);
        return 0;
    }
    // Only an enlarged image samples beyond its edges enough to show it:
    // at its size or smaller it is drawn without the mirroring, which
    // costs GDI+'s fast road (50 to 85 times the raw call for 800 x 600 at
    // 1:1, measured on both GDI+s; bench/image_cost).
    float width = static_cast<float>(loaded->width);
    float height = static_cast<float>(loaded->height);
    DrawImageRect(*loaded, w > width || h > height, 0.0f, 0.0f, width, height, x, y, w, h);
    return 0;
}

std::int32_t SetImageQuality(std::int32_t quality) {
    if (CanvasState.graphics == nullptr)
        return 0;
    if (quality < ImageNearest || quality > ImageBicubic) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    CanvasState.imageSettings.quality = quality;
    KeepFailure(
        GdiPlusApi.GdipSetInterpolationMode(CanvasState.graphics, InterpolationModes[quality]));
    return 0;
}

std::int32_t SetImageTint(Color tint) {
    if (CanvasState.graphics == nullptr)
        return 0;
    if (tint == CurrentColor)
        tint = CanvasState.color;
    if (tint < 0 || tint > 0xFFFFFFFFLL) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    CanvasState.imageSettings.tint = static_cast<std::uint32_t>(tint);
    return 0;
}

void RestoreImageSettings(const ImageSettings& saved) {
    // GDI+ has put its interpolation mode back with the state; a GDI+ that
    // kept the inner one is given the outer one again.
    if (saved.quality != CanvasState.imageSettings.quality)
        KeepFailure(GdiPlusApi.GdipSetInterpolationMode(CanvasState.graphics,
                                                        InterpolationModes[saved.quality]));
    CanvasState.imageSettings = saved;
}

std::int32_t GetImageSize(ImageHandle handle, std::int32_t* width, std::int32_t* height) {
    const LoadedImage* loaded = FindImage(handle);
    if (loaded == nullptr || width == nullptr || height == nullptr) {
        KeepFailure(InvalidParameter);
        return InvalidParameter;
    }
    *width = loaded->width;
    *height = loaded->height;
    return 0;
}

std::int32_t DrawImagePart(ImageHandle handle, float sx, float sy, float sw, float sh, float x,
                           float y, float w, float h) {
    if (CanvasState.graphics == nullptr || !HaveEntry(GdiPlusApi.GdipDrawImageRectRect))
        return 0;
    const LoadedImage* loaded = FindImage(handle);
    if (loaded == nullptr || !std::isfinite(sx) || !std::isfinite(sy) || !PositiveExtent(sw) ||
        !PositiveExtent(sh) || !std::isfinite(x) || !std::isfinite(y) || !PositiveExtent(w) ||
        !PositiveExtent(h)) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    DrawImageRect(*loaded, false, sx, sy, sw, sh, x, y, w, h);
    return 0;
}

} // namespace ornavell
