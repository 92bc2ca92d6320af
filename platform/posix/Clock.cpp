/*
 * Reads Unix time and splits it into local calendar fields.
 */
#include "platform/Clock.h"

#include "platform/ClockFields.h"

#include <ctime>

std::int64_t CurrentUnixSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

bool LocalTimeFromUnixSeconds(std::int64_t seconds, SystemTime& fields) {
    const auto value = static_cast<std::time_t>(seconds);
    std::tm local {};
    // Fails when the year overflows tm's int; fields then stays untouched.
    if (::localtime_r(&value, &local) == nullptr) return false;
    return SystemTimeFromTm(local, fields);
}
