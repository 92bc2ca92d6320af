#include "export/ExportSource.h"

#include <cmath>
#include <new>

#include "backup/BackupDayFile.h"
#include "backup/BackupDayFileReader.h"
#include "backup/BackupRecord.h"
#include "platform/FileException.h"
#include "platform/FileSystem.h"

namespace {

long long DayNumber(const VariantDate& day) { return static_cast<long long>(std::floor(day.m_dValue)); }

VariantDate DayOfNumber(long long number) {
    VariantDate day;
    day.m_dValue = static_cast<double>(number);
    return day;
}

}  // namespace

ExportSourceKind DetectExportSource(const std::u16string& folderText) {
    if (PathExists(CSourceFolder(folderText).BookFilePath())) return ExportSourceKind::OldDiary;
    if (PathExists(folderText + kBackupRecordFileName) && IsExistingFolder(folderText + kDayFolderName))
        return ExportSourceKind::Backup;
    return ExportSourceKind::None;
}

const char* ExportSourceKindKey(ExportSourceKind kind) {
    switch (kind) {
    case ExportSourceKind::OldDiary: return "oldDiary";
    case ExportSourceKind::Backup: return "backup";
    case ExportSourceKind::None: break;
    }
    return "none";
}

const char* ExportSourceKindText(ExportSourceKind kind) {
    switch (kind) {
    case ExportSourceKind::OldDiary: return "old diary";
    case ExportSourceKind::Backup: return "backup folder";
    case ExportSourceKind::None: break;
    }
    return "unknown";
}

std::unique_ptr<CExportSource> CExportSource::ForOldDiary(const std::u16string& folderText,
                                                          const std::u16string& diaryKey) {
    std::unique_ptr<CExportSource> source(new CExportSource);
    source->m_kind = ExportSourceKind::OldDiary;
    source->m_pSourceFolder = std::make_unique<CSourceFolder>(folderText);
    source->m_pDayStep = std::make_unique<CDayStep>(*source->m_pSourceFolder, diaryKey);
    return source;
}

std::unique_ptr<CExportSource> CExportSource::ForBackup(const std::u16string& folderText,
                                                        const std::u16string& backupKey) {
    std::unique_ptr<CExportSource> source(new CExportSource);
    source->m_kind = ExportSourceKind::Backup;
    source->m_strDayFolder = folderText + kDayFolderName + kPathSeparator;
    source->m_strBackupKey = backupKey;
    CFolderSearch search;
    if (!search.Start(source->m_strDayFolder)) {
        source->m_dayFolderFailure = FailureFromOs(source->m_strDayFolder, "cannot be listed", search.OsError());
        return source;
    }
    FolderEntry entry;
    while (search.Next(entry)) {
        if (entry.isDirectory) continue;
        if (const auto day = DayOfBackupDayFileName(entry.name)) source->m_backupDays.insert(DayNumber(*day));
    }
    return source;
}

std::optional<CExportSource::Span> CExportSource::DayFileSpan() const {
    if (m_backupDays.empty()) return std::nullopt;
    return Span {DayOfNumber(*m_backupDays.begin()), DayOfNumber(*m_backupDays.rbegin())};
}

DayAccount CExportSource::Read(const VariantDate& day, CDiaryEntry& entry) {
    if (m_pDayStep) return m_pDayStep->Read(day, entry);
    return ReadBackupDay(day, entry);
}

DayAccount CExportSource::ReadBackupDay(const VariantDate& day, CDiaryEntry& entry) {
    DayAccount account;
    account.day = day;
    if (m_dayFolderFailure) {
        account.outcome = DayOutcome::MonthUnreadable;
        account.failure = *m_dayFolderFailure;
        return account;
    }
    if (m_backupDays.count(DayNumber(day)) == 0) return account;  // NoDayFile
    const std::u16string path = BackupDayFilePath(m_strDayFolder, day);
    account.outcome = DayOutcome::Unreadable;
    try {
        switch (ReadBackupDayFile(path, m_strBackupKey, entry, account.failure)) {
        case BackupReadResult::Read: break;
        case BackupReadResult::NotOpened: return account;
        case BackupReadResult::Damaged: account.outcome = DayOutcome::Damaged; return account;
        }
    } catch (const CFileException& error) {
        account.failure = FailureFromException(path, "cannot be read", error);
        return account;
    } catch (const std::bad_alloc&) {
        account.failure = {path, "too large to hold in memory", "", ""};
        return account;
    }
    account.outcome = DayOutcome::Converted;
    entry.m_date = day;
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        if (entry.m_strAttachName[slot].empty()) continue;  // the backup names every slot it holds
        account.attachments.push_back(AttachmentAccount {
            slot, entry.m_strAttachName[slot], AttachmentOutcome::Attached, entry.m_srcAttachData[slot].Size(), {}});
    }
    return account;
}
