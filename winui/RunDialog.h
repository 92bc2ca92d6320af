#pragma once

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "conversion/RunObserver.h"
#include "winui/Controls.h"
#include "winui/Dialog.h"
#include "winui/WindowThreadCalls.h"

// A dialog that runs a long piece of work on a worker thread while it keeps
// answering: its input taken away for the run and given back after it, the
// busy cursor, the calls the run posts, キャンセル, Esc, the close box and
// Alt+F4 asking whether to stop the run, the session's end held off while it
// goes, the program icon at the scaling the window is shown at, the
// folder browser into a text control, and text controls that tell the dialog
// when their text changes, however it is set.
class CRunDialog : public CDialog {
public:
    // What the dialog says of its run: the question キャンセル asks during it,
    // and why the session cannot end meanwhile, as Windows shows it.
    struct RunTexts {
        std::wstring stopQuestion;
        std::wstring busyReason;
    };
    // inputControls: the buttons and pickers the run takes away, in tab order
    // (キャンセル stays: it is how the person stops the run).
    CRunDialog(UINT templateId, UINT iconId, std::vector<int> inputControls, RunTexts texts);
    ~CRunDialog() override;

    // The busy cursor over the dialog while the run walks the days.
    void ShowWaitCursor(bool show) { m_bWaitCursor = show; }

protected:
    BOOL OnInitDialog() override;
    // During a run only キャンセル reaches the dialog, and it asks whether to stop.
    bool OnCommand(WORD id, WORD code) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // Runs work on a worker thread with an observer that shows the run over
    // this dialog and its bar, the input taken away until it ends; returns when
    // it has ended and throws again here whatever escaped it.
    void RunOnWorker(CProgressCtrl& bar, const std::function<void(RunObserver&)>& work);
    bool IsRunning() const { return m_bRunning; }

    // Browses from the folder that the text control shows and shows the choice
    // there, with one separator added; true when a folder was chosen, sameAsBefore
    // telling whether the control showed it already.
    bool BrowseInto(int textControl, bool& sameAsBefore);
    // From now on a change of the control's text calls OnWatchedTextChanged (never during a run).
    void WatchText(int textControl);
    virtual void OnWatchedTextChanged(int textControl);

private:
    // Greys the input for the run and gives it back after it, the focus where it was.
    void BeginRun();
    void EndRun();
    // The stop question; a yes has the run stop after the day in hand.
    void AskToStop();
    // On the run's thread after each day: waits while the question is up (the run
    // goes no further than the person has seen), then whether they answered yes.
    bool WaitForStopAnswer();
    static LRESULT CALLBACK WatchedTextProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                            DWORD_PTR data);
    // The icons at the sizes of the scaling the dialog is shown at.
    void LoadIcons();
    void OnPaintIconic();

    UINT m_nIconId;
    std::vector<int> m_inputControls;
    RunTexts m_texts;
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
    CWindowThreadCalls m_runCalls;
    bool m_bRunning = false;
    // Set on the dialog's thread, read by the run's after each day.
    mutable std::mutex m_stopMutex;
    std::condition_variable m_stopAnswered;
    bool m_bAskingToStop = false;
    bool m_bStopRequested = false;
    bool m_bWaitCursor = false;
    HWND m_hWndFocusBeforeRun = nullptr;
};
