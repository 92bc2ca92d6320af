#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "conversion/DayStep.h"
#include "diary/DayAccount.h"
#include "diary/DiaryEntry.h"
#include "diary/VariantDate.h"
#include "source/SourceFolder.h"

// What a folder given to export holds.
enum class ExportSourceKind {
    None,      // neither
    OldDiary,  // the old program's data folder: a book file (any letter case)
    Backup,    // a backup that convert or the dialog wrote: dnbackup.txt and Diary1
};

// folderText ends with a separator. An old diary wins over a backup when a
// folder somehow holds both.
ExportSourceKind DetectExportSource(const std::u16string& folderText);
const char* ExportSourceKindKey(ExportSourceKind kind);  // "oldDiary", "backup"

// The days of either kind of source, one at a time, each as an entry whose
// attachments are references to open files and as its account. An old diary
// is read through the one day step; a backup folder's day files through the
// backup reader, their attachments stretches of those files.
class CExportSource {
public:
    static std::unique_ptr<CExportSource> ForOldDiary(const std::u16string& folderText, const std::u16string& diaryKey);
    static std::unique_ptr<CExportSource> ForBackup(const std::u16string& folderText, const std::u16string& backupKey);

    ExportSourceKind Kind() const { return m_kind; }

    // A backup folder: its first and last day file; nullopt when it has none
    // (and always for an old diary, whose range comes from its month folders).
    struct Span {
        VariantDate first;
        VariantDate last;
    };
    std::optional<Span> DayFileSpan() const;

    // Reads the day into entry (a fresh one) and returns its account.
    DayAccount Read(const VariantDate& day, CDiaryEntry& entry);

private:
    CExportSource() = default;
    DayAccount ReadBackupDay(const VariantDate& day, CDiaryEntry& entry);

    ExportSourceKind m_kind = ExportSourceKind::None;
    std::unique_ptr<CSourceFolder> m_pSourceFolder;
    std::unique_ptr<CDayStep> m_pDayStep;
    std::u16string m_strDayFolder;  // backup: the Diary1 folder text
    std::u16string m_strBackupKey;
    std::set<long long> m_backupDays;               // backup: the days of the day files listed, as day numbers
    std::optional<FileFailure> m_dayFolderFailure;  // backup: Diary1 exists but cannot be listed
};
