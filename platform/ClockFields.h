#pragma once

#include <ctime>

#include "platform/SystemTime.h"

// The C library's broken-down local time as calendar fields; false when the
// year does not fit them.
bool SystemTimeFromTm(const std::tm& local, SystemTime& fields);
