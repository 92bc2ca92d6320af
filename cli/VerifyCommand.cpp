#include "cli/VerifyCommand.h"

#include "cli/CommandDiaryKey.h"
#include "backup/BackupDayFile.h"
#include "backup/BackupDayFileReader.h"
#include "backup/BackupRecord.h"
#include "backup/BackupRecordCheck.h"
#include "cli/EntryDifferences.h"
#include "cli/JsonWriter.h"
#include "cli/MonthFolders.h"
#include "cli/RunAccount.h"
#include "conversion/RunMessages.h"
#include "conversion/Settings.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "source/DayFile.h"
#include "source/SourceFile.h"

namespace {

using Kind = VerifyProblem::Kind;

void CheckRecord(const std::u16string& outputFolder, std::vector<VerifyProblem>& problems) {
    const std::u16string path = outputFolder + kBackupRecordFileName;
    std::vector<std::uint8_t> bytes;
    if (!ReadSourceFile(path, bytes)) {
        problems.push_back({Kind::BackupRecord, std::nullopt, "", path, "missing"});
        return;
    }
    for (const std::string& problem : CheckBackupRecord(bytes))
        problems.push_back({Kind::BackupRecord, std::nullopt, "", path, problem});
}

void CheckDay(const std::u16string& sourceFolder, const std::u16string& dayFolder, const std::u16string& diaryKey,
              const std::u16string& backupKey, const VariantDate& day, VerifyReport& report) {
    CDiaryEntry source;
    DayReadNotes notes;
    const DayReadResult read = ReadDayFile(diaryKey, source, sourceFolder, day, notes);
    if (read == DayReadResult::NotOpened) return;  // a backup file for it shows as extra
    ++report.daysCompared;
    const std::size_t problemsBefore = report.problems.size();
    if (read == DayReadResult::Damaged) {
        report.problems.push_back({Kind::DamagedSource, day, "", DayFilePath(sourceFolder, day), notes.damage});
        return;
    }
    for (const AttachmentIssue& issue : notes.attachmentIssues) {
        report.problems.push_back({Kind::AttachmentLeftOut, day, "slot " + std::to_string(issue.slot),
                                   DayFilePath(sourceFolder, day),
                                   "\"" + Utf16ToUtf8(issue.name) + "\": " + AttachmentProblemText(issue.problem)});
    }

    const std::u16string backupPath = BackupDayFilePath(dayFolder, day);
    CDiaryEntry backup;
    std::string damage;
    switch (ReadBackupDayFile(backupPath, backupKey, backup, damage)) {
    case BackupReadResult::NotOpened:
        report.problems.push_back({Kind::MissingBackup, day, "", backupPath, "no backup day file"});
        break;
    case BackupReadResult::Damaged:
        report.problems.push_back({Kind::DamagedBackup, day, "", backupPath, damage});
        break;
    case BackupReadResult::Read:
        for (const EntryDifference& difference : CompareEntries(source, backup))
            report.problems.push_back({Kind::Differs, day, difference.item, backupPath, difference.detail});
        break;
    }
    if (report.problems.size() == problemsBefore) ++report.daysMatching;
}

// The day a backup day file name "YYYYMMDD.dat" stands for.
std::optional<VariantDate> DayOfBackupName(const std::u16string& name) {
    if (name.size() != 12 || name.substr(8) != u".dat") return std::nullopt;
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        if (name[i] < u'0' || name[i] > u'9') return std::nullopt;
        digits[i] = name[i] - u'0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const VariantDate day = VariantDate::FromDay(year, digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
    if (day.m_status != DateStatus::Valid) return std::nullopt;
    return day;
}

// Anything in the output besides the record file and the day files of days
// that have a source day file (inside the range or not).
void FindExtraFiles(const std::u16string& sourceFolder, const std::u16string& outputFolder,
                    std::vector<VerifyProblem>& problems) {
    const std::u16string dayFolderName = kDayFolderName;
    FolderEntry entry;
    {
        CFolderSearch search;
        if (!search.Start(outputFolder)) return;
        while (search.Next(entry)) {
            if (entry.name == u"." || entry.name == u"..") continue;
            if (!entry.isDirectory && entry.name == kBackupRecordFileName) continue;
            if (entry.isDirectory && entry.name == dayFolderName) continue;
            problems.push_back({Kind::ExtraFile, std::nullopt, "", outputFolder + entry.name,
                                entry.isDirectory ? "a folder the backup does not have" : "a file the backup does not have"});
        }
    }
    const std::u16string dayFolder = outputFolder + dayFolderName + kPathSeparator;
    CFolderSearch search;
    if (!search.Start(dayFolder)) return;
    while (search.Next(entry)) {
        if (entry.name == u"." || entry.name == u"..") continue;
        const auto day = entry.isDirectory ? std::nullopt : DayOfBackupName(entry.name);
        if (day && PathExists(DayFilePath(sourceFolder, *day))) continue;
        std::string detail = entry.isDirectory ? "a folder among the backup day files"
                             : day             ? "no source day file for " + FormatDay(*day)
                                               : "not a backup day file name";
        problems.push_back({Kind::ExtraFile, day, "", dayFolder + entry.name, detail});
    }
}

std::string ProblemLine(const VerifyProblem& problem) {
    std::string line = problem.day ? FormatDay(*problem.day) + "  " : std::string();
    const std::string path = Utf16ToUtf8(problem.path);
    switch (problem.kind) {
    case Kind::BackupRecord: return line + "backup record " + path + ": " + problem.detail;
    case Kind::MissingBackup: return line + "backup day file missing: " + path;
    case Kind::DamagedBackup: return line + "backup day file damaged: " + path + ": " + problem.detail;
    case Kind::DamagedSource: return line + "source day file damaged, so not in the backup: " + path + ": " + problem.detail;
    case Kind::Differs: return line + problem.item + " differs: " + problem.detail;
    case Kind::AttachmentLeftOut: return line + problem.item + " attachment not in the backup: " + problem.detail;
    case Kind::ExtraFile: return line + "extra file: " + path + ": " + problem.detail;
    }
    return line + problem.detail;
}

void PrintReport(std::ostream& out, const VerifyReport& report) {
    for (const VerifyProblem& problem : report.problems) out << ProblemLine(problem) << "\n";
    out << "Range:         " << FormatDay(report.from) << " to " << FormatDay(report.to) << " ("
        << report.daysInRange << " days)\n";
    out << "Days compared: " << report.daysCompared << "\n";
    out << "Days matching: " << report.daysMatching << "\n";
    out << "Problems:      " << report.problems.size() << "\n";
    out << (report.AllWell() ? "The backup matches the source.\n" : "The backup does NOT match the source.\n");
}

void WriteReportJson(std::ostream& out, const CommandOptions& options, const VerifyReport& report) {
    JsonWriter json(out);
    json.BeginObject();
    json.Field("command", "verify");
    json.Field("source", Utf16ToUtf8(options.sourceFolder));
    json.Field("output", Utf16ToUtf8(options.outputFolder));
    json.Field("from", FormatDay(report.from));
    json.Field("to", FormatDay(report.to));
    json.Field("daysInRange", report.daysInRange);
    json.Field("daysCompared", report.daysCompared);
    json.Field("daysMatching", report.daysMatching);
    json.Key("problems");
    json.BeginArray();
    for (const VerifyProblem& problem : report.problems) {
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
    json.Field("ok", report.AllWell());
    json.EndObject();
}

}  // namespace

const char* VerifyProblemKey(VerifyProblem::Kind kind) {
    switch (kind) {
    case Kind::BackupRecord: return "backupRecord";
    case Kind::MissingBackup: return "missingBackup";
    case Kind::DamagedBackup: return "damagedBackup";
    case Kind::DamagedSource: return "damagedSource";
    case Kind::Differs: return "differs";
    case Kind::AttachmentLeftOut: return "attachmentLeftOut";
    case Kind::ExtraFile: return "extraFile";
    }
    return "problem";
}

VerifyReport VerifyBackup(const std::u16string& sourceFolder, const std::u16string& outputFolder,
                          const std::u16string& diaryKey, const std::u16string& backupKey, const VariantDate& from,
                          const VariantDate& to) {
    VerifyReport report;
    report.from = from;
    report.to = to;
    report.daysInRange = to.Difference(from).WholeDays() + 1;
    CheckRecord(outputFolder, report.problems);
    const std::u16string dayFolder = outputFolder + kDayFolderName + kPathSeparator;
    for (VariantDate day = from; day.IsAtMost(to); day.Add(DaySpan {1.0, DateStatus::Valid}))
        CheckDay(sourceFolder, dayFolder, diaryKey, backupKey, day, report);
    FindExtraFiles(sourceFolder, outputFolder, report.problems);
    return report;
}

int RunVerifyCommand(const CommandOptions& options, std::FILE* messages, std::ostream& out) {
    std::string refusal;
    const auto range = ResolveDayRange(options, refusal);
    if (!range) {
        std::fprintf(messages, "pelorin: %s\n", refusal.c_str());
        return kExitRefused;
    }
    if (!IsExistingFolder(options.outputFolder)) {
        std::fprintf(messages, "pelorin: %s\n%s\n", Utf16ToUtf8(kMsgOutputNotFound).c_str(),
                     Utf16ToUtf8(options.outputFolder).c_str());
        return kExitRefused;
    }
    const ConversionSettings settings;
    std::u16string diaryKey;
    if (!ReadDiaryKeyForCommand(options.sourceFolder, messages, diaryKey)) return kExitRefused;
    const VerifyReport report = VerifyBackup(options.sourceFolder, options.outputFolder, diaryKey, settings.backupKey,
                                             range->firstDay, range->lastDay);
    if (options.json)
        WriteReportJson(out, options, report);
    else
        PrintReport(out, report);
    return report.AllWell() ? kExitAllConverted : kExitSomeDaysLost;
}
