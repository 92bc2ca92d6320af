/*
 * Runs a command line inside the test's own process, through the same parser and command functions
 * for each command. Convert, Inspect and Verify only build the argument list and hand it to
 * RunCommand, which parses it, picks the command by its kind and returns what Capture collected.
 */
#include "tests/support/RunCommand.h"

#include "cli/CommandLine.h"
#include "cli/ConvertCommand.h"
#include "cli/ExportCommand.h"
#include "cli/InspectCommand.h"
#include "cli/VerifyCommand.h"
#include "platform/Utf8.h"

namespace fs = std::filesystem;

// The list starts with the command word, without a program name before it. A test can pass
// arguments that do not parse, since these too come back as a result.
CommandResult RunCommand(const std::vector<std::string>& args) {
    std::vector<std::u16string> wide;
    for (const std::string& arg : args) wide.push_back(NativeBytesToUtf16(arg));  // as the program takes its arguments
    const ParsedCommand command = ParseCommandLine(wide);
    switch (command.kind) {
    case ParsedCommand::Kind::Convert:
        return Capture([&](std::FILE* messages, std::ostream& out) {
            return RunConvertCommand(command.options, messages, out, false);
        });
    case ParsedCommand::Kind::Inspect:
        return Capture(
            [&](std::FILE* messages, std::ostream& out) { return RunInspectCommand(command.options, messages, out); });
    case ParsedCommand::Kind::Verify:
        return Capture(
            [&](std::FILE* messages, std::ostream& out) { return RunVerifyCommand(command.options, messages, out); });
    case ParsedCommand::Kind::Export:
        return Capture([&](std::FILE* messages, std::ostream& out) {
            return RunExportCommand(command.options, messages, out, false);
        });
    default: break;
    }
    // A kind without a case above runs nothing: the parser's error comes back behind "not run: ",
    // which tells it from a command's own messages.
    CommandResult refused;
    refused.messages = "not run: " + command.error;
    return refused;
}

// The paths become narrow strings here and are widened again in RunCommand, so they take the same
// way as typed arguments.
CommandResult Convert(const fs::path& source, const fs::path& output, bool json) {
    std::vector<std::string> args {"convert", source.string(), output.string()};
    if (json) args.push_back("--json");
    return RunCommand(args);
}

CommandResult Inspect(const fs::path& source, bool json) {
    std::vector<std::string> args {"inspect", source.string()};
    if (json) args.push_back("--json");
    return RunCommand(args);
}

CommandResult Verify(const fs::path& source, const fs::path& output, bool json) {
    std::vector<std::string> args {"verify", source.string(), output.string()};
    if (json) args.push_back("--json");
    return RunCommand(args);
}
