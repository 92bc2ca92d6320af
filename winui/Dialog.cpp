/*
 * Runs a modal dialog from a resource template and turns its window messages into virtual calls on
 * a C++ object. DoModal hands the object's address to DialogProc, which stores it with the window
 * at WM_INITDIALOG and fetches it again for each later message. Commands go through RunCommand,
 * which reports whatever a handler throws, and other messages go to OnMessage. The window handle
 * is set only from WM_INITDIALOG until DoModal returns, so members that use the window belong in
 * that span.
 */
#include "winui/Dialog.h"

#include <new>

#include "platform/EscapedError.h"
#include "winui/AppName.h"

CDialog::CDialog(UINT templateId, HWND parent) : m_nTemplateId(templateId), m_hWndParent(parent) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
    const INT_PTR result = ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_nTemplateId), m_hWndParent,
                                             DialogProc, reinterpret_cast<LPARAM>(this));
    // The window is destroyed by now, and Windows may give its handle value to another one.
    m_hWnd = nullptr;
    return result;
}

void CDialog::EndDialog(INT_PTR result) { ::EndDialog(m_hWnd, result); }

std::wstring CDialog::GetDlgItemText(int id) const {
    const HWND control = GetDlgItem(id);
    if (control == nullptr) return {};
    const int length = ::GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(control, text.data(), length + 1);
    // The reported length can exceed the real text, so the string is cut to what was copied; this
    // also drops the room kept for the terminator.
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void CDialog::SetDlgItemText(int id, const std::wstring& text) { ::SetDlgItemTextW(m_hWnd, id, text.c_str()); }

int CDialog::MessageBox(const std::wstring& text, UINT type) {
    return ::MessageBoxW(m_hWnd, text.c_str(), AppName().c_str(), type);
}

void CDialog::DoDataExchange(bool) {}

BOOL CDialog::OnInitDialog() {
    DoDataExchange(false);
    return TRUE;
}

void CDialog::OnOK() {
    // The data exchange comes first: if it throws, EndDialog is not reached and the dialog stays
    // open while RunCommand reports the error.
    DoDataExchange(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::OnCommand(WORD id, WORD) {
    switch (id) {
    case IDOK: OnOK(); return true;
    case IDCANCEL: OnCancel(); return true;
    default: return false;
    }
}

bool CDialog::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
        // The handle must be in place before the handler runs, since OnInitDialog already works on
        // the window and its controls.
        dialog->m_hWnd = hWnd;
        return dialog->HandleInitDialog();
    }
    auto* dialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hWnd, DWLP_USER));
    // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when no object is stored
    // yet; they get the default handling.
    if (dialog == nullptr) return FALSE;
    if (message == WM_COMMAND) {
        dialog->RunCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    LRESULT result = 0;
    if (!dialog->OnMessage(message, wParam, lParam, result)) return FALSE;
    // Answers that are not a plain "handled" travel in the dialog's result slot.
    switch (message) {
    // For these messages the system takes the dialog procedure's return value itself as the
    // answer, such as a brush or an icon.
    case WM_QUERYDRAGICON:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return static_cast<INT_PTR>(result);
    default: ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result); return TRUE;
    }
}

INT_PTR CDialog::HandleInitDialog() {
    BOOL focusDefault = TRUE;
    try {
        focusDefault = OnInitDialog();
    } catch (const std::bad_alloc&) {
        ReportEscapedError();
    }
    // A template that leaves its place to the system is centred, as the user expects of a dialog.
    const LONG style = static_cast<LONG>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    if ((style & (DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE)) == 0) CenterOnScreen();
    return focusDefault;
}

void CDialog::CenterOnScreen() {
    RECT window {};
    ::GetWindowRect(m_hWnd, &window);
    MONITORINFO monitor {};
    // GetMonitorInfoW fails unless the size is filled in beforehand.
    monitor.cbSize = sizeof monitor;
    RECT area {};
    if (::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
        area = monitor.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // Half of the space left over goes on each side: a window 400 wide in an area from 0 to 1920
    // starts at 760.
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    // A window larger than the work area would start outside it; pinning the top left corner keeps
    // the caption within reach.
    if (x < area.left) x = area.left;
    if (y < area.top) y = area.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialog::RunCommand(WORD id, WORD code) {
    // No error may unwind through the system's dialog code: each is reported here and dropped.
    try {
        OnCommand(id, code);
    } catch (...) {
        ReportEscapedError();
    }
}

void CDialog::ReportEscapedError() {
    try {
        const EscapedError error = DescribeEscapedError(std::current_exception());
        MessageBox(std::wstring(error.text.begin(), error.text.end()),
                   MB_OK | (error.outOfMemory ? MB_ICONEXCLAMATION : MB_ICONSTOP));
    } catch (...) {
        // Nothing is left to tell the user with.
    }
}
