// The bitmaps the Linux runtime's images hand out (ImageBitmap), so that a
// handle is looked up before anything is asked of it.
#pragma once

namespace ornavell {

// Whether bitmap is the bitmap of a live image of the runtime's.
bool IsImageBitmap(void* bitmap);

// Brings what a program wrote into an image's rows (WritableImagePixels)
// into the pixels of its bitmap, before GDI+ copies them.
void BringWrittenPixelsIn(void* bitmap);

} // namespace ornavell
