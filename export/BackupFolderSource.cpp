#include "export/BackupFolderSource.h"

#include <cmath>

#include "backup/BackupDayFile.h"
#include "backup/BackupDayFileReader.h"
#include "backup/BackupRecord.h"
#include "platform/BinaryFile.h"
#include "platform/FailureWhat.h"
#include "platform/FileSystem.h"

namespace {

long long DayNumber(const VariantDate& day) { return static_cast<long long>(std::floor(day.m_dValue)); }

VariantDate DayOfNumber(long long number) {
    VariantDate day;
    day.m_dValue = static_cast<double>(number);
    return day;
}

// The day of "~YYYYMMDD.dat.partial": a day file that a run was writing when it
// stopped, which never took its name.
std::optional<VariantDate> DayOfIncompleteDayFile(const std::u16string& name) {
    const std::u16string prefix = kPartialFilePrefix;
    const std::u16string suffix = kPartialFileSuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    return DayOfBackupDayFileName(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

}  // namespace

int BackupFolderSource::Bid(const std::u16string& folderText) {
    return PathExists(folderText + kBackupRecordFileName) && IsExistingFolder(folderText + kDayFolderName) ? 1 : 0;
}

BackupFolderSource::BackupFolderSource(const std::u16string& folderText, const std::u16string& backupKey)
    : m_strDayFolder(folderText + kDayFolderName + kPathSeparator), m_strBackupKey(backupKey) {
    CFolderSearch search;
    if (!search.Start(m_strDayFolder)) {
        m_dayFolderFailure = FailureFromOs(m_strDayFolder, kFailureCannotBeListed, search.OsError());
        return;
    }
    FolderEntry entry;
    std::set<long long> whole;
    while (search.Next(entry)) {
        if (entry.isDirectory) continue;
        if (const auto day = DayOfBackupDayFileName(entry.name)) {
            whole.insert(DayNumber(*day));
        } else if (const auto cut = DayOfIncompleteDayFile(entry.name)) {
            m_incomplete.emplace(DayNumber(*cut), entry.name);
        }
    }
    // A day written whole is read whole, whatever a later run left beside it.
    for (const long long day : whole) m_incomplete.erase(day);
    m_days = std::move(whole);
    for (const auto& [day, name] : m_incomplete) m_days.insert(day);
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
    if (const auto cut = m_incomplete.find(DayNumber(day)); cut != m_incomplete.end()) {
        // A converter that wrote the record first and then stopped left such
        // backups: the days before are whole, this one and those after are not there.
        account.outcome = DayOutcome::Damaged;
        account.failure = {m_strDayFolder + cut->second,
                           "incomplete: the conversion that wrote this backup stopped at this day; the days after it "
                           "may be missing too",
                           "", ""};
        return account;
    }
    account = ReadBackupDay(m_strDayFolder, day, m_strBackupKey, entry);
    // Listed a moment ago: a day file gone or shut since is unreadable, not absent.
    if (account.outcome == DayOutcome::NoDayFile) account.outcome = DayOutcome::Unreadable;
    return account;
}
