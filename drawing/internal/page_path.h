// The current path lives in page coordinates: its points are carried through
// the world in effect when each is added, and it is drawn, filled and clipped
// to with the world set aside. The world is read back from GDI+ only after
// it has changed (NoteWorldChange), so a path built under an
// unchanging world costs one GDI+ call per segment.
#pragma once

#include "internal/ornavell_internal.h"
#include "internal/portability.h"
#include "internal/status.h"

namespace ornavell {

// Notes that the graphics' world transform may have changed.
inline void NoteWorldChange() {
    CanvasState.world.state = WorldUnread;
}

// Reads the world back from GDI+ (ReadWorld's slow road).
ORNAVELL_COLD bool ReadChangedWorld();

// Reads the world back when it has changed since the last read. False (and
// NotImplemented kept) when the matrix entries to read it are missing.
// Inlined: while the world stays as it was, it is one comparison.
inline bool ReadWorld() {
    return CanvasState.world.state != WorldUnread || ReadChangedWorld();
}

// Whether the world is known to be the identity.
inline bool IdentityWorld() {
    return CanvasState.world.state == WorldIdentity;
}

// (x, y) carried through a world that is not the identity (ToPage's road
// for it).
ORNAVELL_COLD PointF ThroughWorld(float x, float y);

// (x, y) in drawing coordinates to page coordinates, once ReadWorld has
// succeeded.
inline PointF ToPage(float x, float y) {
    if (IdentityWorld()) [[likely]]
        return {x, y};
    return ThroughWorld(x, y);
}

// Runs draw() with the world set aside (InPageCoordinates' road for a world
// that is not the identity). Kept out of line: under the identity the
// drawing operations are their one GDI+ call.
template <typename Draw> ORNAVELL_NOINLINE ORNAVELL_COLD void WithWorldSetAside(Draw draw) {
    GpGraphics* graphics = CanvasState.graphics;
    GpMatrix* world = nullptr;
    KeepFailure(GdiPlusApi.GdipCreateMatrix(&world));
    // Without the world in hand, resetting it could not be undone.
    if (world == nullptr || KeepFailure(GdiPlusApi.GdipGetWorldTransform(graphics, world)) != Ok) {
        if (world != nullptr)
            GdiPlusApi.GdipDeleteMatrix(world);
        return;
    }
    KeepFailure(GdiPlusApi.GdipResetWorldTransform(graphics));
    draw();
    KeepFailure(GdiPlusApi.GdipSetWorldTransform(graphics, world));
    GdiPlusApi.GdipDeleteMatrix(world);
}

// Runs draw() on the graphics with its world set aside (the identity) and
// then put back, unless it is the identity already, so that a path in page
// coordinates lands where its points were put.
template <typename Draw> ORNAVELL_ALWAYS_INLINE void InPageCoordinates(Draw draw) {
    if (IdentityWorld()) [[likely]]
        draw();
    else
        WithWorldSetAside(draw);
}

// Frees the current path (EndDrawing).
void ReleasePath();

} // namespace ornavell
