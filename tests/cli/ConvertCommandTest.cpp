/*
 * Runs the convert command against a small old-format diary in a temporary folder and checks its
 * exit status, its messages and its printed summary. The fixture prepares a source folder with a
 * book but no days, and an empty output folder; a test then writes the days it needs, may set a
 * range, and calls Convert. Messages and summary are captured apart, because a run reports in
 * Japanese even while the summary is in English. The output folder can take one conversion only: a
 * second run into it is refused.
 */
#include "cli/ConvertCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "cli/Language.h"
#include "oldformat/OldFormatWriter.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "tests/support/CommandCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Returns the exit status together with both outputs, so a test can tell a line of the summary
// from a message.
CommandResult Convert(const ConvertOptions& options) {
    return Capture(
        [&](std::FILE* messages, std::ostream& out) { return RunConvertCommand(options, messages, out, false); });
}

class ConvertCommandTest : public ::testing::Test {
protected:
    // Both folders must exist before the book is written and before their texts are taken. No
    // month folder is made here, so a test that writes no day has no range to fall back on.
    ConvertCommandTest() : diary(temp.Path() / "source") {
        fs::create_directories(diary.Root());
        fs::create_directories(temp.Path() / "output");
        diary.WriteBook();
        options.sourceFolder = FolderTextOf(diary.Root());
        options.outputFolder = FolderTextOf(temp.Path() / "output");
    }

    void WriteDay(int year, int month, int day) {
        OldDay content;
        content.title = u"日記";
        content.cells = TextCells(u"本文");
        diary.WriteDay(year, month, day, content);
    }

    // Declared before the diary because members are built in this order and the diary's root is a
    // path inside this folder.
    TempFolder temp;
    OldDiaryFolder diary;
    ConvertOptions options;
};

// With no dates given, the range runs from the first day of the earliest month folder to the last
// day of the latest one, not from first to last entry: 31 days of December, 31 of January and 29
// of February in a leap year make 91. Had "notes" or "200813" been taken for a month, the count
// would be different.
TEST_F(ConvertCommandTest, DefaultRangeSpansTheMonthFolders) {
    WriteDay(2007, 12, 31);
    WriteDay(2008, 2, 29);
    fs::create_directories(diary.Root() / "notes");   // not a month folder
    fs::create_directories(diary.Root() / "200813");  // no such month

    const CommandResult result = Convert(options);

    EXPECT_EQ(result.status, kExitAllConverted) << result.messages;
    EXPECT_NE(result.out.find("Days in range:      91\n"), std::string::npos) << result.out;  // Dec to Feb
    EXPECT_NE(result.out.find("Days converted:     2\n"), std::string::npos) << result.out;
    EXPECT_NE(result.messages.find("コンバートが終了しました。"), std::string::npos);
}

TEST_F(ConvertCommandTest, ExitStatusTellsWhatHappened) {
    WriteDay(2008, 1, 1);
    WriteDay(2008, 1, 2);
    const auto bytes = ReadFileBytes(diary.DayFile(2008, 1, 2));
    // Ten bytes are too few for a whole day, so the file is found but cannot be decoded. The first
    // day stays good, which shows that one damaged day does not stop the run.
    WriteFileBytes(diary.DayFile(2008, 1, 2), bytes.substr(0, 10));

    const CommandResult damaged = Convert(options);
    EXPECT_EQ(damaged.status, kExitSomeDaysLost);
    // The source folder's text already ends in a separator, so the month's name is appended
    // directly. The day file is named by its day alone, "02.dat", inside "200801".
    EXPECT_NE(damaged.messages.find("日記データの読み込みにエラーが発生しました。\n" +
                                    Utf16ToUtf8(options.sourceFolder + u"200801" + kPathSeparator + u"02.dat")),
              std::string::npos)
        << damaged.messages;
    EXPECT_NE(damaged.out.find("2008-01-02  source day file damaged"), std::string::npos) << damaged.out;

    const CommandResult inUse = Convert(options);  // the folder now holds dnbackup.txt
    EXPECT_EQ(inUse.status, kExitRefused);
    EXPECT_EQ(inUse.messages, "pelorin: the output folder " + Utf16ToUtf8(options.outputFolder) +
                                  " is not empty; give a new or empty folder\n");
    // A refusal is worded in the language the command line speaks, as its summaries are.
    SetLanguage(Language::Japanese);
    // The language is shared by the whole process, so it is put back before the checks, and later
    // tests find English again.
    const CommandResult inUseJapanese = Convert(options);
    SetLanguage(Language::English);
    EXPECT_EQ(inUseJapanese.status, kExitRefused);
    EXPECT_EQ(inUseJapanese.messages, "pelorin: 出力先フォルダ " + Utf16ToUtf8(options.outputFolder) +
                                          " は空ではありません。新規作成した空のフォルダを指定してください\n");
}

TEST_F(ConvertCommandTest, ARangeThatEndsBeforeItStartsIsRefusedBeforeWriting) {
    WriteDay(2008, 3, 1);
    // Only the start is given. The end still comes from the month folder 200803, so the two cross
    // by one day.
    options.from = VariantDate::FromDay(2008, 4, 1);  // after the default end, 2008-03-31
    const CommandResult result = Convert(options);
    EXPECT_EQ(result.status, kExitRefused);
    EXPECT_NE(result.messages.find("2008-04-01 is after the last day 2008-03-31"), std::string::npos)
        << result.messages;
    EXPECT_TRUE(fs::is_empty(temp.Path() / "output"));
}

// As the dialog refuses it: nothing to convert, nothing written, the diary's days named.
TEST_F(ConvertCommandTest, ARangeWithoutADayOfTheDiaryIsRefusedBeforeWriting) {
    WriteDay(2008, 3, 1);
    WriteDay(2008, 3, 9);
    // The range lies in the gap between the two entries. It is valid in itself and inside the
    // month folder, so the refusal can only come from finding no day file in it.
    options.from = VariantDate::FromDay(2008, 3, 2);
    options.to = VariantDate::FromDay(2008, 3, 8);
    const CommandResult result = Convert(options);
    EXPECT_EQ(result.status, kExitRefused);
    EXPECT_EQ(result.messages,
              "pelorin: no day of the range has a day file; the diary's days run from 2008-03-01 to 2008-03-09\n");
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(fs::is_empty(temp.Path() / "output"));
}

// The fixture's diary has a book and nothing else, so neither the options nor the folders can
// supply a range.
TEST_F(ConvertCommandTest, NoMonthFoldersAndNoDatesIsRefused) {
    const CommandResult result = Convert(options);
    EXPECT_EQ(result.status, kExitRefused);
    EXPECT_NE(result.messages.find("no month folder"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(temp.Path() / "output"));
}

TEST_F(ConvertCommandTest, SummaryCountsAttachmentsAndListsTheOnesLeftOut) {
    OldDay content;
    content.title = u"添付";
    // Four slots, three ways to end: two files that exist (100 + 23 = 123 bytes), one name without
    // a file, and one name that climbs out of the month folder. Slots are counted from 0 in the
    // report.
    content.slots[0] = {u"a.bin", u""};
    content.slots[1] = {u"b.bin", u""};
    content.slots[2] = {u"gone.bin", u""};
    content.slots[3] = {u"..\\up.bin", u""};
    diary.WriteDay(2008, 5, 5, content);
    diary.WriteAttachment(2008, 5, u"a.bin", std::vector<std::uint8_t>(100, 1));
    diary.WriteAttachment(2008, 5, u"b.bin", std::vector<std::uint8_t>(23, 2));

    const CommandResult result = Convert(options);

    // The refused name is a loss; the missing file alone would not be.
    EXPECT_EQ(result.status, kExitSomeDaysLost);
    EXPECT_NE(result.out.find("Attachments:        2 (123 bytes)"), std::string::npos) << result.out;
    EXPECT_NE(
        result.out.find(
            "Attachments left out: 2 (1 missing from the diary itself, 1 that exist but could not be brought over)"),
        std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("slot 2 \"gone.bin\": file not found"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("slot 3 \"..\\up.bin\": name would reach outside"), std::string::npos) << result.out;
}

// The counterpart of the test above: a file the diary lost itself is listed, but the status stays
// that of a full conversion.
TEST_F(ConvertCommandTest, AttachmentsTheDiaryItselfLacksAreListedButNoFailure) {
    OldDay content;
    content.slots[0] = {u"deleted long ago.jpg", u""};
    diary.WriteDay(2008, 5, 5, content);

    const CommandResult result = Convert(options);

    EXPECT_EQ(result.status, kExitAllConverted) << result.out;
    EXPECT_NE(result.out.find("slot 0 \"deleted long ago.jpg\": file not found"), std::string::npos) << result.out;
}

}  // namespace
