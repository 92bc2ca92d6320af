#include "cli/WindowsCommandLine.h"

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

std::vector<std::u16string> SplitWindowsCommandLine(std::u16string_view line) {
    std::vector<std::u16string> args;
    std::size_t i = 0;
    // The program's name: up to the next blank, or quoted without escapes.
    std::u16string program;
    bool quoted = false;
    for (; i < line.size() && (quoted || !IsBlank(line[i])); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else
            program += line[i];
    }
    args.push_back(program);

    for (;;) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        std::u16string arg;
        bool inQuotes = false;
        while (i < line.size() && (inQuotes || !IsBlank(line[i]))) {
            if (line[i] == u'\\') {
                std::size_t run = 0;
                while (i + run < line.size() && line[i + run] == u'\\') ++run;
                if (i + run >= line.size() || line[i + run] != u'"') {
                    arg.append(run, u'\\');  // backslashes not before a quote are themselves
                    i += run;
                    continue;
                }
                arg.append(run / 2, u'\\');
                i += run;
                if (run % 2 == 0) continue;  // the quote opens or closes
                const bool endsArgument = i + 1 >= line.size() || IsBlank(line[i + 1]);
                if (endsArgument) {
                    // "E:\" : the backslash was meant, and the quote closes.
                    arg += u'\\';
                    inQuotes = false;
                } else {
                    arg += u'"';
                }
                ++i;
                continue;
            }
            if (line[i] == u'"') {
                // Inside quotes, "" is a quote and stays inside, as the runtime has it.
                if (inQuotes && i + 1 < line.size() && line[i + 1] == u'"') {
                    arg += u'"';
                    i += 2;
                    continue;
                }
                inQuotes = !inQuotes;
                ++i;
                continue;
            }
            arg += line[i++];
        }
        args.push_back(arg);
    }
    return args;
}
