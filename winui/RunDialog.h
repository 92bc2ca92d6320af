#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "conversion/RunObserver.h"
#include "winui/Controls.h"
#include "winui/Dialog.h"
#include "winui/WindowThreadCalls.h"

// A dialog that runs a long piece of work on a worker thread while it keeps
// answering: its input taken away for the run and given back after it, the
// busy cursor, the calls the run posts, the close box and Alt+F4 refused
// during the run, the program icon at the scaling the window is shown at, the
// folder browser into a text control, and text controls that tell the dialog
// when their text changes, however it is set.
class CRunDialog : public CDialog {
public:
    // inputControls: the buttons and pickers the run takes away, in tab order.
    CRunDialog(UINT templateId, UINT iconId, std::vector<int> inputControls);
    ~CRunDialog() override;

    // The busy cursor over the dialog while the run walks the days.
    void ShowWaitCursor(bool show) { m_bWaitCursor = show; }

protected:
    BOOL OnInitDialog() override;
    // Nothing the user does reaches the dialog during a run, "キャンセル" included.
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
    static LRESULT CALLBACK WatchedTextProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                            DWORD_PTR data);
    // The icons at the sizes of the scaling the dialog is shown at.
    void LoadIcons();
    void OnPaintIconic();

    UINT m_nIconId;
    std::vector<int> m_inputControls;
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
    CWindowThreadCalls m_runCalls;
    bool m_bRunning = false;
    bool m_bWaitCursor = false;
    HWND m_hWndFocusBeforeRun = nullptr;
};
