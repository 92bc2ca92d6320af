#include "cli/VerifyCommand.h"

#include <algorithm>
#include <exception>

#include "backup/BackupDayFile.h"
#include "backup/BackupDayFileReader.h"
#include "backup/BackupRecord.h"
#include "backup/BackupRecordCheck.h"
#include "cli/AccountReport.h"
#include "cli/CommandSource.h"
#include "cli/CommandSummary.h"
#include "cli/EntryDifferences.h"
#include "conversion/DiaryDays.h"
#include "cli/TextOutput.h"
#include "cli/Texts.h"
#include "conversion/DayStep.h"
#include "conversion/ReadAhead.h"
#include "diary/Messages.h"
#include "platform/BinaryFile.h"
#include "platform/FileException.h"
#include "platform/FileSystem.h"
#include "platform/JsonWriter.h"
#include "platform/Utf8.h"
#include "platform/WholeFile.h"
#include "source/DayFile.h"

namespace {

using Kind = VerifyProblem::Kind;

void CheckRecord(const std::u16string& outputFolder, std::vector<VerifyProblem>& problems) {
    const std::u16string path = outputFolder + kBackupRecordFileName;
    std::vector<std::uint8_t> bytes;
    try {
        if (!ReadSourceFile(path, bytes)) {
            problems.push_back({Kind::BackupRecord, std::nullopt, "", path, "missing"});
            return;
        }
    } catch (const CFileException& error) {
        problems.push_back(
            {Kind::BackupRecord, std::nullopt, "", path, FailureFromException(path, "cannot be read", error).Text()});
        return;
    }
    for (const std::string& problem : CheckBackupRecord(bytes))
        problems.push_back({Kind::BackupRecord, std::nullopt, "", path, problem});
}

// The day as the day step read it from the diary, against its backup day file.
void CheckDay(const ReadDay& read, const std::u16string& dayFolder, const std::u16string& backupKey,
              VerifyReport& report) {
    const VariantDate& day = read.day;
    const CDiaryEntry& source = read.entry;
    const DayAccount& account = read.account;
    const bool newMonth = report.source.Record(account);
    switch (account.outcome) {
    case DayOutcome::NoDayFile: return;  // a backup file for it shows as extra
    case DayOutcome::MonthUnreadable:
        if (newMonth)
            report.problems.push_back({Kind::UnreadableSource, day, "", account.failure.path, account.failure.Text()});
        return;
    case DayOutcome::Unreadable:
    case DayOutcome::Damaged:
        ++report.daysCompared;
        report.problems.push_back(
            {account.outcome == DayOutcome::Damaged ? Kind::DamagedSource : Kind::UnreadableSource, day, "",
             account.failure.path, account.failure.Text()});
        return;
    case DayOutcome::Converted:
    case DayOutcome::NotWritten: break;
    }
    ++report.daysCompared;
    const std::size_t problemsBefore = report.problems.size();
    for (const AttachmentAccount& attachment : account.attachments) {
        if (attachment.outcome == AttachmentOutcome::Attached) continue;
        const bool lost = IsAttachmentLost(attachment.outcome);
        (lost ? report.problems : report.notes)
            .push_back({lost ? Kind::AttachmentLeftOut : Kind::AttachmentMissing, day,
                        "slot " + std::to_string(attachment.slot), attachment.failure.path,
                        "\"" + Utf16ToUtf8(attachment.name) + "\": " + AttachmentOutcomeText(attachment.outcome),
                        Fill(Texts().quotedName, {Utf16ToUtf8(attachment.name)}) + ": " +
                            AttachmentOutcomeWords(attachment.outcome)});
    }

    const std::u16string backupPath = BackupDayFilePath(dayFolder, day);
    CDiaryEntry backup;
    const DayAccount backupAccount = ReadBackupDay(dayFolder, day, backupKey, backup);
    const FileFailure& failure = backupAccount.failure;
    switch (backupAccount.outcome) {
    case DayOutcome::NoDayFile:
        report.problems.push_back({Kind::MissingBackup, day, "", backupPath, "no backup day file"});
        break;
    case DayOutcome::Converted:
        for (const EntryDifference& difference : CompareEntries(source, backup))
            report.problems.push_back({Kind::Differs, day, difference.item, backupPath, difference.detail});
        break;
    default:
        // A file the restore cannot read through is as damaged to it; the line
        // says "damaged" already: of a decoding failure only where it is.
        report.problems.push_back(
            {Kind::DamagedBackup, day, "", backupPath, failure.where.empty() ? failure.Text() : failure.where});
        break;
    }
    if (report.problems.size() == problemsBefore) ++report.daysMatching;
}

bool IsPartialFileName(const std::u16string& name) {
    const std::u16string prefix = kPartialFilePrefix;
    const std::u16string suffix = kPartialFileSuffix;
    return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Anything in the output besides the record file and the day files of days
// that have a source day file (inside the range or not).
void FindExtraFiles(CSourceFolder& source, const std::u16string& outputFolder, std::vector<VerifyProblem>& problems) {
    const std::u16string dayFolderName = kDayFolderName;
    FolderEntry entry;
    {
        CFolderSearch search;
        if (!search.Start(outputFolder)) return;
        while (search.Next(entry)) {
            if (entry.name == u"." || entry.name == u"..") continue;
            if (!entry.isDirectory && entry.name == kBackupRecordFileName) continue;
            if (entry.isDirectory && !entry.isLink && entry.name == dayFolderName) continue;
            if (!entry.isDirectory && !entry.isLink && entry.name == kUnfinishedMarkFileName) {
                problems.push_back({Kind::UnfinishedRun, std::nullopt, "", outputFolder + entry.name,
                                    "the mark of a conversion that did not finish: this folder is no backup"});
                continue;
            }
            problems.push_back({Kind::ExtraFile, std::nullopt, "", outputFolder + entry.name,
                                entry.isLink        ? "a link the backup does not have"
                                : entry.isDirectory ? "a folder the backup does not have"
                                                    : "a file the backup does not have"});
        }
    }
    const std::u16string dayFolder = outputFolder + dayFolderName + kPathSeparator;
    std::vector<FolderEntry> entries;
    {
        CFolderSearch search;
        if (!search.Start(dayFolder)) return;
        while (search.Next(entry)) {
            if (entry.name != u"." && entry.name != u"..") entries.push_back(entry);
        }
    }
    // In name order the days come month by month, each month folder listed once.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    for (const FolderEntry& found : entries) {
        if (IsPartialFileName(found.name)) {
            problems.push_back({Kind::IncompleteFile, std::nullopt, "", dayFolder + found.name,
                                "an incomplete day file left by an interrupted run; the restore does not read it"});
            continue;
        }
        const auto day = found.isDirectory || found.isLink ? std::nullopt : DayOfBackupDayFileName(found.name);
        if (day) {
            FileFailure ignored;
            if (source.Month(*day, ignored) == CSourceFolder::MonthState::Listed && source.DayFile(*day).listed)
                continue;
            if (source.Month(*day, ignored) == CSourceFolder::MonthState::Unreadable) continue;  // reported as such
        }
        std::string detail = found.isLink        ? "a link among the backup day files"
                             : found.isDirectory ? "a folder among the backup day files"
                             : day               ? "no source day file for " + FormatDay(*day)
                                                 : "not a backup day file name";
        problems.push_back({Kind::ExtraFile, day, "", dayFolder + found.name, detail});
    }
}

// An item of a day as verify names it ("title", "mark 2", "slot 3 bytes"), in the language spoken.
std::string ItemText(const std::string& item) {
    const CommandTexts& texts = Texts();
    if (item == "title") return texts.itemTitle;
    if (item == "body") return texts.itemBody;
    if (item == "extra strings") return texts.itemExtra;
    if (item.rfind("mark ", 0) == 0) return Fill(texts.itemMark, {item.substr(5)});
    if (item.rfind("slot ", 0) == 0) {
        const std::size_t space = item.find(' ', 5);
        const std::string slot = item.substr(5, space == std::string::npos ? std::string::npos : space - 5);
        if (space == std::string::npos) return Fill(texts.itemAttachment, {slot});
        const std::string part = item.substr(space + 1);
        const char* word = part == "note" ? texts.itemNote : part == "bytes" ? texts.itemBytes : texts.itemName;
        return Fill(texts.itemSlot, {slot, word});
    }
    return item;
}

std::string ProblemLine(const VerifyProblem& problem) {
    const CommandTexts& texts = Texts();
    const std::string line = problem.day ? FormatDay(*problem.day) + "  " : std::string();
    const std::string path = Utf16ToUtf8(problem.path);
    const std::string& detail = problem.shown.empty() ? problem.detail : problem.shown;
    const std::string item = ItemText(problem.item);
    switch (problem.kind) {
    case Kind::BackupRecord: return line + Fill(texts.backupRecordProblem, {path, detail});
    case Kind::MissingBackup: return line + Fill(texts.missingBackup, {path});
    case Kind::DamagedBackup: return line + Fill(texts.damagedBackup, {path, detail});
    case Kind::DamagedSource: return line + Fill(texts.damagedSource, {path, detail});
    case Kind::UnreadableSource: return line + Fill(texts.unreadableSource, {path, detail});
    case Kind::IncompleteFile: return line + Fill(texts.incompleteFile, {path});
    case Kind::UnfinishedRun: return line + Fill(texts.unfinishedRun, {path});
    case Kind::AttachmentMissing: return line + Fill(texts.attachmentNotInDiary, {item, detail});
    case Kind::Differs: return line + Fill(texts.differs, {item, detail});
    case Kind::AttachmentLeftOut: return line + Fill(texts.attachmentNotInBackup, {item, detail});
    case Kind::ExtraFile: return line + Fill(texts.extraFile, {path, detail});
    case Kind::EmptyRange: return line + detail;
    }
    return line + detail;
}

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
    if (!report.notes.empty())
        out << Label(texts.notes, column) << Fill(texts.notesValue, {std::to_string(report.notes.size())}) << "\n";
    out << (report.AllWell() ? texts.matches : texts.doesNotMatch) << "\n";
}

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

const char* VerifyProblemKey(VerifyProblem::Kind kind) {
    switch (kind) {
    case Kind::BackupRecord: return "backupRecord";
    case Kind::MissingBackup: return "missingBackup";
    case Kind::DamagedBackup: return "damagedBackup";
    case Kind::DamagedSource: return "damagedSource";
    case Kind::UnreadableSource: return "unreadableSource";
    case Kind::IncompleteFile: return "incompleteFile";
    case Kind::UnfinishedRun: return "unfinishedRun";
    case Kind::AttachmentMissing: return "attachmentMissing";
    case Kind::Differs: return "differs";
    case Kind::AttachmentLeftOut: return "attachmentLeftOut";
    case Kind::ExtraFile: return "extraFile";
    case Kind::EmptyRange: return "emptyRange";
    }
    return "problem";
}

VerifyReport VerifyBackup(CSourceFolder& source, const std::u16string& outputFolder, const std::u16string& diaryKey,
                          const std::u16string& backupKey, const VariantDate& from, const VariantDate& to,
                          std::size_t readAheadDays) {
    VerifyReport report;
    report.from = from;
    report.to = to;
    report.daysInRange = DaysInRange(from, to);
    report.source.daysInRange = report.daysInRange;
    // Comparing no day at all is no match: the range missed the diary.
    if (!RangeHasDayFiles(source, from, to)) {
        if (const auto diary = FindDayFileSpan(source)) {
            const std::string first = FormatDay(diary->firstDay);
            const std::string last = FormatDay(diary->lastDay);
            report.problems.push_back({Kind::EmptyRange, std::nullopt, "", u"",
                                       "the diary's days run from " + first + " to " + last,
                                       Fill(Texts().emptyRange, {first, last})});
        }
    }
    CheckRecord(outputFolder, report.problems);
    const std::u16string dayFolder = outputFolder + kDayFolderName + kPathSeparator;
    {
        // The diary's days are read on a second thread while the backup's are read and compared on this one.
        CDayStep step(source, diaryKey, CDayStep::Attachments::ReadThrough);
        CReadAhead ahead([&step](const VariantDate& day, CDiaryEntry& entry) { return step.Read(day, entry); }, from,
                         to, readAheadDays);
        ReadDay read;
        while (ahead.Next(read)) {
            if (read.error) std::rethrow_exception(read.error);
            CheckDay(read, dayFolder, backupKey, report);
        }
    }
    FindExtraFiles(source, outputFolder, report.problems);
    return report;
}

int RunVerifyCommand(const CommandOptions& options, std::FILE* messages, std::ostream& out) {
    CSourceFolder source(options.sourceFolder);
    const auto start = StartReadingCommand(options, source, messages);
    if (!start) return kExitRefused;
    if (!IsExistingFolder(options.outputFolder)) {
        WriteText(messages,
                  "pelorin: " + Utf16ToUtf8(kMsgOutputNotFound) + "\n" + Utf16ToUtf8(options.outputFolder) + "\n");
        return kExitRefused;
    }
    const VerifyReport report = VerifyBackup(source, options.outputFolder, start->diaryKey, options.settings.backupKey,
                                             start->range.firstDay, start->range.lastDay,
                                             static_cast<std::size_t>(std::max(options.settings.readAheadDays, 0)));
    if (options.json)
        WriteReportJson(out, options, report);
    else
        PrintReport(out, options, report);
    return ExitStatusOf(report.AllWell());
}
