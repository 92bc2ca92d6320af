#pragma once

#include "platform/FileException.h"

// The cause the user is told about for a Win32 error code.
FileErrorCause CauseFromWin32Error(unsigned long error);
