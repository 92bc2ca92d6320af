#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

// Makes calls on a window's own thread for another thread: each caller waits
// until the window's thread has made its call, and what the call throws is
// thrown again in the caller. The window's thread makes them whenever it takes
// messages, inside a message box's loop too.
//
// A call the caller need not wait for (a step of a progress bar) can be posted
// instead: it is made on the window's thread in its turn, before any call made
// or posted after it, when the window makes the posted calls (on a timer of
// its own, which comes after the user's input, so a stream of them never holds
// that back) or makes a call for the caller. Waiting for the window's thread
// once a day costs a 32-bit program under Wine about ten milliseconds a wait.
// The caller waits only when it has run a few dozen posted calls ahead of the
// window's thread, so that the window never has a long backlog to make.
class CWindowThreadCalls {
public:
    // The private message that carries a call to the window.
    static constexpr UINT kMessage = WM_APP + 1;

    void Attach(HWND window) { m_hWnd = window; }
    // From one thread at a time; on the window's own thread the call is made at once.
    void Call(const std::function<void()>& call) const;
    // From the thread that calls Call; what the call throws is thrown again by the next Call.
    void Post(std::function<void()> call) const;
    // For the window procedure: makes the call that lParam carries; false when
    // it carries none of this object's calls (a stray message from elsewhere).
    bool HandleMessage(LPARAM lParam) const;
    // For the window's thread, every few milliseconds while calls may be posted:
    // makes every posted call waiting.
    void MakePostedCalls() const;
    // Once the caller has ended: makes what it left posted, and forgets what those calls threw.
    void FinishPostedCalls() const;

private:
    struct PendingCall;

    HWND m_hWnd = nullptr;
    mutable std::atomic<PendingCall*> m_pPending {nullptr};
    mutable std::mutex m_postedMutex;
    mutable std::deque<std::function<void()>> m_posted;
    mutable std::exception_ptr m_postedError;
};
