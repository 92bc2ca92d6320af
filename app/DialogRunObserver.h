#pragma once

#include <windows.h>

#include "app/PelorinDlg.h"
#include "app/WindowThreadCalls.h"
#include "conversion/RunObserver.h"

// The run as the main dialog shows it: the progress bar, the busy cursor and
// message boxes. Called on the worker thread that runs the conversion; it
// touches the dialog on the dialog's thread alone, in the run's order, and a
// message box holds the run until it is dismissed.
//
// A step of the bar is posted, not waited for (the run waits for the dialog
// only every few days), and no day's account is handed over: the dialog keeps
// none.
class CDialogRunObserver : public RunObserver {
public:
    CDialogRunObserver(CPelorinDlg& dialog, const CWindowThreadCalls& calls) : m_dialog(dialog), m_calls(calls) {}

    void OnProgress(std::int64_t done, std::int64_t total) override;
    void ShowMessage(const std::u16string& text) override;

    // On the dialog's thread once the run has ended, whichever way: the cursor
    // the user had before the walk began.
    void EndWaitCursor();

private:
    static constexpr int kStepsBetweenWaits = 8;

    CPelorinDlg& m_dialog;
    const CWindowThreadCalls& m_calls;
    HCURSOR m_hRestoreCursor = nullptr;
    bool m_bWaitCursor = false;  // on the dialog's thread
};
