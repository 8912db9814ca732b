// Rotating and scaling the drawing coordinates. Both work on the matrix in
// effect and install the whole accumulated product as the world transform.
#include "ornavell.h"
#include "status.h"

#include <cmath>
#include <initializer_list>

namespace ornavell {

namespace {

// The innermost saved level's matrix while one is outstanding, otherwise the
// canvas's own.
GpMatrix* MatrixInEffect() {
    if (!CanvasState.savedStates.empty())
        return CanvasState.savedStates.back().matrix;
    return CanvasState.matrix;
}

// A matrix with a NaN or infinite element can never be undone by a later
// transform, and nothing drawn through it means anything (GDI+ builds have
// been seen to allocate without bound on text under one), so such a change
// is refused and the matrix in effect is kept.
bool Finite(std::initializer_list<float> values) {
    for (float value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

} // namespace

std::int32_t RotateAt(float x, float y, float angle) {
    if (CanvasState.graphics == nullptr)
        return 0;
    if (!Finite({x, y, angle})) {
        Keep(InvalidParameter);
        return 0;
    }
    GpMatrix* matrix = MatrixInEffect();
    Keep(GdiPlusApi.GdipTranslateMatrix(matrix, x, y, MatrixOrderPrepend));
    Keep(GdiPlusApi.GdipRotateMatrix(matrix, angle, MatrixOrderPrepend));
    Keep(GdiPlusApi.GdipTranslateMatrix(matrix, -x, -y, MatrixOrderPrepend));
    Keep(GdiPlusApi.GdipSetWorldTransform(CanvasState.graphics, matrix));
    return 0;
}

std::int32_t ScaleBy(float sx, float sy) {
    if (CanvasState.graphics == nullptr)
        return 0;
    if (!Finite({sx, sy})) {
        Keep(InvalidParameter);
        return 0;
    }
    GpMatrix* matrix = MatrixInEffect();
    Keep(GdiPlusApi.GdipScaleMatrix(matrix, sx, sy, MatrixOrderPrepend));
    Keep(GdiPlusApi.GdipSetWorldTransform(CanvasState.graphics, matrix));
    return 0;
}

} // namespace ornavell
