// What the Linux runtime's images tell the image controls showing them,
// keyed by the image's bitmap (ImageBitmap), as on Win32. No Xlib here: the
// images' files include the GDI+ headers.
#pragma once

namespace ornavell {

// The controls showing bitmap repaint it with the next wait: its drawing has
// ended.
void RefreshControlsShowing(void* bitmap);
// The controls showing bitmap show nothing from now on: it is being freed.
void ForgetControlsShowing(void* bitmap);

// The 32-bit B, G, R, x rows (width * 4 bytes each, top row first) of the
// live image whose bitmap is bitmap, brought up to date; false for any other
// handle.
bool ShownPixels(void* bitmap, const unsigned char** rows, int* width, int* height);

} // namespace ornavell
