// X key symbols as the Windows virtual key codes HostEvent::key carries, so
// that a program compares with VK_ESCAPE or 'A' on both hosts. The symbol is
// the key's unshifted one (a and A are both 'A', 1 and ! both '1'), as a
// virtual key names the key, not the character.
#include "host/linux/window_parts.h"

#include <X11/keysym.h>

namespace ornavell {

namespace {

struct KeyName {
    KeySym symbol;
    int key;
};

constexpr KeyName Keys[] = {
    {XK_BackSpace, 0x08},
    {XK_Tab, 0x09},
    {XK_ISO_Left_Tab, 0x09},
    {XK_Return, 0x0D},
    {XK_KP_Enter, 0x0D},
    {XK_Shift_L, 0x10},
    {XK_Shift_R, 0x10},
    {XK_Control_L, 0x11},
    {XK_Control_R, 0x11},
    {XK_Alt_L, 0x12},
    {XK_Alt_R, 0x12},
    {XK_Meta_L, 0x12},
    {XK_Meta_R, 0x12},
    {XK_Pause, 0x13},
    {XK_Caps_Lock, 0x14},
    {XK_Escape, 0x1B},
    {XK_space, 0x20},
    {XK_Prior, 0x21},
    {XK_Next, 0x22},
    {XK_End, 0x23},
    {XK_Home, 0x24},
    {XK_Left, 0x25},
    {XK_Up, 0x26},
    {XK_Right, 0x27},
    {XK_Down, 0x28},
    {XK_Print, 0x2C},
    {XK_Insert, 0x2D},
    {XK_Delete, 0x2E},
    {XK_Super_L, 0x5B},
    {XK_Super_R, 0x5C},
    {XK_Menu, 0x5D},
    {XK_KP_Multiply, 0x6A},
    {XK_KP_Add, 0x6B},
    {XK_KP_Subtract, 0x6D},
    {XK_KP_Decimal, 0x6E},
    {XK_KP_Divide, 0x6F},
    {XK_Num_Lock, 0x90},
    {XK_Scroll_Lock, 0x91},
    {XK_semicolon, 0xBA},
    {XK_equal, 0xBB},
    {XK_comma, 0xBC},
    {XK_minus, 0xBD},
    {XK_period, 0xBE},
    {XK_slash, 0xBF},
    {XK_grave, 0xC0},
    {XK_bracketleft, 0xDB},
    {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD},
    {XK_apostrophe, 0xDE},
    // The keypad with Num Lock off.
    {XK_KP_Home, 0x24},
    {XK_KP_Up, 0x26},
    {XK_KP_Prior, 0x21},
    {XK_KP_Left, 0x25},
    {XK_KP_Right, 0x27},
    {XK_KP_End, 0x23},
    {XK_KP_Down, 0x28},
    {XK_KP_Next, 0x22},
    {XK_KP_Insert, 0x2D},
    {XK_KP_Delete, 0x2E},
};

} // namespace

int VirtualKeyOf(KeySym symbol) {
    if (symbol >= XK_a && symbol <= XK_z)
        return static_cast<int>('A' + (symbol - XK_a));
    if (symbol >= XK_A && symbol <= XK_Z)
        return static_cast<int>(symbol);
    if (symbol >= XK_0 && symbol <= XK_9)
        return static_cast<int>(symbol); // '0'..'9'
    if (symbol >= XK_KP_0 && symbol <= XK_KP_9)
        return static_cast<int>(0x60 + (symbol - XK_KP_0)); // VK_NUMPAD0..9
    if (symbol >= XK_F1 && symbol <= XK_F24)
        return static_cast<int>(0x70 + (symbol - XK_F1)); // VK_F1..VK_F24
    for (const KeyName& name : Keys)
        if (name.symbol == symbol)
            return name.key;
    return 0;
}

} // namespace ornavell
