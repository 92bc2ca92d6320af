#include "diary/DayFormat.h"

#include <cstdio>

std::string FormatMonth(int year, int month) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", year, month);
    return text;
}

std::string FormatDay(const VariantDate& day) {
    char text[8];
    std::snprintf(text, sizeof text, "-%02d", day.Day());
    return FormatMonth(day.Year(), day.Month()) + text;
}
