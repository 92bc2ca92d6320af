/*
 * Reads a diary and reports what it holds. StartReadingCommand opens the source and yields the key
 * and the range, InspectSource examines the days, and the resulting report is written either as
 * JSON or as text. Both forms draw on the same RunAccount type that convert and export report
 * from, so some of its members appear here under other labels. The helpers at the top only count
 * and word what the report already contains.
 */
#include "cli/InspectCommand.h"

#include "checking/InspectSource.h"
#include "cli/AccountReport.h"
#include "cli/CommandSource.h"
#include "cli/CommandSummary.h"
#include "cli/Texts.h"
#include "conversion/DiaryDays.h"
#include "diary/DayFormat.h"
#include "platform/JsonWriter.h"
#include "platform/Utf8.h"

namespace {

// An absent day becomes the word for none, so a diary without entries still prints its line.
std::string DayOrNone(const std::optional<VariantDate>& day) { return day ? FormatDay(*day) : Texts().none; }

// Walks the whole list at each call; PrintReport asks once for each outcome it shows.
std::int64_t CountLeftOut(const RunAccount& account, AttachmentOutcome outcome) {
    std::int64_t count = 0;
    for (const auto& left : account.attachmentsLeftOut) count += left.attachment.outcome == outcome ? 1 : 0;
    return count;
}

// The account keeps failed days in one list, so damaged and unreadable ones are told apart by
// their outcome here.
std::int64_t CountFailed(const RunAccount& account, DayOutcome outcome) {
    std::int64_t count = 0;
    for (const DayAccount& failed : account.failedDays) count += failed.outcome == outcome ? 1 : 0;
    return count;
}

// There is no output folder, kind or format, so those members are left out of both forms of the
// report.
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
    // The shared account's daysConverted stands here for the days that could be read.
    out << Label(texts.daysReadable, column) << account.daysConverted << "\n";
    out << Label(texts.damagedDayFiles, column) << CountFailed(account, DayOutcome::Damaged) << "\n";
    out << Label(texts.unreadableDayFiles, column) << CountFailed(account, DayOutcome::Unreadable) << "\n";
    out << Label(texts.monthsNotEntered, column) << account.unreadableMonths.size() << "\n";
    // The order of the values must match the places in attachmentsFound: number, bytes, then the
    // counts of attachments left out, one for each outcome asked for.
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
    // The line is not ended yet, so that the first and last day of the list can follow the count.
    // With an empty list front and back must not be called, and the count of 0 stands alone.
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
    // Unlike the text, which prints a word, the JSON keeps the key and gives null when there is no
    // entry.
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

int RunInspectCommand(const CommandOptions& options, std::FILE* messages, std::ostream& out) {
    CSourceFolder source(options.sourceFolder);
    // When start comes back empty the refusal has already been written to messages, so only the
    // status is left to return.
    const auto start = StartReadingCommand(options, source, messages);
    if (!start) return kExitRefused;
    const InspectReport report = InspectSource(source, start->diaryKey, start->range.firstDay, start->range.lastDay,
                                               FindDayFiles(source.Text()));
    if (options.json)
        WriteReportJson(out, options, report);
    else
        PrintReport(out, options, report);
    return ExitStatusOf(report.account);
}
