// Hatch and texture brushes as the current brush, and the texture's place.
#include "gdiplus/values.h"
#include "internal/ornavell_internal.h"
#include "internal/status.h"

#include "internal/image_table.h"

#include <cmath>

namespace ornavell {

namespace {

// The current texture brush, or null (and InvalidParameter kept) when the
// call cannot apply: another brush is current, or an argument is not finite
// (a texture matrix with such an element could never be undone short of
// ResetTexture, and nothing filled through it would mean anything).
GpBrush* TextureToPlace(bool finite) {
    if (CanvasState.brushKind != BrushKindTexture || CanvasState.brush == nullptr || !finite) {
        KeepFailure(InvalidParameter);
        return nullptr;
    }
    return CanvasState.brush;
}

} // namespace

// A hatch or texture leaves the pen as SetColor made it, so lines keep their
// solid colour; a gradient rebuilds the pen from itself (gradient.cpp).
void ReplaceBrush(GpBrush* brush, std::int32_t kind) {
    if (CanvasState.brush != nullptr)
        GdiPlusApi.GdipDeleteBrush(CanvasState.brush);
    CanvasState.brush = brush;
    CanvasState.brushKind = kind;
}

std::int32_t SetHatch(std::int32_t style, std::uint32_t foreRgba, std::uint32_t backRgba) {
    if (CanvasState.graphics == nullptr)
        return 0;
    GpBrush* brush = nullptr;
    GpStatus status =
        GdiPlusApi.GdipCreateHatchBrush(style, ToArgb(foreRgba), ToArgb(backRgba), &brush);
    if (KeepFailure(status) == Ok && brush != nullptr)
        ReplaceBrush(brush, BrushKindHatch);
    return 0;
}

std::int32_t SetTexture(ImageHandle image) {
    if (CanvasState.graphics == nullptr)
        return 0;
    const LoadedImage* loaded = FindImage(image);
    if (loaded == nullptr) {
        KeepFailure(InvalidParameter);
        return 0;
    }
    GpBrush* brush = nullptr;
    if (KeepFailure(GdiPlusApi.GdipCreateTexture(loaded->image, WrapModeTile, &brush)) == Ok &&
        brush != nullptr)
        ReplaceBrush(brush, BrushKindTexture);
    return 0;
}

std::int32_t TranslateTexture(float dx, float dy) {
    if (CanvasState.graphics == nullptr)
        return 0;
    if (GpBrush* texture = TextureToPlace(std::isfinite(dx) && std::isfinite(dy)))
        KeepFailure(GdiPlusApi.GdipTranslateTextureTransform(texture, dx, dy, MatrixOrderPrepend));
    return 0;
}

std::int32_t ScaleTexture(float sx, float sy) {
    if (CanvasState.graphics == nullptr)
        return 0;
    if (GpBrush* texture = TextureToPlace(std::isfinite(sx) && std::isfinite(sy)))
        KeepFailure(GdiPlusApi.GdipScaleTextureTransform(texture, sx, sy, MatrixOrderPrepend));
    return 0;
}

std::int32_t RotateTexture(float angle) {
    if (CanvasState.graphics == nullptr)
        return 0;
    if (GpBrush* texture = TextureToPlace(std::isfinite(angle)))
        KeepFailure(GdiPlusApi.GdipRotateTextureTransform(texture, angle, MatrixOrderPrepend));
    return 0;
}

std::int32_t ResetTexture() {
    if (CanvasState.graphics == nullptr)
        return 0;
    if (GpBrush* texture = TextureToPlace(true))
        KeepFailure(GdiPlusApi.GdipResetTextureTransform(texture));
    return 0;
}

} // namespace ornavell
