#pragma once

#include <optional>
#include <string>

#include "conversion/DiaryDays.h"
#include "diary/RunRefusal.h"
#include "diary/Settings.h"
#include "source/SourceFolder.h"

// Refused when the folder has no book file (in any letter case).
std::optional<RunRefusal> CheckBookFile(const CSourceFolder& source);
// Reads the diary key; refused when the book file cannot be opened or read, or is damaged.
std::optional<RunRefusal> ReadDiaryKeyOf(const CSourceFolder& source, const ConversionSettings& settings,
                                         std::u16string& diaryKey);

// The book file, the diary key and the range (ResolveDiaryRange), in this
// order, as every command that reads a diary opens it.
std::optional<RunRefusal> OpenDiaryToRead(const CSourceFolder& source, const ConversionSettings& settings,
                                          const std::optional<VariantDate>& first,
                                          const std::optional<VariantDate>& last, std::u16string& diaryKey,
                                          DayRange& range);
