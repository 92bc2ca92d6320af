/*
 * Reads a backup day file in three layers. ParseBackupDayFile walks the bytes and fills the entry,
 * ReadBackupDayFile opens the file and turns damage into a result, and ReadBackupDay builds the
 * path and accounts for the day. Items are found only by reading the ones before them, so the
 * order of the reads is the file format itself. Damage travels as an exception up to
 * ReadBackupDayFile, while file errors and exhausted memory pass through it and are caught in
 * ReadBackupDay.
 */
#include "backup/BackupDayFileReader.h"

#include <memory>
#include <new>

#include "backup/BackupDayFile.h"
#include "backup/BodyCipher.h"
#include "platform/FailureWhat.h"
#include "platform/FileException.h"

void ParseBackupDayFile(const std::uint8_t* data, std::size_t size, const std::u16string& backupKey,
                        CDiaryEntry& entry) {
    CArchiveReader reader(data, size);
    ParseBackupDayFile(reader, backupKey, entry);
}

void ParseBackupDayFile(CArchiveReader& reader, const std::u16string& backupKey, CDiaryEntry& entry) {
    // Checked before anything is stored, so a wrong leading integer leaves the entry untouched;
    // later failures do not.
    const std::int32_t version = reader.ReadInt32("leading integer");
    if (version != kDayFileVersion) {
        throw CArchiveDamage(ArchiveDamage::BadLeadingValue, "leading integer is " + std::to_string(version) +
                                                                 ", not " + std::to_string(kDayFileVersion));
    }
    entry.m_strTitle = reader.ReadWideString("title");
    for (int i = 0; i < kMarkCount; ++i) {
        const std::string item = "mark " + std::to_string(i + 1);
        entry.m_nMark[i] = reader.ReadInt32(item.c_str());
    }

    // Taken before the read, so that the message points at the length field and not at the byte
    // after it.
    const std::uint64_t lengthOffset = reader.Offset();
    const std::int32_t cipherLength = reader.ReadInt32("body length");
    // The sign has to be tested as well as the multiple: -8 % 8 is 0, and the casts below would
    // turn -8 into a huge size. Zero is refused too, so even an empty body needs one block: 8 and
    // 16 pass, 0 and 12 do not.
    if (cipherLength <= 0 || cipherLength % 8 != 0) {
        throw CArchiveDamage(ArchiveDamage::BadCipherLength, "body length " + std::to_string(cipherLength) +
                                                                 " at offset " + std::to_string(lengthOffset) +
                                                                 " is not a positive multiple of 8");
    }
    const std::uint8_t* ciphertext = reader.ReadBytes(static_cast<std::size_t>(cipherLength), "body");
    entry.m_strBody = DecryptBody(ciphertext, static_cast<std::size_t>(cipherLength), backupKey);

    const std::uint64_t countOffset = reader.Offset();
    const std::int32_t extraCount = reader.ReadInt32("extra string count");
    // Every string takes at least its 4-byte marker and prefix, so a count that
    // the remaining bytes cannot hold is refused before anything grows.
    if (extraCount < 0 || static_cast<std::uint64_t>(extraCount) > reader.Remaining() / 4) {
        throw CArchiveDamage(ArchiveDamage::CountPastEnd, "extra string count " + std::to_string(extraCount) +
                                                              " at offset " + std::to_string(countOffset) +
                                                              " does not fit the " +
                                                              std::to_string(reader.Remaining()) + " bytes left");
    }
    // The strings are appended, unlike the other items, which are assigned; without this an entry
    // used before would keep its old ones.
    entry.m_astrExtra.clear();
    for (std::int32_t i = 0; i < extraCount; ++i) entry.m_astrExtra.push_back(reader.ReadWideString("extra string"));

    // An unused slot still takes its note, data and name in the file, since a slot's number comes
    // from its position alone.
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        const std::string prefix = "attachment " + std::to_string(slot);
        entry.m_strAttachNote[slot] = reader.ReadWideString((prefix + " note").c_str());
        entry.m_srcAttachData[slot] = reader.ReadByteSource((prefix + " data").c_str());
        entry.m_strAttachName[slot] = reader.ReadWideString((prefix + " name").c_str());
    }
    // A whole file is used up exactly here; bytes left over count as damage even though each item
    // was readable.
    if (reader.Remaining() != 0) {
        throw CArchiveDamage(ArchiveDamage::TrailingBytes, std::to_string(reader.Remaining()) +
                                                               " bytes after the last attachment slot at offset " +
                                                               std::to_string(reader.Offset()));
    }
}

BackupReadResult ReadBackupDayFile(const std::u16string& path, const std::u16string& backupKey, CDiaryEntry& entry,
                                   FileFailure& failure) {
    // Shared, because the entry's attachments remain stretches of this file and need it open after
    // this function has returned.
    auto file = std::make_shared<CBinaryFile>();
    if (!file->OpenForRead(path)) {
        // Both causes return NotOpened; only the reason in failure tells a missing file from one
        // that is there but does not open.
        failure = {path, file->OpenError() == FileErrorCause::FileNotFound ? kFailureNotFound : kFailureCannotBeOpened,
                   "", ""};
        return BackupReadResult::NotOpened;
    }
    try {
        // Read in its own statement: as an argument beside std::move(file) it could be evaluated
        // after the pointer had been emptied.
        const std::uint64_t length = file->Length();
        CArchiveReader reader(std::move(file), length);
        ParseBackupDayFile(reader, backupKey, entry);
    } catch (const CDamagedData& error) {
        failure = {path, kFailureDamaged, error.what(), ""};
        return BackupReadResult::Damaged;
    }
    return BackupReadResult::Read;
}

DayAccount ReadBackupDay(const std::u16string& dayFolder, const VariantDate& day, const std::u16string& backupKey,
                         CDiaryEntry& entry) {
    DayAccount account;
    account.day = day;
    const std::u16string path = BackupDayFilePath(dayFolder, day);
    // Both catch blocks below return this outcome as it stands; the other endings overwrite it.
    account.outcome = DayOutcome::Unreadable;
    try {
        switch (ReadBackupDayFile(path, backupKey, entry, account.failure)) {
        case BackupReadResult::Read: break;
        case BackupReadResult::NotOpened: account.outcome = DayOutcome::NoDayFile; return account;
        case BackupReadResult::Damaged: account.outcome = DayOutcome::Damaged; return account;
        }
    } catch (const CFileException& error) {
        account.failure = FailureFromException(path, kFailureCannotBeRead, error);
        return account;
    } catch (const std::bad_alloc&) {
        account.failure = {path, kFailureTooLargeForMemory, "", ""};
        return account;
    }
    account.outcome = DayOutcome::Converted;
    entry.m_date = day;
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        if (entry.m_strAttachName[slot].empty()) continue;  // the backup names every slot it holds
        // The slot number is stored because skipped slots make the list index differ from it: with
        // slot 0 unnamed and slot 1 named, the first account is for slot 1.
        account.attachments.push_back(AttachmentAccount {
            slot, entry.m_strAttachName[slot], AttachmentOutcome::Attached, entry.m_srcAttachData[slot].Size(), {}});
    }
    return account;
}
