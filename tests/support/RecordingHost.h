#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conversion/RunHost.h"

// A run's front end that records every call, in order, as a line of text.
class RecordingHost : public RunHost {
public:
    std::u16string sourceFolder;
    std::u16string outputFolder;
    VariantDate startDate;
    VariantDate endDate;

    std::vector<std::string> calls;          // e.g. "range 0 5", "step", "message"
    std::vector<std::u16string> messages;    // every message text, in order
    std::vector<std::string> convertedDays;  // YYYY-MM-DD, in order
    std::vector<std::string> failedDays;     // YYYY-MM-DD reason
    std::vector<AttachmentAccount> leftOut;  // every named slot that did not come over
    std::vector<DayAccount> accounts;        // every day of the range, in order
    std::optional<FileFailure> recordFailure;
    int steps = 0;

    std::u16string SourceFolderText() override { return sourceFolder; }
    std::u16string OutputFolderText() override { return outputFolder; }
    void ReadStartDate(VariantDate& target) override { target = startDate; }
    void ReadEndDate(VariantDate& target) override { target = endDate; }
    void SetProgressRange(std::int32_t low, std::int32_t high) override;
    void SetProgressStep(std::int32_t step) override;
    void StepProgress() override;
    void BeginWaitCursor() override { calls.push_back("wait begin"); }
    void EndWaitCursor() override { calls.push_back("wait end"); }
    void EndWithOk() override { calls.push_back("end ok"); }
    void ShowMessage(const std::u16string& text) override;
    void OnDayAccounted(const DayAccount& day, const CDiaryEntry&) override;
    void OnBackupRecordNotWritten(const FileFailure& failure) override { recordFailure = failure; }
};

std::string DayText(const VariantDate& day);
