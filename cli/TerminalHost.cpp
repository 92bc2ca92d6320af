/*
 * Answers a conversion run from a terminal: it takes the range and the steps, draws a bar from
 * them and writes messages to one stream. SetProgressRange comes first, since until it has set
 * m_nHigh above 0 DrawProgress draws nothing. ShowMessage and EndWaitCursor go through
 * ClearProgress, which also resets what DrawProgress remembers of its last drawing.
 */
#include "cli/TerminalHost.h"

#include "cli/TextOutput.h"
#include "platform/Utf8.h"

namespace {
constexpr int kBarWidth = 40;
}

TerminalHost::TerminalHost(ConvertOptions options, VariantDate from, VariantDate to, std::FILE* messages,
                           bool showProgress)
    : m_options(std::move(options)), m_from(from), m_to(to), m_pMessages(messages), m_bShowProgress(showProgress) {}

void TerminalHost::SetProgressRange(std::int32_t low, std::int32_t high) {
    m_nHigh = high - low;
    m_nPosition = 0;
    // An end before the start counts as no days, whatever range was passed in.
    m_account.daysInRange = m_to.IsBefore(m_from) ? 0 : m_nHigh;
    DrawProgress(true);
}

void TerminalHost::StepProgress() {
    m_nPosition += m_nStep;
    DrawProgress(false);
}

void TerminalHost::EndWaitCursor() { ClearProgress(); }

void TerminalHost::ShowMessage(const std::u16string& text) {
    // Kept as given, before the conversion to UTF-8, so that Messages() returns the full text.
    m_messages.push_back(text);
    ClearProgress();
    WriteText(m_pMessages, Utf16ToUtf8(text) + "\n");
    std::fflush(m_pMessages);
}

void TerminalHost::OnBookRefused(const FileFailure& failure) {
    // The dialog's words say what; a person at a terminal also learns which file and why, as inspect tells.
    const std::string why = failure.Text();
    WriteText(m_pMessages, Utf16ToUtf8(failure.path) + (why.empty() ? "" : ": " + why) + "\n");
    std::fflush(m_pMessages);
}

void TerminalHost::DrawProgress(bool force) {
    if (!m_bShowProgress || m_nHigh <= 0) return;
    const std::int64_t done = m_nPosition < m_nHigh ? m_nPosition : m_nHigh;
    // Whole cells, rounded down: of 100 days, day 2 gives 80 / 100 = 0 cells and day 3 gives 120 /
    // 100 = 1. done has 64 bits, so the product cannot overflow.
    const int width = static_cast<int>(done * kBarWidth / m_nHigh);
    // Redraw only when the bar visibly moves, so that long runs do not flood the terminal.
    if (!force && width == m_nDrawnWidth && done != m_nHigh) return;
    m_nDrawnWidth = width;
    char bar[kBarWidth + 64];
    std::snprintf(bar, sizeof bar, "\r[%.*s%*s] %lld/%d days", width, "########################################",
                  kBarWidth - width, "", static_cast<long long>(done), m_nHigh);
    WriteText(m_pMessages, bar);
    std::fflush(m_pMessages);
    m_bBarShown = true;
}

void TerminalHost::ClearProgress() {
    if (!m_bBarShown) return;
    WriteText(m_pMessages, "\r" + std::string(kBarWidth + 30, ' ') + "\r");
    m_bBarShown = false;
    // No real width equals -1, so the next step draws the bar again even if it has not grown.
    m_nDrawnWidth = -1;
}
