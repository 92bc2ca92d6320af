#include "diary/DayFormat.h"

#include <cstdio>

namespace {

void AppendDigits(std::string& text, int value, int width) {
    char digits[4];
    for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
    text.append(digits, static_cast<std::size_t>(width));
}

// Every page and list names days by the thousand: formatted without printf,
// which took a share of the HTML export of its own.
std::string YearMonthDay(int year, int month, int day, bool withDay) {
    if (year < 0 || year > 9999 || month < 0 || month > 99 || day < 0 || day > 99) {
        char text[40];
        if (withDay)
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
        else
            std::snprintf(text, sizeof text, "%04d-%02d", year, month);
        return text;
    }
    std::string text;
    text.reserve(10);
    AppendDigits(text, year, 4);
    text += '-';
    AppendDigits(text, month, 2);
    if (withDay) {
        text += '-';
        AppendDigits(text, day, 2);
    }
    return text;
}

}  // namespace

std::string FormatMonth(int year, int month) { return YearMonthDay(year, month, 0, false); }

std::string FormatDay(const VariantDate& day) {
    SystemTime fields;
    if (!day.ToFields(fields)) return YearMonthDay(-1, -1, -1, true);
    return YearMonthDay(fields.wYear, fields.wMonth, fields.wDay, true);
}
