#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "export/ExportSource.h"
#include "platform/FileFailure.h"

// A backup folder that convert or the dialog wrote, its day files read through
// the backup day reader, their attachments stretches of those files.
class BackupFolderSource : public ExportSource {
public:
    // The record file beside a day folder: a backup, unless a book file makes
    // the folder a diary.
    static int Bid(const std::u16string& folderText);

    // Lists the day folder once; a day folder that cannot be listed makes
    // every day's account MonthUnreadable.
    BackupFolderSource(const std::u16string& folderText, const std::u16string& backupKey);

    ExportSourceKind Kind() const override { return ExportSourceKind::Backup; }
    DayAccount Read(const VariantDate& day, CDiaryEntry& entry) override;

    // The first and last day file (an incomplete one left by a conversion that
    // stopped counts: its day is read as damaged); nullopt when there is none.
    struct Span {
        VariantDate first;
        VariantDate last;
    };
    std::optional<Span> DayFileSpan() const;
    // True when a day from first to last (calendar days) has a day file.
    bool HasDayFileIn(const VariantDate& first, const VariantDate& last) const;

private:
    std::u16string m_strDayFolder;  // the Diary1 folder text
    std::u16string m_strBackupKey;
    std::set<long long> m_days;                        // the days of the day files listed, as day numbers
    std::map<long long, std::u16string> m_incomplete;  // days with only an incomplete day file: its name
    std::optional<FileFailure> m_dayFolderFailure;     // Diary1 exists but cannot be listed
};
