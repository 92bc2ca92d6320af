#pragma once

#include <cstdio>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"

// Runs `pelorin export`: refusals and progress to messages, the summary (text,
// or one JSON object with options.json) to summary.
int RunExportCommand(const CommandOptions& options, std::FILE* messages, std::ostream& summary, bool showProgress);
