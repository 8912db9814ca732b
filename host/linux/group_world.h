// The world transform inside a group as GDI+ defines it, on a libgdiplus
// that takes the world set inside a container as the container's own part
// (measured on libgdiplus 6.1: under a world scaled by 2, a translation by
// 100 set inside a container draws at 200) and reads back only that part.
// GDI+ sets and reads the whole world there, the container's start
// included.
//
// The runtime hands the library its container and world entries wrapped:
// when a probe on a small bitmap of its own, made once at the first
// container begun, shows that behaviour, the wrappers keep for each open
// container the whole world it began with, and set and read the world
// through it. Otherwise they call straight through.
#pragma once

#include "gdiplus/flat.h"

namespace ornavell {

// The wrapper for a container or world entry of libgdiplus's
// (GdipBeginContainer2, GdipSetWorldTransform, ...), found in module;
// function itself for any other name.
void* GroupWorldEntry(void* module, const char* name, void* function);

// The pen and string corrections read and set the world through these two,
// so they rely on the entries above being handed out wrapped.

// The graphics' whole world transform, as its six elements, containers
// included; false when it cannot be read.
bool ReadWholeWorld(GpGraphics* graphics, REAL elements[6]);

// Sets the graphics' whole world transform to the six elements, containers
// included.
GpStatus SetWholeWorld(GpGraphics* graphics, const REAL elements[6]);

// Releases what the correction holds in GDI+; called before GdiplusShutdown.
void ReleaseGroupWorld();

} // namespace ornavell
