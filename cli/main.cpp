#include <csignal>
#include <cstdio>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ConvertCommand.h"
#include "cli/ExportCommand.h"
#include "cli/InspectCommand.h"
#include "cli/TextOutput.h"
#include "cli/VerifyCommand.h"
#include "platform/Utf8.h"

namespace {

int RunCommand(const std::vector<std::u16string>& args, std::ostream& out) {
    const ParsedCommand command = ParseCommandLine(args);
    switch (command.kind) {
    case ParsedCommand::Kind::Help: out << kUsage; return kExitAllConverted;
    case ParsedCommand::Kind::Version: out << kVersionText; return kExitAllConverted;
    case ParsedCommand::Kind::Error:
        WriteText(stderr, "pelorin: " + command.error + "\n\n" + kUsage);
        return kExitRefused;
    case ParsedCommand::Kind::Inspect: return RunInspectCommand(command.options, stderr, out);
    case ParsedCommand::Kind::Verify: return RunVerifyCommand(command.options, stderr, out);
    case ParsedCommand::Kind::Convert:
    case ParsedCommand::Kind::Export: break;
    }
    // Whoever asks for JSON is a script, which has no use for a progress bar.
    const bool showProgress = !command.options.json && IsTerminal(stderr);
    if (command.kind == ParsedCommand::Kind::Export)
        return RunExportCommand(command.options, stderr, out, showProgress);
    return RunConvertCommand(command.options, stderr, out, showProgress);
}

// A command whose summary cannot be written has not done what was asked
// (`> /dev/full`, a closed pipe): the status says so.
int Main(const std::vector<std::u16string>& args) {
    TextStreamBuffer standardOutput(stdout);
    std::ostream out(&standardOutput);
    int status = kExitRunFailed;
    try {
        status = RunCommand(args, out);
    } catch (const std::bad_alloc&) {
        WriteText(stderr, "pelorin: Out of memory.\n");
    } catch (const std::exception& error) {
        WriteText(stderr, std::string("pelorin: ") + error.what() + "\n");
    }
    out.flush();
    if (!out || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        WriteText(stderr, "pelorin: cannot write to standard output\n");
        return kExitRunFailed;
    }
    return status;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
    return Main(args);
}
#else
int main(int argc, char** argv) {
    // A reader that has gone (`| head`) must not end the run in mid-day: the
    // write fails instead, the run goes on, and the status tells.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(NativeBytesToUtf16(argv[i]));
    return Main(args);
}
#endif
