#pragma once

#include <cstdio>
#include <ostream>

#include "cli/CommandLine.h"

// Exit statuses of the command line.
enum ExitStatus : int {
    kExitAllConverted = 0,  // every day with a source day file was converted
    kExitSomeDaysLost = 1,  // the run completed, but some days were not read or not written
    kExitRefused = 2,       // nothing was written: usage, missing book, unusable output folder
    kExitRunFailed = 3,     // an error ended the run after writing had begun
};

// Runs `pelorin convert`: messages and progress to messages, summary to summary.
int RunConvertCommand(const ConvertOptions& options, std::FILE* messages, std::ostream& summary, bool showProgress);
