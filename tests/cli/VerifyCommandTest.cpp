/*
 * Converts a small diary, changes the backup or the source, and checks that the verify command
 * notices and names the difference. ConvertedDiary holds the source, the output folder and the
 * options; Convert has to run before there is a backup to compare, then Report gives the problems
 * as data and Verify gives the exit status and the printed text. A source that was only altered
 * after converting also shows up, since verify reads both sides anew. The language is shared by
 * the process, so tests that switch it return to English.
 */
#include "cli/VerifyCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "checking/VerifyBackup.h"
#include "cli/ConvertCommand.h"
#include "cli/Language.h"
#include "oldformat/OldFormatWriter.h"
#include "platform/Utf8.h"
#include "tests/support/CommandCapture.h"
#include "tests/support/ConvertedDiary.h"
#include "tests/support/Patterns.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(VerifyCommandTest, ACorrectConversionMatchesDayByDay) {
    ConvertedDiary converted;
    // The diary has entries on 1, 2 and 3 January 2008, so 31 days are in the range but only 3 can
    // be compared.
    ASSERT_EQ(converted.Convert(), kExitAllConverted);

    const CommandResult result = converted.Verify();
    EXPECT_EQ(result.status, kExitAllConverted) << result.out;
    EXPECT_TRUE(Contains(result.out, "Range:         2008-01-01 to 2008-01-31 (31 days)\n")) << result.out;
    EXPECT_TRUE(Contains(result.out, "Days compared: 3\nDays matching: 3\nProblems:      0\n")) << result.out;

    converted.options.json = true;
    // The backup still holds the file of 1 January. It lies outside the range now, and is neither
    // compared nor reported, which leaves 2 days and no problem.
    converted.options.from = VariantDate::FromDay(2008, 1, 2);  // the other days' files are not extra
    const CommandResult json = converted.Verify();
    EXPECT_EQ(json.status, kExitAllConverted) << json.out;
    for (const char* part : {"{\n  \"command\": \"verify\",", "\"from\": \"2008-01-02\"", "\"daysCompared\": 2,",
                             "\"daysMatching\": 2,", "\"problems\": [],", "\"ok\": true\n}\n"})
        EXPECT_TRUE(Contains(json.out, part)) << part << "\n" << json.out;
}

TEST(VerifyCommandTest, EachAlterationOfTheBackupIsFoundAndNamed) {
    using Alter = std::function<void(ConvertedDiary&)>;
    // One way to alter a good backup and the single problem it must lead to: its kind, the part of
    // the day it concerns (empty when it concerns a whole file), and a piece of the printed line.
    struct Case {
        const char* what;
        Alter alter;
        VerifyProblem::Kind kind;
        const char* item;
        const char* line;
    };
    using Kind = VerifyProblem::Kind;
    // The offsets follow the layout of day 2: the title's marker at 4, the title's text up to 11,
    // five marks of 4 bytes from 12, the body's length at 32 and the encrypted body from 36. So 12
    // + 4 * 2 = 20 is the first byte of mark 3, and its change from 27 to 26 shows that FlipByte
    // turns the lowest bit.
    const Case cases[] = {
        {"one byte of the title", [](ConvertedDiary& c) { c.FlipByte(c.DayFile(2), 9); }, Kind::Differs, "title",
         "2008-01-02  title differs: source \"日記\", backup"},
        {"a mark", [](ConvertedDiary& c) { c.FlipByte(c.DayFile(2), 12 + 4 * 2); }, Kind::Differs, "mark 3",
         "2008-01-02  mark 3 differs: source 27, backup 26"},
        {"the ciphertext", [](ConvertedDiary& c) { c.FlipByte(c.DayFile(3), 36 + 5); }, Kind::Differs, "body",
         "2008-01-03  body differs: source \"本A文A"},
        {"an attachment byte",
         [](ConvertedDiary& c) {
             const std::string bytes = ReadFileBytes(c.DayFile(1));
             // The same pattern the source attachment was made from. Its first 32 bytes are
             // searched for in the day file, which avoids a fixed offset that would shift with the
             // title or the body.
             const auto pattern = Pattern(300, 3);
             const std::size_t at = bytes.find(std::string(pattern.begin(), pattern.begin() + 32));
             // Leaves only this lambda when it fails. The backup is then unaltered, and the check
             // for exactly one problem fails as well.
             ASSERT_NE(at, std::string::npos);
             // The difference is reported by its place within the attachment, counted from 0,
             // hence byte 123 in the expected line and not the offset in the day file.
             c.FlipByte(c.DayFile(1), at + 123);
         },
         Kind::Differs, "slot 0 bytes",
         "2008-01-01  slot 0 bytes differs: source 300 bytes, backup 300, first difference at byte 123"},
        {"a removed day file", [](ConvertedDiary& c) { fs::remove(c.DayFile(2)); }, Kind::MissingBackup, "",
         "2008-01-02  backup day file missing: "},
        {"an extra file among the days",
         [](ConvertedDiary& c) { WriteFileBytes(c.Output() / "Diary1" / "notes.txt", "x"); }, Kind::ExtraFile, "",
         "notes.txt: not a backup day file name"},
        {"a day file for a day without a source day",
         [](ConvertedDiary& c) { fs::copy_file(c.DayFile(1), c.DayFile(5)); }, Kind::ExtraFile, "",
         "20080105.dat: no source day file for 2008-01-05"},
        {"an extra file beside the record", [](ConvertedDiary& c) { WriteFileBytes(c.Output() / "readme.txt", "x"); },
         Kind::ExtraFile, "", "readme.txt: a file the backup does not have"},
        {"the mark of a run that did not finish",
         [](ConvertedDiary& c) { WriteFileBytes(c.Output() / "pelorin-unfinished.txt", "x"); }, Kind::UnfinishedRun, "",
         "unfinished conversion: "},
        {"a body length that is no multiple of 8",
         [](ConvertedDiary& c) {
             std::string bytes = ReadFileBytes(c.DayFile(2));
             // Sets the lowest byte of the little-endian length. The body is encrypted in blocks
             // of 8 bytes, so 12 cannot be a real length and the day is reported as damaged, not
             // as different.
             bytes[32] = 12;
             WriteFileBytes(c.DayFile(2), bytes);
         },
         Kind::DamagedBackup, "", "body length 12 at offset 32 is not a positive multiple of 8"},
        {"a record written with LF only",
         [](ConvertedDiary& c) {
             std::string bytes = ReadFileBytes(c.Output() / "dnbackup.txt");
             // Takes out every carriage return, so the words of the record stay the same and only
             // its line breaks are wrong.
             std::erase(bytes, '\r');
             WriteFileBytes(c.Output() / "dnbackup.txt", bytes);
         },
         Kind::BackupRecord, "", "dnbackup.txt: a line break that is not CR LF"},
        {"a removed record", [](ConvertedDiary& c) { fs::remove(c.Output() / "dnbackup.txt"); }, Kind::BackupRecord, "",
         "dnbackup.txt: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new diary and backup for each row, so that one alteration cannot add to the problems
        // of the next.
        ConvertedDiary converted;
        ASSERT_EQ(converted.Convert(), kExitAllConverted);
        c.alter(converted);

        const VerifyReport report = converted.Report();
        // Exactly one: an alteration must not be reported twice under different kinds. It also
        // guards the access to the first element below.
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_EQ(report.problems[0].kind, c.kind);
        EXPECT_EQ(report.problems[0].item, c.item);
        // Compares a second time to get the printed form; the report above carries the kinds and
        // items, this one the words and the exit status.
        const CommandResult result = converted.Verify();
        EXPECT_EQ(result.status, kExitSomeDaysLost);
        EXPECT_TRUE(Contains(result.out, c.line)) << result.out;
        EXPECT_TRUE(Contains(result.out, "Problems:      1\nThe backup does NOT match the source.")) << result.out;
    }
}

// The report carries the attachment's name and outcome: the text words them in
// the language spoken, the JSON keeps its one English detail.
TEST(VerifyCommandTest, AnAttachmentIsWordedInTheLanguageSpokenAndTheJsonStaysEnglish) {
    ConvertedDiary converted;
    ASSERT_EQ(converted.Convert(), kExitAllConverted);
    // Removed after converting, so the backup holds the attachment while the diary no longer does.
    // The printed line is a note, yet the status is still a loss in all three cases.
    fs::remove(converted.diary.MonthFolder(2008, 1) / "a.bin");
    struct Case {
        Language language;
        bool json;
        const char* line;
    };
    const Case cases[] = {
        {Language::English, false,
         "note: 2008-01-01  slot 0 attachment not in the diary either: \"a.bin\": file not found\n"},
        {Language::Japanese, false,
         "お知らせ: 2008-01-01  添付0 は日記にもありません: 「a.bin」: ファイルがありません\n"},
        {Language::Japanese, true, "\"detail\": \"\\\"a.bin\\\": file not found\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Set for the one run and put back before the checks. The JSON case runs under Japanese on
        // purpose, to show that its detail does not follow the language.
        SetLanguage(c.language);
        converted.options.json = c.json;
        const CommandResult result = converted.Verify();
        SetLanguage(Language::English);
        EXPECT_EQ(result.status, kExitSomeDaysLost);
        EXPECT_TRUE(Contains(result.out, c.line)) << result.out;
    }
}

// What an extra file is, in the language spoken; the JSON keeps its English detail.
TEST(VerifyCommandTest, AnExtraFileIsWordedInTheLanguageSpokenAndTheJsonStaysEnglish) {
    ConvertedDiary converted;
    ASSERT_EQ(converted.Convert(), kExitAllConverted);
    // A well-formed day file name, but for a day the diary does not have. The other file has a
    // name that does not belong to a backup at all, so each of the two wordings is met once.
    fs::copy_file(converted.DayFile(1), converted.DayFile(5));
    WriteFileBytes(converted.Output() / "readme.txt", "x");
    SetLanguage(Language::Japanese);
    const CommandResult japanese = converted.Verify();
    converted.options.json = true;
    // Still under Japanese, so the English details below come from the JSON form and not from the
    // language.
    const CommandResult json = converted.Verify();
    SetLanguage(Language::English);
    EXPECT_TRUE(Contains(japanese.out, "readme.txt: バックアップにはないファイルです\n")) << japanese.out;
    EXPECT_TRUE(Contains(japanese.out, "20080105.dat: 2008-01-05 の日記のファイルがありません\n")) << japanese.out;
    EXPECT_TRUE(Contains(json.out, "\"detail\": \"no source day file for 2008-01-05\"")) << json.out;
    EXPECT_TRUE(Contains(json.out, "\"detail\": \"a file the backup does not have\"")) << json.out;
}

TEST(VerifyCommandTest, ADayThatConvertCouldNotWriteIsMissingAndItsBlockerExtra) {
    ConvertedDiary converted;
    // A folder already stands where the day file should go. Convert loses this one day, goes on
    // with the others and still reports the run as completed.
    fs::create_directories(converted.DayFile(2));  // makes creating the day file fail
    converted.options.json = true;
    // Calls the command directly because the printed JSON is needed here, not just the exit
    // status.
    const CommandResult convert = Capture(
        [&](std::FILE* m, std::ostream& o) { return RunConvertCommand(converted.options, m, o, false); });
    EXPECT_EQ(convert.status, kExitSomeDaysLost);
    for (const char* part : {"\"command\": \"convert\"", "\"completed\": true,", "\"daysInRange\": 31,",
                             "\"daysConverted\": 2,", "\"attachments\": 1,", "\"attachmentBytes\": 300,",
                             "\"day\": \"2008-01-02\",\n      \"reason\": \"writeFailed\"", "\"ok\": false"})
        EXPECT_TRUE(Contains(convert.out, part)) << part << "\n" << convert.out;

    // One failure shows as two problems: the day has no backup file, and the folder in its place
    // is something extra. The extra one has a null day, since a folder is not taken as any day's
    // file.
    const CommandResult verify = converted.Verify();
    EXPECT_EQ(verify.status, kExitSomeDaysLost);
    for (const char* part : {"\"kind\": \"missingBackup\",\n      \"day\": \"2008-01-02\"",
                             "\"kind\": \"extraFile\",\n      \"day\": null", "a folder among the backup day files",
                             "\"daysMatching\": 2,"})
        EXPECT_TRUE(Contains(verify.out, part)) << part << "\n" << verify.out;
}

TEST(VerifyCommandTest, RefusesWithoutItsFolders) {
    ConvertedDiary converted;
    // Points only the options elsewhere; the folder is never created. The refusal is in Japanese
    // although the language is English, and nothing goes to the report.
    converted.options.outputFolder = FolderTextOf(converted.temp.Path() / "nowhere");
    const CommandResult noOutput = converted.Verify();
    EXPECT_EQ(noOutput.status, kExitRefused);
    EXPECT_TRUE(Contains(noOutput.messages, "出力先フォルダが見つかりません。")) << noOutput.messages;
    EXPECT_TRUE(noOutput.out.empty());

    // A second diary, because the first one's output folder no longer exists and would be a reason
    // to refuse by itself.
    ConvertedDiary noBook;
    fs::remove(noBook.diary.Root() / "Rovanel.dat");
    EXPECT_EQ(noBook.Verify().status, kExitRefused);
}

TEST(VerifyCommandTest, ADamagedBackupDayIsNamedInTheDecodersOwnWordsOnce) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* detail;
    };
    // Mark 5 starts at 12 + 4 * 4 = 28 and needs the bytes up to 31, so a file of 30 bytes leaves
    // 2 of them. In the other row a zero at offset 4 breaks the first byte of the title's marker,
    // and decoding stops before any text is read.
    const Case cases[] = {
        {"cut inside the last mark", [](std::string& bytes) { bytes.resize(30); },
         "mark 5: file ends inside a 4-byte field at offset 28 (2 bytes left)"},
        {"no marker before the title", [](std::string& bytes) { bytes[4] = 0; },
         "title: no Unicode marker FF FE FF at offset 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConvertedDiary converted;
        ASSERT_EQ(converted.Convert(), kExitAllConverted);
        std::string bytes = ReadFileBytes(converted.DayFile(2));
        c.damage(bytes);
        WriteFileBytes(converted.DayFile(2), bytes);

        const VerifyReport report = converted.Report();
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_EQ(report.problems[0].kind, VerifyProblem::Kind::DamagedBackup);
        EXPECT_EQ(report.problems[0].detail, c.detail);
        // The path is directly followed by the detail and the line end, so a reason that was
        // wrapped or repeated would not match.
        const std::string line = "2008-01-02  backup day file damaged: " + Utf16ToUtf8(report.problems[0].path) + ": " +
                                 c.detail + "\n";
        const CommandResult result = converted.Verify();
        EXPECT_TRUE(Contains(result.out, line)) << line << result.out;
    }
}

// Comparing no day is no match: a range that misses the diary says so, in the
// summary's language, and fails; a diary that has no day at all matches its empty backup.
TEST(VerifyCommandTest, ARangeWithoutADayOfTheDiaryDoesNotMatch) {
    ConvertedDiary converted;
    ASSERT_EQ(converted.Convert(), kExitAllConverted);
    // A single day just after the last entry, still inside the month. Nothing differs, because
    // nothing is compared, and the run must fail all the same.
    converted.options.from = VariantDate::FromDay(2008, 1, 4);
    converted.options.to = VariantDate::FromDay(2008, 1, 4);
    CommandResult result = converted.Verify();
    EXPECT_EQ(result.status, kExitSomeDaysLost) << result.out;
    EXPECT_TRUE(Contains(result.out,
                         "no day of the range has a day file; the diary's days run from 2008-01-01 to "
                         "2008-01-03\n"))
        << result.out;
    EXPECT_TRUE(Contains(result.out, "Range:         2008-01-04 to 2008-01-04 (1 day)\n")) << result.out;
    EXPECT_TRUE(Contains(result.out, "Days compared: 0\n")) << result.out;
    EXPECT_TRUE(Contains(result.out, "The backup does NOT match the source.\n")) << result.out;

    SetLanguage(Language::Japanese);
    result = converted.Verify();
    SetLanguage(Language::English);
    EXPECT_TRUE(Contains(result.out, "期間のどの日にも日記がありません。日記は 2008-01-01 から 2008-01-03 までです\n"))
        << result.out;
    EXPECT_TRUE(Contains(result.out, "期間:       2008-01-04 から 2008-01-04（1日）\n")) << result.out;

    // The JSON gives the same outcome as a problem with a kind of its own, so a script need not
    // search for the sentence.
    converted.options.json = true;
    result = converted.Verify();
    EXPECT_TRUE(Contains(result.out, "\"kind\": \"emptyRange\"")) << result.out;

    // A diary with a book and a month folder but no day file. The folder gives the run a range
    // without giving it a day, and there are no first and last days to name, so the sentence about
    // them must not appear.
    TempFolder empty;
    OldDiaryFolder bare(empty.Path() / "diary");
    fs::create_directories(bare.Root() / "200801");
    bare.WriteBook();
    fs::create_directories(empty.Path() / "out");
    CommandOptions options;
    options.sourceFolder = FolderTextOf(bare.Root());
    options.outputFolder = FolderTextOf(empty.Path() / "out");
    const CommandResult none = Capture([&](std::FILE* m, std::ostream& o) { return RunVerifyCommand(options, m, o); });
    EXPECT_FALSE(Contains(none.out, "no day of the range")) << none.out;
}

}  // namespace
