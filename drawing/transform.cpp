// Rotating and scaling the drawing coordinates. Both work on the matrix in
// effect and install the whole accumulated product as the world transform.
#include "ornavell.h"

namespace ornavell {

namespace {

// The innermost saved level's matrix while one is outstanding, otherwise the
// canvas's own.
GpMatrix* MatrixInEffect() {
    if (!CanvasState.savedStates.empty())
        return CanvasState.savedStates.back().matrix;
    return CanvasState.matrix;
}

} // namespace

std::int32_t RotateAt(float x, float y, float angle) {
    if (CanvasState.graphics == nullptr)
        return 0;
    GpMatrix* matrix = MatrixInEffect();
    GdiPlusApi.GdipTranslateMatrix(matrix, x, y, MatrixOrderPrepend);
    GdiPlusApi.GdipRotateMatrix(matrix, angle, MatrixOrderPrepend);
    GdiPlusApi.GdipTranslateMatrix(matrix, -x, -y, MatrixOrderPrepend);
    GdiPlusApi.GdipSetWorldTransform(CanvasState.graphics, matrix);
    return 0;
}

std::int32_t ScaleBy(float sx, float sy) {
    if (CanvasState.graphics == nullptr)
        return 0;
    GpMatrix* matrix = MatrixInEffect();
    GdiPlusApi.GdipScaleMatrix(matrix, sx, sy, MatrixOrderPrepend);
    GdiPlusApi.GdipSetWorldTransform(CanvasState.graphics, matrix);
    return 0;
}

} // namespace ornavell
