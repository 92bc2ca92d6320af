/*
 * Records what a conversion reports, and checks the order of its progress while doing so. Progress
 * and messages go to one log in the order they come, day outcomes to separate lists.
 */
#include "tests/support/RecordingObserver.h"

#include "diary/DayFormat.h"
#include "diary/DialogRefusalText.h"

void RecordingObserver::OnProgress(std::int64_t done, std::int64_t total) {
    // A done of 0 opens the run and is no step. It leaves steps as it is, so the count below fits
    // one run per observer.
    if (done == 0) {
        calls.push_back("progress 0 of " + std::to_string(total));
        return;
    }
    ++steps;
    if (calls.empty() || calls.back() != "step") calls.push_back("step");  // runs of steps fold into one line
    // Each later call must raise done by one: a 4 after 1 and 2 meets steps at 3 and is logged,
    // which also ends the fold.
    if (done != steps) calls.push_back("step out of order: " + std::to_string(done));
}

void RecordingObserver::ShowMessage(const std::u16string& text) {
    messages.push_back(text);
    calls.push_back("message");
}

void RecordingObserver::OnDayAccounted(const DayAccount& day, const CDiaryEntry&) {
    accounts.push_back(day);
    switch (day.outcome) {
    case DayOutcome::Converted: convertedDays.push_back(FormatDay(day.day)); break;
    case DayOutcome::Damaged: failedDays.push_back(FormatDay(day.day) + " damaged"); break;
    case DayOutcome::Unreadable: failedDays.push_back(FormatDay(day.day) + " unreadable"); break;
    case DayOutcome::NotWritten: failedDays.push_back(FormatDay(day.day) + " write failed"); break;
    case DayOutcome::MonthUnreadable: failedDays.push_back(FormatDay(day.day) + " month unreadable"); break;
    case DayOutcome::NoDayFile: break;
    }
    for (const AttachmentAccount& attachment : day.attachments) {
        if (attachment.outcome != AttachmentOutcome::Attached) leftOut.push_back(attachment);
    }
}

RunResult RunAsTheDialog(const RunRequest& request, RecordingObserver& observer) {
    RunResult result = RunConversion(request, observer);
    // Added to messages alone, so calls keeps only what the run itself reported.
    if (result.refusal) observer.messages.push_back(DialogRefusalText(*result.refusal));
    return result;
}
