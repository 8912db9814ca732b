/// @file
/// A control that shows an image's bitmap.
#pragma once

namespace ornavell {

/// An image control of the runtime; it lives until the runtime's end.
struct HostControl;
struct HostImage;

/// A child control of the window opened last, at (x, y) of its client area,
/// width by height pixels, painting bitmap (an HBITMAP) unscaled with its
/// top-left corner at the control's. The bitmap stays the caller's; the
/// runtime destroys the control at its end. Null on failure.
///
/// Drawing into the image (its ImageOutput) shows when the drawing ends:
/// closing the output repaints every control showing the image, with the
/// next wait for events. The mouse passes through the control to the window.
/// On Win32 the control is a static child window (its HWND); on Linux it is
/// a rectangle of the window's X window where the pixels are put, painted
/// again at each exposure, and bitmap must be ImageBitmap of a live image
/// (any other handle shows nothing).
HostControl* CreateImageControl(int x, int y, int width, int height, void* bitmap);

/// Repaints, with the next wait for events, every image control showing
/// the image's bitmap: for pixels changed other than through the image's
/// drawing output. Nothing for a null image.
void RefreshImage(HostImage* image);

} // namespace ornavell
