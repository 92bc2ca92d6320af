#include "cli/CommandLine.h"

#include <cstdio>

#include "platform/FileSystem.h"
#include "platform/Utf8.h"

const char kUsage[] =
    "usage: pelorin convert SOURCE OUTPUT [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n"
    "\n"
    "  SOURCE  the old program's data folder (holds Rovanel.dat)\n"
    "  OUTPUT  an existing, empty folder for the backup\n"
    "  --from  first day to convert (default: first day of the earliest month folder)\n"
    "  --to    last day to convert (default: last day of the latest month folder)\n";

std::optional<VariantDate> ParseDayText(const std::u16string& text) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
            parts[p] = parts[p] * 10 + (text[i] - u'0');
        }
    }
    const VariantDate day = VariantDate::FromDay(parts[0], parts[1], parts[2]);
    if (day.m_status != DateStatus::Valid) return std::nullopt;
    return day;
}

std::string FormatDay(const VariantDate& day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.Year(), day.Month(), day.Day());
    return text;
}

std::u16string AsFolderText(std::u16string path) {
    const bool endsWithSeparator = !path.empty() && (path.back() == kPathSeparator || path.back() == u'/');
    if (!endsWithSeparator) path += kPathSeparator;
    return path;
}

ParsedCommand ParseCommandLine(const std::vector<std::u16string>& args) {
    ParsedCommand result;
    if (args.empty()) {
        result.error = "no command given";
        return result;
    }
    if (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help") {
        result.kind = ParsedCommand::Kind::Help;
        return result;
    }
    if (args[0] != u"convert") {
        result.error = "unknown command '" + Utf16ToUtf8(args[0]) + "'";
        return result;
    }
    std::vector<std::u16string> folders;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::u16string& arg = args[i];
        if (arg == u"--from" || arg == u"--to") {
            if (i + 1 >= args.size()) {
                result.error = Utf16ToUtf8(arg) + " needs a date YYYY-MM-DD";
                return result;
            }
            const auto day = ParseDayText(args[++i]);
            if (!day) {
                result.error = Utf16ToUtf8(arg) + ": '" + Utf16ToUtf8(args[i]) + "' is not a date YYYY-MM-DD";
                return result;
            }
            (arg == u"--from" ? result.convert.from : result.convert.to) = *day;
        } else if (arg.size() > 1 && arg[0] == u'-' && arg[1] == u'-') {
            result.error = "unknown option '" + Utf16ToUtf8(arg) + "'";
            return result;
        } else {
            folders.push_back(arg);
        }
    }
    if (folders.size() != 2) {
        result.error = "convert needs SOURCE and OUTPUT";
        return result;
    }
    if (result.convert.from && result.convert.to && result.convert.to->IsBefore(*result.convert.from)) {
        result.error = "--from " + FormatDay(*result.convert.from) + " is after --to " + FormatDay(*result.convert.to);
        return result;
    }
    result.convert.sourceFolder = AsFolderText(folders[0]);
    result.convert.outputFolder = AsFolderText(folders[1]);
    result.kind = ParsedCommand::Kind::Convert;
    return result;
}
