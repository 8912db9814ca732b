// Tests of the Win32 host runtime under Wine with a display: a window of the
// runtime, kept clear of the pointer, and its events.
#pragma once

#include "event_checks.h"
#include "host/events.h"
#include "host/runtime.h"
#include "host/window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <ostream>
#include <sstream>

using namespace ornavell;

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

    // The client position (x, y) on the screen.
    POINT OnScreen(int x, int y) const {
        POINT point{x, y};
        ClientToScreen(window, &point);
        return point;
    }
};
