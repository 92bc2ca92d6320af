#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "conversion/DiaryDays.h"
#include "diary/VariantDate.h"

using MonthRange = DayRange;

// Every day named by a day file "YYYYMM/DD.dat" in the month folders, in date
// order; names that are no real day (202402/30.dat) are left out.
std::vector<VariantDate> FindDayFiles(const std::u16string& sourceFolder);

// The days a command works on: --from and --to, the month folders for what they
// leave open. nullopt, with the reason in refusal, when there is no range.
std::optional<MonthRange> ResolveDayRange(const CommandOptions& options, std::string& refusal);
