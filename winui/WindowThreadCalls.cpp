#include "winui/WindowThreadCalls.h"

#include <stdexcept>
#include <utility>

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

void CWindowThreadCalls::Post(std::function<void()> call) const {
    std::lock_guard<std::mutex> lock(m_postedMutex);
    m_posted.push_back(std::move(call));
}

void CWindowThreadCalls::MakePostedCalls() const {
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard<std::mutex> lock(m_postedMutex);
            if (m_posted.empty()) return;
            call = std::move(m_posted.front());
            m_posted.pop_front();
        }
        // Nothing may unwind through the system's message dispatch: the error waits for the next call.
        try {
            call();
        } catch (...) {
            if (!m_postedError) m_postedError = std::current_exception();
        }
    }
}

void CWindowThreadCalls::FinishPostedCalls() const {
    MakePostedCalls();
    m_postedError = nullptr;
}

bool CWindowThreadCalls::HandleMessage(LPARAM lParam) const {
    PendingCall* pending = m_pPending.load();
    if (pending == nullptr || reinterpret_cast<LPARAM>(pending) != lParam) return false;
    // A sent message overtakes posted ones: the calls posted before it are made first.
    MakePostedCalls();
    try {
        if (m_postedError) std::rethrow_exception(std::exchange(m_postedError, nullptr));
        (*pending->call)();
    } catch (...) {
        pending->error = std::current_exception();
    }
    pending->made = true;
    return true;
}
