#pragma once

#include <cstdint>
#include <cstdio>

#include "conversion/RunObserver.h"

// Shows a run (convert's, export's) in a terminal: messages on standard
// error, and a progress bar there when it is a terminal.
class TerminalObserver : public RunObserver {
public:
    TerminalObserver(std::FILE* messages, bool showProgress) : m_pMessages(messages), m_bShowProgress(showProgress) {}

    void OnProgress(std::int64_t done, std::int64_t total) override;
    void ShowMessage(const std::u16string& text) override;
    // The run has ended, whichever way: the bar makes room for what follows.
    void Finish() { ClearProgress(); }

private:
    void DrawProgress(bool force);
    void ClearProgress();

    std::FILE* m_pMessages;
    bool m_bShowProgress;
    std::int64_t m_nTotal = 0;
    std::int64_t m_nDone = 0;
    int m_nDrawnWidth = -1;
    bool m_bBarShown = false;
};
