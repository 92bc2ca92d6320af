#pragma once

#include <cstdint>

#include "platform/SystemTime.h"

enum class DateStatus { Valid = 0, Invalid = 1, Null = 2 };

// A difference between two dates, in days.
struct DaySpan {
    double m_dValue = 0.0;
    DateStatus m_status = DateStatus::Valid;

    // Whole days, counting a remainder within half a second of the next day as that day.
    std::int32_t WholeDays() const;
};

// An OLE Automation date (days since 1899-12-30 00:00, time of day as the
// fraction) with a status. Days from 100-01-01 to 9999-12-31 are representable.
struct VariantDate {
    double m_dValue = 0.0;
    DateStatus m_status = DateStatus::Valid;

    // Negative day counts keep the time of day as a positive fraction; the linear
    // form is the signed distance from 1899-12-30 00:00, which orders and adds.
    static double ToLinear(double value);
    static double FromLinear(double linear);

    bool IsBefore(const VariantDate& other) const;
    bool IsSame(const VariantDate& other) const;
    bool IsAtMost(const VariantDate& other) const;

    void Add(const DaySpan& span);
    DaySpan Difference(const VariantDate& other) const;

    // Sets the value from calendar fields; Invalid when the fields would have to be
    // corrected to be a date (30 February, hour 24, month 13) or lie out of range.
    void FromFields(const SystemTime& fields);
    // The calendar fields, time of day to the nearest second; false when not Valid
    // or out of range.
    bool ToFields(SystemTime& fields) const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;

    static VariantDate CurrentTime();
    // A Valid date at 00:00:00 of the given day, Invalid when there is no such day.
    static VariantDate FromDay(int year, int month, int day);
};

// The days a walk from first to last visits, both included; none when last
// comes before first.
std::int64_t DaysInRange(const VariantDate& first, const VariantDate& last);

// The OLE Automation conversions, our own: calendar fields to a day count and back.
// Both fail outside 100-01-01 to 9999-12-31.
bool SystemTimeToVariantTime(const SystemTime& fields, double& value);
bool VariantTimeToSystemTime(double value, SystemTime& fields);
