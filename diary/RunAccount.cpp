/*
 * Folds each day's account into running totals and lists, from which the run's verdict is then
 * drawn. Record sorts a day by its outcome, and a day that gets past the switch counts as having a
 * day file. AllWell and LostAttachments only read those results, so they answer for the days
 * recorded so far.
 */
#include "diary/RunAccount.h"

#include <algorithm>

bool RunAccount::Record(const DayAccount& day) {
    namesPassedOver.insert(namesPassedOver.end(), day.passedOver.begin(), day.passedOver.end());
    lookalikes.insert(lookalikes.end(), day.lookalikes.begin(), day.lookalikes.end());
    switch (day.outcome) {
    case DayOutcome::NoDayFile: return false;
    // The failure's path identifies the month: thirty days that fail with one path leave a single
    // entry, and only the first of them returns true.
    case DayOutcome::MonthUnreadable: {
        const bool known = std::any_of(unreadableMonths.begin(), unreadableMonths.end(),
                                       [&](const Month& month) { return month.failure.path == day.failure.path; });
        if (known) return false;
        unreadableMonths.push_back({day.day, day.failure});
        return true;
    }
    case DayOutcome::Converted: ++daysConverted; break;
    case DayOutcome::Unreadable:
    case DayOutcome::Damaged:
    case DayOutcome::NotWritten: {
        DayAccount failed = day;
        failed.attachments.clear();  // a day that did not come over brings none of its files
        failedDays.push_back(std::move(failed));
        break;
    }
    }
    ++daysWithDayFile;
    dayLines.push_back({day.day, day.outcome});
    // A NotWritten day goes on, so its left-out attachments are still listed, though it adds
    // nothing to attachments or attachmentBytes.
    if (day.outcome != DayOutcome::Converted && day.outcome != DayOutcome::NotWritten) return false;
    unknownPictographs += day.unknownPictographs;
    for (const AttachmentAccount& attachment : day.attachments) {
        if (IsFoundAnotherWay(attachment)) foundAnotherWay.push_back({day.day, attachment});
        if (attachment.outcome != AttachmentOutcome::Attached) {
            attachmentsLeftOut.push_back({day.day, attachment});
        } else if (day.outcome == DayOutcome::Converted) {
            ++attachments;
            attachmentBytes += attachment.size;
        }
    }
    return false;
}

std::int64_t RunAccount::LostAttachments() const {
    return std::count_if(attachmentsLeftOut.begin(), attachmentsLeftOut.end(),
                         [](const Attachment& left) { return IsAttachmentLost(left.attachment.outcome); });
}

bool RunAccount::AllWell() const {
    return failedDays.empty() && unreadableMonths.empty() && LostAttachments() == 0 && !backupRecordFailure;
}
