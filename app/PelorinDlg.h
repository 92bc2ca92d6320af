#pragma once

#include "app/Controls.h"
#include "app/Dialog.h"

// The main dialog: two folders, the range of days, the progress bar, and
// "実行", which runs the conversion on the dialog.
class CPelorinDlg : public CDialog {
public:
    CPelorinDlg();
    ~CPelorinDlg() override;

    HICON m_hIcon;
    CDateTimeCtrl m_ctlStartDate;
    CDateTimeCtrl m_ctlEndDate;
    CProgressCtrl m_ctlProgress;

    // The OK command.
    void RunConversion();
    // The framework's own OK action: take the data and end with the OK result.
    void EndWithOk() { CDialog::OnOK(); }

protected:
    void DoDataExchange(bool saving) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WORD id, WORD code) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnPaint();
    // Browses from the folder that the text control shows and shows the choice there.
    void BrowseInto(int textControl);
};
