// Waiting for events: the thread's messages are dispatched one at a time,
// and what the window procedure raised meanwhile is handed back.
#include "host/events.h"
#include "host/win32/runtime_parts.h"

#include <deque>

namespace ornavell {

namespace {

std::deque<HostEvent> raised;
HostEvent last{};

// The wake-up RaiseEvent posts is no event of its own.
bool IsWakeUp(const MSG& message) {
    return message.hwnd == nullptr && message.message == WM_NULL;
}

// Waits at most timeout milliseconds (INFINITE: no limit) for the next
// event; EventNone when the time ran out first.
HostEvent NextEvent(DWORD timeout) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (!raised.empty()) {
            HostEvent event = raised.front();
            raised.pop_front();
            return event;
        }
        if (!AnyWindowOpen())
            return {EventCloseRequest, 0, 0, 0, 0};
        MSG message;
        // Sent messages, a WM_CLOSE from another thread among them, are
        // handled inside PeekMessageW.
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Nobody could ask to close after WM_QUIT: the caller is told to
            // close now.
            if (message.message == WM_QUIT)
                return {EventCloseRequest, 0, 0, 0, 0};
            if (IsWakeUp(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
            if (raised.empty())
                return {EventOther, 0, 0, 0, 0};
            continue;
        }
        if (!raised.empty())
            continue; // raised by a sent message
        DWORD left = INFINITE;
        if (timeout != INFINITE) {
            ULONGLONG spent = GetTickCount64() - start;
            if (spent >= timeout)
                return {EventNone, 0, 0, 0, 0};
            left = static_cast<DWORD>(timeout - spent);
        }
        // Wakes for anything PeekMessageW would find, sent messages too.
        // WAIT_FAILED would wake at once forever: then nothing can come.
        if (MsgWaitForMultipleObjectsEx(0, nullptr, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
            WAIT_FAILED)
            return {EventCloseRequest, 0, 0, 0, 0};
    }
}

std::int32_t Deliver(const HostEvent& event) {
    last = event;
    return event.code;
}

} // namespace

void RaiseEvent(const HostEvent& event) {
    raised.push_back(event);
    // A message sent from another thread (a WM_CLOSE from outside, say) may
    // be handled where the wait does not look for raised events: post one,
    // so the wait sees this event now.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

std::int32_t WaitEvent() {
    return Deliver(NextEvent(INFINITE));
}

std::int32_t WaitEventFor(std::int32_t milliseconds) {
    return Deliver(NextEvent(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0));
}

HostEvent LastEvent() {
    return last;
}

void ForgetEvents() {
    raised.clear();
    last = {};
}

} // namespace ornavell
