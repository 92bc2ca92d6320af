/*
 * Draws a run's progress as a bar on one line and writes messages in between. OnProgress stores
 * the counts and DrawProgress decides whether the bar has changed enough to be drawn. ShowMessage
 * clears the bar first, and the next OnProgress brings it back.
 */
#include "cli/TerminalObserver.h"

#include <string>

#include "cli/TextOutput.h"
#include "cli/Texts.h"
#include "platform/Utf8.h"

namespace {
constexpr int kBarWidth = 40;
}

void TerminalObserver::OnProgress(std::int64_t done, std::int64_t total) {
    m_nTotal = total;
    m_nDone = done;
    // The first report draws the empty bar at once; later ones draw only when a cell is added or
    // the run is complete.
    DrawProgress(done == 0);
}

void TerminalObserver::ShowMessage(const std::u16string& text) {
    ClearProgress();
    WriteText(m_pMessages, Utf16ToUtf8(text) + "\n");
    std::fflush(m_pMessages);
}

void TerminalObserver::DrawProgress(bool force) {
    if (!m_bShowProgress || m_nTotal <= 0) return;
    const std::int64_t done = m_nDone < m_nTotal ? m_nDone : m_nTotal;
    const int width = static_cast<int>(done * kBarWidth / m_nTotal);
    // Redraw only when the bar visibly moves, so that long runs do not flood the terminal.
    if (!force && width == m_nDrawnWidth && done != m_nTotal) return;
    m_nDrawnWidth = width;
    // Holds only the frame, 43 characters and the final zero; the day text depends on the
    // language, so it is joined as a string of any length.
    char bar[kBarWidth + 8];
    std::snprintf(bar, sizeof bar, "[%.*s%*s] ", width, "########################################", kBarWidth - width,
                  "");
    // Not part of the text, because WriteText can turn a carriage return into the visible
    // "[U+000D]".
    WriteCarriageReturn(m_pMessages);
    WriteText(m_pMessages, bar + Fill(Texts().progressDays, {std::to_string(done), std::to_string(m_nTotal)}));
    std::fflush(m_pMessages);
    m_bBarShown = true;
}

void TerminalObserver::ClearProgress() {
    if (!m_bBarShown) return;
    WriteCarriageReturn(m_pMessages);
    // 70 blanks cover the 43 columns of the frame and 27 of day text.
    WriteText(m_pMessages, std::string(kBarWidth + 30, ' '));
    WriteCarriageReturn(m_pMessages);
    m_bBarShown = false;
    m_nDrawnWidth = -1;
}
