#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diary/DayAccount.h"
#include "diary/RunAccount.h"
#include "diary/VariantDate.h"
#include "platform/FileFailure.h"
#include "source/SourceFolder.h"

// What verify found, in kinds and values: each front end words it in its own
// language; only detail is worded here, once, for the JSON that scripts read.
struct VerifyProblem {
    enum class Kind {
        BackupRecord,       // dnbackup.txt missing or not as the restore expects
        MissingBackup,      // a source day without its backup day file
        DamagedBackup,      // a backup day file that cannot be decoded
        DamagedSource,      // a source day file that is damaged, so it has no backup
        UnreadableSource,   // a source day file or month folder that exists but cannot be read
        IncompleteFile,     // a temporary of an interrupted run among the backup day files
        UnfinishedRun,      // the mark of a conversion that did not finish: the folder is no backup
        Differs,            // an item of the backup day differs from the source day
        AttachmentLeftOut,  // an attachment the source day names is not in the backup
        AttachmentMissing,  // ...because the diary itself lacks its file: a note, not a problem
        ExtraFile,          // a file in the output that no source day accounts for
        EmptyRange,         // no day of the range has a day file, while the diary has some
    };
    Kind kind = Kind::Differs;
    std::optional<VariantDate> day;
    std::string item;     // Differs: the item (see EntryDifference); AttachmentLeftOut: "slot N"
    std::u16string path;  // the file concerned, when there is one
    std::string detail;   // as JSON gives it, the same in every language
    // AttachmentLeftOut and AttachmentMissing: the name the diary gives, and why its file did not come over.
    std::u16string attachmentName = {};
    AttachmentOutcome attachmentOutcome = AttachmentOutcome::Missing;
    // EmptyRange: the diary's first and last day file, which the range missed.
    VariantDate diaryFirstDay = {};
    VariantDate diaryLastDay = {};
    // DamagedSource, UnreadableSource, DamagedBackup and a record that cannot be
    // read: the failure that detail words (empty what when there is none).
    FileFailure failure = {};
    // ExtraFile: what the file is, and why no source day accounts for it.
    enum class Extra {
        None,
        FileInOutput,     // a file beside the record and the day folder
        FolderInOutput,   // a folder there
        LinkInOutput,     // a link there
        LinkAmongDays,    // a link among the backup day files
        FolderAmongDays,  // a folder among them
        NoSourceDay,      // a backup day file of a day the diary has no day file for (day)
        NotADayFileName,  // a file whose name is no backup day file's
    };
    Extra extra = Extra::None;
};

struct VerifyReport {
    VariantDate from;
    VariantDate to;
    std::int64_t daysInRange = 0;
    std::int64_t daysCompared = 0;  // days of the range with a source day file
    std::int64_t daysMatching = 0;  // of those, days without any problem
    std::vector<VerifyProblem> problems;
    std::vector<VerifyProblem> notes;  // attachments the diary itself lacks
    RunAccount source;                 // the source side, by the conversion's own day step

    bool AllWell() const { return problems.empty(); }
};

// Compares every day of the range in the source with its backup day file, and
// the output folder's files with what the source accounts for. The diary's
// next days are read on a second thread (readAheadDays 0: on this one).
VerifyReport VerifyBackup(CSourceFolder& source, const std::u16string& outputFolder, const std::u16string& diaryKey,
                          const std::u16string& backupKey, const VariantDate& from, const VariantDate& to,
                          std::size_t readAheadDays = 0);

// A word for each kind of problem, as the JSON output names it.
const char* VerifyProblemKey(VerifyProblem::Kind kind);
