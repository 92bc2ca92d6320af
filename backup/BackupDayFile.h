#pragma once

#include <string>

#include "conversion/DiaryEntry.h"
#include "conversion/MessageSink.h"
#include "conversion/VariantDate.h"

inline constexpr char16_t kDayFolderName[] = u"Diary1";

// folder + "YYYYMMDD.dat"
std::u16string BackupDayFilePath(const std::u16string& dayFolder, const VariantDate& day);

// Writes the day's backup day file. On failure shows the write-error message once,
// removes what was written, sets failureReason (when given) and returns false.
bool WriteDayFile(const CDiaryEntry& entry, const std::u16string& dayFolder, const VariantDate& day,
                  const std::u16string& backupKey, MessageSink& sink,
                  std::string* failureReason = nullptr);
