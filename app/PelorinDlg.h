#pragma once

#include "conversion/RunConversion.h"
#include "winui/Controls.h"
#include "winui/RunDialog.h"

// The main dialog: two folders, the range of days, the progress bar, and
// "実行", which runs the conversion on a worker thread while the dialog keeps
// answering, its input taken away until the run ends.
class CPelorinDlg : public CRunDialog {
public:
    CPelorinDlg();

    CDateTimeCtrl m_ctlStartDate;
    CDateTimeCtrl m_ctlEndDate;
    CProgressCtrl m_ctlProgress;

    // The OK command: one run at a time; returns when the run has ended.
    void RunConversion();
    // The framework's own OK action: take the data and end with the OK result.
    void EndWithOk() { CDialog::OnOK(); }

protected:
    void DoDataExchange(bool saving) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WORD id, WORD code) override;
    void OnWatchedTextChanged(int textControl) override;

private:
    // Sets both pickers to the days the chosen diary's month folders span, as
    // the command line takes them by default; a folder without any stays as it was.
    void TakeRangeFromDiary();
    // The folders and the range as the controls show them.
    RunRequest ReadRunRequest();
};
