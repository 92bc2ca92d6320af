/*
 * Converts between calendar fields and a day count with a time fraction, and compares, adds and
 * subtracts such dates. Both directions go through whole days since 1970, shifted by kOleEpoch.
 * Below zero the stored values do not run in time order, so ordering and arithmetic first turn
 * them into the linear form. FromFields sets the status by converting there and back, and the
 * field getters depend on it through ToFields.
 */
#include "diary/VariantDate.h"

#include <cmath>
#include <limits>

#include "platform/Clock.h"

namespace {

constexpr double kHalfSecond = 5.787037037037037e-06;
constexpr double kSpanLimit = 3615897.0;
constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // January and February count as the end of the year before, which puts the leap day last. One
    // formula then gives the days before a month: 0 for March, 155 / 5 = 31 for April, 308 / 5 =
    // 61 for May.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

void CivilFromDays(std::int64_t days, int& year, unsigned& month, unsigned& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2));
}

// The order matters, as both limits are reckoned from kOleEpoch (-25569); they come to -657434 and
// 2958465.
const std::int64_t kOleEpoch = DaysFromCivil(1899, 12, 30);
const std::int64_t kFirstDay = DaysFromCivil(100, 1, 1) - kOleEpoch;
const std::int64_t kLastDay = DaysFromCivil(9999, 12, 31) - kOleEpoch;

}  // namespace

bool SystemTimeToVariantTime(const SystemTime& fields, double& value) {
    if (fields.wYear < 100 || fields.wYear > 9999 || fields.wMonth < 1 || fields.wMonth > 12 || fields.wDay < 1 ||
        fields.wDay > 31 || fields.wHour > 24 || fields.wMinute > 59 || fields.wSecond > 59)
        return false;
    // Like the platform's conversion, a day past the month's end rolls into the next month.
    std::int64_t day = DaysFromCivil(fields.wYear, fields.wMonth, 1) + (fields.wDay - 1) - kOleEpoch;
    std::int64_t seconds = fields.wHour * 3600 + fields.wMinute * 60 + fields.wSecond;
    // Hour 24 passes the check above and carries into the next day here; FromFields then turns
    // such a date down.
    day += seconds / kSecondsPerDay;
    seconds %= kSecondsPerDay;
    if (day < kFirstDay || day > kLastDay) return false;
    const double fraction = static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
    // Before the epoch the fraction is taken away, so 06:00 on day -1 is stored as -1.25, not
    // -0.75.
    value = day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
    return true;
}

bool VariantTimeToSystemTime(double value, SystemTime& fields) {
    // The limits are a day wider than the calendar because the time of day reaches past the whole
    // number: 18:00 on the first day is -657434.75. The exact check has to wait until the seconds
    // are rounded.
    if (!std::isfinite(value) || value < static_cast<double>(kFirstDay) - 1.0 ||
        value > static_cast<double>(kLastDay) + 1.0)
        return false;
    const double whole = std::trunc(value);
    auto day = static_cast<std::int64_t>(whole);
    auto seconds = static_cast<std::int64_t>(std::llround(std::fabs(value - whole) * kSecondsPerDay));
    if (seconds >= kSecondsPerDay) {  // rounds up to the next midnight
        seconds -= kSecondsPerDay;
        ++day;
    }
    if (day < kFirstDay || day > kLastDay) return false;
    int year = 0;
    unsigned month = 0;
    unsigned dayOfMonth = 0;
    const std::int64_t unixDay = day + kOleEpoch;
    CivilFromDays(unixDay, year, month, dayOfMonth);
    fields.wYear = static_cast<std::uint16_t>(year);
    fields.wMonth = static_cast<std::uint16_t>(month);
    fields.wDay = static_cast<std::uint16_t>(dayOfMonth);
    // The remainder is negative before 1970, so 7 is added first: day -1 gives (-1 + 7 + 4) % 7 =
    // 3, a Wednesday.
    fields.wDayOfWeek = static_cast<std::uint16_t>(((unixDay % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    fields.wHour = static_cast<std::uint16_t>(seconds / 3600);
    fields.wMinute = static_cast<std::uint16_t>(seconds / 60 % 60);
    fields.wSecond = static_cast<std::uint16_t>(seconds % 60);
    fields.wMilliseconds = 0;
    return true;
}

std::int32_t DaySpan::WholeDays() const {
    const double adjusted = m_dValue < 0 ? m_dValue - kHalfSecond : m_dValue + kHalfSecond;
    const double whole = std::trunc(adjusted);
    if (std::isnan(whole)) return 0;
    if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

// Mirrors the fraction of a negative value about its whole day: -1.25 becomes -2 + 1.25 = -0.75,
// eighteen hours before the epoch. FromLinear undoes this.
double VariantDate::ToLinear(double value) { return value >= 0 ? value : 2 * std::ceil(value) - value; }

double VariantDate::FromLinear(double linear) { return linear >= 0 ? linear : 2 * std::floor(linear) - linear; }

bool VariantDate::IsBefore(const VariantDate& other) const {
    return m_status == DateStatus::Valid && other.m_status == DateStatus::Valid &&
           ToLinear(m_dValue) < ToLinear(other.m_dValue);
}

// An Invalid date differs even from itself, while two Null dates are the same; IsAtMost inherits
// both rules.
bool VariantDate::IsSame(const VariantDate& other) const {
    if (m_status != other.m_status) return false;
    switch (m_status) {
    case DateStatus::Valid: return m_dValue == other.m_dValue;
    case DateStatus::Null: return true;
    case DateStatus::Invalid: return false;
    }
    return false;
}

std::int64_t DaysInRange(const VariantDate& first, const VariantDate& last) {
    // Widened before the + 1, since WholeDays may return the 32-bit maximum. From the 1st to the
    // 3rd the difference is 2 and the count 3.
    return last.IsBefore(first) ? 0 : std::int64_t {last.Difference(first).WholeDays()} + 1;
}

bool VariantDate::IsAtMost(const VariantDate& other) const { return IsBefore(other) || IsSame(other); }

// The sum is formed in linear terms so that it can cross the epoch: -1.25 plus one day is -0.75 +
// 1 = 0.25. The status stays as it was.
void VariantDate::Add(const DaySpan& span) { m_dValue = FromLinear(ToLinear(m_dValue) + span.m_dValue); }

DaySpan VariantDate::Difference(const VariantDate& other) const {
    DaySpan span;
    span.m_dValue = ToLinear(m_dValue) - ToLinear(other.m_dValue);
    span.m_status = (span.m_dValue >= -kSpanLimit && span.m_dValue <= kSpanLimit) ? DateStatus::Valid
                                                                                  : DateStatus::Invalid;
    return span;
}

void VariantDate::FromFields(const SystemTime& fields) {
    SystemTime back {};
    const bool converted = SystemTimeToVariantTime(fields, m_dValue);
    // Fields that were rolled over come back different: 30 February 2023 returns as 2 March, which
    // makes the date Invalid.
    const bool ok = converted && VariantTimeToSystemTime(m_dValue, back) && back.wYear == fields.wYear &&
                    back.wMonth == fields.wMonth && back.wDay == fields.wDay && back.wHour == fields.wHour &&
                    back.wMinute == fields.wMinute && back.wSecond == fields.wSecond;
    m_status = ok ? DateStatus::Valid : DateStatus::Invalid;
}

bool VariantDate::ToFields(SystemTime& fields) const {
    if (m_status != DateStatus::Valid) return false;
    return VariantTimeToSystemTime(m_dValue, fields);
}

// As in the other getters, -1 stands for no date. They share the rounding to the nearest second,
// so 10:59:59.7 reads as hour 11 and minute 0.
int VariantDate::Year() const {
    SystemTime fields;
    return ToFields(fields) ? fields.wYear : -1;
}

int VariantDate::Month() const {
    SystemTime fields;
    return ToFields(fields) ? fields.wMonth : -1;
}

int VariantDate::Day() const {
    SystemTime fields;
    return ToFields(fields) ? fields.wDay : -1;
}

int VariantDate::Hour() const {
    SystemTime fields;
    return ToFields(fields) ? fields.wHour : -1;
}

int VariantDate::Minute() const {
    SystemTime fields;
    return ToFields(fields) ? fields.wMinute : -1;
}

VariantDate VariantDate::CurrentTime() {
    VariantDate now;
    SystemTime fields;
    if (!LocalTimeFromUnixSeconds(CurrentUnixSeconds(), fields)) {
        now.m_dValue = 0.0;
        now.m_status = DateStatus::Invalid;
        return now;
    }
    now.FromFields(fields);
    return now;
}

VariantDate VariantDate::FromDay(int year, int month, int day) {
    VariantDate date;
    // Checked before narrowing to 16 bits, where 67560 would wrap round to the year 2024.
    if (year < 0 || year > 65535 || month < 0 || month > 65535 || day < 0 || day > 65535) {
        date.m_status = DateStatus::Invalid;
        return date;
    }
    SystemTime fields;
    fields.wYear = static_cast<std::uint16_t>(year);
    fields.wMonth = static_cast<std::uint16_t>(month);
    fields.wDay = static_cast<std::uint16_t>(day);
    date.FromFields(fields);
    return date;
}
