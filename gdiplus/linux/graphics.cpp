// Startup, graphics and their state: page unit and scale, world transform,
// containers and saved states, clipping and the rendering modes.
#include "gdiplus/linux/exports.h"

#include <cmath>

namespace ornavell {

// Keeps what a graphics draws with and turns it into a cairo context for each drawing call. The
// setters check their arguments and write to g->state; cairo sees none of it until BeginDraw makes
// a context on the target's surface, replays the clip and sets the matrices, and EndDraw flushes
// and frees it. Save and container calls copy that whole state to a stack of levels. Graphics
// share their target by shared_ptr, and the last to let go of a page ends it. started counts the
// startups not yet shut down; creating a bitmap from rows, a file or a stream fails while it is 0.
int started;

bool Finite(double v) {
    return std::isfinite(v);
}

// Refuses unit 0 as well as those above 6. Unit 2 passes but has no case in PixelsPerUnit, where
// the default gives it one device pixel.
bool ValidPageUnit(GpUnit unit) {
    return unit >= 1 && unit <= 6;
}

// Device pixels to one page unit, without the page scale, which DeviceMatrix multiplies in. At 96
// dpi unit 3 gives 96 / 72 = 1.33 and unit 6 gives 96 / 25.4 = 3.78.
double PixelsPerUnit(const GpGraphics* graphics, GpUnit unit) {
    double dpi = graphics->dpiX;
    switch (unit) {
    case 1: // display: a pixel, or 1/100 inch on a page
        // At 600 dpi a page gets 6 device pixels to the unit; on a bitmap the resolution plays no
        // part.
        return graphics->target->page ? dpi / 100.0 : 1.0;
    case 3:
        return dpi / 72.0;
    case 4:
        return dpi;
    case 5:
        return dpi / 300.0;
    case 6:
        return dpi / 25.4;
    default:
        return 1.0;
    }
}

// World coordinates to device pixels. It is worked out afresh from the state on each call, so a
// change of unit, scale or world needs no other update.
cairo_matrix_t DeviceMatrix(const GpGraphics* graphics) {
    const DrawState& s = graphics->state;
    // The display unit takes no page scale.
    double k = PixelsPerUnit(graphics, s.pageUnit) * (s.pageUnit == 1 ? 1.0 : s.pageScale);
    cairo_matrix_t page, m;
    cairo_matrix_init_scale(&page, k, k);
    // cairo applies the first operand first: the world, then the page scale, which therefore
    // scales the world's translation too. At 96 dpi in unit 3, a world moved by 72 lands 96 pixels
    // along.
    cairo_matrix_multiply(&m, &s.world, &page);
    return m;
}

// Takes a colour that is not premultiplied, as cairo_set_source_rgba does. 0x80FF0000 becomes red
// 1.0 with alpha 128 / 255 = 0.502.
void SetArgb(cairo_t* cr, ARGB c) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                          (c & 0xFF) / 255.0, (c >> 24) / 255.0);
}

// Decides both the antialiasing BeginDraw sets and whether PixelOffset moves a fill, so the two
// agree. Modes 0, 1 and 3 draw hard edges.
bool Smooth(const GpGraphics* g) {
    return g->state.smoothing == 2 || g->state.smoothing == 4 || g->state.smoothing == 5;
}

double PixelOffset(const GpGraphics* g, Ink ink) {
    // Pixel centres at whole coordinates (no pixel offset, modes 0, 1, 3)
    // centre a stroke on them: a 1-pixel line at y = 100 covers row 100. A
    // fill covers the pixels whose area it covers, as GDI fills a box, so a
    // box of whole coordinates covers exactly its pixels, anti-aliased too
    // (its corners included). Each is moved a hair so that a pixel whose
    // centre lies on a right or bottom edge stays out; cairo's coordinates
    // are in 1/256 of a pixel. A fill anti-aliased needs no hair (it would
    // tint the pixels beside a box's edge).
    bool half = g->state.pixelOffset == 2 || g->state.pixelOffset == 4;
    constexpr double hair = 1.0 / 256;
    // Without the half offset a 1-pixel line at y = 100 is centred on 100.496 and spans 99.996 to
    // 100.996. The centre of row 100, at 100.5, lies inside and that of row 99 outside.
    if (ink == Ink::Stroke)
        return half ? -hair : 0.5 - hair;
    // Unsmoothed, a box whose right edge is at 20.5 ends at 20.496, so pixel 20 with its centre at
    // 20.5 stays out; a left edge at 10.5 moves to 10.496 and takes pixel 10 in.
    return Smooth(g) ? 0.0 : -hair;
}

namespace {

void SetDeviceMatrix(cairo_t* cr, const GpGraphics* g, Ink ink) {
    // Device pixels to the surface's units, moved by the pixel offset.
    cairo_matrix_t device;
    double k = g->target->deviceToSurface;
    double offset = PixelOffset(g, ink);
    // The offset is in device pixels, so it is scaled by k as well. At k = 0.12 a shift of 0.5
    // pixel becomes 0.06 surface units.
    cairo_matrix_init(&device, k, 0, 0, k, offset * k, offset * k);
    cairo_set_matrix(cr, &device);
}

} // namespace

// Gives a context ready to draw in world coordinates, with an empty path, or null when cairo
// cannot make one. The caller hands it to EndDraw; nothing set on it outlives that call.
cairo_t* BeginDraw(GpGraphics* g, Ink ink) {
    cairo_t* cr = cairo_create(g->target->surface);
    // cairo_create reports failure through the context's status, not by a null pointer, and even a
    // failed context is released.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        return nullptr;
    }
    // Set ahead of the clip, so that the clip's edges are smoothed or left hard like the drawing.
    cairo_set_antialias(cr, Smooth(g) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // The clip is an area: it lies on the fills' grid whatever is drawn.
    SetDeviceMatrix(cr, g, Ink::Fill);
    // The parts are already in device pixels, so they are laid down before the world is applied.
    // Each cairo_clip intersects with the clip so far; with no parts nothing is cut off.
    for (std::size_t i = 0; i < g->state.clip.parts.size(); ++i) {
        cairo_new_path(cr);
        AppendPath(cr, *g->state.clip.parts[i]);
        cairo_set_fill_rule(cr, g->state.clip.fillModes[i] ? CAIRO_FILL_RULE_WINDING
                                                           : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
    }
    // Replaces the matrix used for the clip. The clip stays where it was laid, since cairo does
    // not move it with the matrix.
    SetDeviceMatrix(cr, g, ink);
    cairo_new_path(cr);
    if (g->state.compositing == 1)
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // cairo_transform puts the world in front of the device matrix: a point goes through world and
    // page scale first, then the pixel offset and the surface's units.
    cairo_matrix_t world = DeviceMatrix(g);
    cairo_transform(cr, &world);
    return cr;
}

void EndDraw(cairo_t* cr) {
    // The context owns the surface reference used here, so the flush comes before the destroy. It
    // makes finished drawing visible to code that reads the pixels directly.
    cairo_surface_flush(cairo_get_target(cr));
    cairo_destroy(cr);
}

namespace {

// The state a new graphics starts from. World and page scale must be set by hand: a zero matrix or
// scale would collapse every drawing to a point.
DrawState FreshState() {
    DrawState s{};
    cairo_matrix_init_identity(&s.world);
    s.pageUnit = 2;
    s.pageScale = 1.0f;
    return s;
}

// Takes a share of the target and gives back a registered graphics, or null without memory.
// Resolution is copied, so a later change to the image's does not reach it.
GpGraphics* NewGraphics(std::shared_ptr<Target> target, float dpiX, float dpiY) {
    auto* g = new (std::nothrow) GpGraphics;
    if (g == nullptr)
        return nullptr;
    g->target = std::move(target);
    g->dpiX = dpiX;
    g->dpiY = dpiY;
    g->state = FreshState();
    if (g->target->page)
        g->state.pageUnit = 1;
    // Balanced in GdipDeleteGraphics. While the count is above 0 GdipDisposeImage answers
    // ObjectBusy, which keeps the target's bare image pointer valid.
    if (g->target->image != nullptr)
        ++g->target->image->graphics;
    return Register(g);
}

// Lets go of one graphics' share. Where two graphics draw on one page, deleting the first just
// drops its share; deleting the second finds a count of 1 and shows the page. The weak_ptr handed
// out by GraphicsOnPage does not count.
void ReleaseTarget(std::shared_ptr<Target>& target) {
    // A page ends with its last graphics; its document goes on to the next.
    if (target.use_count() == 1) {
        // The page is emitted while this target still holds its surface reference.
        if (target->page)
            cairo_surface_show_page(target->surface);
        cairo_surface_destroy(target->surface);
    }
    target.reset();
}

// 0 prepends and 1 appends; Compose would take any other value as prepend.
bool ValidOrder(GpMatrixOrder order) {
    return order == 0 || order == 1;
}

// m then (append) or before (prepend) the operation op.
void Compose(cairo_matrix_t& m, const cairo_matrix_t& op, GpMatrixOrder order) {
    // With a world that scales by 2, a move by 10 takes the origin to 20 when prepended (moved,
    // then scaled) and to 10 when appended. cairo allows the result to be one of the operands.
    if (order == 1)
        cairo_matrix_multiply(&m, &m, &op);
    else
        cairo_matrix_multiply(&m, &op, &m);
}

// Shared by GdipSaveGraphics and GdipBeginContainer2. Identifiers count up and Pop does not lower
// them, so a popped one is not handed out again soon; the container flag keeps the two kinds
// apart.
GpStatus Push(GpGraphics* g, bool container, std::uint32_t* id) {
    if (!IsLive(g) || id == nullptr)
        return InvalidParameter;
    *id = g->nextLevel++;
    // The whole state is copied, clip included. The copies share the clip's paths, which are
    // replaced and not edited once stored.
    g->levels.push_back({*id, container, g->state});
    // Inside a container the world goes on from the one in effect and reads
    // back whole, as Wine's GDI+ keeps it (and GdipSetWorldTransform sets
    // the whole world); what ends it is put back as it was.
    return Ok;
}

// Goes back to the level with this identifier and kind. With levels 5, 6 and 7 kept, restoring 5
// drops all three, and a later restore of 6 finds nothing.
GpStatus Pop(GpGraphics* g, bool container, std::uint32_t id) {
    if (!IsLive(g))
        return InvalidParameter;
    for (std::size_t i = g->levels.size(); i-- > 0;)
        if (g->levels[i].id == id && g->levels[i].container == container) {
            // Copied out before the resize, which destroys this level along with those above it.
            g->state = g->levels[i].state;
            g->levels.resize(i);
            return Ok;
        }
    return Ok; // an unknown level changes nothing, as GDI+ answers
}

} // namespace

GpGraphics* GraphicsOnPage(cairo_surface_t* surface, float dpiX, float dpiY,
                           std::weak_ptr<Target>& page) {
    auto target = std::make_shared<Target>();
    target->surface = cairo_surface_reference(surface);
    target->page = true;
    target->deviceToSurface = 72.0 / dpiX;
    page = target;
    return NewGraphics(target, dpiX, dpiY);
}

// Makes a new target each time, so several graphics may draw on one image, each target with its
// own reference to the surface.
GpGraphics* GraphicsOnImage(GpImage* image) {
    auto target = std::make_shared<Target>();
    target->surface = cairo_surface_reference(image->surface);
    target->image = image;
    return NewGraphics(target, image->dpiX, image->dpiY);
}

extern "C" {

GpStatus GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input, void* output) {
    // Nothing runs in the background, so the hooks a caller may ask for
    // in output are never needed.
    (void)output;
    if (token == nullptr || input == nullptr || input->GdiplusVersion != 1)
        return InvalidParameter;
    // Startups nest: each one that succeeds needs its own shutdown. The token is the same for all,
    // and GdiplusShutdown ignores it.
    ++started;
    *token = 1;
    return Ok;
}

void GdiplusShutdown(std::uintptr_t) {
    // Surplus shutdowns leave the count at 0, and the kept layouts go only with the last startup.
    if (started > 0 && --started == 0)
        ForgetKeptLayouts();
}

GpStatus GdipCreateFromHDC(NativeDC hdc, GpGraphics** graphics) {
    if (graphics == nullptr)
        return InvalidParameter;
    // A device context here is a graphics of ours (a bitmap's or a page's):
    // the new graphics draws on the same target.
    auto* from = static_cast<GpGraphics*>(hdc);
    // The handle is looked up before it is used. The new graphics shares the target but not the
    // state: it starts with no clip and an identity world, and outlives the one it came from.
    if (!IsLive(from))
        return OutOfMemory; // what GDI+ answers for a DC it cannot use
    *graphics = NewGraphics(from->target, from->dpiX, from->dpiY);
    return *graphics ? Ok : OutOfMemory;
}

GpStatus GdipDeleteGraphics(GpGraphics* g) {
    if (!IsLive(g))
        return InvalidParameter;
    Unregister(g);
    // The count is lowered first, because ReleaseTarget resets the pointer it is reached through.
    if (g->target->image != nullptr)
        --g->target->image->graphics;
    ReleaseTarget(g->target);
    delete g;
    return Ok;
}

GpStatus GdipBeginContainer2(GpGraphics* g, GraphicsContainer* state) {
    return Push(g, true, state);
}
GpStatus GdipEndContainer(GpGraphics* g, GraphicsContainer state) {
    return Pop(g, true, state);
}
GpStatus GdipSaveGraphics(GpGraphics* g, GraphicsState* state) {
    return Push(g, false, state);
}
GpStatus GdipRestoreGraphics(GpGraphics* g, GraphicsState state) {
    return Pop(g, false, state);
}

GpStatus GdipGetDpiX(GpGraphics* g, REAL* dpi) {
    if (!IsLive(g) || dpi == nullptr)
        return InvalidParameter;
    *dpi = g->dpiX;
    return Ok;
}
GpStatus GdipGetDpiY(GpGraphics* g, REAL* dpi) {
    if (!IsLive(g) || dpi == nullptr)
        return InvalidParameter;
    *dpi = g->dpiY;
    return Ok;
}

GpStatus GdipSetPageUnit(GpGraphics* g, GpUnit unit) {
    if (!IsLive(g) || !ValidPageUnit(unit))
        return InvalidParameter;
    g->state.pageUnit = unit;
    return Ok;
}
GpStatus GdipGetPageUnit(GpGraphics* g, GpUnit* unit) {
    if (!IsLive(g) || unit == nullptr)
        return InvalidParameter;
    *unit = g->state.pageUnit;
    return Ok;
}
GpStatus GdipSetPageScale(GpGraphics* g, REAL scale) {
    // Written as !(scale > 0) so that NaN is refused along with zero and negatives.
    if (!IsLive(g) || !(scale > 0) || !Finite(scale))
        return InvalidParameter;
    g->state.pageScale = scale;
    return Ok;
}
GpStatus GdipGetPageScale(GpGraphics* g, REAL* scale) {
    if (!IsLive(g) || scale == nullptr)
        return InvalidParameter;
    *scale = g->state.pageScale;
    return Ok;
}

// Replaces the pixels within the clip, alpha included, so a transparent colour really clears. The
// world does not matter, as cairo_paint covers the whole clip.
GpStatus GdipGraphicsClear(GpGraphics* g, ARGB color) {
    if (!IsLive(g))
        return InvalidParameter;
    cairo_t* cr = BeginDraw(g);
    if (cr == nullptr)
        return OutOfMemory;
    // Needed whatever the compositing mode, as BeginDraw leaves cairo blending in mode 0.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetArgb(cr, color);
    cairo_paint(cr);
    EndDraw(cr);
    return Ok;
}

// The modes, each checked against its enumeration (QualityMode values -1..5).
GpStatus GdipSetSmoothingMode(GpGraphics* g, std::int32_t mode) {
    if (!IsLive(g) || mode < 0 || mode > 5)
        return InvalidParameter;
    g->state.smoothing = mode;
    return Ok;
}
GpStatus GdipSetTextRenderingHint(GpGraphics* g, std::int32_t hint) {
    if (!IsLive(g) || hint < 0 || hint > 5)
        return InvalidParameter;
    g->state.textHint = hint;
    return Ok;
}
GpStatus GdipSetCompositingMode(GpGraphics* g, std::int32_t mode) {
    if (!IsLive(g) || mode < 0 || mode > 1)
        return InvalidParameter;
    // Mode 0 blends with what is there; mode 1 makes BeginDraw choose the operator that overwrites
    // it.
    g->state.compositing = mode;
    return Ok;
}
GpStatus GdipSetCompositingQuality(GpGraphics* g, std::int32_t quality) {
    if (!IsLive(g) || quality < 0 || quality > 4)
        return InvalidParameter;
    g->state.compositingQuality = quality;
    return Ok;
}
GpStatus GdipSetInterpolationMode(GpGraphics* g, std::int32_t mode) {
    if (!IsLive(g) || mode < 0 || mode > 7)
        return InvalidParameter;
    g->state.interpolation = mode;
    return Ok;
}
GpStatus GdipSetPixelOffsetMode(GpGraphics* g, std::int32_t mode) {
    if (!IsLive(g) || mode < 0 || mode > 4)
        return InvalidParameter;
    g->state.pixelOffset = mode;
    return Ok;
}

namespace {
// The body behind the six mode getters; the member pointer picks the field to read.
GpStatus GetMode(GpGraphics* g, std::int32_t DrawState::*mode, std::int32_t* value) {
    if (!IsLive(g) || value == nullptr)
        return InvalidParameter;
    *value = g->state.*mode;
    return Ok;
}
} // namespace
GpStatus GdipGetSmoothingMode(GpGraphics* g, std::int32_t* mode) {
    return GetMode(g, &DrawState::smoothing, mode);
}
GpStatus GdipGetCompositingMode(GpGraphics* g, std::int32_t* mode) {
    return GetMode(g, &DrawState::compositing, mode);
}
GpStatus GdipGetCompositingQuality(GpGraphics* g, std::int32_t* quality) {
    return GetMode(g, &DrawState::compositingQuality, quality);
}
GpStatus GdipGetInterpolationMode(GpGraphics* g, std::int32_t* mode) {
    return GetMode(g, &DrawState::interpolation, mode);
}
GpStatus GdipGetPixelOffsetMode(GpGraphics* g, std::int32_t* mode) {
    return GetMode(g, &DrawState::pixelOffset, mode);
}
GpStatus GdipGetTextRenderingHint(GpGraphics* g, std::int32_t* hint) {
    return GetMode(g, &DrawState::textHint, hint);
}

GpStatus GdipResetWorldTransform(GpGraphics* g) {
    if (!IsLive(g))
        return InvalidParameter;
    cairo_matrix_init_identity(&g->state.world);
    return Ok;
}
GpStatus GdipTranslateWorldTransform(GpGraphics* g, REAL dx, REAL dy, GpMatrixOrder order) {
    if (!IsLive(g) || !ValidOrder(order) || !AllFinite(dx, dy))
        return InvalidParameter;
    cairo_matrix_t op;
    cairo_matrix_init_translate(&op, dx, dy);
    Compose(g->state.world, op, order);
    return Ok;
}
GpStatus GdipScaleWorldTransform(GpGraphics* g, REAL sx, REAL sy, GpMatrixOrder order) {
    if (!IsLive(g) || !ValidOrder(order) || !AllFinite(sx, sy))
        return InvalidParameter;
    cairo_matrix_t op;
    cairo_matrix_init_scale(&op, sx, sy);
    Compose(g->state.world, op, order);
    return Ok;
}
GpStatus GdipRotateWorldTransform(GpGraphics* g, REAL angle, GpMatrixOrder order) {
    if (!IsLive(g) || !ValidOrder(order) || !Finite(angle))
        return InvalidParameter;
    cairo_matrix_t op;
    // Degrees to radians. With y pointing down, a positive angle turns clockwise: 90 takes (1, 0)
    // to (0, 1).
    cairo_matrix_init_rotate(&op, angle * M_PI / 180.0);
    Compose(g->state.world, op, order);
    return Ok;
}
GpStatus GdipSetWorldTransform(GpGraphics* g, GpMatrix* matrix) {
    if (!IsLive(g) || !IsLive(matrix))
        return InvalidParameter;
    // cairo inverts in place, so the test runs on a copy. A matrix without an inverse, such as a
    // scale by 0, is refused, as cairo cannot draw through one.
    cairo_matrix_t copy = matrix->m;
    if (cairo_matrix_invert(&copy) != CAIRO_STATUS_SUCCESS)
        return InvalidParameter;
    g->state.world = matrix->m;
    return Ok;
}
GpStatus GdipGetWorldTransform(GpGraphics* g, GpMatrix* matrix) {
    if (!IsLive(g) || !IsLive(matrix))
        return InvalidParameter;
    matrix->m = g->state.world;
    return Ok;
}

// Clipping: the outline goes to device space at once, so later changes of
// the world leave the clip where it was set.
GpStatus SetClipOutline(GpGraphics* g, const GpPath& path, std::int32_t combine) {
    // Callers let 0 to 5 through as valid; of these, 2 to 5 are answered here, before the clip is
    // touched.
    if (combine != 0 && combine != 1)
        return NotImplemented;
    // A copy, so the caller may change or delete its path afterwards. Affine maps carry curves by
    // their control points, so moving the points of each op is enough.
    auto device = std::make_shared<GpPath>(path);
    cairo_matrix_t m = DeviceMatrix(g);
    for (PathOp& op : device->ops)
        for (int i = 0; i < 3; ++i)
            cairo_matrix_transform_point(&m, &op.x[i], &op.y[i]);
    // Replacing empties the list; intersecting adds to it, and BeginDraw does the actual
    // intersection.
    if (combine == 0) {
        g->state.clip.parts.clear();
        g->state.clip.fillModes.clear();
    }
    // The two lists grow together: fillModes[i] belongs to parts[i].
    g->state.clip.parts.push_back(device);
    g->state.clip.fillModes.push_back(path.fillMode);
    return Ok;
}

GpStatus GdipSetClipRect(GpGraphics* g, REAL x, REAL y, REAL w, REAL h, std::int32_t combine) {
    if (!IsLive(g) || !AllFinite(x, y, w, h) || combine < 0 || combine > 5)
        return InvalidParameter;
    // A path and not a cairo rectangle, so that under a rotated world it turns with it. A negative
    // width or height outlines the same area from its other side.
    GpPath box;
    AddLine(box, x, y);
    AddLine(box, x + w, y);
    AddLine(box, x + w, y + h);
    AddLine(box, x, y + h);
    CloseFigure(box);
    return SetClipOutline(g, box, combine);
}
GpStatus GdipSetClipPath(GpGraphics* g, GpPath* path, std::int32_t combine) {
    if (!IsLive(g) || !IsLive(path) || combine < 0 || combine > 5)
        return InvalidParameter;
    return SetClipOutline(g, *path, combine);
}
// Regions: a copy of a graphics' clip, put back by GdipSetClipRegion. A
// region is kept in world coordinates, as GDI+ reads a clip back.
GpStatus GdipCreateRegion(GpRegion** region) {
    if (region == nullptr)
        return InvalidParameter;
    *region = Register(new GpRegion);
    return Ok;
}
GpStatus GdipDeleteRegion(GpRegion* region) {
    if (!IsLive(region))
        return InvalidParameter;
    Unregister(region);
    delete region;
    return Ok;
}
GpStatus GdipGetClip(GpGraphics* g, GpRegion* region) {
    if (!IsLive(g) || !IsLive(region))
        return InvalidParameter;
    // Inverted before the region is touched, so a failure leaves its old contents.
    cairo_matrix_t m = DeviceMatrix(g);
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS)
        return InvalidParameter;
    region->clip = {};
    // Each outline goes back from device pixels to world coordinates. A box set at 0 under a world
    // moved by 10 lies at device 10 and reads back as 0; set again after the world is reset, it
    // lies at device 0.
    for (std::size_t i = 0; i < g->state.clip.parts.size(); ++i) {
        auto world = std::make_shared<GpPath>(*g->state.clip.parts[i]);
        for (PathOp& op : world->ops)
            for (int k = 0; k < 3; ++k)
                cairo_matrix_transform_point(&m, &op.x[k], &op.y[k]);
        region->clip.parts.push_back(world);
        region->clip.fillModes.push_back(g->state.clip.fillModes[i]);
    }
    return Ok;
}
GpStatus GdipSetClipRegion(GpGraphics* g, GpRegion* region, std::int32_t combine) {
    if (!IsLive(g) || !IsLive(region) || combine < 0 || combine > 5)
        return InvalidParameter;
    if (combine != 0 && combine != 1)
        return NotImplemented;
    // Replacing empties the clip once, and the parts then go in as intersections. A region without
    // parts thus leaves the graphics unclipped.
    if (combine == 0)
        g->state.clip = {};
    for (std::size_t i = 0; i < region->clip.parts.size(); ++i) {
        GpPath part = *region->clip.parts[i];
        // SetClipOutline takes the fill mode from the path, so the one kept beside it is put back
        // there.
        part.fillMode = region->clip.fillModes[i];
        SetClipOutline(g, part, 1);
    }
    return Ok;
}
GpStatus GdipResetClip(GpGraphics* g) {
    if (!IsLive(g))
        return InvalidParameter;
    g->state.clip = {};
    return Ok;
}

// Matrices.
GpStatus GdipCreateMatrix(GpMatrix** matrix) {
    if (matrix == nullptr)
        return InvalidParameter;
    *matrix = Register(new GpMatrix);
    cairo_matrix_init_identity(&(*matrix)->m);
    return Ok;
}
GpStatus GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy,
                           GpMatrix** matrix) {
    if (matrix == nullptr || !AllFinite(m11, m12, m21, m22, dx, dy))
        return InvalidParameter;
    *matrix = Register(new GpMatrix);
    // The elements go in cairo's own order, xx, yx, xy, yy, x0, y0, so that x' = m11 * x + m21 * y
    // + dx. A matrix without an inverse is accepted here and refused by GdipSetWorldTransform.
    cairo_matrix_init(&(*matrix)->m, m11, m12, m21, m22, dx, dy);
    return Ok;
}
GpStatus GdipDeleteMatrix(GpMatrix* matrix) {
    if (!IsLive(matrix))
        return InvalidParameter;
    Unregister(matrix);
    delete matrix;
    return Ok;
}
GpStatus GdipCloneMatrix(GpMatrix* matrix, GpMatrix** clone) {
    if (!IsLive(matrix) || clone == nullptr)
        return InvalidParameter;
    *clone = Register(new GpMatrix(*matrix));
    return Ok;
}
GpStatus GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx,
                               REAL dy) {
    if (!IsLive(matrix) || !AllFinite(m11, m12, m21, m22, dx, dy))
        return InvalidParameter;
    cairo_matrix_init(&matrix->m, m11, m12, m21, m22, dx, dy);
    return Ok;
}
// Writes six values, so e must have room for them; cairo's doubles are narrowed to REAL.
GpStatus GdipGetMatrixElements(GpMatrix* matrix, REAL* e) {
    if (!IsLive(matrix) || e == nullptr)
        return InvalidParameter;
    const cairo_matrix_t& m = matrix->m;
    e[0] = static_cast<REAL>(m.xx), e[1] = static_cast<REAL>(m.yx);
    e[2] = static_cast<REAL>(m.xy), e[3] = static_cast<REAL>(m.yy);
    e[4] = static_cast<REAL>(m.x0), e[5] = static_cast<REAL>(m.y0);
    return Ok;
}
GpStatus GdipScaleMatrix(GpMatrix* matrix, REAL sx, REAL sy, GpMatrixOrder order) {
    if (!IsLive(matrix) || !ValidOrder(order) || !AllFinite(sx, sy))
        return InvalidParameter;
    cairo_matrix_t op;
    cairo_matrix_init_scale(&op, sx, sy);
    Compose(matrix->m, op, order);
    return Ok;
}
GpStatus GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order) {
    if (!IsLive(matrix) || !ValidOrder(order) || !Finite(angle))
        return InvalidParameter;
    cairo_matrix_t op;
    cairo_matrix_init_rotate(&op, angle * M_PI / 180.0);
    Compose(matrix->m, op, order);
    return Ok;
}
GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL dx, REAL dy, GpMatrixOrder order) {
    if (!IsLive(matrix) || !ValidOrder(order) || !AllFinite(dx, dy))
        return InvalidParameter;
    cairo_matrix_t op;
    cairo_matrix_init_translate(&op, dx, dy);
    Compose(matrix->m, op, order);
    return Ok;
}
GpStatus GdipShearMatrix(GpMatrix* matrix, REAL shx, REAL shy, GpMatrixOrder order) {
    if (!IsLive(matrix) || !ValidOrder(order) || !AllFinite(shx, shy))
        return InvalidParameter;
    cairo_matrix_t op;
    // x' = x + shx * y and y' = y + shy * x: with shx 0.5 and shy 0 the point (0, 10) goes to (5,
    // 10).
    cairo_matrix_init(&op, 1, shy, shx, 1, 0, 0);
    Compose(matrix->m, op, order);
    return Ok;
}

} // extern "C"

} // namespace ornavell
