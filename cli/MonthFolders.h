#pragma once

#include <optional>
#include <string>

#include "conversion/VariantDate.h"

struct MonthRange {
    VariantDate firstDay;  // first day of the earliest month folder
    VariantDate lastDay;   // last day of the latest month folder
};

// The span of the month folders ("YYYYMM") directly in the source folder;
// nullopt when there is none.
std::optional<MonthRange> FindMonthRange(const std::u16string& sourceFolder);
