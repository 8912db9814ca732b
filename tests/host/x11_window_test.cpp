// The Linux runtime's windows and events over X, seen from another client.
#include "x11_fixture.h"

#include <X11/keysym.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>

namespace {

using X11WindowTest = X11Test;

// The window's _NET_WM_PID, as `xdotool search --pid` reads it; -1 for none.
long Pid(Window of) {
    Display* display = XOpenDisplay(nullptr);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, of, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data != nullptr)
        XFree(data);
    XCloseDisplay(display);
    return pid;
}

// The client area is the size asked, centred on the screen; the title goes
// out as UTF-8 and as Latin-1; the size is fixed for any window manager; a
// close is asked for, not done.
TEST_F(X11WindowTest, AWindowIsSizedTitledCentredAndFixed) {
    struct {
        const char16_t* title;
        const char* utf8;
        const char* latin1;
    } cases[] = {
        {u"Ornavell printer test 01", "Ornavell printer test 01", "Ornavell printer test 01"},
        {u"Gr\u00F6\u00DFe \u2713 \U0001D11E",
         "Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x9C\x93 \xF0\x9D\x84\x9E",
         "Gr\xF6\xDF"
         "e ? ?"},
        // An unpaired surrogate, which a Windows title may hold.
        {u"a\xD800"
         "b",
         "a\xEF\xBF\xBD"
         "b",
         "a?b"},
    };
    for (const auto& c : cases) {
        Window shown = Open(c.title, WindowTitleBar | WindowSystemMenu | WindowCentred);
        ASSERT_NE(shown, 0u);
        EXPECT_EQ(Property(shown, "_NET_WM_NAME", "UTF8_STRING"), c.utf8);
        EXPECT_EQ(Property(shown, "WM_NAME", "STRING"), c.latin1);
        Place place = PlaceOf(shown);
        EXPECT_EQ(place.width, unsigned(Width));
        EXPECT_EQ(place.height, unsigned(Height));
        EXPECT_EQ(place.x, (DisplayWidth(observer, 0) - Width) / 2);
        EXPECT_EQ(place.y, (DisplayHeight(observer, 0) - Height) / 2);
        EXPECT_TRUE(Viewable(shown));
        XSizeHints hints{};
        long supplied = 0;
        ASSERT_TRUE(XGetWMNormalHints(observer, shown, &hints, &supplied));
        EXPECT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
        EXPECT_EQ(hints.min_width, Width);
        EXPECT_EQ(hints.max_width, Width);
        EXPECT_EQ(hints.min_height, Height);
        EXPECT_EQ(hints.max_height, Height);
        Atom* protocols = nullptr;
        int count = 0;
        ASSERT_TRUE(XGetWMProtocols(observer, shown, &protocols, &count));
        Atom close = XInternAtom(observer, "WM_DELETE_WINDOW", False);
        EXPECT_TRUE(count == 1 && protocols[0] == close);
        XFree(protocols);
        EXPECT_EQ(Pid(shown), static_cast<long>(getpid()));
    }
}

TEST_F(X11WindowTest, AUtf8TitleIsTheSameTitleAndIllFormedOneOpensNothing) {
    Window shown =
        static_cast<Window>(reinterpret_cast<std::uintptr_t>(OpenWindow(Width, Height,
                                                                        "Gr\xC3\xB6\xC3\x9F"
                                                                        "e",
                                                                        WindowTitleBar)));
    ASSERT_NE(shown, 0u);
    EXPECT_EQ(Property(shown, "_NET_WM_NAME", "UTF8_STRING"), "Gr\xC3\xB6\xC3\x9F"
                                                              "e");
    EXPECT_EQ(Property(shown, "WM_NAME", "STRING"), "Gr\xF6\xDF"
                                                    "e");
    EXPECT_EQ(OpenWindow(Width, Height, "\xC3(", WindowTitleBar), nullptr);
}

// Input as the X server delivers it, sent to the window (as xdotool and
// window managers send it): what each becomes.
TEST_F(X11WindowTest, InputEventsCarryTheirData) {
    struct {
        int type;
        KeySym symbol; // key events
        unsigned state;
        unsigned button; // button events
        int x, y;
        HostEvent expected;
    } cases[] = {
        {KeyPress, XK_a, 0, 0, 0, 0, {EventKeyDown, 'A', 0, 0, 0}},
        {KeyPress, XK_a, ShiftMask, 0, 0, 0, {EventKeyDown, 'A', 0, 0, 0}},
        {KeyPress, XK_7, 0, 0, 0, 0, {EventKeyDown, '7', 0, 0, 0}},
        {KeyPress, XK_Escape, 0, 0, 0, 0, {EventKeyDown, 0x1B, 0, 0, 0}},
        {KeyPress, XK_Return, 0, 0, 0, 0, {EventKeyDown, 0x0D, 0, 0, 0}},
        {KeyPress, XK_F10, 0, 0, 0, 0, {EventKeyDown, 0x79, 0, 0, 0}},
        {KeyPress, XK_Left, 0, 0, 0, 0, {EventKeyDown, 0x25, 0, 0, 0}},
        {KeyPress, XK_F4, 0, 0, 0, 0, {EventKeyDown, 0x73, 0, 0, 0}},
        {ButtonPress, 0, 0, Button1, 12, 34, {EventMouseDown, 0, MouseLeft, 12, 34}},
        {ButtonRelease, 0, 0, Button1, 13, 35, {EventMouseUp, 0, MouseLeft, 13, 35}},
        {ButtonPress, 0, 0, Button3, 300, 7, {EventMouseDown, 0, MouseRight, 300, 7}},
        {ButtonRelease, 0, 0, Button3, 301, 8, {EventMouseUp, 0, MouseRight, 301, 8}},
        {ButtonPress, 0, 0, Button2, 5, 230, {EventMouseDown, 0, MouseMiddle, 5, 230}},
        {ButtonRelease, 0, 0, Button2, 6, 231, {EventMouseUp, 0, MouseMiddle, 6, 231}},
        {MotionNotify, 0, 0, 0, 160, 120, {EventMouseMove, 0, 0, 160, 120}},
        // A held button dragged out of the window, left of and above it.
        {MotionNotify, 0, Button1Mask, 0, -3, -40, {EventMouseMove, 0, 0, -3, -40}},
        {ButtonRelease, 0, 0, Button1, -3, -40, {EventMouseUp, 0, MouseLeft, -3, -40}},
    };
    for (const auto& c : cases) {
        XEvent event{};
        event.xany.type = c.type;
        event.xany.window = window;
        event.xkey.root = DefaultRootWindow(observer);
        event.xkey.same_screen = True;
        event.xkey.state = c.state;
        event.xkey.x = c.x;
        event.xkey.y = c.y;
        if (c.type == KeyPress)
            event.xkey.keycode = XKeysymToKeycode(observer, c.symbol);
        else if (c.type != MotionNotify)
            event.xbutton.button = c.button;
        long mask = c.type == KeyPress        ? KeyPressMask
                    : c.type == ButtonPress   ? ButtonPressMask
                    : c.type == ButtonRelease ? ButtonReleaseMask
                                              : PointerMotionMask;
        ASSERT_TRUE(XSendEvent(observer, window, False, mask, &event));
        XSync(observer, False);
        EXPECT_TRUE(Receives(c.expected)) << "event " << c.type << " symbol " << c.symbol;
    }
}

// With no window manager to bind it, Alt+F4 asks to close, after its key;
// the window stays open: closing it is the program's decision.
TEST_F(X11WindowTest, AltF4AndTheWindowManagersCloseAskToClose) {
    XEvent key{};
    key.xkey.type = KeyPress;
    key.xkey.window = window;
    key.xkey.root = DefaultRootWindow(observer);
    key.xkey.same_screen = True;
    key.xkey.state = Mod1Mask;
    key.xkey.keycode = XKeysymToKeycode(observer, XK_F4);
    XSendEvent(observer, window, False, KeyPressMask, &key);
    XSync(observer, False);
    EXPECT_TRUE(Receives({EventKeyDown, 0x73, 0, 0, 0}));
    EXPECT_EQ(WaitEventFor(0), EventCloseRequest);
    EXPECT_TRUE(Viewable(window));

    RequestClose(window);
    EXPECT_TRUE(Receives({EventCloseRequest, 0, 0, 0, 0}));
    EXPECT_TRUE(Viewable(window));
}

// Real input through the X server (its XTEST extension, as xdotool uses),
// over the image control that fills the window in a program: the position is
// the window's client position.
TEST_F(X11WindowTest, RealInputReachesTheWindowThroughAnImageControl) {
    // Kept loaded: it hooks the closing of the display it was used on.
    void* xtest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (xtest == nullptr)
        GTEST_SKIP() << "libXtst.so.6 is not installed (xdotool brings it)";
    using FakeButton = int (*)(Display*, unsigned, Bool, unsigned long);
    using FakeKey = int (*)(Display*, unsigned, Bool, unsigned long);
    auto fakeButton = reinterpret_cast<FakeButton>(dlsym(xtest, "XTestFakeButtonEvent"));
    auto fakeKey = reinterpret_cast<FakeKey>(dlsym(xtest, "XTestFakeKeyEvent"));
    ASSERT_TRUE(fakeButton != nullptr && fakeKey != nullptr);
    ASSERT_EQ(InitGdiPlus(), 1) << "GDI+ cannot be loaded";
    HostImage* image = CreateImage(Width, Height, 24);
    ASSERT_NE(CreateImageControl(0, 0, Width, Height, ImageBitmap(image)), nullptr);
    Settle();

    XWarpPointer(observer, None, window, 0, 0, 0, 0, 50, 40);
    XSync(observer, False);
    EXPECT_TRUE(Receives({EventMouseMove, 0, 0, 50, 40}));
    fakeButton(observer, Button3, True, 0);
    fakeButton(observer, Button3, False, 0);
    XSync(observer, False);
    EXPECT_TRUE(Receives({EventMouseDown, 0, MouseRight, 50, 40}));
    EXPECT_TRUE(Receives({EventMouseUp, 0, MouseRight, 50, 40}));
    // The keyboard follows the pointer when no window manager sets a focus.
    unsigned q = XKeysymToKeycode(observer, XK_q);
    fakeKey(observer, q, True, 0);
    fakeKey(observer, q, False, 0);
    XSync(observer, False);
    EXPECT_TRUE(Receives({EventKeyDown, 'Q', 0, 0, 0}));
}

TEST_F(X11WindowTest, TimedWaitRunsOutWithNoEvent) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitEventFor(100), EventNone);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(LastEvent().code, EventNone);
    EXPECT_EQ(WaitEventFor(0), EventNone);
    EXPECT_EQ(WaitEventFor(-5), EventNone);
}

// A window destroyed by another client is gone for the runtime too: with no
// window left, the wait says close, and controls have nowhere to go.
TEST_F(X11WindowTest, AWindowDestroyedByAnotherClientEndsTheWait) {
    XDestroyWindow(observer, window);
    XSync(observer, False);
    EXPECT_TRUE(Receives({EventCloseRequest, 0, 0, 0, 0}));
    EXPECT_EQ(WaitEventFor(std::numeric_limits<std::int32_t>::max()), EventCloseRequest);
    EXPECT_EQ(CreateImageControl(0, 0, 10, 10, nullptr), nullptr);
}

// Our connection killed (as xkill or a window manager's force-close does):
// Xlib's default would end the program. It goes on: the wait says close,
// and a later window opens on a new connection. A protocol error of its own
// display neither ends the program nor reaches the handler the program set
// before; that handler is back once the runtime has ended.
int ProgramErrors = 0;
int ProgramHandler(Display*, XErrorEvent*) {
    ++ProgramErrors;
    return 0;
}

TEST_F(X11WindowTest, AKilledConnectionEndsTheWaitAndTheProgramGoesOn) {
    EndRuntime();
    XErrorHandler before = XSetErrorHandler(ProgramHandler);
    StartRuntime();
    window = Open(u"Ornavell host test");
    ASSERT_NE(window, 0u);
    Settle();
    XKillClient(observer, window);
    XSync(observer, False);
    EXPECT_TRUE(Receives({EventCloseRequest, 0, 0, 0, 0}));
    EXPECT_EQ(WaitEvent(), EventCloseRequest);

    Window again = Open(u"Ornavell again");
    ASSERT_NE(again, 0u);
    EXPECT_TRUE(Viewable(again));
    // A control of a window another client destroyed: the paint's errors.
    ASSERT_EQ(InitGdiPlus(), 1) << "GDI+ cannot be loaded";
    HostImage* image = CreateImage(Width, Height, 24);
    ASSERT_NE(CreateImageControl(0, 0, Width, Height, ImageBitmap(image)), nullptr);
    XDestroyWindow(observer, again);
    XSync(observer, False);
    Settle();
    EXPECT_EQ(ProgramErrors, 0);
    EndRuntime();
    EXPECT_EQ(XSetErrorHandler(before), ProgramHandler);
    StartRuntime();
}

TEST(X11NoDisplay, NoDisplayOpensNoWindowAndEveryWaitSaysClose) {
    const char* display = std::getenv("DISPLAY");
    std::string kept = display ? display : "";
    for (const char* name : {static_cast<const char*>(nullptr), ":98765"}) {
        if (name == nullptr)
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", name, 1);
        StartRuntime();
        EXPECT_EQ(OpenWindow(320, 240, u"Ornavell", WindowTitleBar), nullptr);
        EXPECT_EQ(CreateImageControl(0, 0, 10, 10, nullptr), nullptr);
        EXPECT_EQ(WaitEvent(), EventCloseRequest);
        EXPECT_EQ(WaitEventFor(60000), EventCloseRequest);
        EndRuntime();
    }
    if (display)
        setenv("DISPLAY", kept.c_str(), 1);
}

} // namespace
