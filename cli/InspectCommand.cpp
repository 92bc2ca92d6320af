#include "cli/InspectCommand.h"

#include "cli/AccountReport.h"
#include "cli/CommandSource.h"
#include "cli/CommandSummary.h"
#include "conversion/DiaryDays.h"
#include "cli/Texts.h"
#include "conversion/DayStep.h"
#include "platform/JsonWriter.h"
#include "platform/Utf8.h"

namespace {

void NoteEntry(InspectReport& report, const VariantDate& day) {
    if (!report.firstEntry || day.IsBefore(*report.firstEntry)) report.firstEntry = day;
    if (!report.lastEntry || report.lastEntry->IsBefore(day)) report.lastEntry = day;
}

std::string DayOrNone(const std::optional<VariantDate>& day) { return day ? FormatDay(*day) : Texts().none; }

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

SummaryHeader Header(const CommandOptions& options, const InspectReport& report) {
    return {"inspect", options.sourceFolder, std::nullopt, report.from, report.to};
}

void PrintReport(std::ostream& out, const CommandOptions& options, const InspectReport& report) {
    const RunAccount& account = report.account;
    const CommandTexts& texts = Texts();
    const int column = texts.inspectColumn;
    auto count = [](auto value) { return std::to_string(value); };
    PrintSummaryHeader(out, Header(options, report), column, true, account.daysInRange);
    out << Label(texts.entriesFound, column)
        << Fill(texts.dayToDay, {DayOrNone(report.firstEntry), DayOrNone(report.lastEntry)}) << "\n";
    out << Label(texts.daysWithDayFile, column) << account.daysWithDayFile << "\n";
    out << Label(texts.daysReadable, column) << account.daysConverted << "\n";
    out << Label(texts.damagedDayFiles, column) << CountFailed(account, DayOutcome::Damaged) << "\n";
    out << Label(texts.unreadableDayFiles, column) << CountFailed(account, DayOutcome::Unreadable) << "\n";
    out << Label(texts.monthsNotEntered, column) << account.unreadableMonths.size() << "\n";
    out << Label(texts.attachments, column)
        << Fill(texts.attachmentsFound, {count(account.attachments), count(account.attachmentBytes),
                                         count(CountLeftOut(account, AttachmentOutcome::Missing)),
                                         count(CountLeftOut(account, AttachmentOutcome::Unreadable)),
                                         count(CountLeftOut(account, AttachmentOutcome::NameRefused)),
                                         count(CountLeftOut(account, AttachmentOutcome::TooLarge)),
                                         count(CountLeftOut(account, AttachmentOutcome::LinkOutside)),
                                         count(CountLeftOut(account, AttachmentOutcome::Changed))})
        << "\n";
    out << Label(texts.unknownPictographs, column) << account.unknownPictographs << "\n";
    out << Label(texts.daysOutsideRange, column) << report.daysOutsideRange.size();
    if (!report.daysOutsideRange.empty())
        out << Fill(texts.outsideValue,
                    {FormatDay(report.daysOutsideRange.front()), FormatDay(report.daysOutsideRange.back())});
    out << "\n";
    PrintAccountLines(out, account);
    for (const std::u16string& name : report.bookNamesPassedOver)
        out << "  " << texts.passedOver << ": " << Utf16ToUtf8(name) << "\n";
}

void WriteReportJson(std::ostream& out, const CommandOptions& options, const InspectReport& report) {
    const RunAccount& account = report.account;
    JsonWriter json(out);
    json.BeginObject();
    WriteSummaryHeaderJson(json, Header(options, report));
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
    account.daysInRange = DaysInRange(from, to);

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
    return ExitStatusOf(report.account);
}
