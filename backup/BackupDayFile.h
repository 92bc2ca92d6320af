#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "diary/DiaryEntry.h"
#include "diary/MessageSink.h"
#include "diary/Messages.h"
#include "diary/VariantDate.h"
#include "platform/FileFailure.h"

inline constexpr char16_t kDayFolderName[] = u"Diary1";

// The integer a backup day file starts with.
inline constexpr std::int32_t kDayFileVersion = 100;

// folder + "YYYYMMDD.dat"
std::u16string BackupDayFilePath(const std::u16string& dayFolder, const VariantDate& day);

// The day a backup day file name "YYYYMMDD.dat" stands for; nullopt for any
// other name and for a date that is no real day.
std::optional<VariantDate> DayOfBackupDayFileName(const std::u16string& name);

// Writes the day's backup day file; its name shows only a complete file. A day
// folder that is a link is not written into. On failure shows the write-error
// message once, leaves nothing under the day's name, fills failure (when
// given) and returns false.
bool WriteDayFile(const CDiaryEntry& entry, const std::u16string& dayFolder, const VariantDate& day,
                  const std::u16string& backupKey, MessageSink& sink, FileFailure* failure = nullptr);
