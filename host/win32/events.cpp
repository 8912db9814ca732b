// Waiting for events: the thread's messages are dispatched one at a time,
// and what the window procedure raised meanwhile is handed back.
#include "host/events.h"
#include "host/win32/runtime_parts.h"

#include <deque>

namespace ornavell {

namespace {
std::deque<std::int32_t> raised;
}

void RaiseEvent(std::int32_t code) {
    raised.push_back(code);
    // A message sent from another thread (a WM_CLOSE from outside, say) is
    // handled inside GetMessageW, which then keeps waiting for a posted one:
    // post one, so the wait sees this event now.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

std::int32_t WaitEvent() {
    for (;;) {
        if (!raised.empty()) {
            std::int32_t code = raised.front();
            raised.pop_front();
            return code;
        }
        if (!AnyWindowOpen())
            return EventCloseRequest;
        MSG message;
        // 0 is WM_QUIT and -1 a failed wait: either way no further close
        // request could ever come, so the caller is told to close now.
        if (GetMessageW(&message, nullptr, 0, 0) <= 0)
            return EventCloseRequest;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        if (raised.empty())
            return EventOther;
    }
}

} // namespace ornavell
