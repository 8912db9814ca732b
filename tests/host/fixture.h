// Tests of the Win32 host runtime under Wine with a display: a window of the
// runtime, kept clear of the pointer, and its events.
#pragma once

#include "host/events.h"
#include "host/runtime.h"
#include "host/window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <ostream>
#include <sstream>

using namespace ornavell;

// Found by argument-dependent lookup from inside GoogleTest.
namespace ornavell {
inline bool operator==(const HostEvent& a, const HostEvent& b) {
    return a.code == b.code && a.key == b.key && a.button == b.button && a.x == b.x && a.y == b.y;
}

inline std::ostream& operator<<(std::ostream& out, const HostEvent& e) {
    return out << "{code " << e.code << ", key " << e.key << ", button " << e.button << ", x "
               << e.x << ", y " << e.y << "}";
}
} // namespace ornavell

class HostTest : public ::testing::Test {
  protected:
    static constexpr int Width = 320;
    static constexpr int Height = 240;
    HWND window = nullptr;

    void SetUp() override {
        StartRuntime();
        // Nothing the real pointer does may reach the window: it goes to the
        // screen's corner, away from where the window opens.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        window = reinterpret_cast<HWND>(
            OpenWindow(Width, Height, u"Ornavell host test", WindowTitleBar | WindowSystemMenu));
        ASSERT_NE(window, nullptr);
        Settle();
    }

    // Events raised and not waited for end with the runtime.
    void TearDown() override { EndRuntime(); }

    // Takes what the window's showing brought, until a short wait is empty.
    static void Settle() {
        for (int i = 0; i < 200 && WaitEventFor(50) != EventNone; ++i) {
        }
    }

    // Waits up to 5 s for an event equal to expected; the others seen
    // meanwhile are listed on failure.
    static ::testing::AssertionResult Receives(const HostEvent& expected) {
        std::ostringstream seen;
        const ULONGLONG end = GetTickCount64() + 5000;
        while (GetTickCount64() < end) {
            std::int32_t code = WaitEventFor(static_cast<std::int32_t>(end - GetTickCount64()));
            HostEvent event = LastEvent();
            if (code != event.code)
                return ::testing::AssertionFailure()
                       << "returned " << code << ", LastEvent " << event;
            if (code == EventNone)
                break;
            if (event == expected)
                return ::testing::AssertionSuccess();
            if (event.code != EventOther)
                seen << ' ' << event;
        }
        return ::testing::AssertionFailure()
               << "no " << ::testing::PrintToString(expected) << "; seen:" << seen.str();
    }

    // The client position (x, y) on the screen.
    POINT OnScreen(int x, int y) const {
        POINT point{x, y};
        ClientToScreen(window, &point);
        return point;
    }
};
