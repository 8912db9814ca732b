#!/usr/bin/python3
"""Asks an X window to close as a window manager's close box does: a
WM_DELETE_WINDOW client message (ICCCM), sent to the window on $DISPLAY.
Nothing is destroyed; what follows is the program's decision.

    x_close.py WINDOW_ID
"""
import sys

from Xlib import X, display, protocol


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: x_close.py WINDOW_ID")
    shown = display.Display()
    window = shown.create_resource_object("window", int(sys.argv[1], 0))
    protocols = shown.intern_atom("WM_PROTOCOLS")
    close = shown.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [close, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    shown.sync()


if __name__ == "__main__":
    main()
