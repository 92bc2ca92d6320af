#include "winui/WorkerThread.h"

#include <windows.h>

#include <cwchar>
#include <exception>
#include <system_error>
#include <thread>

namespace {

class CEvent {
public:
    CEvent() : m_hEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        if (m_hEvent == nullptr) throw std::system_error(static_cast<int>(::GetLastError()), std::system_category());
    }
    ~CEvent() { ::CloseHandle(m_hEvent); }
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    HANDLE Handle() const { return m_hEvent; }

private:
    HANDLE m_hEvent;
};

bool IsDialog(HWND window) {
    wchar_t name[8] {};
    return ::GetClassNameW(window, name, 8) > 0 && std::wcscmp(name, L"#32770") == 0;
}

// Dispatches this thread's messages, sent ones included, until the event is set.
void DispatchUntil(HANDLE ended) {
    bool quit = false;
    WPARAM quitCode = 0;
    for (;;) {
        const DWORD woke = ::MsgWaitForMultipleObjectsEx(1, &ended, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) break;
        if (woke == WAIT_FAILED) {
            // Not expected; waiting on the event alone would stop the calls the work is waiting for.
            ::Sleep(10);
        }
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = message.wParam;
                continue;
            }
            // Keys reach a dialog as its own loop gives them: Esc is キャンセル during a run too.
            // Keys alone: everything else is dispatched as it always was.
            const bool key = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
            const HWND root = key && message.hwnd != nullptr ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
            if (root != nullptr && IsDialog(root) && ::IsDialogMessageW(root, &message)) continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    // A request to quit belongs to the loop outside; it gets it back.
    if (quit) ::PostQuitMessage(static_cast<int>(quitCode));
}

}  // namespace

void RunOnWorkerThread(const std::function<void()>& work) {
    CEvent ended;
    std::exception_ptr escaped;
    std::thread worker([&work, &escaped, &ended] {
        try {
            work();
        } catch (...) {
            escaped = std::current_exception();
        }
        ::SetEvent(ended.Handle());
    });
    DispatchUntil(ended.Handle());
    worker.join();
    if (escaped) std::rethrow_exception(escaped);
}
