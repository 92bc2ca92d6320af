#include "cli/InspectCommand.h"

#include "cli/AccountReport.h"
#include "cli/CommandSource.h"
#include "cli/JsonWriter.h"
#include "cli/MonthFolders.h"
#include "conversion/DayStep.h"
#include "platform/Utf8.h"

namespace {

void NoteEntry(InspectReport& report, const VariantDate& day) {
    if (!report.firstEntry || day.IsBefore(*report.firstEntry)) report.firstEntry = day;
    if (!report.lastEntry || report.lastEntry->IsBefore(day)) report.lastEntry = day;
}

std::string DayOrNone(const std::optional<VariantDate>& day) { return day ? FormatDay(*day) : "none"; }

std::int64_t CountLeftOut(const RunAccount& account, AttachmentOutcome outcome) {
    std::int64_t count = 0;
    for (const auto& left : account.attachmentsLeftOut) count += left.attachment.outcome == outcome ? 1 : 0;
    return count;
}

std::int64_t CountFailed(const RunAccount& account, DayOutcome outcome) {
    std::int64_t count = 0;
    for (const DayAccount& failed : account.failedDays) count += failed.outcome == outcome ? 1 : 0;
    return count;
}

void PrintReport(std::ostream& out, const CommandOptions& options, const InspectReport& report) {
    const RunAccount& account = report.account;
    out << "Source:               " << Utf16ToUtf8(options.sourceFolder) << "\n";
    out << "Range:                " << FormatDay(report.from) << " to " << FormatDay(report.to) << " ("
        << account.daysInRange << " days)\n";
    out << "Entries found:        " << DayOrNone(report.firstEntry) << " to " << DayOrNone(report.lastEntry) << "\n";
    out << "Days with a day file: " << account.daysWithDayFile << "\n";
    out << "Days readable:        " << account.daysConverted << "\n";
    out << "Damaged day files:    " << CountFailed(account, DayOutcome::Damaged) << "\n";
    out << "Unreadable day files: " << CountFailed(account, DayOutcome::Unreadable) << "\n";
    out << "Months not entered:   " << account.unreadableMonths.size() << "\n";
    out << "Attachments:          " << account.attachments << " found (" << account.attachmentBytes << " bytes), "
        << CountLeftOut(account, AttachmentOutcome::Missing) << " missing, "
        << CountLeftOut(account, AttachmentOutcome::Unreadable) << " unreadable, "
        << CountLeftOut(account, AttachmentOutcome::NameRefused) << " refused names, "
        << CountLeftOut(account, AttachmentOutcome::TooLarge) << " too large, "
        << CountLeftOut(account, AttachmentOutcome::LinkOutside) << " links outside, "
        << CountLeftOut(account, AttachmentOutcome::Changed) << " changed while read\n";
    out << "Unknown pictographs:  " << account.unknownPictographs << "\n";
    out << "Days outside range:   " << report.daysOutsideRange.size();
    if (!report.daysOutsideRange.empty())
        out << " (" << FormatDay(report.daysOutsideRange.front()) << " to " << FormatDay(report.daysOutsideRange.back())
            << "; not converted with this range)";
    out << "\n";
    PrintAccountLines(out, account);
    for (const std::u16string& name : report.bookNamesPassedOver)
        out << "  passed over (differs only in letter case from the name used): " << Utf16ToUtf8(name) << "\n";
}

void WriteReportJson(std::ostream& out, const CommandOptions& options, const InspectReport& report) {
    const RunAccount& account = report.account;
    JsonWriter json(out);
    json.BeginObject();
    json.Field("command", "inspect");
    json.Field("source", Utf16ToUtf8(options.sourceFolder));
    json.Field("from", FormatDay(report.from));
    json.Field("to", FormatDay(report.to));
    json.Key("firstEntry");
    report.firstEntry ? json.String(FormatDay(*report.firstEntry)) : json.Null();
    json.Key("lastEntry");
    report.lastEntry ? json.String(FormatDay(*report.lastEntry)) : json.Null();
    json.Field("daysReadable", account.daysConverted);
    json.Field("unknownPictographs", account.unknownPictographs);
    WriteAccountJson(json, account, "damagedDays");
    json.Key("bookNamesPassedOver");
    json.BeginArray();
    for (const std::u16string& name : report.bookNamesPassedOver) json.String(Utf16ToUtf8(name));
    json.EndArray();
    json.Key("daysOutsideRange");
    json.BeginArray();
    for (const VariantDate& day : report.daysOutsideRange) json.String(FormatDay(day));
    json.EndArray();
    json.Field("ok", report.AllWell());
    json.EndObject();
}

}  // namespace

InspectReport InspectSource(CSourceFolder& source, const std::u16string& diaryKey, const VariantDate& from,
                            const VariantDate& to) {
    InspectReport report;
    report.from = from;
    report.to = to;
    report.bookNamesPassedOver = source.BookNamesPassedOver();
    RunAccount& account = report.account;
    account.daysInRange = to.Difference(from).WholeDays() + 1;

    // The conversion's own walk and day step: inspect finds exactly the days
    // that convert would bring over.
    CDayStep step(source, diaryKey, CDayStep::Attachments::ReadThrough);
    WalkDays(from, to, [&](const VariantDate& day) {
        CDiaryEntry entry;
        const DayAccount dayAccount = step.Read(day, entry);
        if (dayAccount.outcome != DayOutcome::NoDayFile && dayAccount.outcome != DayOutcome::MonthUnreadable)
            NoteEntry(report, day);
        account.Record(dayAccount);
    });
    for (const VariantDate& day : FindDayFiles(source.Text())) {
        if (!day.IsBefore(from) && day.IsAtMost(to)) continue;
        report.daysOutsideRange.push_back(day);
        NoteEntry(report, day);
    }
    return report;
}

int RunInspectCommand(const CommandOptions& options, std::FILE* messages, std::ostream& out) {
    CSourceFolder source(options.sourceFolder);
    const auto start = StartReadingCommand(options, source, messages);
    if (!start) return kExitRefused;
    const InspectReport report = InspectSource(source, start->diaryKey, start->range.firstDay, start->range.lastDay);
    if (options.json)
        WriteReportJson(out, options, report);
    else
        PrintReport(out, options, report);
    return report.AllWell() ? kExitAllConverted : kExitSomeDaysLost;
}
