/*
 * Turns the argument list into a ParsedCommand: help and version first, then the command's name,
 * its options and folders, and last the checks that need all of them together. The result starts
 * as Kind::Error and gets the command's kind only at the very end, so an early return needs to set
 * nothing but the error text. Parsing also looks at the disk, because a SOURCE may name the book
 * file instead of its folder.
 */
#include "cli/CommandLine.h"

#include "cli/Texts.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "source/SourceFolder.h"

#ifndef PELORIN_VERSION
#error "PELORIN_VERSION comes from the project's version in CMakeLists.txt"
#endif
// The macro has to be a string literal, since it is joined to its neighbours at compile time. The
// extern declaration in the header gives this const array external linkage.
const char kVersionText[] = "pelorin " PELORIN_VERSION "\n";

// Takes exactly ten characters: "2024-03-09" yields 2024, 3 and 9, while "2024-3-9" fails on its
// length. That length check also keeps the fixed indexes below within the text.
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
    // Digits in the right places need not make a real day, so the date's own status decides.
    if (day.m_status != DateStatus::Valid) return std::nullopt;
    return day;
}

std::u16string AsFolderText(std::u16string path) {
    // Calling back() on an empty string is undefined, hence the test for empty first. An empty
    // path would come out as a bare separator, which is why ParseCommandLine refuses empty folders
    // before calling this.
    const bool endsWithSeparator = !path.empty() && (path.back() == kPathSeparator || path.back() == u'/');
    if (!endsWithSeparator) path += kPathSeparator;
    return path;
}

namespace {

// The folder a SOURCE names: the book file itself, dragged onto a command
// line or typed, names the diary that holds it.
std::u16string SourceFolderText(const std::u16string& given) {
    const std::size_t separator = given.find_last_of(std::u16string {kPathSeparator, u'/'});
    const std::size_t nameStart = separator == std::u16string::npos ? 0 : separator + 1;
    std::u16string name = given.substr(nameStart);
    std::u16string book = kBookFileName;
    // Lowers ASCII letters only, and in copies, so the book file is recognised in any case while
    // given keeps its spelling for the path.
    for (std::u16string* text : {&name, &book})
        for (char16_t& c : *text)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    // A folder that happens to bear the book's name, or a path that does not exist, is still
    // treated as a folder.
    if (name != book || !PathExists(given) || IsExistingFolder(given)) return AsFolderText(given);
    // The part kept includes its separator: for the book file in "a/b/", nameStart is 4 and "a/b/"
    // remains. A bare file name means the working folder.
    return nameStart == 0 ? AsFolderText(u".") : given.substr(0, nameStart);
}

struct CommandShape {
    const char16_t* name;
    ParsedCommand::Kind kind;
    std::size_t folders;
};

// The number is how many folders the command takes, neither more nor fewer.
constexpr CommandShape kCommands[] = {
    {u"convert", ParsedCommand::Kind::Convert, 2},
    {u"inspect", ParsedCommand::Kind::Inspect, 1},
    {u"verify", ParsedCommand::Kind::Verify, 2},
    {u"export", ParsedCommand::Kind::Export, 2},
};

}  // namespace

ParsedCommand ParseCommandLine(const std::vector<std::u16string>& args) {
    ParsedCommand result;
    if (args.empty()) {
        result.error = Texts().noCommand;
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
        result.error = Fill(Texts().unknownCommand, {Utf16ToUtf8(args[0])});
        return result;
    }
    CommandOptions& options = result.options;
    std::vector<std::u16string> folders;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::u16string& arg = args[i];
        if (arg == u"--from" || arg == u"--to") {
            if (i + 1 >= args.size()) {
                result.error = Fill(Texts().needsDate, {Utf16ToUtf8(arg)});
                return result;
            }
            // Moving i past the value keeps the date from being read again as a folder. An option
            // given twice keeps its last value.
            const auto day = ParseDayText(args[++i]);
            if (!day) {
                result.error = Fill(Texts().notADate, {Utf16ToUtf8(arg), Utf16ToUtf8(args[i])});
                return result;
            }
            (arg == u"--from" ? options.from : options.to) = *day;
        } else if (arg == u"--format") {
            if (shape->kind != ParsedCommand::Kind::Export) {
                result.error = Texts().formatOfExport;
                return result;
            }
            // A missing value becomes an empty one, which the next check refuses with the same
            // message as a wrong one.
            const std::u16string value = i + 1 < args.size() ? args[++i] : u"";
            if (value != u"html" && value != u"markdown" && value != u"dayone") {
                result.error = Texts().formatValues;
                return result;
            }
            options.format = Utf16ToUtf8(value);
        } else if (arg == u"--json") {
            options.json = true;
        } else if (arg == u"--threads") {
            const std::u16string value = i + 1 < args.size() ? args[++i] : u"";
            if (value != u"1" && value != u"2") {
                result.error = Texts().threadsValues;
                return result;
            }
            // With 0 days read ahead there is no second thread; "2" puts the default back, even
            // after an earlier "1".
            options.settings.readAheadDays = value == u"1" ? 0 : ConversionSettings {}.readAheadDays;
        } else if (arg.size() > 1 && arg[0] == u'-') {
            // A lone "-" or an empty argument does not get here but counts as a folder. A folder
            // whose name begins with a dash has to be written with a path, as in "./-old".
            result.error = Fill(Texts().unknownOption, {Utf16ToUtf8(arg)});
            return result;
        } else {
            folders.push_back(arg);
        }
    }
    if (folders.size() != shape->folders) {
        result.error = Fill(shape->folders > 1 ? Texts().needsSourceAndOutput : Texts().needsSource,
                            {Utf16ToUtf8(shape->name)});
        return result;
    }
    if (shape->kind == ParsedCommand::Kind::Export && options.format.empty()) {
        result.error = Texts().exportNeedsFormat;
        return result;
    }
    // The same day for both is allowed and makes a range of one day.
    if (options.from && options.to && options.to->IsBefore(*options.from)) {
        result.error = Fill(Texts().fromAfterTo, {FormatDay(*options.from), FormatDay(*options.to)});
        return result;
    }
    // An empty argument (an unset shell variable) would name the working folder
    // or the root of the file system.
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (folders[i].empty()) {
            result.error = i == 0 ? Texts().sourceEmpty : Texts().outputEmpty;
            return result;
        }
    }
    options.sourceFolder = SourceFolderText(folders[0]);
    if (shape->folders > 1) options.outputFolder = AsFolderText(folders[1]);
    result.kind = shape->kind;
    return result;
}
