#include "app/PelorinDlg.h"

#include <exception>

#include "app/DialogRunObserver.h"
#include "app/DpiScale.h"
#include "app/PickerDate.h"
#include "app/SelFolderDialog.h"
#include "app/WorkerThread.h"
#include "app/resource.h"
#include "conversion/DiaryDays.h"
#include "conversion/RunConversion.h"

namespace {

// While a run goes on, the calls it posted (the bar's steps) are made this often, in milliseconds.
constexpr UINT_PTR kPostedCallsTimer = 1;
constexpr UINT kPostedCallsEvery = 15;

// Sent by the source folder's text control to the dialog when its text has changed.
constexpr UINT kSourceTextChanged = WM_APP + 2;
constexpr UINT_PTR kSourceTextSubclass = 1;

// The controls that take input; the run takes them away.
constexpr int kInputControls[] = {IDC_BROWSE_SOURCE, IDC_BROWSE_OUTPUT, IDC_START_DATE, IDC_END_DATE, IDOK, IDCANCEL};

HICON LoadProgramIcon(int side) {
    return static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, side, side, 0));
}

}  // namespace

CPelorinDlg::CPelorinDlg() : CDialog(IDD_PELORIN_DIALOG, nullptr) {}

CPelorinDlg::~CPelorinDlg() {
    if (m_hIcon != nullptr) ::DestroyIcon(m_hIcon);
    if (m_hSmallIcon != nullptr) ::DestroyIcon(m_hSmallIcon);
}

void CPelorinDlg::DoDataExchange(bool saving) {
    if (saving) return;
    m_ctlStartDate.Attach(GetDlgItem(IDC_START_DATE));
    m_ctlEndDate.Attach(GetDlgItem(IDC_END_DATE));
    m_ctlProgress.Attach(GetDlgItem(IDC_PROGRESS));
}

BOOL CPelorinDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_runCalls.Attach(GetSafeHwnd());
    LoadIcons();
    // The pickers keep their own value: today, as the control starts.
    m_ctlStartDate.SetFormat(L"yyyy年MM月dd日");
    m_ctlEndDate.SetFormat(L"yyyy年MM月dd日");
    ::SetWindowSubclass(GetDlgItem(IDC_SOURCE_FOLDER), SourceTextProc, kSourceTextSubclass, 0);
    return TRUE;
}

void CPelorinDlg::LoadIcons() {
    const UINT dpi = WindowDpi(GetSafeHwnd());
    const HICON big = LoadProgramIcon(SystemMetricForDpi(SM_CXICON, dpi));
    const HICON small = LoadProgramIcon(SystemMetricForDpi(SM_CXSMICON, dpi));
    ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (m_hIcon != nullptr) ::DestroyIcon(m_hIcon);
    if (m_hSmallIcon != nullptr) ::DestroyIcon(m_hSmallIcon);
    m_hIcon = big;
    m_hSmallIcon = small;
}

void CPelorinDlg::OnOK() { RunConversion(); }

void CPelorinDlg::RunConversion() {
    // The dialog keeps taking messages during a run, so the command can come again.
    if (m_bRunning) return;
    BeginRun();
    // The controls are read here, before the run: the worker never reaches for them.
    const RunRequest request = ReadRunRequest();
    CDialogRunObserver observer(
        *this, m_ctlProgress, [this](bool show) { ShowWaitCursor(show); }, m_runCalls);
    try {
        RunResult result;
        RunOnWorkerThread([&] { result = ::RunConversion(request, observer); });
        // What stopped the run reaches the command's error handler here, on the dialog's thread.
        if (result.error) std::rethrow_exception(result.error);
        if (result.outcome == RunOutcome::Completed) EndWithOk();
    } catch (...) {
        observer.EndWaitCursor();
        EndRun();
        throw;
    }
    observer.EndWaitCursor();
    EndRun();
}

RunRequest CPelorinDlg::ReadRunRequest() {
    RunRequest request;
    const std::wstring source = GetDlgItemText(IDC_SOURCE_FOLDER);
    const std::wstring output = GetDlgItemText(IDC_OUTPUT_FOLDER);
    request.sourceFolder.assign(source.begin(), source.end());
    request.outputFolder.assign(output.begin(), output.end());
    ReadPickerDate(m_ctlStartDate, request.firstDay);
    ReadPickerDate(m_ctlEndDate, request.lastDay);
    return request;
}

void CPelorinDlg::BeginRun() {
    m_bRunning = true;
    ::SetTimer(GetSafeHwnd(), kPostedCallsTimer, kPostedCallsEvery, nullptr);
    m_hWndFocusBeforeRun = ::GetFocus();
    for (int id : kInputControls) ::EnableWindow(GetDlgItem(id), FALSE);
}

void CPelorinDlg::EndRun() {
    ::KillTimer(GetSafeHwnd(), kPostedCallsTimer);
    // A run that ended by an error may have left steps of the bar behind.
    m_runCalls.FinishPostedCalls();
    for (int id : kInputControls) ::EnableWindow(GetDlgItem(id), TRUE);
    m_bRunning = false;
    m_bWaitCursor = false;
    // Disabling the focused button took the focus away; a refused run leaves the user where they were.
    if (m_hWndFocusBeforeRun != nullptr && ::IsChild(GetSafeHwnd(), m_hWndFocusBeforeRun))
        ::SendMessageW(GetSafeHwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWndFocusBeforeRun), TRUE);
    m_hWndFocusBeforeRun = nullptr;
}

void CPelorinDlg::ShowWaitCursor(bool show) { m_bWaitCursor = show; }

bool CPelorinDlg::OnCommand(WORD id, WORD code) {
    // Nothing the user does reaches the dialog during a run, "キャンセル" included.
    if (m_bRunning) return true;
    if (code == BN_CLICKED && id == IDC_BROWSE_SOURCE) {
        BrowseInto(IDC_SOURCE_FOLDER);
        return true;
    }
    if (code == BN_CLICKED && id == IDC_BROWSE_OUTPUT) {
        BrowseInto(IDC_OUTPUT_FOLDER);
        return true;
    }
    return CDialog::OnCommand(id, code);
}

void CPelorinDlg::BrowseInto(int textControl) {
    const std::wstring current = GetDlgItemText(textControl);
    CSelFolderDialog browser;
    if (browser.BrowseForFolder(GetSafeHwnd(), current.c_str()) != 1) return;
    // Always one separator more: the text is a prefix, even for a drive root that has one already.
    const std::wstring chosen = std::wstring(browser.m_szPath) + L"\\";
    SetDlgItemText(textControl, chosen);
    // The same diary chosen again is a choice all the same; a new text has been seen already.
    if (textControl == IDC_SOURCE_FOLDER && chosen == current) TakeRangeFromDiary();
}

void CPelorinDlg::TakeRangeFromDiary() {
    const std::wstring text = GetDlgItemText(IDC_SOURCE_FOLDER);
    const auto range = FindMonthRange(std::u16string(text.begin(), text.end()));
    if (!range) return;
    SetPickerDate(m_ctlStartDate, range->firstDay);
    SetPickerDate(m_ctlEndDate, range->lastDay);
}

LRESULT CALLBACK CPelorinDlg::SourceTextProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR) {
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hWnd, SourceTextProc, kSourceTextSubclass);
    } else if (message == WM_SETTEXT) {
        const int length = ::GetWindowTextLengthW(hWnd);
        std::wstring before(static_cast<std::size_t>(length) + 1, L'\0');
        before.resize(static_cast<std::size_t>(::GetWindowTextW(hWnd, before.data(), length + 1)));
        const LRESULT result = ::DefSubclassProc(hWnd, message, wParam, lParam);
        const auto* after = reinterpret_cast<const wchar_t*>(lParam);
        if (result && before != (after != nullptr ? after : L""))
            ::SendMessageW(::GetParent(hWnd), kSourceTextChanged, 0, 0);
        return result;
    }
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

bool CPelorinDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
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
    case kSourceTextChanged:
        // The dates stay as they are during a run, whatever changes the text.
        if (!m_bRunning) TakeRangeFromDiary();
        result = 0;
        return true;
    case WM_SETCURSOR:
        // While a message box is up the dialog is disabled and shows the arrow, as any owner does.
        if (!m_bWaitCursor || !::IsWindowEnabled(GetSafeHwnd())) return false;
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        result = TRUE;
        return true;
    case WM_CLOSE:
        // The close box and Alt+F4 end in WM_CLOSE; the run cannot be interrupted.
        result = 0;
        return m_bRunning;
    case WM_SYSCOMMAND: result = 0; return m_bRunning && (wParam & 0xFFF0) == SC_CLOSE;
    case WM_DPICHANGED:
        // The system scales the template's font and controls; the icons are ours to pick.
        LoadIcons();
        return false;
    case WM_PAINT:
        if (!::IsIconic(GetSafeHwnd())) return false;
        OnPaint();
        result = 0;
        return true;
    case WM_QUERYDRAGICON: result = reinterpret_cast<LRESULT>(m_hIcon); return true;
    default: return false;
    }
}

void CPelorinDlg::OnPaint() {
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
