/*
 * Converts the C library's time fields to calendar fields, leaving the output untouched when the
 * year does not fit 16 bits.
 */
#include "platform/ClockFields.h"

bool SystemTimeFromTm(const std::tm& local, SystemTime& fields) {
    // tm_year counts from 1900, so 124 becomes 2024; tm_mon below counts from 0.
    const long year = static_cast<long>(local.tm_year) + 1900;
    if (year < 0 || year > 65535) return false;
    fields.wYear = static_cast<std::uint16_t>(year);
    fields.wMonth = static_cast<std::uint16_t>(local.tm_mon + 1);
    fields.wDayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
    fields.wDay = static_cast<std::uint16_t>(local.tm_mday);
    fields.wHour = static_cast<std::uint16_t>(local.tm_hour);
    fields.wMinute = static_cast<std::uint16_t>(local.tm_min);
    fields.wSecond = static_cast<std::uint16_t>(local.tm_sec);
    fields.wMilliseconds = 0;
    return true;
}
