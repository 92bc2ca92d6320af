/*
 * Turns the callbacks of a run into plain lists that a test can compare afterwards. Progress and
 * message calls share one ordered log, while day outcomes go to lists of their own and leave no
 * line in that log.
 */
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

// The count stays exact while the log folds: three steps, a message and two steps leave "step",
// "message", "step" with steps at 5.
void RecordingHost::StepProgress() {
    ++steps;
    if (calls.empty() || calls.back() != "step") calls.push_back("step");  // runs of steps fold into one line
}

void RecordingHost::ShowMessage(const std::u16string& text) {
    messages.push_back(text);
    calls.push_back("message");
}

void RecordingHost::OnDayAccounted(const DayAccount& day, const CDiaryEntry&) {
    accounts.push_back(day);
    switch (day.outcome) {
    case DayOutcome::Converted: convertedDays.push_back(DayText(day.day)); break;
    case DayOutcome::Damaged: failedDays.push_back(DayText(day.day) + " damaged"); break;
    case DayOutcome::Unreadable: failedDays.push_back(DayText(day.day) + " unreadable"); break;
    case DayOutcome::NotWritten: failedDays.push_back(DayText(day.day) + " write failed"); break;
    case DayOutcome::MonthUnreadable: failedDays.push_back(DayText(day.day) + " month unreadable"); break;
    // Such a day is neither converted nor failed, so it shows only in accounts.
    case DayOutcome::NoDayFile: break;
    }
    for (const AttachmentAccount& attachment : day.attachments) {
        if (attachment.outcome != AttachmentOutcome::Attached) leftOut.push_back(attachment);
    }
}
