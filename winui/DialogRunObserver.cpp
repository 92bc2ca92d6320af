#include "winui/DialogRunObserver.h"

#include <algorithm>
#include <cstdint>

void CDialogRunObserver::OnProgress(std::int64_t done, std::int64_t total) {
    if (done == 0) {
        m_calls.Call([this, total] {
            m_bar.SetRange32(0, static_cast<int>(std::min<std::int64_t>(total, INT32_MAX)));
            m_bar.SetStep(1);
            m_showWaitCursor(true);
            m_hRestoreCursor = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
            m_bWaitCursor = true;
        });
        return;
    }
    CProgressCtrl& bar = m_bar;
    // The bar paints itself at once on every step, made for loops that take no
    // messages; this dialog takes them all along, so the paint waits for its turn
    // and many steps share one (under Wine a 32-bit paint takes some 9 ms).
    m_calls.Post([&bar] {
        const HWND window = bar.GetSafeHwnd();
        ::SendMessageW(window, WM_SETREDRAW, FALSE, 0);
        bar.StepIt();
        ::SendMessageW(window, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(window, nullptr, FALSE);
    });
    // A run that never waited would crowd the dialog out (under Wine every call of
    // both threads goes through one server): once every few days it lets it catch up.
    if (done % kStepsBetweenWaits == 0) m_calls.Call([] {});
}

void CDialogRunObserver::ShowMessage(const std::u16string& text) {
    m_calls.Call([&] { m_dialog.MessageBox(std::wstring(text.begin(), text.end()), MB_OK | MB_ICONEXCLAMATION); });
}

void CDialogRunObserver::EndWaitCursor() {
    if (!m_bWaitCursor) return;
    m_bWaitCursor = false;
    m_showWaitCursor(false);
    // The run may have ended the dialog; the arrow is what the user had before it.
    ::SetCursor(m_hRestoreCursor != nullptr ? m_hRestoreCursor : ::LoadCursorW(nullptr, IDC_ARROW));
}
