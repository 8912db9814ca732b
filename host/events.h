/// @file
/// Waiting for the user: what happened, and where.
#pragma once

#include <cstdint>

namespace ornavell {

/// No event came before the time-out of WaitEventFor ran out.
inline constexpr std::int32_t EventNone = -1;
/// Any other input or window activity the runtime passes on (a paint, a
/// key release, a message of the system's own).
inline constexpr std::int32_t EventOther = 0;
/// A key went down in a window of the runtime; HostEvent::key is its
/// virtual key code. A key held down repeats it. On Linux the code is the
/// Windows one of the key's unshifted symbol ('A' for a and A, '1' for 1 and
/// !, VK_ESCAPE, VK_F1, ...), 0 for a key that has none.
inline constexpr std::int32_t EventKeyDown = 1;
/// A mouse button went down over a window's client area; HostEvent::button
/// says which, HostEvent::x and HostEvent::y where.
inline constexpr std::int32_t EventMouseDown = 2;
/// A mouse button went up over a window's client area; as EventMouseDown.
inline constexpr std::int32_t EventMouseUp = 3;
/// The mouse moved over a window's client area; HostEvent::x and
/// HostEvent::y are where it is now.
inline constexpr std::int32_t EventMouseMove = 4;
/// The user asked to close a window (close box, Alt+F4, the system menu's
/// Close). The window stays open: closing it is the program's decision. On
/// Linux it is the window manager's WM_DELETE_WINDOW (its close box, menu
/// or keys), and Alt+F4 that reaches the window itself (no window manager
/// took it) asks too, after its EventKeyDown.
inline constexpr std::int32_t EventCloseRequest = 16;

/// The left mouse button, in HostEvent::button.
inline constexpr std::int32_t MouseLeft = 1;
/// The right mouse button, in HostEvent::button.
inline constexpr std::int32_t MouseRight = 2;
/// The middle mouse button (the wheel pressed), in HostEvent::button.
inline constexpr std::int32_t MouseMiddle = 3;

/// An event and its data. Fields an event does not carry are 0.
struct HostEvent {
    /// What happened: one of the Event... codes.
    std::int32_t code;
    /// EventKeyDown: the virtual key code (VK_ESCAPE, 'A', ...).
    std::int32_t key;
    /// EventMouseDown and EventMouseUp: MouseLeft, MouseRight or MouseMiddle.
    std::int32_t button;
    /// Mouse events: pixels from the client area's left edge (negative left
    /// of it).
    std::int32_t x;
    /// Mouse events: pixels from the client area's top edge (negative above
    /// it).
    std::int32_t y;
};

/// Blocks until the next event and returns its code. With no window of the
/// runtime open nobody can ask to close, so it returns EventCloseRequest at
/// once rather than block forever. On Linux the runtime's windows are gone
/// too when another program destroyed them or the X server went away (the
/// connection broken or killed): the program goes on, and the wait then
/// says close.
std::int32_t WaitEvent();

/// Like WaitEvent, but gives up after milliseconds and then returns
/// EventNone; 0 or less only takes what is there already. A program that
/// animates draws a frame each time it gets EventNone.
std::int32_t WaitEventFor(std::int32_t milliseconds);

/// The event that WaitEvent or WaitEventFor returned last, with its data;
/// all 0 (EventOther) before the first wait.
HostEvent LastEvent();

} // namespace ornavell
