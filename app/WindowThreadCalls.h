#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

// Makes calls on a window's own thread for another thread: each caller waits
// until the window's thread has made its call, and what the call throws is
// thrown again in the caller. The window's thread makes them whenever it takes
// messages, inside a message box's loop too.
class CWindowThreadCalls {
public:
    // The private message that carries a call to the window.
    static constexpr UINT kMessage = WM_APP + 1;

    void Attach(HWND window) { m_hWnd = window; }
    // From one thread at a time; on the window's own thread the call is made at once.
    void Call(const std::function<void()>& call) const;
    // For the window procedure: makes the call that lParam carries; false when
    // it carries none of this object's calls (a stray message from elsewhere).
    bool HandleMessage(LPARAM lParam) const;

private:
    struct PendingCall;

    HWND m_hWnd = nullptr;
    mutable std::atomic<PendingCall*> m_pPending {nullptr};
};
