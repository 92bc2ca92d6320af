#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ConvertCommand.h"
#include "cli/InspectCommand.h"
#include "cli/VerifyCommand.h"
#include "platform/Utf8.h"

#ifdef _WIN32
#include <io.h>
#define PELORIN_ISATTY(stream) _isatty(_fileno(stream))
#else
#include <unistd.h>
#define PELORIN_ISATTY(stream) isatty(fileno(stream))
#endif

namespace {

int RunCommand(const std::vector<std::u16string>& args) {
    const ParsedCommand command = ParseCommandLine(args);
    switch (command.kind) {
    case ParsedCommand::Kind::Help: std::fputs(kUsage, stdout); return kExitAllConverted;
    case ParsedCommand::Kind::Version: std::fputs(kVersionText, stdout); return kExitAllConverted;
    case ParsedCommand::Kind::Error:
        std::fprintf(stderr, "pelorin: %s\n\n%s", command.error.c_str(), kUsage);
        return kExitRefused;
    case ParsedCommand::Kind::Inspect: return RunInspectCommand(command.options, stderr, std::cout);
    case ParsedCommand::Kind::Verify: return RunVerifyCommand(command.options, stderr, std::cout);
    case ParsedCommand::Kind::Convert: break;
    }
    // Whoever asks for JSON is a script, which has no use for a progress bar.
    const bool showProgress = !command.options.json && PELORIN_ISATTY(stderr) != 0;
    return RunConvertCommand(command.options, stderr, std::cout, showProgress);
}

// A command whose summary cannot be written has not done what was asked
// (`> /dev/full`, a closed pipe): the status says so.
int Main(const std::vector<std::u16string>& args) {
    int status = kExitRunFailed;
    try {
        status = RunCommand(args);
    } catch (const std::bad_alloc&) {
        std::fputs("pelorin: Out of memory.\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pelorin: %s\n", error.what());
    }
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("pelorin: cannot write to standard output\n", stderr);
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
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Utf8ToUtf16(argv[i]));
    return Main(args);
}
#endif
