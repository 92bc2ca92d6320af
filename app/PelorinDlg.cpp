#include "app/PelorinDlg.h"

#include "app/DialogRunHost.h"
#include "app/SelFolderDialog.h"
#include "app/resource.h"
#include "conversion/RunConversion.h"

CPelorinDlg::CPelorinDlg()
    : CDialog(IDD_PELORIN_DIALOG, nullptr),
      m_hIcon(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                              ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON), 0))) {}

CPelorinDlg::~CPelorinDlg() = default;

void CPelorinDlg::DoDataExchange(bool saving) {
    if (saving) return;
    m_ctlStartDate.Attach(GetDlgItem(IDC_START_DATE));
    m_ctlEndDate.Attach(GetDlgItem(IDC_END_DATE));
    m_ctlProgress.Attach(GetDlgItem(IDC_PROGRESS));
}

BOOL CPelorinDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    // The pickers keep their own value: today, as the control starts.
    m_ctlStartDate.SetFormat(L"yyyy年MM月dd日");
    m_ctlEndDate.SetFormat(L"yyyy年MM月dd日");
    return TRUE;
}

void CPelorinDlg::OnOK() { RunConversion(); }

void CPelorinDlg::RunConversion() {
    CDialogRunHost host(*this);
    ::RunConversion(host);
}

bool CPelorinDlg::OnCommand(WORD id, WORD code) {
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
    SetDlgItemText(textControl, std::wstring(browser.m_szPath) + L"\\");
}

bool CPelorinDlg::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    switch (message) {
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
    const int iconWidth = ::GetSystemMetrics(SM_CXICON);
    const int iconHeight = ::GetSystemMetrics(SM_CYICON);
    RECT client {};
    ::GetClientRect(GetSafeHwnd(), &client);
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    ::DrawIcon(dc, x, y, m_hIcon);
    ::EndPaint(GetSafeHwnd(), &paint);
}
