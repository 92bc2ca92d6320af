#pragma once

#include "app/WindowThreadCalls.h"
#include "conversion/RunHost.h"

// The run's host on the worker thread: it hands every call to the dialog's
// host on the dialog's thread and waits until it has been made, so that the
// controls, the cursor and the message boxes are touched there alone and in
// the run's order (a message box holds the run until it is dismissed).
//
// Two calls are not waited for each day: a step of the bar is posted (made in
// its turn, before any later call; the run waits for the dialog only every
// few days), and the day's account is handed over only to a host that keeps one.
class CWorkerRunHost : public RunHost {
public:
    CWorkerRunHost(RunHost& dialogHost, const CWindowThreadCalls& calls, bool handsOverDayAccounts)
        : m_host(dialogHost), m_calls(calls), m_bHandsOverDayAccounts(handsOverDayAccounts) {}

    std::u16string SourceFolderText() override;
    std::u16string OutputFolderText() override;
    void ReadStartDate(VariantDate& target) override;
    void ReadEndDate(VariantDate& target) override;
    void SetProgressRange(std::int32_t low, std::int32_t high) override;
    void SetProgressStep(std::int32_t step) override;
    void StepProgress() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void EndWithOk() override;
    void ShowMessage(const std::u16string& text) override;
    ConversionSettings Settings() const override;
    void OnDayAccounted(const DayAccount& day, const CDiaryEntry& entry) override;
    void OnBackupRecordNotWritten(const FileFailure& failure) override;

private:
    RunHost& m_host;
    const CWindowThreadCalls& m_calls;
    static constexpr int kStepsBetweenWaits = 8;

    bool m_bHandsOverDayAccounts;
    int m_nStepsPosted = 0;
};
