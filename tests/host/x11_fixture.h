// Tests of the Linux host runtime on a private X server (tests/e2e/
// native_host_test starts it): a window of the runtime, looked at and sent
// input by a second X connection of the test's own, as another client (a
// window manager, a user's tool) would.
#pragma once

#include "event_checks.h"
#include "host/events.h"
#include "host/image.h"
#include "host/image_control.h"
#include "host/runtime.h"
#include "host/window.h"
#include "internal/ornavell_internal.h"
#include "ornavell.h"

#include <gtest/gtest.h>

// Last: its macros (None, Status, True, ...) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

using namespace ornavell;

class X11Test : public ::testing::Test {
  protected:
    static constexpr int Width = 320;
    static constexpr int Height = 240;
    Display* observer = nullptr;
    Window window = 0;

    void SetUp() override {
        observer = XOpenDisplay(nullptr);
        ASSERT_NE(observer, nullptr) << "no X server: run through tests/e2e/native_host_test";
        StartRuntime();
        // Nothing the real pointer does may reach the window: it goes to the
        // screen's corner, away from where the window opens.
        XWarpPointer(observer, None, DefaultRootWindow(observer), 0, 0, 0, 0,
                     DisplayWidth(observer, 0) - 1, DisplayHeight(observer, 0) - 1);
        XSync(observer, False);
        window = Open(u"Ornavell host test");
        ASSERT_NE(window, 0u);
        Settle();
    }

    void TearDown() override {
        if (GdiPlusApi.ready)
            ShutdownGdiPlus();
        EndRuntime();
        if (observer != nullptr)
            XCloseDisplay(observer);
    }

    static Window Open(const char16_t* title,
                       std::uint32_t kind = WindowTitleBar | WindowSystemMenu) {
        return static_cast<Window>(
            reinterpret_cast<std::uintptr_t>(OpenWindow(Width, Height, title, kind)));
    }

    // A property of the window as bytes, as another client reads it.
    std::string Property(Window of, const char* name, const char* type) const {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string value = "(none)";
        if (XGetWindowProperty(observer, of, XInternAtom(observer, name, False), 0, 1024, False,
                               XInternAtom(observer, type, False), &actualType, &format, &count,
                               &after, &data) == Success &&
            data != nullptr && format == 8)
            value.assign(reinterpret_cast<char*>(data), count);
        if (data != nullptr)
            XFree(data);
        return value;
    }

    // Where the window's client area is on the screen, and its size.
    struct Place {
        int x, y;
        unsigned width, height;
    };
    Place PlaceOf(Window of) const {
        Window root = 0, child = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(observer, of, &root, &x, &y, &width, &height, &border, &depth);
        XTranslateCoordinates(observer, of, root, 0, 0, &x, &y, &child);
        return {x, y, width, height};
    }

    bool Viewable(Window of) const {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(observer, of, &attributes) != 0 &&
               attributes.map_state == IsViewable;
    }

    // Sends the window a close request as a window manager does.
    void RequestClose(Window to) const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = to;
        event.xclient.message_type = XInternAtom(observer, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(observer, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(observer, to, False, NoEventMask, &event);
        XSync(observer, False);
    }
};
