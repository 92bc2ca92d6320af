#pragma once

#include <cstdio>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"

// Runs `pelorin inspect`: refusals to messages, the report (text or JSON) to out.
int RunInspectCommand(const CommandOptions& options, std::FILE* messages, std::ostream& out);
