// The Linux runtime's one connection to the X server, made at the first
// window and closed at the runtime's end, or as soon as the server is found
// gone: then every window of it is forgotten, and the next OpenWindow tries
// a new connection.
#pragma once

#include "host/linux/x11_library.h"

namespace ornavell {

struct XConnection {
    const XlibEntries* x;
    Display* display;
    int screen;
    Window root;
    Visual* visual;
    int depth;
    Atom wmProtocols;
    Atom wmDeleteWindow;
    Atom netWmName;
    Atom utf8String;
    Atom motifWmHints;
};

// The connection, made now if there is none; null without libX11 or a
// display (DISPLAY unset, or no server there).
XConnection* Connect();

// The connection if one is open; null otherwise.
XConnection* Connection();

// After a run of Xlib calls: true when the server has gone meanwhile (the
// connection broke, or another client killed ours). The connection is then
// closed and its windows and controls forgotten.
bool ConnectionLost();

// Closes the connection, if open, and gives Xlib's error handlers back to
// what they were. Windows must be destroyed first.
void Disconnect();

} // namespace ornavell
