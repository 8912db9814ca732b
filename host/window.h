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
/// are placed in the window opened last. Null on failure. The runtime keeps
/// the window until its end.
HostWindow* OpenWindow(int clientWidth, int clientHeight, const char16_t* title,
                       std::uint32_t kind);

} // namespace ornavell
