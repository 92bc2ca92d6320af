#pragma once

#include <cstdint>
#include <cstdio>

#include "cli/StopSignals.h"
#include "conversion/RunObserver.h"

// Shows a run (convert's, export's) in a terminal: messages on standard
// error, and a progress bar there when it is a terminal.
class TerminalObserver : public RunObserver {
public:
    // stop, when given, is asked after each day whether a signal asked the run to stop.
    TerminalObserver(std::FILE* messages, bool showProgress, const CStopSignals* stop = nullptr)
        : m_pMessages(messages), m_bShowProgress(showProgress), m_pStop(stop) {}

    void OnProgress(std::int64_t done, std::int64_t total) override;
    void ShowMessage(const std::u16string& text) override;
    bool StopRequested() override { return m_pStop != nullptr && m_pStop->Received() != 0; }
    // The run has ended, whichever way: the bar makes room for what follows.
    void Finish() { ClearProgress(); }

private:
    void DrawProgress(bool force);
    void ClearProgress();

    std::FILE* m_pMessages;
    bool m_bShowProgress;
    const CStopSignals* m_pStop;
    std::int64_t m_nTotal = 0;
    std::int64_t m_nDone = 0;
    int m_nDrawnWidth = -1;
    bool m_bBarShown = false;
};
