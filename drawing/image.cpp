// Images made from bitmaps, and drawing one onto a box.
#include "internal/ornavell_internal.h"
#include "internal/status.h"

#include "host/bitmap.h"
#include "internal/image_table.h"

#include <algorithm>
#include <cmath>

namespace ornavell {

namespace {

// Mirrored tiles: where the box's edge pixels are sampled between the
// image's last pixel and the next tile's, that next pixel is the same one,
// so the edges keep the image's own colours. A plain tile would blend in the
// far side's, and a clamp fades them towards transparent.
constexpr std::int32_t WrapModeTileFlipXY = 3;

constexpr GpStatus GenericError = 1;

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

std::int32_t DrawImage(ImageHandle handle, float x, float y, float w, float h) {
    if (CanvasState.graphics == nullptr)
        return 0;
    const LoadedImage* loaded = FindImage(handle);
    if (loaded == nullptr || !std::isfinite(x) || !std::isfinite(y) || !PositiveExtent(w) ||
        !PositiveExtent(h)) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    GpBrush* texture = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCreateTexture(loaded->image, WrapModeTileFlipXY, &texture)) !=
            Ok ||
        texture == nullptr)
        return 0;
    // Image pixels are scaled to the box, then moved to its corner.
    KeepFailure(GdiPlusApi.GdipTranslateTextureTransform(texture, x, y, MatrixOrderPrepend));
    KeepFailure(GdiPlusApi.GdipScaleTextureTransform(texture, w / static_cast<float>(loaded->width),
                                                     h / static_cast<float>(loaded->height),
                                                     MatrixOrderPrepend));
    KeepFailure(GdiPlusApi.GdipFillRectangle(CanvasState.graphics, texture, x, y, w, h));
    GdiPlusApi.GdipDeleteBrush(texture);
    return 0;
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
    // The graphics' own interpolation mode, set when the canvas opened,
    // scales it; no attributes, so the image's colours reach the page as
    // they are.
    KeepFailure(GdiPlusApi.GdipDrawImageRectRect(CanvasState.graphics, loaded->image, x, y, w, h,
                                                 sx, sy, sw, sh, UnitPixel, nullptr, nullptr,
                                                 nullptr));
    return 0;
}

} // namespace ornavell
