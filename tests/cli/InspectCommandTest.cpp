#include "cli/InspectCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cli/TerminalObserver.h"
#include "conversion/RunConversion.h"
#include "oldformat/OldFormatWriter.h"
#include "platform/Utf8.h"
#include "tests/support/CommandCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Every path under the folder with its size: what "writes nothing" is checked against.
std::map<std::string, std::uintmax_t> Snapshot(const fs::path& folder) {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path().string()] = entry.is_regular_file() ? entry.file_size() : 0;
    return files;
}

class InspectCommandTest : public ::testing::Test {
protected:
    InspectCommandTest() : diary(temp.Path() / "source") {
        fs::create_directories(diary.Root());
        fs::create_directories(temp.Path() / "output");
        diary.WriteBook();
        options.sourceFolder = FolderTextOf(diary.Root());
        options.outputFolder = FolderTextOf(temp.Path() / "output");
    }

    void WriteDay(int year, int month, int day, const OldDay& content = Plain()) {
        diary.WriteDay(year, month, day, content);
    }
    static OldDay Plain() {
        OldDay content;
        content.title = u"日記";
        content.cells = TextCells(u"本文");
        return content;
    }
    // A damaged January 2, attachments found, missing and refused on January 1,
    // and day files on either side of January.
    void WriteMixedDiary() {
        OldDay first = Plain();
        first.slots[0] = {u"a.bin", u"一"};
        first.slots[1] = {u"gone.bin", u""};
        first.slots[2] = {u"..\\up.bin", u""};
        first.slots[3] = {u"b.bin", u""};
        WriteDay(2008, 1, 1, first);
        diary.WriteAttachment(2008, 1, u"a.bin", std::vector<std::uint8_t>(100, 1));
        diary.WriteAttachment(2008, 1, u"b.bin", std::vector<std::uint8_t>(23, 2));
        WriteDay(2008, 1, 2);
        WriteFileBytes(diary.DayFile(2008, 1, 2), ReadFileBytes(diary.DayFile(2008, 1, 2)).substr(0, 15));
        WriteDay(2008, 1, 31);
        WriteDay(2007, 12, 30);
        WriteDay(2008, 2, 1);
        fs::create_directories(diary.MonthFolder(2008, 2));
        WriteFileBytes(diary.MonthFolder(2008, 2) / "30.dat", "no such day");
        options.from = VariantDate::FromDay(2008, 1, 1);
        options.to = VariantDate::FromDay(2008, 1, 31);
    }
    CommandResult Inspect() {
        return Capture([&](std::FILE* m, std::ostream& o) { return RunInspectCommand(options, m, o); });
    }

    TempFolder temp;
    OldDiaryFolder diary;
    CommandOptions options;
};

TEST_F(InspectCommandTest, AgreesWithWhatConvertThenDoesAndWritesNothing) {
    WriteMixedDiary();
    const auto before = Snapshot(temp.Path());
    CSourceFolder source(options.sourceFolder);
    const InspectReport report = InspectSource(source, diary.DiaryKey(), *options.from, *options.to);
    EXPECT_EQ(Snapshot(temp.Path()), before);

    std::FILE* messages = std::tmpfile();
    TerminalObserver observer(messages, false);
    const RunResult result = RunConversion(
        {options.sourceFolder, options.outputFolder, *options.from, *options.to, options.settings}, observer);
    ASSERT_EQ(result.outcome, RunOutcome::Completed);
    std::fclose(messages);
    const RunAccount& converted = result.account;

    EXPECT_EQ(report.account.daysWithDayFile, 3);
    EXPECT_EQ(report.account.daysInRange, converted.daysInRange);
    EXPECT_EQ(report.account.daysConverted, converted.daysConverted);
    EXPECT_EQ(report.account.attachments, converted.attachments);
    EXPECT_EQ(report.account.attachmentBytes, converted.attachmentBytes);
    ASSERT_EQ(report.account.failedDays.size(), converted.failedDays.size());
    for (std::size_t i = 0; i < converted.failedDays.size(); ++i) {
        EXPECT_EQ(FormatDay(report.account.failedDays[i].day), FormatDay(converted.failedDays[i].day));
        EXPECT_EQ(report.account.failedDays[i].failure.path, converted.failedDays[i].failure.path);
        EXPECT_EQ(report.account.failedDays[i].failure.Text(), converted.failedDays[i].failure.Text());
    }
    ASSERT_EQ(report.account.attachmentsLeftOut.size(), converted.attachmentsLeftOut.size());
    for (std::size_t i = 0; i < converted.attachmentsLeftOut.size(); ++i) {
        const auto& inspected = report.account.attachmentsLeftOut[i];
        const auto& left = converted.attachmentsLeftOut[i];
        EXPECT_EQ(FormatDay(inspected.day), FormatDay(left.day));
        EXPECT_EQ(inspected.attachment.slot, left.attachment.slot);
        EXPECT_EQ(inspected.attachment.outcome, left.attachment.outcome);
    }
    // The numbers themselves, so that two wrong counts cannot agree.
    EXPECT_EQ(converted.daysConverted, 2);
    EXPECT_EQ(converted.attachments, 2);
    EXPECT_EQ(converted.attachmentBytes, 123u);
    EXPECT_EQ(converted.attachmentsLeftOut.size(), 2u);
}

TEST_F(InspectCommandTest, ReportsEntriesOutsideTheRangeDamageAndLostAttachments) {
    WriteMixedDiary();
    const CommandResult result = Inspect();
    EXPECT_EQ(result.status, kExitSomeDaysLost) << result.messages;
    for (const char* line : {
             "Range:                2008-01-01 to 2008-01-31 (31 days)\n",
             "Entries found:        2007-12-30 to 2008-02-01\n",
             "Days with a day file: 3\n",
             "Days readable:        2\n",
             "Damaged day files:    1\n",
             "Attachments:          2 found (123 bytes), 1 missing, 0 unreadable, 1 refused names, 0 too large, 0 "
             "links "
             "outside, 0 changed while read\n",
             "Days outside range:   2 (2007-12-30 to 2008-02-01; not converted with this range)\n",
             "  2008-01-02  source day file damaged: ",
             "  2008-01-01  slot 1 \"gone.bin\": file not found",
             "  2008-01-01  slot 2 \"..\\up.bin\": name would reach outside",
         })
        EXPECT_TRUE(Contains(result.out, line)) << line << "\n" << result.out;

    options.json = true;
    const CommandResult json = Inspect();
    EXPECT_EQ(json.status, kExitSomeDaysLost);
    for (const char* part :
         {"{\n  \"command\": \"inspect\",", "\"firstEntry\": \"2007-12-30\",", "\"daysWithDayFile\": 3,",
          "\"daysReadable\": 2,", "\"attachmentBytes\": 123,",
          "\"slot\": 2,\n      \"name\": \"..\\\\up.bin\",\n      \"problem\": \"refused\"",
          "\"daysOutsideRange\": [\n    \"2007-12-30\",\n    \"2008-02-01\"\n  ],", "\"ok\": false\n}\n"})
        EXPECT_TRUE(Contains(json.out, part)) << part << "\n" << json.out;
}

TEST_F(InspectCommandTest, ACleanFolderExitsZeroAndNoBookIsRefused) {
    WriteDay(2008, 3, 3);
    const CommandResult clean = Inspect();
    EXPECT_EQ(clean.status, kExitAllConverted) << clean.out;
    EXPECT_TRUE(Contains(clean.out, "Range:                2008-03-01 to 2008-03-31 (31 days)\n")) << clean.out;
    EXPECT_TRUE(Contains(clean.out, "Days outside range:   0\n")) << clean.out;

    fs::remove(diary.Root() / "Rovanel.dat");
    const CommandResult noBook = Inspect();
    EXPECT_EQ(noBook.status, kExitRefused);
    EXPECT_TRUE(Contains(noBook.messages, "the diary book (Rovanel.dat) is not in the folder")) << noBook.messages;
    EXPECT_TRUE(noBook.out.empty());
}

}  // namespace
