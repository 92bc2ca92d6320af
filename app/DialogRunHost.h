#pragma once

#include "app/PelorinDlg.h"
#include "conversion/RunHost.h"

// The conversion run's view of the main dialog: its controls, cursor and
// message boxes. Every call is made on the dialog's thread (a run on the worker
// thread reaches it through CWorkerRunHost).
class CDialogRunHost : public RunHost {
public:
    explicit CDialogRunHost(CPelorinDlg& dialog) : m_dialog(dialog) {}

    std::u16string SourceFolderText() override;
    std::u16string OutputFolderText() override;
    void ReadStartDate(VariantDate& target) override;
    void ReadEndDate(VariantDate& target) override;
    void SetProgressRange(std::int32_t low, std::int32_t high) override;
    void SetProgressStep(std::int32_t step) override;
    void StepProgress() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void EndWithOk() override;
    void ShowMessage(const std::u16string& text) override;

private:
    CPelorinDlg& m_dialog;
    HCURSOR m_hRestoreCursor = nullptr;
};
