#include "exportapp/ExportDlg.h"

#include <shellapi.h>

#include <exception>

#include "diary/DialogRefusalText.h"
#include "diary/MessageText.h"
#include "diary/Messages.h"
#include "export/ExportAccountText.h"
#include "exportapp/resource.h"
#include "winui/PickerDate.h"

namespace {

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// Every text the dialog shows is the program's own, kept with its messages.
struct ControlText {
    int id;
    const char16_t* text;
};
constexpr ControlText kControlTexts[] = {
    {IDC_BROWSE_SOURCE, kExportBrowseSource},
    {IDC_BROWSE_OUTPUT, kExportBrowseOutput},
    {IDC_FORMAT_GROUP, kExportFormatGroup},
    {IDC_FORMAT_HTML, kExportFormatHtml},
    {IDC_FORMAT_MARKDOWN, kExportFormatMarkdown},
    {IDC_FORMAT_DAYONE, kExportFormatDayOne},
    {IDC_FORMAT_HTML_USE, kExportFormatHtmlUse},
    {IDC_FORMAT_MARKDOWN_USE, kExportFormatMarkdownUse},
    {IDC_FORMAT_DAYONE_USE, kExportFormatDayOneUse},
    {IDC_PERIOD, kExportPeriod},
    {IDC_PERIOD_TO, kExportPeriodTo},
    {IDOK, kExportRun},
    {IDCANCEL, kExportCancel},
};

const char16_t* SourceKindText(ExportSourceKind kind) {
    switch (kind) {
    case ExportSourceKind::OldDiary: return kExportSourceOldDiary;
    case ExportSourceKind::Backup: return kExportSourceBackup;
    case ExportSourceKind::None: break;
    }
    return kExportSourceNone;
}

}  // namespace

CExportDlg::CExportDlg()
    : CRunDialog(IDD_EXPORT_DIALOG, IDR_MAINFRAME,
                 {IDC_BROWSE_SOURCE, IDC_BROWSE_OUTPUT, IDC_FORMAT_HTML, IDC_FORMAT_MARKDOWN, IDC_FORMAT_DAYONE,
                  IDC_START_DATE, IDC_END_DATE, IDOK},
                 {Wide(kMsgStopExportQuestion), Wide(kMsgExportBusy)}) {}

void CExportDlg::DoDataExchange(bool saving) {
    if (saving) return;
    m_ctlStartDate.Attach(GetDlgItem(IDC_START_DATE));
    m_ctlEndDate.Attach(GetDlgItem(IDC_END_DATE));
    m_ctlProgress.Attach(GetDlgItem(IDC_PROGRESS));
}

BOOL CExportDlg::OnInitDialog() {
    CRunDialog::OnInitDialog();
    ::SetWindowTextW(GetSafeHwnd(), Wide(kExportCaption).c_str());
    for (const ControlText& control : kControlTexts) SetDlgItemText(control.id, Wide(control.text));
    ::CheckRadioButton(GetSafeHwnd(), IDC_FORMAT_HTML, IDC_FORMAT_DAYONE, IDC_FORMAT_HTML);
    // The pickers keep their own value: today, as the control starts.
    m_ctlStartDate.SetFormat(L"yyyy年MM月dd日");
    m_ctlEndDate.SetFormat(L"yyyy年MM月dd日");
    WatchText(IDC_SOURCE_FOLDER);
    return TRUE;
}

bool CExportDlg::OnCommand(WORD id, WORD code) {
    // During a run キャンセル asks whether to stop it; nothing else is taken.
    if (IsRunning()) return CRunDialog::OnCommand(id, code);
    bool same = false;
    if (code == BN_CLICKED && id == IDC_BROWSE_SOURCE) {
        // The same folder chosen again is a choice all the same; a new text has been seen already.
        if (BrowseInto(IDC_SOURCE_FOLDER, same) && same) LookAtSource();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_BROWSE_OUTPUT) {
        BrowseInto(IDC_OUTPUT_FOLDER, same);
        return true;
    }
    return CRunDialog::OnCommand(id, code);
}

void CExportDlg::OnWatchedTextChanged(int) { LookAtSource(); }

void CExportDlg::LookAtSource() {
    const std::wstring text = GetDlgItemText(IDC_SOURCE_FOLDER);
    if (text.empty()) {
        SetDlgItemText(IDC_SOURCE_KIND, L"");
        return;
    }
    const ExportSourceDays found = LookAtExportSource(std::u16string(text.begin(), text.end()));
    // A stopped conversion's folder looks like a backup: the person learns at once that it is none.
    SetDlgItemText(IDC_SOURCE_KIND,
                   Wide(found.UnfinishedConversion() ? kExportSourceUnfinished : SourceKindText(found.kind)));
    if (!found.days) return;
    SetPickerDate(m_ctlStartDate, found.days->firstDay);
    SetPickerDate(m_ctlEndDate, found.days->lastDay);
}

ExportRequest CExportDlg::ReadRequest() {
    ExportRequest request;
    const std::wstring source = GetDlgItemText(IDC_SOURCE_FOLDER);
    const std::wstring output = GetDlgItemText(IDC_OUTPUT_FOLDER);
    request.sourceFolder.assign(source.begin(), source.end());
    request.outputFolder.assign(output.begin(), output.end());
    request.format = ::IsDlgButtonChecked(GetSafeHwnd(), IDC_FORMAT_MARKDOWN) == BST_CHECKED ? ExportFormat::Markdown
                     : ::IsDlgButtonChecked(GetSafeHwnd(), IDC_FORMAT_DAYONE) == BST_CHECKED ? ExportFormat::DayOne
                                                                                             : ExportFormat::Html;
    request.firstDay = PickerDate(m_ctlStartDate);
    request.lastDay = PickerDate(m_ctlEndDate);
    return request;
}

void CExportDlg::OnOK() {
    // The dialog keeps taking messages during a run, so the command can come again.
    if (IsRunning()) return;
    // The controls are read here, before the run: the worker never reaches for them.
    const ExportRequest request = ReadRequest();
    ExportRunResult result;
    RunOnWorker(m_ctlProgress, [&](RunObserver& observer) { result = RunExport(request, observer); });
    // What stopped the export reaches the command's error handler here, on the dialog's thread.
    if (result.error) std::rethrow_exception(result.error);
    if (result.refusal) MessageBox(Wide(DialogRefusalText(*result.refusal)));
    if (result.outcome == RunOutcome::Interrupted) {
        const std::u16string& left = result.exported.notRemoved;
        MessageBox(Wide(left.empty() ? kMsgExportStopped : FillMessage(kMsgExportStoppedNotEmptied, {left})),
                   left.empty() ? MB_OK | MB_ICONINFORMATION : MB_OK | MB_ICONEXCLAMATION);
    }
    if (result.outcome != RunOutcome::Completed) return;
    ShowEnd(request, result);
    EndDialog(IDOK);
}

void CExportDlg::ShowEnd(const ExportRequest& request, const ExportRunResult& result) {
    const bool html = request.format == ExportFormat::Html;
    const std::u16string text = ExportAccountText(result.exported) + u"\n\n" +
                                (html ? kMsgExportOpenBrowser : kMsgExportOpenFolder);
    if (MessageBox(Wide(text), MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
    const std::u16string target = request.outputFolder + (html ? u"index.html" : u"");
    // A value of 32 or less is the shell's failure: nothing opened, and the person would be left guessing.
    const auto opened = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(GetSafeHwnd(), L"open", Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (opened <= 32)
        MessageBox(Wide(FillMessage(html ? kMsgExportBrowserNotOpened : kMsgExportFolderNotOpened, {target})));
}
