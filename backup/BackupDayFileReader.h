#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "backup/ArchiveReader.h"
#include "diary/DayAccount.h"
#include "diary/DiaryEntry.h"
#include "diary/VariantDate.h"
#include "platform/FileFailure.h"

// Decodes a backup day file into the entry, body decrypted; m_date is not
// touched, as the file does not hold the day. From a file the attachments stay
// in it, as stretches of the file, and are never read here. Throws
// CArchiveDamage; the entry is then partly filled and means nothing.
void ParseBackupDayFile(CArchiveReader& reader, const std::u16string& backupKey, CDiaryEntry& entry);
void ParseBackupDayFile(const std::uint8_t* data, std::size_t size, const std::u16string& backupKey,
                        CDiaryEntry& entry);

enum class BackupReadResult {
    Read,       // the entry holds the file's items
    NotOpened,  // no such file, or it cannot be opened
    Damaged,    // not a complete backup day file; the failure's where says why
};

// failure receives the path and the reason for any result but Read. The entry's
// attachments refer to the file, held open. An error while reading escapes as
// CFileException, exhausted memory as std::bad_alloc.
BackupReadResult ReadBackupDayFile(const std::u16string& path, const std::u16string& backupKey, CDiaryEntry& entry,
                                   FileFailure& failure);

// The day's backup day file in dayFolder, read and accounted for as a day of a
// run: Converted (the entry holds its items and the day, every named slot
// Attached as a stretch of the file); Damaged (the failure's where says why);
// Unreadable when an error stops the reading or the day cannot be held in
// memory; NoDayFile, the failure saying why, when it is not there or cannot be
// opened.
DayAccount ReadBackupDay(const std::u16string& dayFolder, const VariantDate& day, const std::u16string& backupKey,
                         CDiaryEntry& entry);
