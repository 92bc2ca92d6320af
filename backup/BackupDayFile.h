#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backup/ArchiveWriter.h"
#include "diary/DayAccount.h"
#include "diary/DiaryEntry.h"
#include "diary/VariantDate.h"
#include "platform/FileFailure.h"

inline constexpr char16_t kDayFolderName[] = u"Diary1";

// The integer a backup day file starts with.
inline constexpr std::int32_t kDayFileVersion = 100;

// "YYYYMMDD.dat"
std::u16string BackupDayFileName(const VariantDate& day);
// folder + "YYYYMMDD.dat"
std::u16string BackupDayFilePath(const std::u16string& dayFolder, const VariantDate& day);

// The day a backup day file name "YYYYMMDD.dat" stands for; nullopt for any
// other name and for a date that is no real day.
std::optional<VariantDate> DayOfBackupDayFileName(const std::u16string& name);

enum class DayWriteResult {
    Written,
    NotWritten,      // failure says why
    AttachmentLost,  // an attached file could not be copied: read errors, or it changed since it was opened
};

// The slot whose file could not be copied, and why (Changed or Unreadable).
struct LostAttachment {
    int slot = -1;
    AttachmentOutcome outcome = AttachmentOutcome::Changed;
    FileFailure failure;
};

// Writes the day's backup day file, the attachments copied from their files;
// its name shows only a complete file. A day folder that is a link is not
// written into. Shows nothing: NotWritten fills failure (when given);
// AttachmentLost fills lost (when given), and the caller drops the slot and
// writes the day again. Any result but Written leaves nothing under the day's
// name.
DayWriteResult WriteDayFile(const CDiaryEntry& entry, const std::u16string& dayFolder, const VariantDate& day,
                            const std::u16string& backupKey, FileFailure* failure = nullptr,
                            LostAttachment* lost = nullptr);

// The day file's bytes, its attached files' bytes left to be copied when it
// is written: what WriteDayFile writes, made ahead (on another thread, say).
// Throws std::length_error for a body too long for the format.
ArchiveImage EncodeDayFile(const CDiaryEntry& entry, const std::u16string& backupKey);
// WriteDayFile of a day already encoded by EncodeDayFile from this entry.
// heldDayFolder: the day folder held open (OpenPlain), written into by name;
// where it is not held, the folder's text is checked for a link each time.
DayWriteResult WriteEncodedDayFile(const CDiaryEntry& entry, const ArchiveImage& encoded,
                                   const std::u16string& dayFolder, const VariantDate& day,
                                   FileFailure* failure = nullptr, LostAttachment* lost = nullptr,
                                   const CFolderHandle* heldDayFolder = nullptr);
