#include <csignal>
#include <cstdio>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ConsoleAlone.h"
#include "cli/ConvertCommand.h"
#include "cli/ExportCommand.h"
#include "cli/InspectCommand.h"
#include "cli/Language.h"
#include "cli/LineFitting.h"
#include "cli/TextOutput.h"
#include "cli/Texts.h"
#include "cli/VerifyCommand.h"
#include "platform/Utf8.h"

#ifdef _WIN32
#include <windows.h>

#include "cli/WindowsCommandLine.h"
#endif

namespace {

int RunCommand(const std::vector<std::u16string>& args, std::ostream& out) {
    const ParsedCommand command = ParseCommandLine(args);
    // Text for people fits a console; JSON is for programs and stays whole.
    SetScreenWidth(command.options.json ? 0 : kConsoleLineWidth);
    SetExactOutput(command.options.json ? stdout : nullptr);
    switch (command.kind) {
    case ParsedCommand::Kind::Help: out << Texts().help; return kExitAllConverted;
    case ParsedCommand::Kind::Version: out << kVersionText; return kExitAllConverted;
    case ParsedCommand::Kind::Error:
        // The reason stays on the screen; the help is one command away.
        WriteText(stderr, "pelorin: " + command.error + "\n" + Texts().seeHelp + "\n");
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
    SetLanguage(UserLanguage());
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
int wmain(int, wchar_t**) {
    // The runtime's argv takes "E:\" as E:" and a quote; the line as typed tells what was meant.
    std::vector<std::u16string> args = SplitWindowsCommandLine(reinterpret_cast<const char16_t*>(::GetCommandLineW()));
    if (!args.empty()) args.erase(args.begin());
    if (args.empty() && IsAloneInConsole()) {
        // Double-clicked: a note that stays until it has been read, instead of a flash.
        WriteText(stdout, kAloneInConsoleNote);
        WaitForEnter();
        return kExitAllConverted;
    }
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
