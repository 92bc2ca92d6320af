#pragma once

#include <windows.h>

#include <functional>

#include "conversion/RunObserver.h"
#include "winui/Controls.h"
#include "winui/Dialog.h"
#include "winui/WindowThreadCalls.h"

// The run as a dialog shows it: its progress bar, the busy cursor and
// message boxes over it. Called on the worker thread that runs the conversion; it
// touches the dialog on the dialog's thread alone, in the run's order, and a
// message box holds the run until it is dismissed.
//
// A step of the bar is posted, not waited for (the run waits for the dialog
// only every few days), and no day's account is handed over: the dialog keeps
// none.
class CDialogRunObserver : public RunObserver {
public:
    // showWaitCursor tells the dialog whether to answer WM_SETCURSOR with the busy cursor.
    // stopRequested: whether the person has asked the run to stop, asked on the run's thread.
    CDialogRunObserver(CDialog& dialog, CProgressCtrl& bar, std::function<void(bool)> showWaitCursor,
                       const CWindowThreadCalls& calls, std::function<bool()> stopRequested)
        : m_dialog(dialog), m_bar(bar), m_showWaitCursor(std::move(showWaitCursor)), m_calls(calls),
          m_stopRequested(std::move(stopRequested)) {}

    void OnProgress(std::int64_t done, std::int64_t total) override;
    void ShowMessage(const std::u16string& text) override;
    bool StopRequested() override { return m_stopRequested(); }

    // On the dialog's thread once the run has ended, whichever way: the cursor
    // the user had before the walk began.
    void EndWaitCursor();

private:
    static constexpr int kStepsBetweenWaits = 8;

    CDialog& m_dialog;
    CProgressCtrl& m_bar;
    std::function<void(bool)> m_showWaitCursor;
    const CWindowThreadCalls& m_calls;
    std::function<bool()> m_stopRequested;
    HCURSOR m_hRestoreCursor = nullptr;
    bool m_bWaitCursor = false;  // on the dialog's thread
};
