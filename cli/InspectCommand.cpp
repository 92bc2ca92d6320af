#include "cli/InspectCommand.h"

#include "cli/CommandDiaryKey.h"
#include "cli/JsonWriter.h"
#include "cli/MonthFolders.h"
#include "platform/Utf8.h"
#include "source/DayFile.h"

namespace {

void NoteEntry(InspectReport& report, const VariantDate& day) {
    if (!report.firstEntry || day.IsBefore(*report.firstEntry)) report.firstEntry = day;
    if (!report.lastEntry || report.lastEntry->IsBefore(day)) report.lastEntry = day;
}

std::string DayOrNone(const std::optional<VariantDate>& day) { return day ? FormatDay(*day) : "none"; }

void PrintReport(std::ostream& out, const CommandOptions& options, const InspectReport& report) {
    const RunAccount& account = report.account;
    std::int64_t byProblem[3] = {0, 0, 0};
    for (const auto& left : account.leftOutAttachments) ++byProblem[static_cast<int>(left.issue.problem)];
    out << "Source:               " << Utf16ToUtf8(options.sourceFolder) << "\n";
    out << "Range:                " << FormatDay(report.from) << " to " << FormatDay(report.to) << " ("
        << account.daysInRange << " days)\n";
    out << "Entries found:        " << DayOrNone(report.firstEntry) << " to " << DayOrNone(report.lastEntry) << "\n";
    out << "Days with a day file: " << report.daysWithDayFile << "\n";
    out << "Days readable:        " << account.daysConverted << "\n";
    out << "Damaged day files:    " << account.failedDays.size() << "\n";
    out << "Attachments:          " << account.attachments << " found (" << account.attachmentBytes << " bytes), "
        << byProblem[static_cast<int>(AttachmentProblem::NotFound)] << " missing, "
        << byProblem[static_cast<int>(AttachmentProblem::UnsafeName)] << " refused names, "
        << byProblem[static_cast<int>(AttachmentProblem::TooLarge)] << " too large\n";
    out << "Unknown pictographs:  " << report.unknownPictographs << "\n";
    out << "Days outside range:   " << report.daysOutsideRange.size();
    if (!report.daysOutsideRange.empty())
        out << " (" << FormatDay(report.daysOutsideRange.front()) << " to "
            << FormatDay(report.daysOutsideRange.back()) << "; not converted with this range)";
    out << "\n";
    for (const auto& failed : account.failedDays)
        out << "  " << FormatDay(failed.day) << "  day file damaged: " << Utf16ToUtf8(failed.path) << ": "
            << failed.reason << "\n";
    for (const auto& left : account.leftOutAttachments)
        out << "  " << FormatDay(left.day) << "  slot " << left.issue.slot << " \"" << Utf16ToUtf8(left.issue.name)
            << "\": " << AttachmentProblemText(left.issue.problem) << "\n";
}

void WriteReportJson(std::ostream& out, const CommandOptions& options, const InspectReport& report) {
    const RunAccount& account = report.account;
    JsonWriter json(out);
    json.BeginObject();
    json.Field("command", "inspect");
    json.Field("source", Utf16ToUtf8(options.sourceFolder));
    json.Field("from", FormatDay(report.from));
    json.Field("to", FormatDay(report.to));
    json.Field("daysInRange", account.daysInRange);
    json.Key("firstEntry");
    report.firstEntry ? json.String(FormatDay(*report.firstEntry)) : json.Null();
    json.Key("lastEntry");
    report.lastEntry ? json.String(FormatDay(*report.lastEntry)) : json.Null();
    json.Field("daysWithDayFile", report.daysWithDayFile);
    json.Field("daysReadable", account.daysConverted);
    json.Field("attachments", account.attachments);
    json.Field("attachmentBytes", account.attachmentBytes);
    json.Field("unknownPictographs", report.unknownPictographs);
    WriteFailedDaysJson(json, "damagedDays", account, false);
    WriteLeftOutArrayJson(json, account);
    json.Key("daysOutsideRange");
    json.BeginArray();
    for (const VariantDate& day : report.daysOutsideRange) json.String(FormatDay(day));
    json.EndArray();
    json.Field("ok", report.AllWell());
    json.EndObject();
}

}  // namespace

InspectReport InspectSource(const std::u16string& sourceFolder, const std::u16string& diaryKey,
                            const VariantDate& from, const VariantDate& to) {
    InspectReport report;
    report.from = from;
    report.to = to;
    RunAccount& account = report.account;
    account.daysInRange = to.Difference(from).WholeDays() + 1;

    // The range is walked day by day with the conversion's own reader, so that
    // inspect finds exactly the days that convert would open.
    for (VariantDate day = from; day.IsAtMost(to); day.Add(DaySpan {1.0, DateStatus::Valid})) {
        CDiaryEntry entry;
        DayReadNotes notes;
        const DayReadResult result = ReadDayFile(diaryKey, entry, sourceFolder, day, notes);
        if (result == DayReadResult::NotOpened) continue;
        ++report.daysWithDayFile;
        NoteEntry(report, day);
        if (result == DayReadResult::Damaged) {
            account.failedDays.push_back({day, DayFailure::Damaged, DayFilePath(sourceFolder, day), notes.damage});
            continue;
        }
        account.RecordConverted(entry);
        report.unknownPictographs += notes.unknownPictographs;
        for (const AttachmentIssue& issue : notes.attachmentIssues) account.leftOutAttachments.push_back({day, issue});
    }
    for (const VariantDate& day : FindDayFiles(sourceFolder)) {
        if (!day.IsBefore(from) && day.IsAtMost(to)) continue;
        report.daysOutsideRange.push_back(day);
        NoteEntry(report, day);
    }
    return report;
}

int RunInspectCommand(const CommandOptions& options, std::FILE* messages, std::ostream& out) {
    std::string refusal;
    const auto range = ResolveDayRange(options, refusal);
    if (!range) {
        std::fprintf(messages, "pelorin: %s\n", refusal.c_str());
        return kExitRefused;
    }
    std::u16string diaryKey;
    if (!ReadDiaryKeyForCommand(options.sourceFolder, messages, diaryKey)) return kExitRefused;
    const InspectReport report = InspectSource(options.sourceFolder, diaryKey, range->firstDay, range->lastDay);
    if (options.json)
        WriteReportJson(out, options, report);
    else
        PrintReport(out, options, report);
    return report.AllWell() ? kExitAllConverted : kExitSomeDaysLost;
}
