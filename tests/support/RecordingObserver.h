#pragma once

#include <string>
#include <vector>

#include "conversion/RunConversion.h"
#include "conversion/RunObserver.h"
#include "diary/DayFormat.h"

// A run's observer that records every call, in order, as a line of text.
class RecordingObserver : public RunObserver {
public:
    std::vector<std::string> calls;          // e.g. "progress 0 of 5", "step", "message"
    std::vector<std::u16string> messages;    // every message text, in order
    std::vector<std::string> convertedDays;  // YYYY-MM-DD, in order
    std::vector<std::string> failedDays;     // YYYY-MM-DD reason
    std::vector<AttachmentAccount> leftOut;  // every named slot that did not come over
    std::vector<DayAccount> accounts;        // every day of the range, in order
    int steps = 0;

    void OnProgress(std::int64_t done, std::int64_t total) override;
    void ShowMessage(const std::u16string& text) override;
    void OnDayAccounted(const DayAccount& day, const CDiaryEntry&) override;
};

// The conversion as the dialog makes it: the run's messages, then its refusal,
// which the dialog words once the run is back (the run itself shows none of it).
RunResult RunAsTheDialog(const RunRequest& request, RecordingObserver& observer);
