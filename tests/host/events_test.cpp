#include "fixture.h"

#include "host/image.h"
#include "host/image_control.h"

#include <limits>
#include <thread>

namespace {

using EventTest = HostTest;

// What each input message of the window becomes. (A key also brings its
// character message, which comes as EventOther.)
TEST_F(EventTest, InputMessagesCarryTheirData) {
    struct {
        UINT message;
        WPARAM wParam;
        int x, y;
        HostEvent expected;
    } cases[] = {
        {WM_KEYDOWN, 'A', 0, 0, {EventKeyDown, 'A', 0, 0, 0}},
        {WM_KEYDOWN, VK_ESCAPE, 0, 0, {EventKeyDown, VK_ESCAPE, 0, 0, 0}},
        {WM_SYSKEYDOWN, VK_F10, 0, 0, {EventKeyDown, VK_F10, 0, 0, 0}},
        {WM_LBUTTONDOWN, MK_LBUTTON, 12, 34, {EventMouseDown, 0, MouseLeft, 12, 34}},
        {WM_LBUTTONUP, 0, 13, 35, {EventMouseUp, 0, MouseLeft, 13, 35}},
        {WM_RBUTTONDOWN, MK_RBUTTON, 300, 7, {EventMouseDown, 0, MouseRight, 300, 7}},
        {WM_RBUTTONUP, 0, 301, 8, {EventMouseUp, 0, MouseRight, 301, 8}},
        {WM_MBUTTONDOWN, MK_MBUTTON, 5, 230, {EventMouseDown, 0, MouseMiddle, 5, 230}},
        {WM_MBUTTONUP, 0, 6, 231, {EventMouseUp, 0, MouseMiddle, 6, 231}},
        {WM_MOUSEMOVE, 0, 160, 120, {EventMouseMove, 0, 0, 160, 120}},
        // Held button dragged out of the window, left of and above it.
        {WM_MOUSEMOVE, MK_LBUTTON, -3, -40, {EventMouseMove, 0, 0, -3, -40}},
        {WM_LBUTTONUP, 0, -3, -40, {EventMouseUp, 0, MouseLeft, -3, -40}},
    };
    for (const auto& c : cases) {
        LPARAM position = MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y));
        ASSERT_TRUE(PostMessageW(window, c.message, c.wParam, position));
        EXPECT_TRUE(Receives(c.expected)) << "message " << c.message;
    }
}

// Real input through the system, over the image control that fills the
// window in a program: the control passes the mouse on, and the position is
// the window's client position.
TEST_F(EventTest, RealMouseInputReachesTheWindowThroughAnImageControl) {
    HostImage* image = CreateImage(Width, Height, 24);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(CreateImageControl(0, 0, Width, Height, ImageBitmap(image)), nullptr);
    Settle();
    POINT at = OnScreen(50, 40);
    ASSERT_TRUE(SetCursorPos(at.x, at.y));
    EXPECT_TRUE(Receives({EventMouseMove, 0, 0, 50, 40}));
    INPUT click[2]{};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    ASSERT_EQ(SendInput(2, click, sizeof click[0]), 2u);
    EXPECT_TRUE(Receives({EventMouseDown, 0, MouseRight, 50, 40}));
    EXPECT_TRUE(Receives({EventMouseUp, 0, MouseRight, 50, 40}));
}

TEST_F(EventTest, RealKeyReachesTheWindow) {
    SetForegroundWindow(window);
    Settle();
    INPUT key[2]{};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = 'Q';
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(2, key, sizeof key[0]), 2u);
    EXPECT_TRUE(Receives({EventKeyDown, 'Q', 0, 0, 0}));
}

TEST_F(EventTest, TimedWaitRunsOutWithNoEvent) {
    EXPECT_EQ(WaitEventFor(100), EventNone);
    EXPECT_EQ(LastEvent().code, EventNone);
    EXPECT_EQ(WaitEventFor(0), EventNone);
    EXPECT_EQ(WaitEventFor(-5), EventNone);
}

TEST_F(EventTest, TimedWaitTakesWhatIsThereAlready) {
    ASSERT_TRUE(PostMessageW(window, WM_KEYDOWN, 'Z', 0));
    EXPECT_EQ(WaitEventFor(0), EventKeyDown);
    EXPECT_EQ(LastEvent().key, 'Z');
}

// Raised and never waited for, an event goes with the runtime that raised
// it: a later runtime's first wait does not see it.
TEST_F(EventTest, EventsNotWaitedForEndWithTheRuntime) {
    SendMessageW(window, WM_CLOSE, 0, 0); // raised at once, on this thread
    SendMessageW(window, WM_KEYDOWN, 'Q', 0);
    EndRuntime();
    StartRuntime();
    window = reinterpret_cast<HWND>(
        OpenWindow(Width, Height, u"Ornavell host test", WindowTitleBar | WindowSystemMenu));
    ASSERT_NE(window, nullptr);
    for (std::int32_t code = WaitEventFor(50); code != EventNone; code = WaitEventFor(50)) {
        EXPECT_NE(code, EventCloseRequest);
        EXPECT_NE(code, EventKeyDown);
    }
    EXPECT_EQ(LastEvent().code, EventNone);
}

TEST_F(EventTest, WithNoWindowOpenEveryWaitIsACloseRequest) {
    DestroyWindow(window);
    EXPECT_EQ(WaitEvent(), EventCloseRequest);
    EXPECT_EQ(WaitEventFor(60000), EventCloseRequest);
}

// Input sent or posted from another thread ends a wait at once, whether
// timed or not. A wait that did not wake for it would block for days, and
// the runner's time limit fails it.
TEST_F(EventTest, MessagesFromAnotherThreadEndTheWait) {
    struct {
        const char* what;
        bool send;
        UINT message;
        WPARAM wParam;
        bool timed;
        std::int32_t expected;
    } cases[] = {
        {"WM_CLOSE sent, WaitEvent", true, WM_CLOSE, 0, false, EventCloseRequest},
        {"WM_CLOSE sent, WaitEventFor", true, WM_CLOSE, 0, true, EventCloseRequest},
        {"WM_KEYDOWN posted, WaitEventFor", false, WM_KEYDOWN, 'K', true, EventKeyDown},
    };
    for (const auto& c : cases) {
        std::thread other([&] {
            Sleep(50); // most likely while the wait is under way
            if (c.send)
                SendMessageW(window, c.message, c.wParam, 0);
            else
                PostMessageW(window, c.message, c.wParam, 0);
        });
        std::int32_t code = EventOther;
        while (code == EventOther)
            code = c.timed ? WaitEventFor(std::numeric_limits<std::int32_t>::max()) : WaitEvent();
        other.join();
        EXPECT_EQ(code, c.expected) << c.what;
    }
}

} // namespace
