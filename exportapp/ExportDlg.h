#pragma once

#include "export/RunExport.h"
#include "winui/Controls.h"
#include "winui/RunDialog.h"

// The export dialog: the diary or backup to read (what it is, shown at once,
// and its days put into the pickers), the output folder, the format, the
// period, the progress bar, and "実行", which runs the export on a worker
// thread while the dialog keeps answering. At the end it gives the account of
// the days and offers to open what it wrote.
class CExportDlg : public CRunDialog {
public:
    CExportDlg();

protected:
    void DoDataExchange(bool saving) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WORD id, WORD code) override;
    void OnWatchedTextChanged(int textControl) override;

private:
    // Shows what the source folder holds and puts its days into the pickers;
    // a folder without days leaves the dates as they were.
    void LookAtSource();
    ExportRequest ReadRequest();
    // The account of a completed export, and the offer to open the diary in the
    // browser (HTML) or the folder (the other formats).
    void ShowEnd(const ExportRequest& request, const ExportRunResult& result);

    CDateTimeCtrl m_ctlStartDate;
    CDateTimeCtrl m_ctlEndDate;
    CProgressCtrl m_ctlProgress;
};
