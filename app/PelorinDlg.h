#pragma once

#include "app/Controls.h"
#include "app/Dialog.h"
#include "app/WindowThreadCalls.h"
#include "conversion/RunConversion.h"

// The main dialog: two folders, the range of days, the progress bar, and
// "実行", which runs the conversion on a worker thread while the dialog keeps
// answering, its input taken away until the run ends.
class CPelorinDlg : public CDialog {
public:
    CPelorinDlg();
    ~CPelorinDlg() override;

    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
    CDateTimeCtrl m_ctlStartDate;
    CDateTimeCtrl m_ctlEndDate;
    CProgressCtrl m_ctlProgress;

    // The OK command: one run at a time; returns when the run has ended.
    void RunConversion();
    // The framework's own OK action: take the data and end with the OK result.
    void EndWithOk() { CDialog::OnOK(); }
    // The busy cursor over the dialog while the run walks the days.
    void ShowWaitCursor(bool show);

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
    // Sets both pickers to the days the chosen diary's month folders span, as
    // the command line takes them by default; a folder without any stays as it was.
    void TakeRangeFromDiary();
    // Tells the dialog when the source folder's text changes, however it is set.
    static LRESULT CALLBACK SourceTextProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR data);
    // The icons at the sizes of the scaling the dialog is shown at.
    void LoadIcons();
    // Greys the buttons and pickers for the run and gives them back after it,
    // the focus where it was.
    void BeginRun();
    void EndRun();
    // The folders and the range as the controls show them.
    RunRequest ReadRunRequest();

    CWindowThreadCalls m_runCalls;
    bool m_bRunning = false;
    bool m_bWaitCursor = false;
    HWND m_hWndFocusBeforeRun = nullptr;
};
