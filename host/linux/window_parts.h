// How the Linux runtime's windows, image controls and events reach one
// another over the X connection (x11_display.h).
#pragma once

#include "host/linux/x11_display.h"

namespace ornavell {

// A top-level window of the runtime: its X window is its client area.
struct RuntimeWindow {
    Window id;
    GC gc;
    int width;
    int height;
};

// The window opened last; null when none is open.
const RuntimeWindow* CurrentWindow();
// The window of the runtime whose X window is id; null for any other.
const RuntimeWindow* FindWindow(Window id);
bool AnyWindowOpen();
// The window is gone (another client destroyed it): forgotten with its
// controls, nothing asked of the server.
void ForgetWindow(Window id);
// The connection broke: every window and control forgotten, nothing sent.
void ForgetAllWindows();
// The runtime's end: its windows destroyed and the connection closed.
void DestroyAllWindows();

// Paints the part (x, y, width, height) of the window's client area that
// its image controls cover, from their images' pixels.
void PaintControls(const RuntimeWindow& window, int x, int y, int width, int height);
// Paints the controls asked to repaint since the last wait.
void PaintPendingControls();
void ForgetControlsOf(Window id);
void ForgetAllControls();

// The pixel value of the colour (8 bits a channel) on the connection's
// visual.
unsigned long PixelOf(const XConnection& connection, int red, int green, int blue);

// Events not waited for: dropped at the runtime's end.
void ForgetEvents();

// The Windows virtual key code of an X key symbol (VK_ESCAPE, 'A', ...);
// 0 for a key that has none.
int VirtualKeyOf(KeySym symbol);

} // namespace ornavell
