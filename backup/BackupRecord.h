#pragma once

#include <string>

#include "backup/SJISFile.h"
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

// Writes "dnbackup.txt" into the output folder with the current local time,
// under a temporary name first: it takes its name only once it is whole,
// replacing a file of that name. When it cannot be created (the name is a
// folder, say), fills failure (when given). Shows nothing; a
// failure while writing escapes as CFileException. The restore takes a folder
// that holds it for a whole backup: it is written last, once every day file is
// on the disk.
BackupRecordResult WriteBackupRecord(const std::u16string& outputFolder, FileFailure* failure = nullptr);
BackupRecordResult WriteBackupRecord(const std::u16string& outputFolder, const VariantDate& madeAt,
                                     FileFailure* failure = nullptr);

// The file a conversion makes in the output folder before anything else, so
// that two runs into one folder cannot both go on, holds open while it runs,
// and removes once the record is written: a folder that still holds it is not
// a backup (the run stopped, was ended or lost its power), and a later run
// says so. Its text tells a person who opens it the same.
inline constexpr char16_t kUnfinishedMarkFileName[] = u"pelorin-unfinished.txt";

class COutputFolderClaim {
public:
    COutputFolderClaim() = default;
    COutputFolderClaim(const COutputFolderClaim&) = delete;
    COutputFolderClaim& operator=(const COutputFolderClaim&) = delete;
    // Leaves the mark where it is: the run did not finish.
    ~COutputFolderClaim() = default;

    // Creates the mark only where nothing holds the name, as WriteBackupRecord
    // reports, and holds it open. A failure while writing escapes as CFileException.
    BackupRecordResult Claim(const std::u16string& outputFolder, FileFailure* failure = nullptr);
    // Closes and removes the mark; false when it could not be removed.
    bool Release();

private:
    std::u16string m_strPath;
    CSJISFile m_file;
    bool m_bHeld = false;
};

// The mark of a run that did not finish: there, and no run holds it open.
bool IsUnfinishedOutput(const std::u16string& outputFolder);
