#include "app/WindowThreadCalls.h"

#include <exception>
#include <stdexcept>

struct CWindowThreadCalls::PendingCall {
    const std::function<void()>* call;
    std::exception_ptr error;
    bool made = false;
};

void CWindowThreadCalls::Call(const std::function<void()>& call) const {
    PendingCall pending {&call, nullptr, false};
    m_pPending.store(&pending);
    // SendMessage returns once the window's thread has handled the message.
    ::SendMessageW(m_hWnd, kMessage, 0, reinterpret_cast<LPARAM>(&pending));
    m_pPending.store(nullptr);
    if (pending.error) std::rethrow_exception(pending.error);
    if (!pending.made) throw std::runtime_error("the window's thread did not make the call");
}

bool CWindowThreadCalls::HandleMessage(LPARAM lParam) const {
    PendingCall* pending = m_pPending.load();
    if (pending == nullptr || reinterpret_cast<LPARAM>(pending) != lParam) return false;
    // Nothing may unwind through the system's message dispatch: the error travels back to the caller.
    try {
        (*pending->call)();
    } catch (...) {
        pending->error = std::current_exception();
    }
    pending->made = true;
    return true;
}
