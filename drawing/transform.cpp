// Moving, rotating, scaling and shearing the drawing coordinates. Each works
// on the matrix in effect and installs the whole product as the world
// transform.
#include "internal/ornavell_internal.h"
#include "internal/page_path.h"
#include "internal/status.h"

#include <cmath>

namespace ornavell {

namespace {

// A matrix with a NaN or infinite element can never be undone by a later
// transform, and nothing drawn through it means anything (GDI+ builds have
// been seen to allocate without bound on text under one), so such a change
// is refused and the matrix in effect is kept.
// Zero times a finite value is zero, times an infinity or a NaN it is NaN,
// and a NaN survives every product: one multiplication per value and one
// comparison test them all.
template <typename... Values> bool Finite(Values... values) {
    float probe = 0.0f;
    ((probe *= values), ...);
    return probe == 0.0f;
}

// Installs the matrix in effect, changed, as the world transform.
void Install(GpMatrix* matrix) {
    KeepFailure(GdiPlusApi.GdipSetWorldTransform(CanvasState.graphics, matrix));
    NoteWorldChange();
}

// Whether a transform may go ahead: a canvas is open and every argument is
// finite. A refused argument is kept for GetLastStatus.
template <typename... Values> bool Transformable(Values... values) {
    if (CanvasState.graphics == nullptr)
        return false;
    if (Finite(values...))
        return true;
    KeepFailure(InvalidParameter);
    return false;
}

} // namespace

std::int32_t RotateAt(float x, float y, float angle) {
    if (!Transformable(x, y, angle))
        return 0;
    GpMatrix* matrix = CanvasState.matrixInEffect;
    KeepFailure(GdiPlusApi.GdipTranslateMatrix(matrix, x, y, MatrixOrderPrepend));
    KeepFailure(GdiPlusApi.GdipRotateMatrix(matrix, angle, MatrixOrderPrepend));
    KeepFailure(GdiPlusApi.GdipTranslateMatrix(matrix, -x, -y, MatrixOrderPrepend));
    Install(matrix);
    return 0;
}

std::int32_t ScaleBy(float sx, float sy) {
    if (!Transformable(sx, sy))
        return 0;
    GpMatrix* matrix = CanvasState.matrixInEffect;
    KeepFailure(GdiPlusApi.GdipScaleMatrix(matrix, sx, sy, MatrixOrderPrepend));
    Install(matrix);
    return 0;
}

std::int32_t TranslateBy(float dx, float dy) {
    if (!Transformable(dx, dy))
        return 0;
    GpMatrix* matrix = CanvasState.matrixInEffect;
    KeepFailure(GdiPlusApi.GdipTranslateMatrix(matrix, dx, dy, MatrixOrderPrepend));
    Install(matrix);
    return 0;
}

std::int32_t ShearBy(float shx, float shy) {
    if (!Transformable(shx, shy))
        return 0;
    GpMatrix* matrix = CanvasState.matrixInEffect;
    KeepFailure(GdiPlusApi.GdipShearMatrix(matrix, shx, shy, MatrixOrderPrepend));
    Install(matrix);
    return 0;
}

std::int32_t SetTransform(float m11, float m12, float m21, float m22, float dx, float dy) {
    if (!Transformable(m11, m12, m21, m22, dx, dy))
        return 0;
    GpMatrix* matrix = CanvasState.matrixInEffect;
    KeepFailure(GdiPlusApi.GdipSetMatrixElements(matrix, m11, m12, m21, m22, dx, dy));
    Install(matrix);
    return 0;
}

std::int32_t ResetTransform() {
    if (CanvasState.graphics == nullptr)
        return 0;
    GpMatrix* matrix = CanvasState.matrixInEffect;
    KeepFailure(GdiPlusApi.GdipSetMatrixElements(matrix, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f));
    Install(matrix);
    return 0;
}

} // namespace ornavell
