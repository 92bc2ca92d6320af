#pragma once

#include <cstdint>

#include "platform/SystemTime.h"

// Seconds since 1970-01-01 00:00 UTC.
std::int64_t CurrentUnixSeconds();
// The C library's local-time conversion; false when it fails.
bool LocalTimeFromUnixSeconds(std::int64_t seconds, SystemTime& fields);
