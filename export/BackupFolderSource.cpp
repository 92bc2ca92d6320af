#include "export/BackupFolderSource.h"

#include <cmath>

#include "backup/BackupDayFile.h"
#include "backup/BackupDayFileReader.h"
#include "backup/BackupRecord.h"
#include "platform/FileSystem.h"

namespace {

long long DayNumber(const VariantDate& day) { return static_cast<long long>(std::floor(day.m_dValue)); }

VariantDate DayOfNumber(long long number) {
    VariantDate day;
    day.m_dValue = static_cast<double>(number);
    return day;
}

}  // namespace

int BackupFolderSource::Bid(const std::u16string& folderText) {
    return PathExists(folderText + kBackupRecordFileName) && IsExistingFolder(folderText + kDayFolderName) ? 1 : 0;
}

BackupFolderSource::BackupFolderSource(const std::u16string& folderText, const std::u16string& backupKey)
    : m_strDayFolder(folderText + kDayFolderName + kPathSeparator), m_strBackupKey(backupKey) {
    CFolderSearch search;
    if (!search.Start(m_strDayFolder)) {
        m_dayFolderFailure = FailureFromOs(m_strDayFolder, "cannot be listed", search.OsError());
        return;
    }
    FolderEntry entry;
    while (search.Next(entry)) {
        if (entry.isDirectory) continue;
        if (const auto day = DayOfBackupDayFileName(entry.name)) m_days.insert(DayNumber(*day));
    }
}

std::optional<BackupFolderSource::Span> BackupFolderSource::DayFileSpan() const {
    if (m_days.empty()) return std::nullopt;
    return Span {DayOfNumber(*m_days.begin()), DayOfNumber(*m_days.rbegin())};
}

bool BackupFolderSource::HasDayFileIn(const VariantDate& first, const VariantDate& last) const {
    const auto from = m_days.lower_bound(DayNumber(first));
    return from != m_days.end() && *from <= DayNumber(last);
}

DayAccount BackupFolderSource::Read(const VariantDate& day, CDiaryEntry& entry) {
    DayAccount account;
    account.day = day;
    if (m_dayFolderFailure) {
        account.outcome = DayOutcome::MonthUnreadable;
        account.failure = *m_dayFolderFailure;
        return account;
    }
    if (m_days.count(DayNumber(day)) == 0) return account;  // NoDayFile
    account = ReadBackupDay(m_strDayFolder, day, m_strBackupKey, entry);
    // Listed a moment ago: a day file gone or shut since is unreadable, not absent.
    if (account.outcome == DayOutcome::NoDayFile) account.outcome = DayOutcome::Unreadable;
    return account;
}
