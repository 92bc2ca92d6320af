#pragma once

#include <string>

#include "diary/DiaryEntry.h"
#include "diary/MessageSink.h"
#include "diary/Messages.h"
#include "diary/VariantDate.h"
#include "platform/FileFailure.h"

inline constexpr char16_t kDayFolderName[] = u"Diary1";

// folder + "YYYYMMDD.dat"
std::u16string BackupDayFilePath(const std::u16string& dayFolder, const VariantDate& day);

// Writes the day's backup day file; its name shows only a complete file. A day
// folder that is a link is not written into. On failure shows the write-error
// message once, leaves nothing under the day's name, fills failure (when
// given) and returns false.
bool WriteDayFile(const CDiaryEntry& entry, const std::u16string& dayFolder, const VariantDate& day,
                  const std::u16string& backupKey, MessageSink& sink, FileFailure* failure = nullptr);
