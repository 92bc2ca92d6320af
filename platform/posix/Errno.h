#pragma once

#include "platform/FileException.h"

// The user-facing cause for an errno value.
FileErrorCause CauseFromErrno(int error);
