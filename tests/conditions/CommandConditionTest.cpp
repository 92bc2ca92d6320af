// What a new user meets at the command line itself: empty or wrong folder
// arguments, a book file that cannot be opened, asking for help, an output
// that cannot be written, and the three commands telling the same story of
// one diary that holds every outcome. Where the exit status or the output
// stream is the point, the real program runs.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "cli/CommandLine.h"
#include "cli/Texts.h"
#include "diary/Messages.h"
#include "platform/Utf8.h"
#include "tests/conditions/ConditionSupport.h"
#include "tests/conditions/FaultHooks.h"
#include "tests/conditions/MiniJson.h"
#include "tests/support/TempFolder.h"

namespace {

// An empty argument, as an unset shell variable gives, must not stand for the
// working folder or the root of the file system.
struct EmptyArgument {
    const char* name;
    std::vector<std::string> args;  // "SRC" and "OUT" stand for the folders
};

void PrintTo(const EmptyArgument& row, std::ostream* out) { *out << row.name; }

const EmptyArgument kEmptyArguments[] = {
    {"ConvertWithoutOutput", {"convert", "SRC", ""}}, {"ConvertWithoutSource", {"convert", "", "OUT"}},
    {"ConvertWithNeither", {"convert", "", ""}},      {"InspectWithoutSource", {"inspect", ""}},
    {"VerifyWithoutOutput", {"verify", "SRC", ""}},
};

class EmptyArgumentTest : public ::testing::TestWithParam<EmptyArgument> {};

TEST_P(EmptyArgumentTest, IsRefusedAndNothingIsWritten) {
    TempFolder temp;
    const SmallDiary diary(temp.Path() / "diary");
    const fs::path output = temp.Path() / "out";
    const fs::path working = temp.Path() / "working";
    fs::create_directories(output);
    fs::create_directories(working);
    // The working folder holds a diary too: an empty SOURCE taken as "here" would convert it.
    const SmallDiary here(working);
    const std::set<std::string> workingBefore = NamesIn(working);
    const bool rootHadRecord = fs::exists("/dnbackup.txt");
    const bool rootHadDayFolder = fs::exists("/Diary1");

    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args)
        args.push_back(arg == "SRC" ? diary.Root().string() : arg == "OUT" ? output.string() : arg);
    std::vector<std::u16string> wide;
    for (const std::string& arg : args) wide.push_back(Utf8ToUtf16(arg));
    EXPECT_EQ(ParseCommandLine(wide).kind, ParsedCommand::Kind::Error);

    ProgramSetting setting;
    setting.workingFolder = working;
    const ProgramResult program = RunProgram(args, setting);
    EXPECT_TRUE(program.exitedNormally);
    EXPECT_EQ(program.status, 2) << program.err;
    EXPECT_TRUE(Contains(program.err, "is empty")) << program.err;
    EXPECT_EQ(NamesIn(working), workingBefore);
    EXPECT_TRUE(NamesIn(output).empty());
    EXPECT_EQ(fs::exists("/dnbackup.txt"), rootHadRecord);
    EXPECT_EQ(fs::exists("/Diary1"), rootHadDayFolder);
}

INSTANTIATE_TEST_SUITE_P(Conditions, EmptyArgumentTest, ::testing::ValuesIn(kEmptyArguments),
                         [](const auto& info) { return std::string(info.param.name); });

// A source folder without a book file: every command says which file it
// looked for, and refuses.
TEST(MissingBookTest, EveryCommandNamesTheBookFileItLookedFor) {
    TempFolder temp;
    const fs::path missing = temp.Path() / "nonexistent";
    const fs::path output = temp.Path() / "out";
    fs::create_directories(output);
    const std::string book = (missing / "Rovanel.dat").string();
    const std::vector<std::vector<std::string>> commands {
        {"convert", missing.string(), output.string()},
        {"inspect", missing.string()},
        {"verify", missing.string(), output.string()},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        const ProgramResult program = RunProgram(args);
        EXPECT_EQ(program.status, 2) << program.err;
        EXPECT_TRUE(
            Contains(program.err,
                     "pelorin: the diary book (Rovanel.dat) is not in the folder; check the folder\n" + book + "\n"))
            << program.err;
        EXPECT_TRUE(NamesIn(output).empty());
    }
}

// Rovanel.dat is there but its owner alone may read it (or the old program
// holds it): refused before anything is created, with the message that says
// what to do.
TEST(UnopenableBookTest, IsRefusedBeforeAnythingIsCreated) {
    TempFolder temp;
    const SmallDiary diary(temp.Path() / "diary");
    const fs::path output = temp.Path() / "out";
    fs::create_directories(output);
    OpenToEveryone(temp.Path());
    const fs::path book = diary.Root() / "Rovanel.dat";
    fs::permissions(book, fs::perms::none);

    ChildSetting setting;
    setting.unprivileged = true;
    setting.mustBeRefused = book;
    const ChildCommands run = RunInForkedChild(setting, [&] {
        return std::vector<CommandResult> {Convert(diary.Root(), output), Inspect(diary.Root()),
                                           Verify(diary.Root(), output)};
    });
    ASSERT_CHILD_RAN(run, 3);
    const std::string cannotOpen =
        "the diary book cannot be opened; if the old diary program is running, quit it and try again\n" +
        book.string() + ": cannot be opened";
    for (const CommandResult& result : run.results) {
        EXPECT_EQ(result.status, 2) << result.messages;
        EXPECT_TRUE(Contains(result.messages, cannotOpen)) << result.messages;
        EXPECT_FALSE(Contains(result.messages, kFinished)) << result.messages;
    }
    EXPECT_TRUE(NamesIn(output).empty());
}

// A damaged Rovanel.dat: every command says so, then which file and what is
// wrong with it, and writes nothing.
TEST(DamagedBookTest, EveryCommandNamesTheFileAndTheDamage) {
    TempFolder temp;
    const SmallDiary diary(temp.Path() / "diary");
    const fs::path output = temp.Path() / "out";
    fs::create_directories(output);
    const fs::path book = diary.Root() / "Rovanel.dat";
    fs::resize_file(book, 6);
    const std::string message = "the diary book is damaged and cannot be read\n";
    for (const CommandResult& result :
         {Convert(diary.Root(), output), Inspect(diary.Root()), Verify(diary.Root(), output)}) {
        EXPECT_EQ(result.status, 2) << result.messages;
        const std::size_t said = result.messages.find(message);
        ASSERT_NE(said, std::string::npos) << result.messages;
        EXPECT_NE(result.messages.find(book.string() + ": damaged: book header", said), std::string::npos)
            << result.messages;
    }
    EXPECT_TRUE(NamesIn(output).empty());
}

// Asking for help or the version answers on standard output and succeeds,
// wherever the request stands.
struct HelpRequest {
    const char* name;
    std::vector<std::string> args;
    bool version;
};

void PrintTo(const HelpRequest& row, std::ostream* out) { *out << row.name; }

const HelpRequest kHelpRequests[] = {
    {"Help", {"--help"}, false},
    {"ShortHelp", {"-h"}, false},
    {"ConvertHelp", {"convert", "--help"}, false},
    {"ConvertShortHelp", {"convert", "-h"}, false},
    {"Version", {"--version"}, true},
    {"ConvertVersion", {"convert", "--version"}, true},
};

class HelpRequestTest : public ::testing::TestWithParam<HelpRequest> {};

TEST_P(HelpRequestTest, AnswersOnStandardOutputAndSucceeds) {
    const ProgramResult program = RunProgram(GetParam().args);
    EXPECT_EQ(program.status, 0) << program.err;
    // The version the build was configured with, not the program's own idea of it.
    EXPECT_EQ(program.out, GetParam().version ? "pelorin " PELORIN_CONFIGURED_VERSION "\n" : std::string(Texts().help));
    EXPECT_EQ(program.err, "");
}

INSTANTIATE_TEST_SUITE_P(Conditions, HelpRequestTest, ::testing::ValuesIn(kHelpRequests),
                         [](const auto& info) { return std::string(info.param.name); });

// A usage error: its reason and one line pointing to the help, on standard
// error, in the user's language; nothing on standard output, status 2.
struct UsageError {
    const char* name;
    std::vector<std::string> args;
    const char* english;
    const char* japanese;
};

void PrintTo(const UsageError& row, std::ostream* out) { *out << row.name; }

const UsageError kUsageErrors[] = {
    {"NoCommand", {}, "no command given", "コマンドがありません"},
    {"UnknownCommand", {"copy", "a", "b"}, "unknown command 'copy'", "「copy」というコマンドはありません"},
    {"UnknownOption",
     {"inspect", "a", "--verbose"},
     "unknown option '--verbose'",
     "「--verbose」というオプションはありません"},
    {"OneFolder",
     {"convert", "a"},
     "convert needs SOURCE and OUTPUT",
     "convert には SOURCE と OUTPUT（2つのフォルダ）が必要です"},
    {"NoFolder", {"inspect"}, "inspect needs SOURCE", "inspect には SOURCE（フォルダ）が必要です"},
    {"DateMissing",
     {"verify", "a", "b", "--from"},
     "--from needs a date YYYY-MM-DD",
     "--from のあとに日付（YYYY-MM-DD）が必要です"},
    {"NoSuchDay",
     {"convert", "a", "b", "--to", "2024-02-30"},
     "--to: '2024-02-30' is not a date YYYY-MM-DD",
     "--to: 「2024-02-30」は日付（YYYY-MM-DD）ではありません"},
    {"Reversed",
     {"convert", "a", "b", "--from", "2024-03-01", "--to", "2024-02-01"},
     "--from 2024-03-01 is after --to 2024-02-01",
     "--from 2024-03-01 が --to 2024-02-01 より後になっています"},
    {"FormatOfConvert",
     {"convert", "a", "b", "--format", "html"},
     "--format is an option of export",
     "--format は export のオプションです"},
    {"NoFormat",
     {"export", "a", "b"},
     "export needs --format html, markdown or dayone",
     "export には --format html、markdown、dayone のどれかが必要です"},
    {"Threads",
     {"convert", "a", "b", "--threads", "4"},
     "--threads takes 1 or 2",
     "--threads には 1 か 2 を指定してください"},
    {"EmptyOutput", {"convert", "a", ""}, "OUTPUT is empty", "OUTPUT が空です"},
};

class UsageErrorTest : public ::testing::TestWithParam<UsageError> {};

TEST_P(UsageErrorTest, SaysWhyAndWhereTheHelpIsInTheUsersLanguage) {
    ProgramSetting english;
    english.locale = "en_US.UTF-8";
    ProgramSetting japanese;
    japanese.locale = "ja_JP.UTF-8";
    const ProgramResult inEnglish = RunProgram(GetParam().args, english);
    const ProgramResult inJapanese = RunProgram(GetParam().args, japanese);
    EXPECT_EQ(inEnglish.err, std::string("pelorin: ") + GetParam().english +
                                 "\nRun 'pelorin --help' to see the commands and options.\n");
    EXPECT_EQ(inJapanese.err,
              std::string("pelorin: ") + GetParam().japanese + "\n使い方は「pelorin --help」で表示されます。\n");
    for (const ProgramResult* result : {&inEnglish, &inJapanese}) {
        EXPECT_EQ(result->status, 2);
        EXPECT_EQ(result->out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Conditions, UsageErrorTest, ::testing::ValuesIn(kUsageErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// The help in Japanese for a Japanese locale, in English for any other.
TEST(UsageErrorTest, TheLocaleDecidesTheLanguageOfTheHelp) {
    ProgramSetting japanese;
    japanese.locale = "ja_JP.UTF-8";
    const ProgramResult help = RunProgram({"--help"}, japanese);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("使い方: pelorin convert SOURCE OUTPUT", 0), 0u) << help.out;
    EXPECT_TRUE(Contains(help.out, "終了コード:")) << help.out;
    ProgramSetting english;
    english.locale = "C";
    EXPECT_EQ(RunProgram({"--help"}, english).out.rfind("usage: pelorin convert SOURCE OUTPUT", 0), 0u);
}

// A command whose answer cannot be written (`> /dev/full`) has not done what
// was asked, whatever else went well.
TEST(FullOutputTest, EveryCommandFailsWhenItsAnswerCannotBeWritten) {
    TempFolder temp;
    const SmallDiary diary(temp.Path() / "diary");
    const fs::path output = temp.Path() / "out";
    fs::create_directories(output);
    const std::vector<std::vector<std::string>> commands {
        {"--help"},
        {"--version"},
        {"convert", diary.Root().string(), output.string()},
        {"inspect", diary.Root().string()},
        {"verify", diary.Root().string(), output.string()},
        {"convert", diary.Root().string(), (temp.Path() / "out-json").string(), "--json"},
    };
    fs::create_directories(temp.Path() / "out-json");
    ProgramSetting setting;
    setting.outputToFull = true;
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + (args.size() > 3 ? " --json" : ""));
        const ProgramResult program = RunProgram(args, setting);
        EXPECT_TRUE(program.exitedNormally);
        EXPECT_EQ(program.status, 3) << program.err;
        EXPECT_TRUE(Contains(program.err, "cannot write to standard output")) << program.err;
    }
}

// (day, outcome) pairs of a command's "dayOutcomes".
std::vector<std::pair<std::string, std::string>> DayOutcomes(const JsonValue& report) {
    std::vector<std::pair<std::string, std::string>> outcomes;
    for (const JsonValue& line : report["dayOutcomes"].items)
        outcomes.emplace_back(line["day"].string, line["outcome"].string);
    return outcomes;
}

// (day, slot, problem, path) of each attachment left out.
std::vector<std::string> LeftOut(const JsonValue& report) {
    std::vector<std::string> lines;
    for (const JsonValue& item : report["attachmentsLeftOut"].items)
        lines.push_back(item["day"].string + " " + std::to_string(static_cast<int>(item["slot"].number)) + " " +
                        item["problem"].string + " " + item["path"].string);
    return lines;
}

std::vector<std::string> Months(const JsonValue& report) {
    std::vector<std::string> months;
    for (const JsonValue& item : report["unreadableMonths"].items)
        months.push_back(item["month"].string + " " + item["path"].string);
    return months;
}

// One diary with every way a day and an attached file can end: convert,
// inspect and verify account for it day by day alike.
TEST(AgreementTest, ConvertInspectAndVerifyTellTheSameStory) {
    TempFolder temp;
    const fs::path root = temp.Path() / "diary";
    const fs::path output = temp.Path() / "out";
    const fs::path elsewhere = temp.Path() / "elsewhere";
    fs::create_directories(output);
    fs::create_directories(elsewhere);
    OldDiaryFolder diary(root);
    fs::create_directories(root);
    diary.WriteBook();
    auto titled = [](const char16_t* title) {
        OldDay day;
        day.title = title;
        day.cells = TextCells(u"本文");
        return day;
    };
    // 1 January: every kind of attachment.
    OldDay attachments = titled(u"添付の日");
    attachments.slots[0] = {u"present.bin", u""};
    attachments.slots[1] = {u"absent.bin", u""};
    attachments.slots[2] = {u"broken.bin", u""};
    attachments.slots[3] = {u"../escape.bin", u""};
    attachments.slots[4] = {u"outside.bin", u""};
    diary.WriteAttachment(2024, 1, u"present.bin", Pattern(100, 1));
    diary.WriteAttachment(2024, 1, u"broken.bin", Pattern(100, 2));
    WriteFileBytes(elsewhere / "outside.bin", "outside");
    fs::create_symlink(elsewhere / "outside.bin", diary.MonthFolder(2024, 1) / "outside.bin");
    WriteFileBytes(root / "escape.bin", "escape");
    diary.WriteDay(2024, 1, 1, attachments);
    // 2 January: read errors.  3 January: cut short.  4 January: its backup cannot be written.
    diary.WriteDay(2024, 1, 2, titled(u"読めない日"));
    Bytes cut = DayFileBytes(titled(u"壊れた日"), diary.DiaryKey());
    cut.resize(cut.size() / 2);
    WriteFileBytes(diary.DayFile(2024, 1, 3), AsString(cut));
    diary.WriteDay(2024, 1, 4, titled(u"書けない日"));
    fs::create_directories(output / "Diary1" / "20240104.dat");
    // February lies outside the diary folder.
    diary.WriteDay(2024, 2, 1, titled(u"外の月"));
    fs::rename(diary.MonthFolder(2024, 2), elsewhere / "202402");
    fs::create_directory_symlink(elsewhere / "202402", diary.MonthFolder(2024, 2));
    diary.WriteDay(2024, 3, 1, titled(u"普通の日"));

    const ChildCommands run = RunInForkedChild({}, [&] {
        const ReadErrorGuard guard(std::vector<std::string> {"/diary/202401/02.dat", "/diary/202401/broken.bin"});
        return std::vector<CommandResult> {Convert(root, output, true), Inspect(root, true),
                                           Verify(root, output, true)};
    });
    ASSERT_CHILD_RAN(run, 3);
    JsonValue convert;
    JsonValue inspect;
    JsonValue verify;
    ASSERT_NO_THROW(convert = ParseJson(run.results[0].out)) << run.results[0].out << run.results[0].messages;
    ASSERT_NO_THROW(inspect = ParseJson(run.results[1].out)) << run.results[1].out << run.results[1].messages;
    ASSERT_NO_THROW(verify = ParseJson(run.results[2].out)) << run.results[2].out << run.results[2].messages;
    for (const CommandResult& result : run.results) EXPECT_EQ(result.status, 1) << result.messages;

    const std::vector<std::pair<std::string, std::string>> expected {{"2024-01-01", "converted"},
                                                                     {"2024-01-02", "unreadable"},
                                                                     {"2024-01-03", "damaged"},
                                                                     {"2024-01-04", "writeFailed"},
                                                                     {"2024-03-01", "converted"}};
    EXPECT_EQ(DayOutcomes(convert), expected);
    // Only convert writes: the others see the day it could not write as one that reads whole.
    std::vector<std::pair<std::string, std::string>> asRead = expected;
    asRead[3].second = "converted";
    EXPECT_EQ(DayOutcomes(inspect), asRead);
    EXPECT_EQ(DayOutcomes(verify), asRead);

    const std::string month1 = (root / "202401").string() + "/";
    const std::vector<std::string> leftOut {
        "2024-01-01 1 missing " + month1 + "absent.bin",
        "2024-01-01 2 unreadable " + month1 + "broken.bin",
        "2024-01-01 3 refused " + month1 + "../escape.bin",
        "2024-01-01 4 linkOutside " + month1 + "outside.bin",
    };
    EXPECT_EQ(LeftOut(convert), leftOut);
    EXPECT_EQ(LeftOut(inspect), leftOut);
    const std::vector<std::string> months {"2024-02 " + (root / "202402").string()};
    EXPECT_EQ(Months(convert), months);
    EXPECT_EQ(Months(inspect), months);

    // verify holds the missing file as a note, the rest as problems.
    std::vector<std::string> notes;
    for (const JsonValue& note : verify["notes"].items)
        notes.push_back(note["kind"].string + " " + note["item"].string);
    EXPECT_EQ(notes, std::vector<std::string> {"attachmentMissing slot 1"});
    std::multiset<std::string> kinds;
    for (const JsonValue& problem : verify["problems"].items) kinds.insert(problem["kind"].string);
    EXPECT_EQ(kinds.count("attachmentLeftOut"), 3u) << run.results[2].out;
    EXPECT_EQ(kinds.count("unreadableSource"), 2u) << run.results[2].out;  // 2 January and February
    EXPECT_EQ(kinds.count("damagedSource"), 1u) << run.results[2].out;
    EXPECT_EQ(kinds.count("attachmentMissing"), 0u);

    // The messages convert showed match its account: one per day file, month
    // and attached file that exists but did not come over, none for the missing one.
    const std::string& messages = run.results[0].messages;
    EXPECT_EQ(Occurrences(messages, Utf8(kMsgDayDamaged)), 3u) << messages;
    EXPECT_EQ(Occurrences(messages, Utf8(kMsgAttachmentUnreadable)), 3u) << messages;
    EXPECT_FALSE(Contains(messages, "absent.bin")) << messages;
    EXPECT_EQ(Occurrences(messages, "日記データの書き込みにエラーが発生しました。"), 1u) << messages;
}

// A backup day file that answers its reads with errors is one day that did not
// come over, for export as for verify, and the other days go on.
TEST(BackupReadErrorTest, VerifyAndExportAccountForTheDayAndGoOn) {
    TempFolder temp;
    const fs::path root = temp.Path() / "diary";
    const fs::path output = temp.Path() / "out";
    fs::create_directories(root);
    fs::create_directories(output);
    OldDiaryFolder diary(root);
    diary.WriteBook();
    for (int day = 1; day <= 3; ++day) {
        OldDay entry;
        entry.title = u"日" + Utf8ToUtf16(std::to_string(day));
        entry.cells = TextCells(u"本文");
        diary.WriteDay(2024, 1, day, entry);
    }
    ASSERT_EQ(Convert(root, output).status, 0);
    const fs::path exported = temp.Path() / "exported";

    const ChildCommands run = RunInForkedChild({}, [&] {
        const ReadErrorGuard guard("/out/Diary1/20240102.dat");
        return std::vector<CommandResult> {
            Verify(root, output, true),
            RunCommand({"export", output.string(), exported.string(), "--format", "markdown", "--json"})};
    });
    ASSERT_CHILD_RAN(run, 2);
    JsonValue verify;
    JsonValue exportJson;
    ASSERT_NO_THROW(verify = ParseJson(run.results[0].out)) << run.results[0].out << run.results[0].messages;
    ASSERT_NO_THROW(exportJson = ParseJson(run.results[1].out)) << run.results[1].out << run.results[1].messages;
    for (const CommandResult& result : run.results) EXPECT_EQ(result.status, 1) << result.out << result.messages;

    const std::string path = (output / "Diary1" / "20240102.dat").string();
    ASSERT_EQ(verify["problems"].items.size(), 1u) << run.results[0].out;
    const JsonValue& problem = verify["problems"].items[0];
    EXPECT_EQ(problem["kind"].string, "damagedBackup");
    EXPECT_EQ(problem["day"].string, "2024-01-02");
    EXPECT_EQ(problem["path"].string, path);
    EXPECT_TRUE(Contains(problem["detail"].string, "cannot be read")) << problem["detail"].string;

    EXPECT_EQ(exportJson["daysExported"].number, 2) << run.results[1].out;
    ASSERT_EQ(exportJson["daysNotExported"].items.size(), 1u) << run.results[1].out;
    const JsonValue& failed = exportJson["daysNotExported"].items[0];
    EXPECT_EQ(failed["day"].string, "2024-01-02");
    EXPECT_EQ(failed["reason"].string, "unreadable");
    EXPECT_EQ(failed["path"].string, path);
    EXPECT_TRUE(Contains(failed["detail"].string, "cannot be read")) << failed["detail"].string;
}

}  // namespace

// A diary may name an attachment with a terminal's escape sequences: the
// summary shows them as text, so they neither retitle nor recolour the
// terminal, while --json keeps the name exact for a script.
TEST(TerminalSafeSummaryTest, NamesWithEscapeSequencesAreShownAsTextButJsonKeepsThem) {
    TempFolder temp;
    OldDiaryFolder diary(temp.Path() / "diary");
    fs::create_directories(diary.Root());
    diary.WriteBook();
    OldDay day;
    day.title = u"日記";
    day.cells = TextCells(u"本文");
    const std::u16string name = u"a\x1b]0;owned\x07\x1b[31m.jpg";  // named, but not in the folder
    day.slots[0] = {name, u""};
    diary.WriteDay(2024, 1, 1, day);

    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "--json" : "text");
        const fs::path output = temp.Path() / (json ? "out-json" : "out-text");
        fs::create_directories(output);
        std::vector<std::string> args {"convert", diary.Root().string(), output.string()};
        if (json) args.push_back("--json");
        const ProgramResult program = RunProgram(args);
        // A file missing from the diary itself loses nothing: the run succeeds, and names it.
        EXPECT_EQ(program.status, 0) << program.err;
        EXPECT_EQ(program.err.find('\x1b'), std::string::npos) << program.err;
        if (json) {
            EXPECT_TRUE(Contains(program.out, "a\\u001b]0;owned\\u0007\\u001b[31m.jpg")) << program.out;
        } else {
            EXPECT_EQ(program.out.find('\x1b'), std::string::npos) << program.out;
            EXPECT_EQ(program.out.find('\x07'), std::string::npos) << program.out;
            EXPECT_TRUE(Contains(program.out, "a[U+001B]]0;owned[U+0007][U+001B][31m.jpg")) << program.out;
        }
    }
}
