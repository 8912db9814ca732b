// The X connection. Xlib's default handlers end the process: the I/O error
// handler on a broken connection (the server gone, or our client killed),
// the error handler on any protocol error (drawing into a window another
// client destroyed a moment ago, say). A window of a drawing library must not
// end the program, so for our display both are replaced: protocol errors are
// ignored, and a broken connection is noted and the program goes on
// (XSetIOErrorExitHandler lets the handler return). Both handlers are
// process-wide in Xlib: for any other display they pass on to the handler
// that was there before, so a program's own X code keeps its behaviour.
#include "host/linux/x11_display.h"
#include "host/linux/window_parts.h"

namespace ornavell {

namespace {

XConnection connection{};
bool open = false;
bool lost = false;
XErrorHandler previousError = nullptr;
XIOErrorHandler previousIOError = nullptr;

int OnError(Display* display, XErrorEvent* error) {
    if (open && display == connection.display)
        return 0;
    return previousError ? previousError(display, error) : 0;
}

int OnIOError(Display* display) {
    if (open && display == connection.display) {
        lost = true;
        return 0;
    }
    return previousIOError ? previousIOError(display) : 0;
}

// Called after OnIOError returned for our display; returning from it keeps
// the process alive, and Xlib then does nothing more on the display.
void OnIOErrorExit(Display*, void*) {
    lost = true;
}

} // namespace

XConnection* Connect() {
    if (open)
        return &connection;
    const XlibEntries* x = Xlib();
    if (x == nullptr)
        return nullptr;
    Display* display = x->XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    x->XSetIOErrorExitHandler(display, OnIOErrorExit, nullptr);
    previousError = x->XSetErrorHandler(OnError);
    previousIOError = x->XSetIOErrorHandler(OnIOError);
    int screen = DefaultScreen(display);
    connection = {x,
                  display,
                  screen,
                  RootWindow(display, screen),
                  DefaultVisual(display, screen),
                  DefaultDepth(display, screen),
                  x->XInternAtom(display, "WM_PROTOCOLS", False),
                  x->XInternAtom(display, "WM_DELETE_WINDOW", False),
                  x->XInternAtom(display, "_NET_WM_NAME", False),
                  x->XInternAtom(display, "UTF8_STRING", False),
                  x->XInternAtom(display, "_MOTIF_WM_HINTS", False)};
    open = true;
    lost = false;
    if (ConnectionLost()) // gone between the open and the atoms
        return nullptr;
    return &connection;
}

XConnection* Connection() {
    return open ? &connection : nullptr;
}

bool ConnectionLost() {
    if (!open || !lost)
        return false;
    ForgetAllWindows();
    // Safe on a broken connection: Xlib sends nothing more on it and frees
    // what it holds.
    Disconnect();
    return true;
}

void Disconnect() {
    if (!open)
        return;
    const XlibEntries* x = connection.x;
    x->XCloseDisplay(connection.display);
    // Given back only while ours are in place: a handler the program set
    // since stays.
    if (XErrorHandler now = x->XSetErrorHandler(previousError); now != OnError)
        x->XSetErrorHandler(now);
    if (XIOErrorHandler now = x->XSetIOErrorHandler(previousIOError); now != OnIOError)
        x->XSetIOErrorHandler(now);
    connection = {};
    open = false;
    lost = false;
}

} // namespace ornavell
