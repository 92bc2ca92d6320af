#include "app/PelorinDlg.h"

#include <exception>
#include <string>

#include "app/resource.h"
#include "conversion/DiaryDays.h"
#include "conversion/RunConversion.h"
#include "diary/DialogRefusalText.h"
#include "diary/MessageText.h"
#include "diary/Messages.h"
#include "platform/Utf8.h"
#include "winui/PickerDate.h"

namespace {

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// What the person is told once a run they stopped has ended: where, and what the folder holds.
std::u16string StoppedText(const RunAccount& account) {
    if (account.daysConverted == 0) return kMsgConversionStoppedEmpty;
    const VariantDate lastDay = account.dayLines.back().day;
    return FillMessage(kMsgConversionStopped,
                       {PickerDateText(lastDay), Utf8ToUtf16(std::to_string(account.daysConverted))});
}

}  // namespace

CPelorinDlg::CPelorinDlg()
    : CRunDialog(IDD_PELORIN_DIALOG, IDR_MAINFRAME,
                 {IDC_BROWSE_SOURCE, IDC_BROWSE_OUTPUT, IDC_START_DATE, IDC_END_DATE, IDOK},
                 {Wide(kMsgStopConversionQuestion), Wide(kMsgConversionBusy)}) {}

void CPelorinDlg::DoDataExchange(bool saving) {
    if (saving) return;
    m_ctlStartDate.Attach(GetDlgItem(IDC_START_DATE));
    m_ctlEndDate.Attach(GetDlgItem(IDC_END_DATE));
    m_ctlProgress.Attach(GetDlgItem(IDC_PROGRESS));
}

BOOL CPelorinDlg::OnInitDialog() {
    CRunDialog::OnInitDialog();
    // The pickers keep their own value: today, as the control starts.
    m_ctlStartDate.SetFormat(L"yyyy年MM月dd日");
    m_ctlEndDate.SetFormat(L"yyyy年MM月dd日");
    WatchText(IDC_SOURCE_FOLDER);
    return TRUE;
}

void CPelorinDlg::OnOK() { RunConversion(); }

void CPelorinDlg::RunConversion() {
    // The dialog keeps taking messages during a run, so the command can come again.
    if (IsRunning()) return;
    // The controls are read here, before the run: the worker never reaches for them.
    const RunRequest request = ReadRunRequest();
    RunResult result;
    RunOnWorker(m_ctlProgress, [&](RunObserver& observer) { result = ::RunConversion(request, observer); });
    // What stopped the run reaches the command's error handler here, on the dialog's thread.
    if (result.error) std::rethrow_exception(result.error);
    if (result.refusal) MessageBox(Wide(DialogRefusalText(*result.refusal)));
    if (result.outcome == RunOutcome::Completed) EndWithOk();
    if (result.outcome == RunOutcome::Interrupted)
        MessageBox(Wide(StoppedText(result.account)), MB_OK | MB_ICONINFORMATION);
}

RunRequest CPelorinDlg::ReadRunRequest() {
    RunRequest request;
    const std::wstring source = GetDlgItemText(IDC_SOURCE_FOLDER);
    const std::wstring output = GetDlgItemText(IDC_OUTPUT_FOLDER);
    request.sourceFolder.assign(source.begin(), source.end());
    request.outputFolder.assign(output.begin(), output.end());
    request.firstDay = PickerDate(m_ctlStartDate);
    request.lastDay = PickerDate(m_ctlEndDate);
    return request;
}

bool CPelorinDlg::OnCommand(WORD id, WORD code) {
    // During a run キャンセル asks whether to stop it; nothing else is taken.
    if (IsRunning()) return CRunDialog::OnCommand(id, code);
    bool same = false;
    if (code == BN_CLICKED && id == IDC_BROWSE_SOURCE) {
        // The same diary chosen again is a choice all the same; a new text has been seen already.
        if (BrowseInto(IDC_SOURCE_FOLDER, same) && same) TakeRangeFromDiary();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_BROWSE_OUTPUT) {
        BrowseInto(IDC_OUTPUT_FOLDER, same);
        return true;
    }
    return CRunDialog::OnCommand(id, code);
}

void CPelorinDlg::OnWatchedTextChanged(int) { TakeRangeFromDiary(); }

void CPelorinDlg::TakeRangeFromDiary() {
    const std::wstring text = GetDlgItemText(IDC_SOURCE_FOLDER);
    const auto range = FindMonthRange(std::u16string(text.begin(), text.end()));
    if (!range) return;
    SetPickerDate(m_ctlStartDate, range->firstDay);
    SetPickerDate(m_ctlEndDate, range->lastDay);
}
