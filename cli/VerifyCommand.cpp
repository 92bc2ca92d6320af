/*
 * Checks a backup folder against the diary it was made from and reports what differs, as text for
 * people or as one JSON object. RunVerifyCommand opens the source, settles the range of days and
 * then has VerifyBackup do the comparison. All else here words the VerifyReport that comes back.
 * Text goes through ProblemLine, which takes its words from Texts(), while JSON carries keys and
 * the report's own detail, so scripts see the same output in either language. The last line of the
 * text, the "ok" field and the exit status all rest on AllWell().
 */
#include "cli/VerifyCommand.h"

#include <algorithm>

#include "checking/VerifyBackup.h"
#include "cli/CommandSource.h"
#include "cli/CommandSummary.h"
#include "cli/TextOutput.h"
#include "cli/Texts.h"
#include "diary/DayFormat.h"
#include "diary/Messages.h"
#include "platform/FileSystem.h"
#include "platform/JsonWriter.h"
#include "platform/Utf8.h"

namespace {

using Kind = VerifyProblem::Kind;

// An item of a day as verify names it ("title", "mark 2", "slot 3 bytes"), in the language spoken.
std::string ItemText(const std::string& item) {
    const CommandTexts& texts = Texts();
    if (item == "title") return texts.itemTitle;
    if (item == "body") return texts.itemBody;
    if (item == "extra strings") return texts.itemExtra;
    if (item.rfind("mark ", 0) == 0) return Fill(texts.itemMark, {item.substr(5)});
    if (item.rfind("slot ", 0) == 0) {
        // The search starts at 5, past "slot ", so it finds only a second space. "slot 3 bytes"
        // has it at 6, giving slot "3" and part "bytes"; "slot 3" has none and names the
        // attachment as a whole.
        const std::size_t space = item.find(' ', 5);
        const std::string slot = item.substr(5, space == std::string::npos ? std::string::npos : space - 5);
        if (space == std::string::npos) return Fill(texts.itemAttachment, {slot});
        const std::string part = item.substr(space + 1);
        // Any part other than "note" or "bytes" is worded as the name, so a new kind of part needs
        // its own case here.
        const char* word = part == "note" ? texts.itemNote : part == "bytes" ? texts.itemBytes : texts.itemName;
        return Fill(texts.itemSlot, {slot, word});
    }
    // An item with no wording passes through unchanged, as does the empty item, since ProblemLine
    // calls this for every problem.
    return item;
}

// The attachment by its name and what became of its file, in the language spoken;
// the JSON detail keeps one wording for every language.
std::string AttachmentText(const VerifyProblem& problem) {
    return Fill(Texts().quotedName, {Utf16ToUtf8(problem.attachmentName)}) + ": " +
           AttachmentOutcomeWords(problem.attachmentOutcome);
}

// The detail as a person reads it: a file's failure and an extra file's kind
// in the language spoken; the rest (values compared, the record's fields) as JSON gives it.
std::string DetailText(const VerifyProblem& problem) {
    using Extra = VerifyProblem::Extra;
    const auto& extra = Texts().extraReason;
    // The kind of extra file is looked at first and, when set, decides the text alone; only None
    // goes on to the failure and the plain detail.
    switch (problem.extra) {
    case Extra::None: break;
    case Extra::FileInOutput: return extra.fileInOutput;
    case Extra::FolderInOutput: return extra.folderInOutput;
    case Extra::LinkInOutput: return extra.linkInOutput;
    case Extra::LinkAmongDays: return extra.linkAmongDays;
    case Extra::FolderAmongDays: return extra.folderAmongDays;
    case Extra::NoSourceDay: return Fill(extra.noSourceDay, {problem.day ? FormatDay(*problem.day) : ""});
    case Extra::NotADayFileName: return extra.notADayFileName;
    }
    // A backup day file's decoding failure says only where: the line says "damaged" already.
    const bool onlyWhere = problem.kind == Kind::DamagedBackup && !problem.failure.where.empty();
    if (problem.failure.what.empty() || onlyWhere) return problem.detail;
    return FailureText(problem.failure);
}

// One line of the text report, without its line break. Fill puts values in by position, so the
// order in each braced list must match %1 and %2 as Texts.h describes them for that text.
std::string ProblemLine(const VerifyProblem& problem) {
    const CommandTexts& texts = Texts();
    // A problem that belongs to no day gets no prefix, and its line starts with the text itself.
    const std::string line = problem.day ? FormatDay(*problem.day) + "  " : std::string();
    const std::string path = Utf16ToUtf8(problem.path);
    const std::string detail = DetailText(problem);
    const std::string item = ItemText(problem.item);
    switch (problem.kind) {
    case Kind::BackupRecord: return line + Fill(texts.backupRecordProblem, {path, detail});
    case Kind::MissingBackup: return line + Fill(texts.missingBackup, {path});
    case Kind::DamagedBackup: return line + Fill(texts.damagedBackup, {path, detail});
    case Kind::DamagedSource: return line + Fill(texts.damagedSource, {path, detail});
    case Kind::UnreadableSource: return line + Fill(texts.unreadableSource, {path, detail});
    case Kind::IncompleteFile: return line + Fill(texts.incompleteFile, {path});
    case Kind::UnfinishedRun: return line + Fill(texts.unfinishedRun, {path});
    // The attachment kinds use AttachmentText instead of detail, whose wording is the same in
    // every language.
    case Kind::AttachmentMissing: return line + Fill(texts.attachmentNotInDiary, {item, AttachmentText(problem)});
    case Kind::Differs: return line + Fill(texts.differs, {item, detail});
    case Kind::AttachmentLeftOut: return line + Fill(texts.attachmentNotInBackup, {item, AttachmentText(problem)});
    case Kind::ExtraFile: return line + Fill(texts.extraFile, {path, detail});
    // These are the first and last day of the diary itself, not of the range that was asked for.
    case Kind::EmptyRange:
        return line + Fill(texts.emptyRange, {FormatDay(problem.diaryFirstDay), FormatDay(problem.diaryLastDay)});
    }
    return line + detail;
}

// Shared by the text and JSON reports so that both head their summary alike. The days come from
// the report, not from the options.
SummaryHeader Header(const CommandOptions& options, const VerifyReport& report) {
    return {"verify", options.sourceFolder, options.outputFolder, report.from, report.to};
}

void PrintReport(std::ostream& out, const CommandOptions& options, const VerifyReport& report) {
    const CommandTexts& texts = Texts();
    const int column = texts.verifyColumn;
    for (const VerifyProblem& problem : report.problems) out << ProblemLine(problem) << "\n";
    for (const VerifyProblem& note : report.notes) out << texts.note << ProblemLine(note) << "\n";
    PrintSummaryHeader(out, Header(options, report), column, false, report.daysInRange);
    out << Label(texts.daysCompared, column) << report.daysCompared << "\n";
    out << Label(texts.daysMatching, column) << report.daysMatching << "\n";
    out << Label(texts.problems, column) << report.problems.size() << "\n";
    // The count of problems is printed even when it is 0, but the notes get a line only when there
    // are some.
    if (!report.notes.empty())
        out << Label(texts.notes, column) << Fill(texts.notesValue, {std::to_string(report.notes.size())}) << "\n";
    out << (report.AllWell() ? texts.matches : texts.doesNotMatch) << "\n";
}

// Declared ahead because WriteReportJson calls it before its definition.
void WriteProblemsJson(JsonWriter& json, const char* key, const std::vector<VerifyProblem>& problems);

void WriteReportJson(std::ostream& out, const CommandOptions& options, const VerifyReport& report) {
    JsonWriter json(out);
    json.BeginObject();
    WriteSummaryHeaderJson(json, Header(options, report));
    json.Field("daysInRange", report.daysInRange);
    json.Field("daysCompared", report.daysCompared);
    json.Field("daysMatching", report.daysMatching);
    WriteProblemsJson(json, "problems", report.problems);
    WriteProblemsJson(json, "notes", report.notes);
    json.Key("dayOutcomes");
    json.BeginArray();
    for (const RunAccount::DayLine& line : report.source.dayLines) {
        json.BeginObject();
        json.Field("day", FormatDay(line.day));
        json.Field("outcome", DayOutcomeKey(line.outcome));
        json.EndObject();
    }
    json.EndArray();
    json.Field("ok", report.AllWell());
    json.EndObject();
}

// Writes one array under key, used for both problems and notes. Each object has the same five
// fields: a day, item or path that does not apply is null rather than left out, while detail may
// be an empty string.
void WriteProblemsJson(JsonWriter& json, const char* key, const std::vector<VerifyProblem>& problems) {
    json.Key(key);
    json.BeginArray();
    for (const VerifyProblem& problem : problems) {
        json.BeginObject();
        json.Field("kind", VerifyProblemKey(problem.kind));
        json.Key("day");
        problem.day ? json.String(FormatDay(*problem.day)) : json.Null();
        json.Key("item");
        problem.item.empty() ? json.Null() : json.String(problem.item);
        json.Key("path");
        problem.path.empty() ? json.Null() : json.String(Utf16ToUtf8(problem.path));
        json.Field("detail", problem.detail);
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace

int RunVerifyCommand(const CommandOptions& options, std::FILE* messages, std::ostream& out) {
    CSourceFolder source(options.sourceFolder);
    // Must be tested before use: without a value there is no key or range to verify with, and the
    // command ends as refused.
    const auto start = StartReadingCommand(options, source, messages);
    if (!start) return kExitRefused;
    // Checked before the comparison, so a mistyped folder is refused with one message instead of
    // being compared. The message goes to messages, leaving out empty for whoever reads the
    // report.
    if (!IsExistingFolder(options.outputFolder)) {
        WriteText(messages,
                  "pelorin: " + Utf16ToUtf8(kMsgOutputNotFound) + "\n" + Utf16ToUtf8(options.outputFolder) + "\n");
        return kExitRefused;
    }
    // A negative readAheadDays is raised to 0 before the cast; -1 would otherwise become the
    // largest std::size_t.
    const VerifyReport report = VerifyBackup(source, options.outputFolder, start->diaryKey, options.settings.backupKey,
                                             start->range.firstDay, start->range.lastDay,
                                             static_cast<std::size_t>(std::max(options.settings.readAheadDays, 0)));
    if (options.json)
        WriteReportJson(out, options, report);
    else
        PrintReport(out, options, report);
    return ExitStatusOf(report.AllWell());
}
