// Xlib as the Linux runtime's windows use it: libX11 is opened at run time,
// at the first window, not linked. A program that never opens a window (a
// batch renderer, a server without X) then needs no libX11 installed, and a
// program whose machine lacks it still runs: OpenWindow gives null, as it
// does without a display. Only the files of the window, the image control
// and the events include this header; it brings <X11/Xlib.h>, whose macros
// (Status, None, True, ...) must stay away from the GDI+ headers.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ornavell {

// The Xlib functions the runtime calls. XPutPixel and XDestroyImage are
// macros over an image's own functions and need no entry.
struct XlibEntries {
    Display* (*XOpenDisplay)(const char*);
    int (*XCloseDisplay)(Display*);
    Window (*XCreateWindow)(Display*, Window, int, int, unsigned, unsigned, unsigned, int, unsigned,
                            Visual*, unsigned long, XSetWindowAttributes*);
    int (*XDestroyWindow)(Display*, Window);
    int (*XMapWindow)(Display*, Window);
    int (*XChangeProperty)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
    Atom (*XInternAtom)(Display*, const char*, Bool);
    Status (*XSetWMProtocols)(Display*, Window, Atom*, int);
    void (*XSetWMNormalHints)(Display*, Window, XSizeHints*);
    GC (*XCreateGC)(Display*, Drawable, unsigned long, XGCValues*);
    int (*XFreeGC)(Display*, GC);
    XImage* (*XCreateImage)(Display*, Visual*, unsigned, int, int, char*, unsigned, unsigned, int,
                            int);
    int (*XPutImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned);
    int (*XClearArea)(Display*, Window, int, int, unsigned, unsigned, Bool);
    int (*XFlush)(Display*);
    int (*XSync)(Display*, Bool);
    int (*XPending)(Display*);
    int (*XNextEvent)(Display*, XEvent*);
    KeySym (*XLookupKeysym)(XKeyEvent*, int);
    XErrorHandler (*XSetErrorHandler)(XErrorHandler);
    XIOErrorHandler (*XSetIOErrorHandler)(XIOErrorHandler);
    // libX11 1.7 and later (Debian 12 has 1.8.4): without it a lost server
    // ends the program, so a libX11 lacking it is not used at all.
    void (*XSetIOErrorExitHandler)(Display*, XIOErrorExitHandler, void*);
};

// The entries, libX11 opened on the first call; null when it cannot be
// loaded or lacks one of them (asked again at the next call).
const XlibEntries* Xlib();

} // namespace ornavell
