// Waiting for events on X: the connection's events are taken one at a time,
// each turned into what the header lists, and the controls asked to repaint
// are painted before the wait blocks. The wait blocks in poll() on the
// connection, so a timed wait ends on time whatever the server does.
#include "host/events.h"
#include "host/linux/window_parts.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>

namespace ornavell {

namespace {

constexpr int VirtualKeyF4 = 0x73;

std::deque<HostEvent> raised;
HostEvent last{};

void Raise(const HostEvent& event) {
    raised.push_back(event);
}

std::int32_t ButtonOf(unsigned int button) {
    switch (button) {
    case Button1:
        return MouseLeft;
    case Button2:
        return MouseMiddle;
    case Button3:
        return MouseRight;
    default:
        return 0; // the wheel's steps and extra buttons: no event of their own
    }
}

// Raises what the event is; a paint is done here.
void Translate(const XConnection& c, XEvent& event) {
    const RuntimeWindow* window = FindWindow(event.xany.window);
    if (window == nullptr)
        return;
    switch (event.type) {
    case ClientMessage:
        // The window manager's close box, its menu's Close, its Alt+F4.
        if (event.xclient.message_type == c.wmProtocols && event.xclient.format == 32 &&
            static_cast<Atom>(event.xclient.data.l[0]) == c.wmDeleteWindow)
            Raise({EventCloseRequest, 0, 0, 0, 0});
        break;
    case KeyPress: {
        int key = VirtualKeyOf(c.x->XLookupKeysym(&event.xkey, 0));
        Raise({EventKeyDown, key, 0, 0, 0});
        // With no window manager to take it, Alt+F4 asks to close as on
        // Windows; a window manager that binds it sends WM_DELETE_WINDOW.
        if (key == VirtualKeyF4 && (event.xkey.state & Mod1Mask) != 0)
            Raise({EventCloseRequest, 0, 0, 0, 0});
        break;
    }
    case ButtonPress:
    case ButtonRelease:
        if (std::int32_t button = ButtonOf(event.xbutton.button); button != 0)
            Raise({event.type == ButtonPress ? EventMouseDown : EventMouseUp, 0, button,
                   event.xbutton.x, event.xbutton.y});
        break;
    case MotionNotify:
        Raise({EventMouseMove, 0, 0, event.xmotion.x, event.xmotion.y});
        break;
    case Expose:
        PaintControls(*window, event.xexpose.x, event.xexpose.y, event.xexpose.width,
                      event.xexpose.height);
        break;
    case DestroyNotify:
        // Destroyed by another client: the program goes on without it.
        if (event.xdestroywindow.window == window->id)
            ForgetWindow(window->id);
        break;
    }
}

// Waits at most timeout milliseconds (negative: no limit) for the next
// event; EventNone when the time ran out first.
HostEvent NextEvent(long long timeout) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (;;) {
        if (!raised.empty()) {
            HostEvent event = raised.front();
            raised.pop_front();
            return event;
        }
        XConnection* c = Connection();
        if (!AnyWindowOpen() || c == nullptr)
            return {EventCloseRequest, 0, 0, 0, 0};
        PaintPendingControls();
        int pending = c->x->XPending(c->display); // sends the paints, reads what came
        if (ConnectionLost())
            continue; // its windows are gone: the next turn says close
        if (pending > 0) {
            XEvent event;
            c->x->XNextEvent(c->display, &event);
            if (ConnectionLost())
                continue;
            Translate(*c, event);
            if (raised.empty())
                return {EventOther, 0, 0, 0, 0};
            continue;
        }
        int left = -1;
        if (timeout >= 0) {
            auto spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            if (spent >= timeout)
                return {EventNone, 0, 0, 0, 0};
            left = static_cast<int>(std::min<long long>(timeout - spent, 1 << 30));
        }
        pollfd connection{ConnectionNumber(c->display), POLLIN, 0};
        // A hang-up or an error shows as readable: the next XPending finds
        // the connection broken.
        if (poll(&connection, 1, left) < 0 && errno != EINTR)
            return {EventCloseRequest, 0, 0, 0, 0};
    }
}

std::int32_t Deliver(const HostEvent& event) {
    last = event;
    return event.code;
}

} // namespace

std::int32_t WaitEvent() {
    return Deliver(NextEvent(-1));
}

std::int32_t WaitEventFor(std::int32_t milliseconds) {
    return Deliver(NextEvent(milliseconds > 0 ? milliseconds : 0));
}

HostEvent LastEvent() {
    return last;
}

void ForgetEvents() {
    raised.clear();
    last = {};
}

} // namespace ornavell
