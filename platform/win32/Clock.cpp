/*
 * Reads the current time as whole seconds since 1970 UTC and splits such a count into local time
 * fields.
 */
#include "platform/Clock.h"

#include "platform/ClockFields.h"

#include <ctime>
#include <time.h>

std::int64_t CurrentUnixSeconds() { return static_cast<std::int64_t>(::_time64(nullptr)); }

bool LocalTimeFromUnixSeconds(std::int64_t seconds, SystemTime& fields) {
    const __time64_t value = seconds;
    std::tm local {};
    if (::_localtime64_s(&local, &value) != 0) return false;
    return SystemTimeFromTm(local, fields);
}
