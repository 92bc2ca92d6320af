#include "tests/support/RecordingHost.h"

#include <cstdio>

std::string DayText(const VariantDate& day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.Year(), day.Month(), day.Day());
    return text;
}

void RecordingHost::SetProgressRange(std::int32_t low, std::int32_t high) {
    calls.push_back("range " + std::to_string(low) + " " + std::to_string(high));
}

void RecordingHost::SetProgressStep(std::int32_t step) { calls.push_back("step size " + std::to_string(step)); }

void RecordingHost::StepProgress() {
    ++steps;
    if (calls.empty() || calls.back() != "step") calls.push_back("step");  // runs of steps fold into one line
}

void RecordingHost::ShowMessage(const std::u16string& text) {
    messages.push_back(text);
    calls.push_back("message");
}

void RecordingHost::OnDayConverted(const VariantDate& day, const CDiaryEntry&) { convertedDays.push_back(DayText(day)); }

void RecordingHost::OnDayNotConverted(const VariantDate& day, DayFailure failure, const std::u16string&,
                                      const std::string&) {
    failedDays.push_back(DayText(day) + (failure == DayFailure::Damaged ? " damaged" : " write failed"));
}

void RecordingHost::OnAttachmentLeftOut(const VariantDate&, const AttachmentIssue& issue) { leftOut.push_back(issue); }
