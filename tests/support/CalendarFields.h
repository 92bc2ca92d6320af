#pragma once

// Dates of the tests written as a calendar shows them.

#include <cstdint>

#include "diary/VariantDate.h"
#include "platform/SystemTime.h"

inline SystemTime Fields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    SystemTime fields;
    fields.wYear = static_cast<std::uint16_t>(year);
    fields.wMonth = static_cast<std::uint16_t>(month);
    fields.wDay = static_cast<std::uint16_t>(day);
    fields.wHour = static_cast<std::uint16_t>(hour);
    fields.wMinute = static_cast<std::uint16_t>(minute);
    fields.wSecond = static_cast<std::uint16_t>(second);
    return fields;
}

// Fields that name no day give an invalid date, as the core makes them.
inline VariantDate DateAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    VariantDate date;
    date.FromFields(Fields(year, month, day, hour, minute, second));
    return date;
}

// A date the core could not make: its year, month and day read as -1.
inline VariantDate InvalidDate() {
    VariantDate date;
    date.m_status = DateStatus::Invalid;
    return date;
}
