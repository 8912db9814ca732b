// The canvas lifecycle: opening a graphics on a drawing output with the
// library's defaults, and freeing everything again.
#include "gdiplus/values.h"
#include "internal/family_check.h"
#include "internal/font_metrics.h"
#include "internal/levels.h"
#include "internal/ornavell_internal.h"
#include "internal/page_path.h"
#include "internal/pen_maker.h"
#include "internal/status.h"

namespace ornavell {

CanvasRecord CanvasState;

namespace {

constexpr const char16_t* DefaultFace = u"Arial";

// Deletes the object a field owns, if any, and clears the field.
template <typename Object> void Release(Object*& field, GpStatus(GDIPLUS_CALL* destroy)(Object*)) {
    // Without GDI+ there is nothing to call; the field is only forgotten.
    if (field != nullptr && destroy != nullptr)
        KeepFailure(destroy(field));
    field = nullptr;
}

// Saved states and groups belong to the graphics they were opened on; once
// it is gone they can never be ended, so their matrices are released with it.
void ReleaseSavedStates() {
    for (SavedState& level : CanvasState.savedStates)
        if (level.matrix != nullptr && Bound())
            KeepFailure(GdiPlusApi.GdipDeleteMatrix(level.matrix));
    CanvasState.savedStates.clear();
    for (Group& group : CanvasState.groups) {
        if (group.matrix != nullptr && Bound())
            KeepFailure(GdiPlusApi.GdipDeleteMatrix(group.matrix));
        if (group.clip != nullptr && Bound())
            KeepFailure(GdiPlusApi.GdipDeleteRegion(group.clip));
    }
    CanvasState.groups.clear();
    CanvasState.refusedLevels.clear();
    CanvasState.clips = 0;
}

} // namespace

DeviceContext BeginDrawing(DrawingOutput output) {
    // A second canvas would orphan the first one's objects.
    if (GdiPlusApi.ready == 0 || CanvasState.graphics != nullptr)
        return nullptr;
    DeviceContext dc = OpenOutput(output);
    if (dc == nullptr)
        return nullptr;
    KeepFailure(GdiPlusApi.GdipCreateFromHDC(dc, &CanvasState.graphics));
    if (CanvasState.graphics == nullptr) {
        CloseCurrentOutput();
        return nullptr;
    }
    GpGraphics* graphics = CanvasState.graphics;
    CanvasState.drawMode = 0;
    CanvasState.startCap = CapFlat;
    CanvasState.endCap = CapFlat;
    CanvasState.dashStyle = 0;
    CanvasState.dashPattern.clear();
    CanvasState.dashOffset = 0.0f;
    CanvasState.imageSettings = ImageSettings{ImageBicubic, DefaultImageTint};
    CanvasState.lineJoin = JoinMiter;
    CanvasState.miterLimit = DefaultMiterLimit;
    CanvasState.fillRule = FillAlternate;
    CanvasState.path = CurrentPath{};
    CanvasState.path.arcs =
        GdiPlusApi.GdipAddPathArc != nullptr && GdiPlusApi.GdipGetPathLastPoint != nullptr;
    // A new graphics starts with the identity world.
    CanvasState.world = WorldSeen{{1, 0, 0, 1, 0, 0}, WorldIdentity};
    CanvasState.textRenderingHint = TextRenderingHintAntiAlias;
    // Page unit and scale first: the pen and font are made in them.
    KeepFailure(GdiPlusApi.GdipSetPageUnit(graphics, UnitPixel));
    KeepFailure(GdiPlusApi.GdipSetPageScale(graphics, 1.0f));
    CanvasState.pageScale = 1.0f;
    CanvasState.textAlign = 0;
    CanvasState.lineSpacingFactor = 1.0f;
    CanvasState.letterSpacing = 0.0f;
    CanvasState.tabWidth = 0.0f;
    SetColor(0xFFFFFFFFu, 1.0f);
    SetFont(DefaultFace, 12.0f, 0);
    // The canvas's own default is no face the program asked for.
    ForgetFaceAsked(DefaultFace);
    KeepFailure(GdiPlusApi.GdipCreateMatrix(&CanvasState.matrix));
    NoteMatrixInEffect();
    KeepFailure(GdiPlusApi.GdipSetSmoothingMode(graphics, SmoothingModeAntiAlias));
    KeepFailure(GdiPlusApi.GdipSetCompositingMode(graphics, CompositingModeSourceOver));
    KeepFailure(GdiPlusApi.GdipSetCompositingQuality(graphics, CompositingQualityGammaCorrected));
    KeepFailure(GdiPlusApi.GdipSetInterpolationMode(graphics, InterpolationModeHighQualityBicubic));
    KeepFailure(GdiPlusApi.GdipSetPixelOffsetMode(graphics, PixelOffsetModeNone));
    return dc;
}

std::int32_t EndDrawing() {
    Release(CanvasState.graphics, GdiPlusApi.GdipDeleteGraphics);
    Release(CanvasState.pen, GdiPlusApi.GdipDeletePen);
    Release(CanvasState.brush, GdiPlusApi.GdipDeleteBrush);
    Release(CanvasState.font, GdiPlusApi.GdipDeleteFont);
    ForgetTextMeasures();
    Release(CanvasState.matrix, GdiPlusApi.GdipDeleteMatrix);
    ReleasePath();
    ReleaseSavedStates();
    CanvasState.matrixInEffect = nullptr;
    CloseCurrentOutput();
    return 0;
}

std::int32_t ClearCanvas(std::uint32_t rgba) {
    if (CanvasState.graphics == nullptr)
        return 0;
    KeepFailure(GdiPlusApi.GdipGraphicsClear(CanvasState.graphics, ToArgb(rgba)));
    return 0;
}

std::int32_t SetDrawMode(std::int32_t mode) {
    CanvasState.drawMode = mode;
    return 0;
}

} // namespace ornavell
