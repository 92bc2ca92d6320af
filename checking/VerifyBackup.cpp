/*
 * Checks a backup folder against the diary it was made from and collects what is wrong as a list
 * of problems. The record file is looked at first; then each day of the range is read from the
 * diary, read back from the backup and compared, and last the output folder is searched for things
 * that do not belong. Source days are read ahead on another thread, while comparing and reporting
 * stay on the caller's. Damage found in a day becomes a problem in the report, but an exception
 * caught while reading ahead is thrown again and ends the run.
 */
#include "checking/VerifyBackup.h"

#include <algorithm>
#include <exception>

#include "backup/BackupDayFile.h"
#include "backup/BackupDayFileReader.h"
#include "backup/BackupRecord.h"
#include "backup/BackupRecordCheck.h"
#include "checking/EntryDifferences.h"
#include "conversion/DayStep.h"
#include "conversion/DiaryDays.h"
#include "conversion/ReadAhead.h"
#include "diary/DayFormat.h"
#include "platform/BinaryFile.h"
#include "platform/FailureWhat.h"
#include "platform/FileException.h"
#include "platform/FileFailure.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/WholeFile.h"

namespace {

using Kind = VerifyProblem::Kind;

// An outcome as the JSON detail of an attachment problem gives it.
const char* AttachmentOutcomeDetail(AttachmentOutcome outcome) {
    // The switch has no default, so a compiler that warns of unhandled enumerators points here
    // when an outcome is added.
    switch (outcome) {
    case AttachmentOutcome::Attached: return "attached";
    case AttachmentOutcome::Missing: return "file not found";
    case AttachmentOutcome::Unreadable: return "exists but cannot be read";
    case AttachmentOutcome::NameRefused: return "name would reach outside the month folder; not opened";
    case AttachmentOutcome::TooLarge: return "2 GiB or larger; the backup format cannot hold it";
    case AttachmentOutcome::LinkOutside: return "a link leading outside the diary folder; not read";
    case AttachmentOutcome::Changed: return "changed while it was read";
    }
    return "left out";
}

// A problem whose detail is a file's failure, kept beside its words for the front end.
VerifyProblem FailureProblem(Kind kind, const std::optional<VariantDate>& day, const FileFailure& failure,
                             std::string detail) {
    // The failure is stored whole as well as in words, so a front end can phrase it anew without
    // taking the detail apart.
    VerifyProblem problem {kind, day, "", failure.path, std::move(detail)};
    problem.failure = failure;
    return problem;
}

// The words JSON gives each kind of extra file.
const char* ExtraDetail(VerifyProblem::Extra extra) {
    using Extra = VerifyProblem::Extra;
    switch (extra) {
    case Extra::None: break;
    case Extra::FileInOutput: return "a file the backup does not have";
    case Extra::FolderInOutput: return "a folder the backup does not have";
    case Extra::LinkInOutput: return "a link the backup does not have";
    case Extra::LinkAmongDays: return "a link among the backup day files";
    case Extra::FolderAmongDays: return "a folder among the backup day files";
    // The text ends in a space because ExtraProblem appends the day to it.
    case Extra::NoSourceDay: return "no source day file for ";
    case Extra::NotADayFileName: return "not a backup day file name";
    }
    return "";
}

VerifyProblem ExtraProblem(const std::optional<VariantDate>& day, const std::u16string& path,
                           VerifyProblem::Extra extra) {
    std::string detail = ExtraDetail(extra);
    if (extra == VerifyProblem::Extra::NoSourceDay && day) detail += FormatDay(*day);
    VerifyProblem problem {Kind::ExtraFile, day, "", path, std::move(detail)};
    problem.extra = extra;
    return problem;
}

void CheckRecord(const std::u16string& outputFolder, std::vector<VerifyProblem>& problems) {
    const std::u16string path = outputFolder + kBackupRecordFileName;
    std::vector<std::uint8_t> bytes;
    try {
        // A false return is reported as a missing file, while a file that is there but fails to
        // read arrives as an exception and keeps its own failure.
        if (!ReadSourceFile(path, bytes)) {
            problems.push_back({Kind::BackupRecord, std::nullopt, "", path, "missing"});
            return;
        }
    } catch (const CFileException& error) {
        const FileFailure failure = FailureFromException(path, kFailureCannotBeRead, error);
        problems.push_back(FailureProblem(Kind::BackupRecord, std::nullopt, failure, failure.Text()));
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
    // Recorded before any case can return, so the account of the source covers every day of the
    // range, including those without a backup to compare.
    const bool newMonth = report.source.Record(account);
    switch (account.outcome) {
    case DayOutcome::NoDayFile: return;  // a backup file for it shows as extra
    case DayOutcome::MonthUnreadable:
        // An unreadable month folder would fail for each of its days, up to 31 times; the result
        // of Record lets it be reported once.
        if (newMonth)
            report.problems.push_back(
                FailureProblem(Kind::UnreadableSource, day, account.failure, account.failure.Text()));
        return;
    case DayOutcome::Unreadable:
    case DayOutcome::Damaged:
        // The day counts as compared but can never count as matching, because this case returns
        // before that step. Its backup file is not opened, as there is no sound source entry to
        // hold against it.
        ++report.daysCompared;
        report.problems.push_back(
            FailureProblem(account.outcome == DayOutcome::Damaged ? Kind::DamagedSource : Kind::UnreadableSource, day,
                           account.failure, account.failure.Text()));
        return;
    case DayOutcome::Converted:
    case DayOutcome::NotWritten: break;
    }
    ++report.daysCompared;
    // The length of the list is remembered so that the end of the function can tell whether this
    // day added a problem.
    const std::size_t problemsBefore = report.problems.size();
    for (const AttachmentAccount& attachment : account.attachments) {
        if (attachment.outcome == AttachmentOutcome::Attached) continue;
        // Lost attachments go to the problems and keep the day from matching; the others go to the
        // notes, which do not. A day whose only remark is such a note can still match.
        const bool lost = IsAttachmentLost(attachment.outcome);
        (lost ? report.problems : report.notes)
            .push_back({lost ? Kind::AttachmentLeftOut : Kind::AttachmentMissing, day,
                        "slot " + std::to_string(attachment.slot), attachment.failure.path,
                        "\"" + Utf16ToUtf8(attachment.name) + "\": " + AttachmentOutcomeDetail(attachment.outcome),
                        attachment.name, attachment.outcome});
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
            FailureProblem(Kind::DamagedBackup, day, failure, failure.where.empty() ? failure.Text() : failure.where));
        // FailureProblem took the path from the failure; the report should name the day file that
        // was being checked, whatever path the failure carries.
        report.problems.back().path = backupPath;
        break;
    }
    // Days without a day file and days of unreadable months returned earlier, so they appear in
    // neither of the two counts.
    if (report.problems.size() == problemsBefore) ++report.daysMatching;
}

bool IsPartialFileName(const std::u16string& name) {
    const std::u16string prefix = kPartialFilePrefix;
    const std::u16string suffix = kPartialFileSuffix;
    // The strict length test leaves at least one character between prefix and suffix. It also
    // keeps the two from overlapping in a short name and ensures that the subtraction for the
    // suffix cannot wrap below zero.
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
        // If this search does not start, the function ends here and the day folder is not searched
        // either.
        if (!search.Start(outputFolder)) return;
        while (search.Next(entry)) {
            if (entry.name == u"." || entry.name == u"..") continue;
            if (!entry.isDirectory && entry.name == kBackupRecordFileName) continue;
            // Only a real folder passes. A link under the day folder's name falls through and is
            // reported as a link.
            if (entry.isDirectory && !entry.isLink && entry.name == dayFolderName) continue;
            // The mark gets a kind of its own, not that of an extra file, because it says
            // something about the whole folder.
            if (!entry.isDirectory && !entry.isLink && entry.name == kUnfinishedMarkFileName) {
                problems.push_back({Kind::UnfinishedRun, std::nullopt, "", outputFolder + entry.name,
                                    "the mark of a conversion that did not finish: this folder is no backup"});
                continue;
            }
            // The link test comes first, so an entry that is both a link and a folder is reported
            // as a link.
            problems.push_back(ExtraProblem(std::nullopt, outputFolder + entry.name,
                                            entry.isLink        ? VerifyProblem::Extra::LinkInOutput
                                            : entry.isDirectory ? VerifyProblem::Extra::FolderInOutput
                                                                : VerifyProblem::Extra::FileInOutput));
        }
    }
    const std::u16string dayFolder = outputFolder + dayFolderName + kPathSeparator;
    // The entries are collected before any is judged, because a search promises no order and the
    // loop below gains from a sorted list.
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
        // This test precedes the one for day names, so a leftover temporary file is reported as
        // incomplete and not as a file with a strange name.
        if (IsPartialFileName(found.name)) {
            problems.push_back({Kind::IncompleteFile, std::nullopt, "", dayFolder + found.name,
                                "an incomplete day file left by an interrupted run; the restore does not read it"});
            continue;
        }
        // The name of a folder or link is not parsed at all, so one named exactly like a day file
        // is still reported as extra.
        const auto day = found.isDirectory || found.isLink ? std::nullopt : DayOfBackupDayFileName(found.name);
        if (day) {
            FileFailure ignored;
            // A day file belongs when its month could be listed and the diary lists that day. If
            // the month was listed without the day, control falls through to the report as
            // NoSourceDay. The failure is not needed here, hence its name.
            if (source.Month(*day, ignored) == CSourceFolder::MonthState::Listed && source.DayFile(*day).listed)
                continue;
            if (source.Month(*day, ignored) == CSourceFolder::MonthState::Unreadable) continue;  // reported as such
        }
        // day is set only for a plain file with a valid day name, so reaching the third choice
        // means that the name was right and the source day is absent.
        problems.push_back(ExtraProblem(day, dayFolder + found.name,
                                        found.isLink        ? VerifyProblem::Extra::LinkAmongDays
                                        : found.isDirectory ? VerifyProblem::Extra::FolderAmongDays
                                        : day               ? VerifyProblem::Extra::NoSourceDay
                                                            : VerifyProblem::Extra::NotADayFileName));
    }
}

}  // namespace

// These strings are fixed identifiers apart from the readable detail; whatever reads the report by
// key depends on their spelling.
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
    // The source account holds its own day total, which Record is not given, so it is set here
    // before the first day.
    report.source.daysInRange = report.daysInRange;
    // Comparing no day at all is no match: the range missed the diary.
    if (!RangeHasDayFiles(source, from, to)) {
        // The diary's real span goes into the detail as words and into two fields as dates, so the
        // caller can suggest a range that does hold days.
        if (const auto diary = FindDayFileSpan(source)) {
            VerifyProblem problem {
                Kind::EmptyRange, std::nullopt, "", u"",
                "the diary's days run from " + FormatDay(diary->firstDay) + " to " + FormatDay(diary->lastDay)};
            problem.diaryFirstDay = diary->firstDay;
            problem.diaryLastDay = diary->lastDay;
            report.problems.push_back(std::move(problem));
        }
    }
    CheckRecord(outputFolder, report.problems);
    const std::u16string dayFolder = outputFolder + kDayFolderName + kPathSeparator;
    {
        // The diary's days are read on a second thread while the backup's are read and compared on this one.
        CDayStep step(source, diaryKey, CDayStep::Attachments::ReadThrough);
        // The lambda refers to step, which must outlive the reader; declared first, it is
        // destroyed last. The block also ends both before FindExtraFiles uses the same source
        // folder on this thread.
        CReadAhead ahead([&step](const VariantDate& day, CDiaryEntry& entry) { return step.Read(day, entry); }, from,
                         to, readAheadDays);
        ReadDay read;
        while (ahead.Next(read)) {
            // An exception from the reading thread cannot cross over by itself. It travels in the
            // day's result and is thrown again here, before the entry beside it is used.
            if (read.error) std::rethrow_exception(read.error);
            CheckDay(read, dayFolder, backupKey, report);
        }
    }
    // Runs after the comparison and covers the whole output folder: a backup day outside the range
    // is no extra file as long as the diary has that day.
    FindExtraFiles(source, outputFolder, report.problems);
    return report;
}
