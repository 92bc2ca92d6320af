#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diary/RunRefusal.h"
#include "diary/VariantDate.h"
#include "source/SourceFolder.h"

// The first and the last day of a stretch of days.
struct DayRange {
    VariantDate firstDay;
    VariantDate lastDay;
};

// The days the month folders ("YYYYMM") directly in the source folder span:
// the first day of the earliest to the last day of the latest; nullopt when
// there is none. The diary's own range, which the dialog's pickers are set to.
std::optional<DayRange> FindMonthRange(const std::u16string& sourceFolder);

// The range a run works on: the days given, the diary's own range for an end
// left open (nullopt). Refused when a day given has no value, when an end is
// open and there is no month folder, and when the range is reversed.
std::optional<RunRefusal> ResolveDiaryRange(const std::u16string& sourceFolder, const std::optional<VariantDate>& first,
                                            const std::optional<VariantDate>& last, DayRange& range);

// Every day named by a day file "YYYYMM/DD.dat" in the month folders, in date
// order; names that are no real day (202402/30.dat) are left out.
std::vector<VariantDate> FindDayFiles(const std::u16string& sourceFolder);

// The first and the last day that has a day file, found as the day step finds
// them; nullopt when the diary has none.
std::optional<DayRange> FindDayFileSpan(CSourceFolder& source);

// True when a day of the walk from first to last has a day file, or lies in a
// month folder that exists but cannot be entered (the run reports it).
bool RangeHasDayFiles(CSourceFolder& source, const VariantDate& first, const VariantDate& last);

// True when the range's last calendar day comes before its first; the pickers'
// times of day do not make a range reversed. False when a date has no value.
bool IsRangeReversed(const VariantDate& first, const VariantDate& last);

// A range that would bring nothing over is refused before anything is
// written: reversed, no day file in the range (with the diary's first and
// last day), no day file at all; nullopt when the range holds a day file.
std::optional<RunRefusal> DiaryRangeRefusal(CSourceFolder& source, const VariantDate& first, const VariantDate& last);
