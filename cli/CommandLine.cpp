#include "cli/CommandLine.h"

#include <cstdio>

#include "platform/FileSystem.h"
#include "platform/Utf8.h"

const char kUsage[] =
    "usage: pelorin convert SOURCE OUTPUT [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--json] [--threads 1|2]\n"
    "       pelorin inspect SOURCE [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--json]\n"
    "       pelorin verify SOURCE OUTPUT [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--json]\n"
    "       pelorin export SOURCE OUTPUT --format html|markdown|dayone\n"
    "                      [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--json]\n"
    "\n"
    "  convert  writes the backup of the days of the range into OUTPUT\n"
    "  inspect  reads SOURCE and tells what a conversion would do; writes nothing\n"
    "  verify   compares every day of the range in SOURCE with the backup in OUTPUT\n"
    "  export   writes the days of the range into OUTPUT as a browsable HTML diary,\n"
    "           Markdown daily notes or a Day One journal (zip)\n"
    "\n"
    "  SOURCE  the old program's data folder (holds Rovanel.dat); for export also\n"
    "          a backup folder that convert wrote (holds dnbackup.txt and Diary1)\n"
    "  OUTPUT  convert: an existing, empty folder; verify: the folder convert wrote;\n"
    "          export: a new or empty folder (made when missing)\n"
    "  --from  first day (default: first day of the earliest month folder)\n"
    "  --to    last day (default: last day of the latest month folder)\n"
    "          (export of a backup folder: its first and last day file)\n"
    "  --json  the summary as one JSON object on standard output\n"
    "  --format export: html, markdown or dayone\n"
    "  --threads 1|2  convert: read the next days on a second thread (2, the default)\n"
    "          or read and write on one (1)\n"
    "\n"
    "  --help     this text;  --version  the program's version\n"
    "\n"
    "Exit status:\n"
    "  0  all well. Attachments whose files the diary itself lacks are listed,\n"
    "     but are no failure; verify lists them as notes.\n"
    "  1  a day, month folder or attachment that exists could not be brought over\n"
    "     (or exported, or, for verify, differs), or the backup record was not written.\n"
    "  2  refused before anything was written.\n"
    "  3  an error ended the run, or the summary could not be written.\n";

#ifndef PELORIN_VERSION
#error "PELORIN_VERSION comes from the project's version in CMakeLists.txt"
#endif
const char kVersionText[] = "pelorin " PELORIN_VERSION "\n";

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

namespace {

struct CommandShape {
    const char16_t* name;
    ParsedCommand::Kind kind;
    std::size_t folders;
    const char* folderNames;
};

constexpr CommandShape kCommands[] = {
    {u"convert", ParsedCommand::Kind::Convert, 2, "SOURCE and OUTPUT"},
    {u"inspect", ParsedCommand::Kind::Inspect, 1, "SOURCE"},
    {u"verify", ParsedCommand::Kind::Verify, 2, "SOURCE and OUTPUT"},
    {u"export", ParsedCommand::Kind::Export, 2, "SOURCE and OUTPUT"},
};

}  // namespace

ParsedCommand ParseCommandLine(const std::vector<std::u16string>& args) {
    ParsedCommand result;
    if (args.empty()) {
        result.error = "no command given";
        return result;
    }
    // Asking for help or the version wins wherever it stands, as people type it.
    for (const std::u16string& arg : args) {
        if (arg == u"--help" || arg == u"-h" || arg == u"help") {
            result.kind = ParsedCommand::Kind::Help;
            return result;
        }
        if (arg == u"--version" || arg == u"-V") {
            result.kind = ParsedCommand::Kind::Version;
            return result;
        }
    }
    const CommandShape* shape = nullptr;
    for (const CommandShape& candidate : kCommands) {
        if (args[0] == candidate.name) shape = &candidate;
    }
    if (shape == nullptr) {
        result.error = "unknown command '" + Utf16ToUtf8(args[0]) + "'";
        return result;
    }
    CommandOptions& options = result.options;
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
            (arg == u"--from" ? options.from : options.to) = *day;
        } else if (arg == u"--format") {
            if (shape->kind != ParsedCommand::Kind::Export) {
                result.error = "--format is an option of export";
                return result;
            }
            const std::u16string value = i + 1 < args.size() ? args[++i] : u"";
            if (value != u"html" && value != u"markdown" && value != u"dayone") {
                result.error = "--format takes html, markdown or dayone";
                return result;
            }
            options.format = Utf16ToUtf8(value);
        } else if (arg == u"--json") {
            options.json = true;
        } else if (arg == u"--threads") {
            const std::u16string value = i + 1 < args.size() ? args[++i] : u"";
            if (value != u"1" && value != u"2") {
                result.error = "--threads takes 1 or 2";
                return result;
            }
            options.settings.readAheadDays = value == u"1" ? 0 : ConversionSettings {}.readAheadDays;
        } else if (arg.size() > 1 && arg[0] == u'-') {
            result.error = "unknown option '" + Utf16ToUtf8(arg) + "'";
            return result;
        } else {
            folders.push_back(arg);
        }
    }
    if (folders.size() != shape->folders) {
        result.error = Utf16ToUtf8(shape->name) + " needs " + shape->folderNames;
        return result;
    }
    if (shape->kind == ParsedCommand::Kind::Export && options.format.empty()) {
        result.error = "export needs --format html, markdown or dayone";
        return result;
    }
    if (options.from && options.to && options.to->IsBefore(*options.from)) {
        result.error = "--from " + FormatDay(*options.from) + " is after --to " + FormatDay(*options.to);
        return result;
    }
    // An empty argument (an unset shell variable) would name the working folder
    // or the root of the file system.
    static const char* const kFolderNames[] = {"SOURCE", "OUTPUT"};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (folders[i].empty()) {
            result.error = std::string(kFolderNames[i]) + " is empty";
            return result;
        }
    }
    options.sourceFolder = AsFolderText(folders[0]);
    if (shape->folders > 1) options.outputFolder = AsFolderText(folders[1]);
    result.kind = shape->kind;
    return result;
}
