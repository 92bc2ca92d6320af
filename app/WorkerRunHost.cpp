/*
 * Carries the run's calls from the worker thread over to the dialog's host, each wrapped in a
 * lambda for CWindowThreadCalls. The lambdas given to Call may borrow locals and arguments by
 * reference, because Call does not return before the lambda has run. What the host throws comes
 * out of Call again, on the worker.
 */
#include "app/WorkerRunHost.h"

std::u16string CWorkerRunHost::SourceFolderText() {
    // Filled on the dialog's thread and read here only after Call has returned, so it needs no
    // lock.
    std::u16string text;
    m_calls.Call([&] { text = m_host.SourceFolderText(); });
    return text;
}

std::u16string CWorkerRunHost::OutputFolderText() {
    std::u16string text;
    m_calls.Call([&] { text = m_host.OutputFolderText(); });
    return text;
}

void CWorkerRunHost::ReadStartDate(VariantDate& target) {
    m_calls.Call([&] { m_host.ReadStartDate(target); });
}

void CWorkerRunHost::ReadEndDate(VariantDate& target) {
    m_calls.Call([&] { m_host.ReadEndDate(target); });
}

void CWorkerRunHost::SetProgressRange(std::int32_t low, std::int32_t high) {
    m_calls.Call([&] { m_host.SetProgressRange(low, high); });
}

void CWorkerRunHost::SetProgressStep(std::int32_t step) {
    m_calls.Call([&] { m_host.SetProgressStep(step); });
}

void CWorkerRunHost::StepProgress() {
    // The posted lambda can run after this method has returned, so it captures the host itself and
    // neither this nor a local value. Steps 1 to 7 go on at once; the 8th waits on an empty call.
    RunHost& host = m_host;
    m_calls.Post([&host] { host.StepProgress(); });
    // A run that never waited would crowd the dialog out (under Wine every call of
    // both threads goes through one server): once every few days it lets it catch up.
    if (++m_nStepsPosted % kStepsBetweenWaits == 0) m_calls.Call([] {});
}

void CWorkerRunHost::BeginWaitCursor() {
    m_calls.Call([&] { m_host.BeginWaitCursor(); });
}

void CWorkerRunHost::EndWaitCursor() {
    m_calls.Call([&] { m_host.EndWaitCursor(); });
}

void CWorkerRunHost::EndWithOk() {
    m_calls.Call([&] { m_host.EndWithOk(); });
}

void CWorkerRunHost::ShowMessage(const std::u16string& text) {
    m_calls.Call([&] { m_host.ShowMessage(text); });
}

ConversionSettings CWorkerRunHost::Settings() const {
    ConversionSettings settings;
    m_calls.Call([&] { settings = m_host.Settings(); });
    return settings;
}

// Without the flag the day costs no thread switch; with it, day and entry are only borrowed until
// the host returns.
void CWorkerRunHost::OnDayAccounted(const DayAccount& day, const CDiaryEntry& entry) {
    if (m_bHandsOverDayAccounts) m_calls.Call([&] { m_host.OnDayAccounted(day, entry); });
}

void CWorkerRunHost::OnBackupRecordNotWritten(const FileFailure& failure) {
    m_calls.Call([&] { m_host.OnBackupRecordNotWritten(failure); });
}
