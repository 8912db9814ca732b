/// @file
/// A control that shows an image's bitmap.
#pragma once

namespace ornavell {

struct HostControl;

/// A child control of the window opened last, at (x, y) of its client area,
/// width by height pixels, painting bitmap (an HBITMAP) unscaled with its
/// top-left corner at the control's. The bitmap stays the caller's; the
/// runtime destroys the control at its end. Null on failure.
HostControl* CreateImageControl(int x, int y, int width, int height, void* bitmap);

} // namespace ornavell
