/*
 * Checks ParseCommandLine, which turns the arguments after the program name into a ParsedCommand
 * with a kind, the options and, for a refused line, an error text. Accepted folders come back
 * ending in one path separator, and a date that was not given stays empty. The tests go through
 * the commands and their options, then a table of refused lines, and last the case where the
 * source names a file, which needs real files because the parser looks at the disk.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(CommandLineTest, ConvertWithFoldersAndDates) {
    // One folder comes without a separator and the other with one, and both must end in exactly
    // one.
    const ParsedCommand command = ParseCommandLine({u"convert", u"src", u"out" + std::u16string(1, kPathSeparator),
                                                    u"--from", u"2008-02-28", u"--to", u"2008-03-01"});
    ASSERT_EQ(command.kind, ParsedCommand::Kind::Convert) << command.error;
    EXPECT_EQ(command.options.sourceFolder, u"src" + std::u16string(1, kPathSeparator));
    EXPECT_EQ(command.options.outputFolder, u"out" + std::u16string(1, kPathSeparator));  // not doubled
    ASSERT_TRUE(command.options.from && command.options.to);
    EXPECT_EQ(FormatDay(*command.options.from), "2008-02-28");
    // A date stands for the start of its day.
    EXPECT_EQ(command.options.to->Hour(), 0);
    // Without --from the option stays unset instead of taking some default date.
    EXPECT_FALSE(ParseCommandLine({u"convert", u"a", u"b"}).options.from.has_value());
}

TEST(CommandLineTest, InspectAndVerifyTakeTheirFoldersDatesAndJson) {
    // Options may stand before, between or after the folders: here --json follows the source, and
    // the verify line below begins with --from.
    const ParsedCommand inspect = ParseCommandLine({u"inspect", u"src", u"--json", u"--to", u"2008-03-01"});
    ASSERT_EQ(inspect.kind, ParsedCommand::Kind::Inspect) << inspect.error;
    EXPECT_EQ(inspect.options.sourceFolder, u"src" + std::u16string(1, kPathSeparator));
    EXPECT_TRUE(inspect.options.outputFolder.empty());
    EXPECT_TRUE(inspect.options.json);
    ASSERT_TRUE(inspect.options.to.has_value());
    EXPECT_EQ(FormatDay(*inspect.options.to), "2008-03-01");

    const ParsedCommand verify = ParseCommandLine({u"verify", u"--from", u"2008-01-01", u"src", u"out"});
    ASSERT_EQ(verify.kind, ParsedCommand::Kind::Verify) << verify.error;
    EXPECT_EQ(verify.options.outputFolder, u"out" + std::u16string(1, kPathSeparator));
    EXPECT_FALSE(verify.options.json);
    EXPECT_TRUE(ParseCommandLine({u"convert", u"a", u"b", u"--json"}).options.json);
}

TEST(CommandLineTest, ExportTakesItsFormat) {
    const ParsedCommand command = ParseCommandLine(
        {u"export", u"src", u"out", u"--format", u"dayone", u"--from", u"2008-01-01", u"--json"});
    ASSERT_EQ(command.kind, ParsedCommand::Kind::Export) << command.error;
    EXPECT_EQ(command.options.format, "dayone");
    EXPECT_EQ(command.options.outputFolder, u"out" + std::u16string(1, kPathSeparator));
    EXPECT_TRUE(command.options.json);
}

// The reason is a part of the message and is searched for, so the wording around it can change
// without breaking the test.
TEST(CommandLineTest, MistakesAreRefusedWithAReason) {
    struct Case {
        std::vector<std::u16string> args;
        const char* reason;
    };
    // The date cases separate form from value: 2008-02-30 is well formed but no such day exists,
    // while 2008/01/01 and 2008-1-1 have the wrong form. A range is refused when its start lies
    // after its end.
    const Case cases[] = {
        {{}, "no command"},
        {{u"copy", u"a", u"b"}, "unknown command"},
        {{u"convert", u"a"}, "SOURCE and OUTPUT"},
        {{u"convert", u"a", u"b", u"c"}, "SOURCE and OUTPUT"},
        {{u"convert", u"a", u"b", u"--from"}, "needs a date"},
        {{u"convert", u"a", u"b", u"--from", u"2008-02-30"}, "not a date"},
        {{u"convert", u"a", u"b", u"--to", u"2008/01/01"}, "not a date"},
        {{u"convert", u"a", u"b", u"--from", u"2008-1-1"}, "not a date"},
        {{u"convert", u"a", u"b", u"--verbose"}, "unknown option"},
        {{u"convert", u"a", u"b", u"--from", u"2008-01-02", u"--to", u"2008-01-01"}, "is after"},
        {{u"inspect"}, "inspect needs SOURCE"},
        {{u"inspect", u"a", u"b"}, "inspect needs SOURCE"},
        {{u"verify", u"a"}, "verify needs SOURCE and OUTPUT"},
        {{u"verify", u"a", u"b", u"--jsn"}, "unknown option"},
        {{u"inspect", u"a", u"--from", u"2008-01-02", u"--to", u"2008-01-01"}, "is after"},
        {{u"export", u"a", u"b"}, "export needs --format"},
        {{u"export", u"a", u"b", u"--format", u"pdf"}, "--format takes html, markdown or dayone"},
        {{u"export", u"a", u"b", u"--format"}, "--format takes"},
        {{u"export", u"a", u"--format", u"html"}, "export needs SOURCE and OUTPUT"},
        {{u"convert", u"a", u"b", u"--format", u"html"}, "--format is an option of export"},
    };
    for (const Case& c : cases) {
        const ParsedCommand command = ParseCommandLine(c.args);
        EXPECT_EQ(command.kind, ParsedCommand::Kind::Error) << c.reason;
        EXPECT_NE(command.error.find(c.reason), std::string::npos) << command.error;
    }
}

// A user may give the book file itself (dragged onto the command line): the
// folder that holds it is the diary. A folder of that name, or a name that is
// not there, stays what it names, to be refused as such.
TEST(CommandLineTest, TheBookFileGivenAsTheSourceNamesItsFolder) {
    TempFolder temp;
    fs::create_directories(temp.Path() / "diary");
    // The single byte shows that the parser goes by the name and the kind of entry, not by the
    // content.
    WriteFileBytes(temp.Path() / "diary" / "ROVANEL.DAT", "x");
    // A folder with the book file's name, to show that the name alone is not enough.
    fs::create_directories(temp.Path() / "folder" / "Rovanel.dat");
    const std::u16string sep(1, kPathSeparator);
    // Must end in a separator, since the names below are appended to it directly.
    const std::u16string root = FolderTextOf(temp.Path());
    struct Case {
        std::u16string given;
        std::u16string source;
    };
    // In the first case root/diary/ROVANEL.DAT loses its last part and gives root/diary/. In the
    // second and third the name is kept and gets a separator, like an ordinary folder.
    const Case cases[] = {
        {root + u"diary" + sep + u"ROVANEL.DAT", root + u"diary" + sep},
        {root + u"folder" + sep + u"Rovanel.dat", root + u"folder" + sep + u"Rovanel.dat" + sep},
        {root + u"missing" + sep + u"Rovanel.dat", root + u"missing" + sep + u"Rovanel.dat" + sep},
        {root + u"diary", root + u"diary" + sep},
    };
    for (const Case& c : cases) {
        const ParsedCommand command = ParseCommandLine({u"inspect", c.given});
        // Parsing succeeds even for the missing path; a source that does not exist is not a
        // command line error.
        ASSERT_EQ(command.kind, ParsedCommand::Kind::Inspect) << command.error;
        EXPECT_EQ(command.options.sourceFolder, c.source);
    }
}

}  // namespace
