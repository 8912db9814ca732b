// Which graphics the library has deleted. A page's graphics is libgdiplus's
// page itself (page.cpp): the library's EndDrawing deletes it, and the
// runtime must then not delete it again, whatever the page's file shows
// (on a full disk the file never becomes whole). The runtime hands the
// library GdipDeleteGraphics wrapped, and the wrapper notes a watched
// graphics deleted.
#pragma once

#include "gdiplus/flat.h"

namespace ornavell {

// The wrapper for GdipDeleteGraphics, calling function; function itself for
// any other name.
void* GraphicsWatchEntry(const char* name, void* function);

// Watches graphics from now on, until Deleted is asked.
void WatchGraphics(GpGraphics* graphics);

// Whether the library deleted graphics since WatchGraphics; forgets it.
bool Deleted(GpGraphics* graphics);

} // namespace ornavell
