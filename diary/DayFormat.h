#pragma once

#include <string>

#include "diary/VariantDate.h"

// Days and months as every report, file name, page and data file writes them.

// "YYYY-MM"
std::string FormatMonth(int year, int month);
// "YYYY-MM-DD" of a valid date.
std::string FormatDay(const VariantDate& day);
