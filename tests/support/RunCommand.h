#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/CommandCapture.h"

// A command as the user types it after the program's name, run in this
// process with its messages and its output captured.
CommandResult RunCommand(const std::vector<std::string>& args);
CommandResult Convert(const std::filesystem::path& source, const std::filesystem::path& output, bool json = false);
CommandResult Inspect(const std::filesystem::path& source, bool json = false);
CommandResult Verify(const std::filesystem::path& source, const std::filesystem::path& output, bool json = false);
