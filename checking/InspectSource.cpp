/*
 * Reads each day of a range through the conversion's day step and accounts the outcomes without
 * writing. The entry read is dropped; its account and date go into the report. Day files outside
 * the range are only listed, but widen the first and last dates.
 */
#include "checking/InspectSource.h"

#include "conversion/DayStep.h"

namespace {

void NoteEntry(InspectReport& report, const VariantDate& day) {
    if (!report.firstEntry || day.IsBefore(*report.firstEntry)) report.firstEntry = day;
    if (!report.lastEntry || report.lastEntry->IsBefore(day)) report.lastEntry = day;
}

}  // namespace

InspectReport InspectSource(CSourceFolder& source, const std::u16string& diaryKey, const VariantDate& from,
                            const VariantDate& to, const std::vector<VariantDate>& dayFiles) {
    InspectReport report;
    report.from = from;
    report.to = to;
    report.bookNamesPassedOver = source.BookNamesPassedOver();
    RunAccount& account = report.account;
    account.daysInRange = DaysInRange(from, to);

    // The conversion's own walk and day step: inspect finds exactly the days
    // that convert would bring over.
    CDayStep step(source, diaryKey, CDayStep::Attachments::ReadThrough);
    WalkDays(from, to, [&](const VariantDate& day) {
        CDiaryEntry entry;
        const DayAccount dayAccount = step.Read(day, entry);
        // Unreadable and damaged days still widen the span, since their day files exist.
        if (dayAccount.outcome != DayOutcome::NoDayFile && dayAccount.outcome != DayOutcome::MonthUnreadable)
            NoteEntry(report, day);
        account.Record(dayAccount);
    });
    for (const VariantDate& day : dayFiles) {
        // Days inside the range were noted by the walk already.
        if (!day.IsBefore(from) && day.IsAtMost(to)) continue;
        report.daysOutsideRange.push_back(day);
        NoteEntry(report, day);
    }
    return report;
}
