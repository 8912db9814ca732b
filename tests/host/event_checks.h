// What both hosts' window tests check events with: comparing and printing a
// HostEvent, taking what a window's showing brought, and waiting for one
// event.
#pragma once

#include "host/events.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <sstream>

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

// Takes what the window's showing brought, until a short wait is empty.
inline void Settle() {
    for (int i = 0; i < 200 && ornavell::WaitEventFor(50) != ornavell::EventNone; ++i) {
    }
}

// Waits up to 5 s for an event equal to expected; the others seen meanwhile
// are listed on failure.
inline ::testing::AssertionResult Receives(const ornavell::HostEvent& expected) {
    using namespace ornavell;
    using Clock = std::chrono::steady_clock;
    std::ostringstream seen;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        std::int32_t code = WaitEventFor(static_cast<std::int32_t>(left));
        HostEvent event = LastEvent();
        if (code != event.code)
            return ::testing::AssertionFailure() << "returned " << code << ", LastEvent " << event;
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
