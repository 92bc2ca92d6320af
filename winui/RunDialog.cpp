#include "winui/RunDialog.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "winui/DialogRunObserver.h"
#include "winui/DpiScale.h"
#include "winui/SelFolderDialog.h"
#include "winui/WorkerThread.h"

namespace {

// While a run goes on, the calls it posted (the bar's steps) are made this often, in milliseconds.
constexpr UINT_PTR kPostedCallsTimer = 1;
constexpr UINT kPostedCallsEvery = 15;

// Sent by a watched text control to the dialog when its text has changed; wParam is its id.
constexpr UINT kWatchedTextChanged = WM_APP + 2;
constexpr UINT_PTR kWatchedTextSubclass = 1;

HICON LoadProgramIcon(UINT iconId, int side) {
    return static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId), IMAGE_ICON, side, side, 0));
}

}  // namespace

CRunDialog::CRunDialog(UINT templateId, UINT iconId, std::vector<int> inputControls, RunTexts texts)
    : CDialog(templateId, nullptr), m_nIconId(iconId), m_inputControls(std::move(inputControls)),
      m_texts(std::move(texts)) {}

CRunDialog::~CRunDialog() {
    if (m_hIcon != nullptr) ::DestroyIcon(m_hIcon);
    if (m_hSmallIcon != nullptr) ::DestroyIcon(m_hSmallIcon);
}

BOOL CRunDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_runCalls.Attach(GetSafeHwnd());
    LoadIcons();
    return TRUE;
}

void CRunDialog::LoadIcons() {
    const UINT dpi = WindowDpi(GetSafeHwnd());
    const HICON big = LoadProgramIcon(m_nIconId, SystemMetricForDpi(SM_CXICON, dpi));
    const HICON small = LoadProgramIcon(m_nIconId, SystemMetricForDpi(SM_CXSMICON, dpi));
    ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (m_hIcon != nullptr) ::DestroyIcon(m_hIcon);
    if (m_hSmallIcon != nullptr) ::DestroyIcon(m_hSmallIcon);
    m_hIcon = big;
    m_hSmallIcon = small;
}

void CRunDialog::RunOnWorker(CProgressCtrl& bar, const std::function<void(RunObserver&)>& work) {
    BeginRun();
    CDialogRunObserver observer(
        *this, bar, [this](bool show) { ShowWaitCursor(show); }, m_runCalls, [this] { return WaitForStopAnswer(); });
    try {
        RunOnWorkerThread([&] { work(observer); });
    } catch (...) {
        observer.EndWaitCursor();
        EndRun();
        throw;
    }
    observer.EndWaitCursor();
    EndRun();
}

void CRunDialog::BeginRun() {
    m_bRunning = true;
    {
        const std::lock_guard<std::mutex> lock(m_stopMutex);
        m_bStopRequested = false;
    }
    // Signing out or shutting down waits for the run, with the reason shown beside the program.
    ::ShutdownBlockReasonCreate(GetSafeHwnd(), m_texts.busyReason.c_str());
    ::SetTimer(GetSafeHwnd(), kPostedCallsTimer, kPostedCallsEvery, nullptr);
    m_hWndFocusBeforeRun = ::GetFocus();
    for (int id : m_inputControls) ::EnableWindow(GetDlgItem(id), FALSE);
}

void CRunDialog::EndRun() {
    ::KillTimer(GetSafeHwnd(), kPostedCallsTimer);
    // A run that ended by an error may have left steps of the bar behind.
    m_runCalls.FinishPostedCalls();
    for (int id : m_inputControls) ::EnableWindow(GetDlgItem(id), TRUE);
    m_bRunning = false;
    m_bWaitCursor = false;
    ::ShutdownBlockReasonDestroy(GetSafeHwnd());
    // Disabling the focused button took the focus away; a refused run leaves the user where they were.
    if (m_hWndFocusBeforeRun != nullptr && ::IsChild(GetSafeHwnd(), m_hWndFocusBeforeRun))
        ::SendMessageW(GetSafeHwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWndFocusBeforeRun), TRUE);
    m_hWndFocusBeforeRun = nullptr;
}

bool CRunDialog::OnCommand(WORD id, WORD code) {
    if (!m_bRunning) return CDialog::OnCommand(id, code);
    // Esc, the close box and Alt+F4 come as キャンセル too.
    if (id == IDCANCEL) AskToStop();
    return true;
}

void CRunDialog::AskToStop() {
    {
        const std::lock_guard<std::mutex> lock(m_stopMutex);
        if (m_bAskingToStop || m_bStopRequested) return;
        m_bAskingToStop = true;
    }
    // いいえ by default: a stray Enter must not throw away a long run.
    const bool stop = MessageBox(m_texts.stopQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    {
        const std::lock_guard<std::mutex> lock(m_stopMutex);
        m_bAskingToStop = false;
        m_bStopRequested = stop;
    }
    m_stopAnswered.notify_all();
}

bool CRunDialog::WaitForStopAnswer() {
    std::unique_lock<std::mutex> lock(m_stopMutex);
    m_stopAnswered.wait(lock, [this] { return !m_bAskingToStop; });
    return m_bStopRequested;
}

bool CRunDialog::BrowseInto(int textControl, bool& sameAsBefore) {
    const std::wstring current = GetDlgItemText(textControl);
    CSelFolderDialog browser;
    if (browser.BrowseForFolder(GetSafeHwnd(), current.c_str()) != 1) return false;
    // Always one separator more: the text is a prefix, even for a drive root that has one already.
    const std::wstring chosen = std::wstring(browser.m_szPath) + L"\\";
    SetDlgItemText(textControl, chosen);
    sameAsBefore = chosen == current;
    return true;
}

void CRunDialog::WatchText(int textControl) {
    ::SetWindowSubclass(GetDlgItem(textControl), WatchedTextProc, kWatchedTextSubclass, 0);
}

void CRunDialog::OnWatchedTextChanged(int) {}

LRESULT CALLBACK CRunDialog::WatchedTextProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR) {
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hWnd, WatchedTextProc, kWatchedTextSubclass);
    } else if (message == WM_SETTEXT) {
        const int length = ::GetWindowTextLengthW(hWnd);
        std::wstring before(static_cast<std::size_t>(length) + 1, L'\0');
        before.resize(static_cast<std::size_t>(::GetWindowTextW(hWnd, before.data(), length + 1)));
        const LRESULT result = ::DefSubclassProc(hWnd, message, wParam, lParam);
        const auto* after = reinterpret_cast<const wchar_t*>(lParam);
        if (result && before != (after != nullptr ? after : L""))
            ::SendMessageW(::GetParent(hWnd), kWatchedTextChanged, static_cast<WPARAM>(::GetDlgCtrlID(hWnd)), 0);
        return result;
    }
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

bool CRunDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case CWindowThreadCalls::kMessage:
        if (!m_runCalls.HandleMessage(lParam)) return false;
        result = 0;
        return true;
    case WM_TIMER:
        if (wParam != kPostedCallsTimer) return false;
        m_runCalls.MakePostedCalls();
        result = 0;
        return true;
    case kWatchedTextChanged:
        // What the dialog takes from a text stays as it is during a run, whatever changes the text.
        if (!m_bRunning) OnWatchedTextChanged(static_cast<int>(wParam));
        result = 0;
        return true;
    case WM_SETCURSOR:
        // While a message box is up the dialog is disabled and shows the arrow, as any owner does.
        if (!m_bWaitCursor || !::IsWindowEnabled(GetSafeHwnd())) return false;
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        result = TRUE;
        return true;
    case WM_CLOSE:
        // The close box and Alt+F4 end in WM_CLOSE: during a run they ask, as キャンセル does.
        if (!m_bRunning) return false;
        AskToStop();
        result = 0;
        return true;
    case WM_QUERYENDSESSION:
        // FALSE holds the session's end off while the run goes; the reason set at its start says why.
        result = m_bRunning ? FALSE : TRUE;
        return true;
    case WM_ENDSESSION:
        // The session ends all the same (forced): the days in hand are finished if the process lives long enough.
        if (m_bRunning && wParam) {
            {
                const std::lock_guard<std::mutex> lock(m_stopMutex);
                m_bStopRequested = true;
            }
            m_stopAnswered.notify_all();
        }
        return false;
    case WM_DPICHANGED:
        // The system scales the template's font and controls; the icons are ours to pick.
        LoadIcons();
        return false;
    case WM_PAINT:
        if (!::IsIconic(GetSafeHwnd())) return false;
        OnPaintIconic();
        result = 0;
        return true;
    case WM_QUERYDRAGICON: result = reinterpret_cast<LRESULT>(m_hIcon); return true;
    default: return false;
    }
}

void CRunDialog::OnPaintIconic() {
    PAINTSTRUCT paint {};
    const HDC dc = ::BeginPaint(GetSafeHwnd(), &paint);
    ::SendMessageW(GetSafeHwnd(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const UINT dpi = WindowDpi(GetSafeHwnd());
    const int iconWidth = SystemMetricForDpi(SM_CXICON, dpi);
    const int iconHeight = SystemMetricForDpi(SM_CYICON, dpi);
    RECT client {};
    ::GetClientRect(GetSafeHwnd(), &client);
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    ::DrawIconEx(dc, x, y, m_hIcon, iconWidth, iconHeight, 0, nullptr, DI_NORMAL);
    ::EndPaint(GetSafeHwnd(), &paint);
}
