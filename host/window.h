/// @file
/// The program's top-level window.
#pragma once

#include <cstdint>

namespace ornavell {

struct HostWindow;

/// Window kinds, combined as flags.
inline constexpr std::uint32_t WindowTitleBar = 1;   ///< caption bar with the title
inline constexpr std::uint32_t WindowSystemMenu = 2; ///< system menu and close box
inline constexpr std::uint32_t WindowCentred = 4;    ///< centred on the screen

/// Opens a visible top-level window whose client area is clientWidth by
/// clientHeight pixels, the frame added outside it. The frame is fixed: the
/// user cannot resize, minimise or maximise it. Controls created afterwards
/// are placed in the window opened last. Null on failure; a null title is an
/// empty one. The runtime keeps the window until its end.
///
/// On Win32 the handle is the window's HWND. On Linux it is the X window's
/// id: the window is opened on the display DISPLAY names (libX11 is loaded at
/// the first window, so a program never needing one does not need it), and
/// the X window is the client area, the window manager's frame added around
/// it. Null there with no display (DISPLAY unset, no server, or libX11
/// missing); a server that goes away later closes the runtime's windows
/// without ending the program, and the next wait for events says close (see
/// WaitEvent). The title goes to the window manager as UTF-8 (an unpaired
/// surrogate shows as U+FFFD). Without a window manager there is no frame:
/// no title bar or close box is drawn, and the window is placed at the
/// screen's centre itself.
HostWindow* OpenWindow(int clientWidth, int clientHeight, const char16_t* title,
                       std::uint32_t kind);

/// OpenWindow with a UTF-8 title; null for one that is not valid UTF-8.
HostWindow* OpenWindow(int clientWidth, int clientHeight, const char* title, std::uint32_t kind);

} // namespace ornavell
