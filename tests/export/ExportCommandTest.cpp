#include "cli/ExportCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ConvertCommand.h"
#include "oldformat/OldFormatWriter.h"
#include "platform/Utf8.h"
#include "tests/support/CommandCapture.h"
#include "tests/support/Patterns.h"
#include "tests/support/TempFolder.h"
#ifndef _WIN32
#include "tests/support/ChildProcess.h"
#include "tests/support/SmallDisk.h"

#include <sys/statvfs.h>
#endif

namespace fs = std::filesystem;

namespace {

CommandResult Export(const std::vector<std::string>& args) {
    std::vector<std::u16string> wide {u"export"};
    for (const std::string& arg : args) wide.push_back(Utf8ToUtf16(arg));
    const ParsedCommand command = ParseCommandLine(wide);
    EXPECT_EQ(command.kind, ParsedCommand::Kind::Export) << command.error;
    return Capture([&](std::FILE* messages, std::ostream& out) {
        return RunExportCommand(command.options, messages, out, false);
    });
}

std::string ReadText(const fs::path& path) { return ReadFileBytes(path); }
std::string PatternBytes(std::size_t size, int seed) {
    const auto bytes = Pattern(size, seed);
    return std::string(bytes.begin(), bytes.end());
}

class ExportCommandTest : public ::testing::Test {
protected:
    ExportCommandTest() : diary(temp.Path() / "diary") {
        fs::create_directories(diary.Root());
        diary.WriteBook();
    }

    void WriteDay(int year, int month, int day, std::u16string title = u"日記") {
        OldDay content;
        content.title = std::move(title);
        content.cells = TextCells(u"本文");
        diary.WriteDay(year, month, day, content);
    }

    std::string Diary() const { return diary.Root().string(); }
    std::string Out(const char* name = "out") const { return (temp.Path() / name).string(); }
    // The diary converted into temp/backup, as the command line converts it.
    void ConvertIntoBackup() {
        fs::create_directories(temp.Path() / "backup");
        ConvertOptions convert;
        convert.sourceFolder = FolderTextOf(diary.Root());
        convert.outputFolder = FolderTextOf(temp.Path() / "backup");
        ASSERT_EQ(
            Capture([&](std::FILE* m, std::ostream& o) { return RunConvertCommand(convert, m, o, false); }).status,
            kExitAllConverted);
    }

    TempFolder temp;
    OldDiaryFolder diary;
};

// Every file of a folder, by its path inside it, with its bytes.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file()) files[fs::relative(item.path(), folder).generic_string()] = ReadText(item.path());
    return files;
}

// Reading ahead, preparing days on both threads and writing the
// waiting HTML pages on two threads change no byte of any format.
TEST_F(ExportCommandTest, OneThreadAndTwoWriteTheSameBytes) {
    for (int year = 2010; year <= 2012; ++year) {
        for (int day = 1; day <= 20; ++day) {
            OldDay content;
            content.title = u"日記 " + Utf8ToUtf16(std::to_string(year));
            content.cells = TextCells(u"本文 # [x](y) 行\n二行目 " + Utf8ToUtf16(std::to_string(day)));
            if (day % 4 == 0) {
                const std::u16string name = u"p" + Utf8ToUtf16(std::to_string(year * 100 + day)) + u".jpg";
                content.slots[0] = {name, u"写真"};
                diary.WriteAttachment(year, 3, name, Pattern(2000 + day, day));
            }
            diary.WriteDay(year, 3, day, content);
        }
    }
    for (const char* format : {"markdown", "html", "dayone"}) {
        SCOPED_TRACE(format);
        const std::string two = Out((std::string("two-") + format).c_str());
        const std::string one = Out((std::string("one-") + format).c_str());
        ASSERT_EQ(Export({Diary(), two, "--format", format}).status, 0);
        ASSERT_EQ(Export({Diary(), one, "--format", format, "--threads", "1"}).status, 0);
        const auto twoFiles = FolderBytes(two);
        EXPECT_FALSE(twoFiles.empty());
        EXPECT_TRUE(twoFiles == FolderBytes(one));
    }
}

TEST_F(ExportCommandTest, RefusesBeforeWritingAnything) {
    WriteDay(2010, 5, 1);
    fs::create_directories(temp.Path() / "used");
    WriteFileBytes(temp.Path() / "used" / "keep.txt", "mine");
    fs::create_directories(temp.Path() / "nothing");
    fs::create_directories(temp.Path() / "emptybackup" / "Diary1");
    WriteFileBytes(temp.Path() / "emptybackup" / "dnbackup.txt", "x");
    // What a conversion stopped part-way leaves: day files and its mark, no record.
    fs::create_directories(temp.Path() / "unfinished" / "Diary1");
    WriteFileBytes(temp.Path() / "unfinished" / "Diary1" / "20100501.dat", "x");
    WriteFileBytes(temp.Path() / "unfinished" / "pelorin-unfinished.txt", "no backup\n");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {"output holds a file", {Diary(), Out("used"), "--format", "markdown"}, "is not empty"},
        {"neither kind of source", {Out("nothing"), Out(), "--format", "html"}, "is neither an old diary"},
        {"a stopped conversion's folder",
         {Out("unfinished"), Out(), "--format", "html"},
         "is the folder of a conversion that stopped part-way"},
        {"backup without day files", {Out("emptybackup"), Out(), "--format", "markdown"}, "holds no day file"},
        // As convert refuses it, and the dialog: an export of no day is no diary.
        {"a range without a day file",
         {Diary(), Out(), "--format", "html", "--from", "2011-01-01", "--to", "2011-01-31"},
         "no day of the range has a day file; the diary's days run from 2010-05-01 to 2010-05-01"},
        {"output inside a missing folder", {Diary(), Out("no/such/folder"), "--format", "dayone"}, "cannot be created"},
    };
    for (const Case& c : cases) {
        const CommandResult result = Export(c.args);
        EXPECT_EQ(result.status, kExitRefused) << c.what;
        EXPECT_NE(result.messages.find(c.message), std::string::npos) << c.what << ": " << result.messages;
        EXPECT_TRUE(result.out.empty()) << c.what;
    }
    EXPECT_FALSE(fs::exists(temp.Path() / "out")) << "a refused export made its output folder";
    EXPECT_EQ(ReadText(temp.Path() / "used" / "keep.txt"), "mine");
}

TEST_F(ExportCommandTest, EveryDayIsExportedOrNamedWithItsReason) {
    WriteDay(2010, 5, 1);
    WriteDay(2010, 5, 2);
    WriteFileBytes(diary.DayFile(2010, 5, 2), ReadText(diary.DayFile(2010, 5, 2)).substr(0, 12));  // damaged
    OldDay refused;
    refused.title = u"外への名前";
    refused.cells = TextCells(u"x");
    refused.slots[0] = {u"sub/outside.bin", u""};  // exists, but the name reaches outside the month folder
    refused.slots[1] = {u"gone.bin", u""};
    diary.WriteDay(2010, 5, 3, refused);
    fs::create_directories(diary.MonthFolder(2010, 5) / "sub");
    WriteFileBytes(diary.MonthFolder(2010, 5) / "sub" / "outside.bin", "secret");

    for (const char* format : {"markdown", "html", "dayone"}) {
        const std::string out = Out(format);
        const CommandResult result = Export({Diary(), out, "--format", format, "--json"});
        EXPECT_EQ(result.status, kExitSomeDaysLost) << format << result.messages;
        EXPECT_NE(result.out.find("\"daysExported\": 2"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\"reason\": \"damaged\""), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\"problem\": \"refused\""), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\"problem\": \"missing\""), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\"sourceKind\": \"oldDiary\""), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\"ok\": false"), std::string::npos) << result.out;

        const CommandResult text = Export({Diary(), out + "-text", "--format", format});
        EXPECT_NE(text.out.find("2010-05-02  source day file damaged"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("slot 0 \"sub/outside.bin\": name would reach outside"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("(old diary)"), std::string::npos) << text.out;
    }
    EXPECT_FALSE(fs::exists(temp.Path() / "markdown" / "attachments" / "2010-05-03"));
}

TEST_F(ExportCommandTest, UnsafeNamesAreChangedAndListed) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows cannot hold these names in a diary folder";
#endif
    OldDay day;
    day.title = u"名前";
    day.cells = TextCells(u"x");
    const std::u16string names[] = {u"CON.txt", u"a*b?.txt", u"memo.", u"Photo.png", u"PHOTO.png"};
    for (int slot = 0; slot < 5; ++slot) {
        day.slots[slot] = {names[slot], u""};
        diary.WriteAttachment(2011, 2, names[slot], Pattern(100 + slot, slot));
    }
    diary.WriteDay(2011, 2, 3, day);

    const CommandResult result = Export({Diary(), Out(), "--format", "markdown"});
    EXPECT_EQ(result.status, kExitAllConverted) << result.messages << result.out;
    const fs::path folder = temp.Path() / "out" / "attachments" / "2011-02-03";
    const char* const saved[] = {"_CON.txt", "a_b_.txt", "memo_", "Photo.png", "PHOTO (2).png"};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(ReadText(folder / saved[slot]), PatternBytes(100 + slot, slot)) << saved[slot];
        if (slot == 3) continue;  // its own name
        EXPECT_NE(result.out.find("slot " + std::to_string(slot) + " \"" + Utf16ToUtf8(names[slot]) + "\" saved as \"" +
                                  saved[slot] + "\""),
                  std::string::npos)
            << result.out;
    }
    EXPECT_NE(result.out.find("Names changed:      4\n"), std::string::npos) << result.out;
    const std::string note = ReadText(temp.Path() / "out" / "2011" / "2011-02-03.md");
    EXPECT_NE(note.find("](../attachments/2011-02-03/PHOTO%20%282%29.png)"), std::string::npos) << note;
}

TEST_F(ExportCommandTest, BackupRangeRunsFromItsFirstToItsLastDayFile) {
    WriteDay(2012, 3, 4);
    WriteDay(2012, 7, 9);
    ASSERT_NO_FATAL_FAILURE(ConvertIntoBackup());
    // A damaged backup day file is named, the other day exported.
    const fs::path damaged = temp.Path() / "backup" / "Diary1" / "20120709.dat";
    WriteFileBytes(damaged, ReadText(damaged).substr(0, 20));

    const CommandResult result = Export({(temp.Path() / "backup").string(), Out(), "--format", "markdown"});
    EXPECT_EQ(result.status, kExitSomeDaysLost) << result.messages;
    EXPECT_NE(result.out.find("(backup folder)"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Range:              2012-03-04 to 2012-07-09\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("2012-07-09  source day file damaged: " + damaged.string()), std::string::npos)
        << result.out;
    EXPECT_TRUE(fs::exists(temp.Path() / "out" / "2012" / "2012-03-04.md"));
    EXPECT_FALSE(fs::exists(temp.Path() / "out" / "2012" / "2012-07-09.md"));
}

// A backup whose conversion stopped on a day but had written its record
// first: the day of the incomplete file is named, with the file and why, and
// the days before it are exported; a day written whole beside a leftover is read whole.
TEST_F(ExportCommandTest, ABackupCutShortNamesTheDayItsConversionStoppedOn) {
    for (int day = 1; day <= 5; ++day) WriteDay(2012, 3, day);
    ASSERT_NO_FATAL_FAILURE(ConvertIntoBackup());
    const fs::path days = temp.Path() / "backup" / "Diary1";
    const fs::path cut = days / "~20120304.dat.partial";
    WriteFileBytes(cut, ReadText(days / "20120304.dat").substr(0, 30));
    fs::remove(days / "20120304.dat");
    fs::remove(days / "20120305.dat");
    WriteFileBytes(days / "~20120302.dat.partial", "left beside a whole day file");

    const CommandResult result = Export({(temp.Path() / "backup").string(), Out(), "--format", "markdown"});
    EXPECT_EQ(result.status, kExitSomeDaysLost) << result.messages;
    EXPECT_NE(result.out.find("Range:              2012-03-01 to 2012-03-04\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Days exported:      3\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("2012-03-04  source day file damaged: " + cut.string() +
                              ": incomplete: the conversion that wrote this backup stopped at this day"),
              std::string::npos)
        << result.out;
    EXPECT_TRUE(fs::exists(temp.Path() / "out" / "2012" / "2012-03-02.md"));
    EXPECT_FALSE(fs::exists(temp.Path() / "out" / "2012" / "2012-03-04.md"));
}

#ifndef _WIN32
// What a child exporting onto a full disk tells: the days the summary counts
// as exported ("converted DAY"), the pages or notes on disk ("on disk DAY"),
// the count exported ("exported N").
struct FullDiskReport {
    std::set<std::string> converted;
    std::set<std::string> onDisk;
    long exported = -1;
};

std::string ConvertedLines(const std::string& json) {
    std::string lines;
    const std::regex outcome("\"day\": \"([0-9-]+)\",\\s*\"outcome\": \"converted\"");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), outcome); it != std::sregex_iterator(); ++it)
        lines += "converted " + (*it)[1].str() + "\n";
    return lines;
}

FullDiskReport ReadFullDiskReport(const std::string& output) {
    FullDiskReport report;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("converted ", 0) == 0) report.converted.insert(line.substr(10));
        if (line.rfind("on disk ", 0) == 0) report.onDisk.insert(line.substr(8));
        if (line.rfind("exported ", 0) == 0) report.exported = std::stol(line.substr(9));
    }
    return report;
}

// The report of a child that exported onto a disk it filled: the child ended
// normally and the export with status 3. Skips the test when the child could
// not mount its disk; callers return when the test is skipped or has failed.
void ReadFilledDiskReport(const ChildResult& child, FullDiskReport& report) {
    ASSERT_TRUE(child.exitedNormally) << child.output;
    if (child.output.rfind("skipped: ", 0) == 0) GTEST_SKIP() << child.output;
    report = ReadFullDiskReport(child.output);
    EXPECT_NE(child.output.find("status 3\n"), std::string::npos) << child.output;
}

// What an HTML export of 2012 and 2013 left: its status, the days it counts
// as exported, the day pages on disk, and any spool of pages left behind.
std::string HtmlExportReport(const CommandResult& result, const fs::path& out) {
    std::string report = "status " + std::to_string(result.status) + "\n";
    report += ConvertedLines(result.out);
    for (const char* year : {"2012", "2013"}) {
        if (!fs::exists(out / year)) continue;
        for (const auto& item : fs::directory_iterator(out / year)) {
            const std::string stem = item.path().stem().string();
            if (item.path().extension() == ".html" && stem.size() == 10) report += "on disk " + stem + "\n";
        }
    }
    for (const auto& item : fs::directory_iterator(out))
        if (item.path().filename().string().find("pages") != std::string::npos)
            report += "left " + item.path().filename().string() + "\n";
    return report;
}

// A disk that fills in mid-export: every day the summary counts as exported
// has its page or note on disk, whole, and no other day does; a Day One
// journal whose archive could not be finished exports none.
TEST_F(ExportCommandTest, OnAFullDiskCountsOnlyWhatIsOnTheDisk) {
    for (int day = 1; day <= 12; ++day) {
        OldDay content;
        content.title = u"写真の日";
        content.cells = TextCells(u"本文");
        content.slots[0] = {u"p.jpg", u""};
        diary.WriteAttachment(2013, 1, u"p" + Utf8ToUtf16(std::to_string(day)) + u".jpg", Pattern(30 * 1024, day));
        content.slots[0].fileName = u"p" + Utf8ToUtf16(std::to_string(day)) + u".jpg";
        diary.WriteDay(2013, 1, day, content);
    }
    struct Case {
        const char* format;
        const char* extension;  // of a day's page or note; empty for the archive
    };
    for (const Case& c : {Case {"markdown", ".md"}, Case {"html", ".html"}, Case {"dayone", ""}}) {
        SCOPED_TRACE(c.format);
        const fs::path out = temp.Path() / (std::string("full-") + c.format);
        fs::create_directories(out);
        const ChildResult child = RunInChild([&] {
            const std::string why = MountPrivateTmpfs(out, "size=192k");
            if (!why.empty()) return "skipped: " + why;
            const CommandResult result = Export({Diary(), out.string(), "--format", c.format, "--json"});
            std::string report = "status " + std::to_string(result.status) + "\n";
            const std::regex exported("\"daysExported\": ([0-9]+)");
            std::smatch match;
            if (std::regex_search(result.out, match, exported)) report += "exported " + match[1].str() + "\n";
            report += ConvertedLines(result.out);
            if (fs::exists(out / "2013")) {
                for (const auto& item : fs::directory_iterator(out / "2013")) {
                    const std::string name = item.path().filename().string();
                    if (item.path().extension() == c.extension)
                        report += "on disk " + item.path().stem().string() + "\n";
                }
            }
            if (fs::exists(out / "Pelorin.zip")) report += "archive\n";
            return report;
        });
        FullDiskReport report;
        ReadFilledDiskReport(child, report);
        if (HasFatalFailure() || IsSkipped()) return;
        const auto& [converted, onDisk, exported] = report;
        EXPECT_EQ(exported, static_cast<long>(converted.size())) << child.output;
        if (std::string(c.extension).empty()) {
            EXPECT_EQ(child.output.find("archive"), std::string::npos) << child.output;
            EXPECT_EQ(exported, 0) << child.output;
        } else {
            EXPECT_EQ(converted, onDisk) << child.output;
            EXPECT_GT(exported, 0) << child.output;  // the disk filled in mid-export, not before it
            EXPECT_LT(exported, 12) << child.output;
        }
    }
}

// The pages of 2012 wait for 2013, which shares their days; the disk fills
// among the pictures of 2013. The days of 2013 written by then count and are
// on disk though the days before them are not, and the waiting pages leave
// nothing behind.
TEST_F(ExportCommandTest, OnAFullDiskPagesWaitingForALaterYearCountOnlyOnceWritten) {
    for (int day = 1; day <= 12; ++day) {
        OldDay content;
        content.title = u"去年の日";
        content.cells = TextCells(u"本文");
        diary.WriteDay(2012, 1, day, content);
        content.title = u"写真の日";
        content.slots[0] = {u"p.jpg", u""};
        content.slots[0].fileName = u"p" + Utf8ToUtf16(std::to_string(day)) + u".jpg";
        diary.WriteAttachment(2013, 1, content.slots[0].fileName, Pattern(30 * 1024, day));
        diary.WriteDay(2013, 1, day, content);
    }
    const fs::path out = temp.Path() / "full-years";
    fs::create_directories(out);
    const ChildResult child = RunInChild([&] {
        const std::string why = MountPrivateTmpfs(out, "size=192k");
        if (!why.empty()) return "skipped: " + why;
        return HtmlExportReport(Export({Diary(), out.string(), "--format", "html", "--json"}), out);
    });
    FullDiskReport report;
    ReadFilledDiskReport(child, report);
    if (HasFatalFailure() || IsSkipped()) return;
    const auto& [converted, onDisk, exported] = report;
    EXPECT_EQ(converted, onDisk) << child.output;
    EXPECT_FALSE(converted.empty()) << child.output;  // the disk filled among 2013's days, not before them
    for (const std::string& day : converted) EXPECT_EQ(day.substr(0, 4), "2013") << child.output;
    EXPECT_LT(converted.size(), 12u) << child.output;
    EXPECT_EQ(child.output.find("left "), std::string::npos) << child.output;
}

// The pages of 2012 wait for 2013 and are written last, on two threads; the
// disk fills among them. Each of them counts only if it is on disk, whole,
// every day of 2013 was written before them, and the spool leaves nothing.
TEST_F(ExportCommandTest, OnAFullDiskWhileTheWaitingPagesAreWrittenEachCountsOnlyOnDisk) {
    for (int day = 1; day <= 12; ++day) {
        OldDay content;
        content.title = u"去年の日";
        content.cells = TextCells(std::u16string(6000, u'日'));
        diary.WriteDay(2012, 1, day, content);
        content.title = u"今年の日";
        content.cells = TextCells(u"短い");
        diary.WriteDay(2013, 1, day, content);
    }
    const fs::path probe = temp.Path() / "probe";
    const fs::path out = temp.Path() / "full-waiting";
    fs::create_directories(probe);
    fs::create_directories(out);
    const ChildResult child = RunInChild([&] {
        // The same export on a disk large enough tells how many blocks each part takes.
        std::string why = MountPrivateTmpfs(probe, "size=64m");
        if (!why.empty()) return "skipped: " + why;
        if (Export({Diary(), probe.string(), "--format", "html"}).status != 0) return std::string("probe failed");
        struct statvfs disk {};
        if (::statvfs(probe.c_str(), &disk) != 0) return std::string("statvfs failed");
        const std::uint64_t used = disk.f_blocks - disk.f_bfree;
        std::uint64_t pageBlocks = 0, pageBytes = 0;
        for (const auto& item : fs::directory_iterator(probe / "2012")) {
            if (item.path().stem().string().size() != 10) continue;  // a day's page
            pageBytes += fs::file_size(item.path());
            pageBlocks += (fs::file_size(item.path()) + 4095) / 4096;
        }
        // Before the waiting pages: all the rest and the spool (about their bytes); then half of them fit.
        const std::uint64_t blocks = used - pageBlocks + (pageBytes + 4095) / 4096 + pageBlocks / 2;
        why = MountPrivateTmpfs(out, "size=" + std::to_string(blocks * 4096));
        if (!why.empty()) return "skipped: " + why;
        return HtmlExportReport(Export({Diary(), out.string(), "--format", "html", "--json"}), out);
    });
    FullDiskReport report;
    ReadFilledDiskReport(child, report);
    if (HasFatalFailure() || IsSkipped()) return;
    const auto& [converted, onDisk, exported] = report;
    EXPECT_EQ(converted, onDisk) << child.output;
    std::size_t waitingWritten = 0;
    for (const std::string& day : converted) waitingWritten += day.substr(0, 4) == "2012" ? 1 : 0;
    EXPECT_EQ(converted.size() - waitingWritten, 12u) << child.output;  // the disk filled only among the waiting pages
    EXPECT_GT(waitingWritten, 0u) << child.output;
    EXPECT_LT(waitingWritten, 12u) << child.output;
    EXPECT_EQ(child.output.find("left "), std::string::npos) << child.output;
}

#endif

}  // namespace
