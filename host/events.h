/// @file
/// Waiting for the user.
#pragma once

#include <cstdint>

namespace ornavell {

/// The user asked to close a window (close box, Alt+F4, the system menu's
/// Close). The window stays open: closing it is the program's decision.
inline constexpr std::int32_t EventCloseRequest = 16;
/// Any other input or window activity the runtime passes on.
inline constexpr std::int32_t EventOther = 0;

/// Blocks until the next event and returns its code. With no window of the
/// runtime open nobody can ask to close, so it returns EventCloseRequest at
/// once rather than block forever.
std::int32_t WaitEvent();

} // namespace ornavell
