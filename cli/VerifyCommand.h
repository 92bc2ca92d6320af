#pragma once

#include <cstdio>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"

// Runs `pelorin verify`: refusals to messages, one line per problem and the
// summary (or one JSON object) to out.
int RunVerifyCommand(const CommandOptions& options, std::FILE* messages, std::ostream& out);
