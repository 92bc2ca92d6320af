#pragma once

#include <string>

#include "conversion/RunHost.h"

enum class RunOutcome {
    Refused,    // ended before anything was created or written
    Completed,  // every day of the range was handled and the end message shown
};

// The whole conversion, as the dialog's OK command does it. Errors of the
// platform (CFileException, std::bad_alloc) escape.
RunOutcome RunConversion(RunHost& host);

// True when no file lies directly in the folder (or it cannot be searched);
// otherwise shows the in-use message and returns false.
bool IsFolderEmpty(const std::u16string& folder, MessageSink& sink);
