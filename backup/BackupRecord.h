#pragma once

#include <string>

#include "diary/VariantDate.h"
#include "platform/FileFailure.h"

inline constexpr char16_t kBackupRecordFileName[] = u"dnbackup.txt";

// The three lines, each ending with "\n", for a record made at the given time.
std::u16string BackupRecordText(const VariantDate& madeAt);

enum class BackupRecordResult {
    Written,
    NotCreated,  // failure says why; the run goes on with the day files
    NameTaken,   // something of that name appeared: the folder is in use; nothing written
};

// Writes "dnbackup.txt" into the output folder with the current local time. The
// file is created only where no file of that name exists, so that two runs
// into one folder cannot both go on. When it cannot be created for another
// reason, fills failure (when given). Shows nothing; a failure while writing
// escapes as CFileException.
BackupRecordResult WriteBackupRecord(const std::u16string& outputFolder, FileFailure* failure = nullptr);
BackupRecordResult WriteBackupRecord(const std::u16string& outputFolder, const VariantDate& madeAt,
                                     FileFailure* failure = nullptr);
