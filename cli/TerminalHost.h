/*
 * Declares the host that feeds a conversion run from options and dates fixed at construction and
 * collects what the run reports. The run reads folders, dates and settings through the overrides,
 * then reports steps, messages and days, which end up in the bar, m_messages and m_account.
 * Whoever started the run reads the results through Account, Messages and Ended.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "cli/CommandLine.h"
#include "conversion/RunHost.h"
#include "diary/RunAccount.h"

// Runs the conversion in a terminal: messages on standard error, a progress
// bar there when it is a terminal, and an account of every day for the summary.
class TerminalHost : public RunHost {
public:
    TerminalHost(ConvertOptions options, VariantDate from, VariantDate to, std::FILE* messages, bool showProgress);

    std::u16string SourceFolderText() override { return m_options.sourceFolder; }
    std::u16string OutputFolderText() override { return m_options.outputFolder; }
    void ReadStartDate(VariantDate& target) override { target = m_from; }
    void ReadEndDate(VariantDate& target) override { target = m_to; }

    void SetProgressRange(std::int32_t low, std::int32_t high) override;
    void SetProgressStep(std::int32_t step) override { m_nStep = step; }
    void StepProgress() override;
    void BeginWaitCursor() override {}
    void EndWaitCursor() override;
    void EndWithOk() override { m_bEnded = true; }
    void ShowMessage(const std::u16string& text) override;
    ConversionSettings Settings() const override { return m_options.settings; }

    // The entry is ignored: the account is built from the DayAccount alone.
    void OnDayAccounted(const DayAccount& day, const CDiaryEntry&) override { m_account.Record(day); }
    void OnBackupRecordNotWritten(const FileFailure& failure) override { m_account.backupRecordFailure = failure; }
    void OnBookRefused(const FileFailure& failure) override;

    // A reference into this object, valid only as long as the host lives; Messages() is the same.
    const RunAccount& Account() const { return m_account; }
    const std::vector<std::u16string>& Messages() const { return m_messages; }
    bool Ended() const { return m_bEnded; }

private:
    void DrawProgress(bool force);
    void ClearProgress();

    ConvertOptions m_options;
    VariantDate m_from;
    VariantDate m_to;
    // The stream written to, not the texts kept in m_messages; it is not closed here, so it must
    // stay open while the host is in use.
    std::FILE* m_pMessages;
    bool m_bShowProgress;
    RunAccount m_account;
    std::vector<std::u16string> m_messages;  // every message shown, in order
    // The length of the range, high - low, since positions count from 0.
    std::int32_t m_nHigh = 0;
    std::int32_t m_nStep = 1;
    std::int32_t m_nPosition = 0;
    // Filled cells of the bar last drawn; -1 when none is drawn, which forces the next drawing.
    int m_nDrawnWidth = -1;
    bool m_bBarShown = false;
    // Stays false unless the run calls EndWithOk.
    bool m_bEnded = false;
};
