// Failures of the output side made by the operating system itself: a file size
// limit (RLIMIT_FSIZE, SIGXFSZ ignored), a tiny tmpfs mounted in a private mount
// namespace, and folders placed where a file must be created. Each run happens
// in a forked child, so limits and mounts never reach the test runner; the
// child sends back what the user saw and what the output folder holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/ConvertCommand.h"
#include "conversion/RunConversion.h"
#include "oldformat/OldFormatWriter.h"
#include "platform/FileException.h"
#include "platform/Utf8.h"
#include "tests/support/BackupDecoder.h"
#include "tests/support/Bytes.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/CommandCapture.h"
#include "tests/support/Patterns.h"
#include "tests/support/RecordingObserver.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TaggedItems.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kFinished = Utf16ToUtf8(
    u"コンバートが終了しました。\nヨルダム２の「バックアップ復元」機能より、出力先フォルダを指定して読み込んでください"
    u"。");
const std::string kDayWriteError = "日記データの書き込みにエラーが発生しました。";
const std::string kDayDamaged = "日記データの読み込みにエラーが発生しました。";
const std::string kRecordCannotBeCreated = "バックアップ記録ファイルが作成できません。";
const std::string kNoDayConverted = "コンバートできた日がありませんでした。\n出力先フォルダには何も残していません。";
constexpr char kDirectory[] = "<folder>";
constexpr char kSpecial[] = "<neither file nor folder>";

// What a run in the child left: every field as text.
struct RunReport {
    std::string skipped;  // why the fault could not be set up here
    std::string outcome;  // "completed", "refused", or "file error: <cause number> <path>"
    std::vector<std::string> messages;
    std::vector<std::string> convertedDays;
    std::vector<std::string> failedDays;
    std::vector<std::string> leftOut;  // "day slot name"
    bool walkBegun = false;
    std::map<std::string, std::string> files;  // relative path -> bytes, or kDirectory
};

std::string Encode(const RunReport& r) {
    std::string out;
    PutItem(out, "skipped", r.skipped);
    PutItem(out, "outcome", r.outcome);
    for (const auto& m : r.messages) PutItem(out, "message", m);
    for (const auto& d : r.convertedDays) PutItem(out, "converted", d);
    for (const auto& d : r.failedDays) PutItem(out, "failed", d);
    for (const auto& d : r.leftOut) PutItem(out, "leftout", d);
    PutItem(out, "wait", r.walkBegun ? "1" : "0");
    for (const auto& [path, bytes] : r.files) {
        PutItem(out, "path", path);
        PutItem(out, "bytes", bytes);
    }
    return out;
}

RunReport Decode(const std::string& text) {
    RunReport r;
    std::string lastPath;
    std::string unreadable;
    for (const auto& [tag, value] : ReadItems(text, unreadable)) {
        if (tag == "skipped")
            r.skipped = value;
        else if (tag == "outcome")
            r.outcome = value;
        else if (tag == "message")
            r.messages.push_back(value);
        else if (tag == "converted")
            r.convertedDays.push_back(value);
        else if (tag == "failed")
            r.failedDays.push_back(value);
        else if (tag == "leftout")
            r.leftOut.push_back(value);
        else if (tag == "wait")
            r.walkBegun = value == "1";
        else if (tag == "path")
            lastPath = value;
        else if (tag == "bytes")
            r.files[lastPath] = value;
    }
    if (!unreadable.empty()) r.outcome = "undecodable report: " + unreadable;
    return r;
}

std::map<std::string, std::string> FolderContents(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(item.path(), root).string();
        files[name] = item.is_directory()      ? std::string(kDirectory)
                      : item.is_regular_file() ? ReadFileBytes(item.path())
                                               : std::string(kSpecial);
    }
    return files;
}

class OutputFaultTest : public ::testing::Test {
protected:
    OutputFaultTest() : diary(temp.Path() / "source") {
        fs::create_directories(diary.Root());
        diary.WriteBook();
        OldDay small;
        small.title = u"一日目";
        small.cells = TextCells(u"短い日記");
        diary.WriteDay(2008, 1, 1, small);
        OldDay big;  // 200 KiB: far over the size limits below
        big.title = u"二日目";
        big.slots[0] = {u"big.bin", u"大きな添付"};
        diary.WriteAttachment(2008, 1, u"big.bin", Pattern(200 * 1024, 1));
        diary.WriteDay(2008, 1, 2, big);
        small.title = u"三日目";
        diary.WriteDay(2008, 1, 3, small);
    }

    // A fresh, empty output folder for each run.
    fs::path NewOutput() {
        const fs::path folder = temp.Path() / ("output" + std::to_string(++m_outputs));
        fs::create_directories(folder);
        return folder;
    }

    RunRequest Request(const fs::path& out) const {
        RunRequest request;
        request.sourceFolder = FolderTextOf(diary.Root());
        request.outputFolder = FolderTextOf(out);
        request.firstDay = VariantDate::FromDay(2008, 1, 1);
        request.lastDay = VariantDate::FromDay(2008, 1, lastDay);
        return request;
    }

    // Runs the conversion in a child, into a fresh output folder, after `fault`
    // (in the child) has set the stage there; fault returns "" or why it could not.
    using Fault = std::function<std::string(const fs::path& output)>;
    RunReport Run(const Fault& fault = [](const fs::path&) { return std::string(); }) {
        const fs::path out = NewOutput();
        m_lastOutput = out;
        const RunRequest request = Request(out);
        const ChildResult child = RunInChild([&] {
            RunReport report;
            report.skipped = fault(out);
            if (!report.skipped.empty()) return Encode(report);
            RecordingObserver observer;
            const RunResult result = RunConversion(request, observer);
            try {
                if (result.error) std::rethrow_exception(result.error);
                report.outcome = result.outcome == RunOutcome::Completed          ? "completed"
                                 : result.outcome == RunOutcome::NothingConverted ? "nothing converted"
                                                                                  : "refused";
            } catch (const CFileException& error) {
                report.outcome = "file error: " + std::to_string(static_cast<int>(error.Cause())) + " " +
                                 Utf16ToUtf8(error.Path());
            }
            LiftFileSizeLimitInThisProcess();
            for (const auto& m : observer.messages) report.messages.push_back(Utf16ToUtf8(m));
            report.convertedDays = observer.convertedDays;
            report.failedDays = observer.failedDays;
            for (const auto& issue : observer.leftOut)
                report.leftOut.push_back(std::to_string(issue.slot) + " " + Utf16ToUtf8(issue.name));
            report.walkBegun = std::any_of(observer.calls.begin(), observer.calls.end(),
                                           [](const std::string& call) { return call.starts_with("progress 0 of"); });
            report.files = FolderContents(out);
            return Encode(report);
        });
        RunReport report = Decode(child.output);
        EXPECT_TRUE(child.exitedNormally && child.exitCode == 0) << child.output;
        return report;
    }

    // The outcome of a disk-full error on a file of the last run's output folder.
    std::string DiskFullOutcome(const std::string& name) const {
        return "file error: " + std::to_string(static_cast<int>(FileErrorCause::DiskFull)) + " " +
               (m_lastOutput / name).string();
    }

    TempFolder temp;
    OldDiaryFolder diary;
    int lastDay = 3;  // of January 2008; the range starts on the 1st

private:
    int m_outputs = 0;
    fs::path m_lastOutput;
};

#define SKIP_WHEN_UNAVAILABLE(report) \
    if (!(report).skipped.empty()) GTEST_SKIP() << (report).skipped

TEST_F(OutputFaultTest, WithoutFaultsEveryDayIsWritten) {
    const RunReport report = Run();
    EXPECT_EQ(report.outcome, "completed");
    EXPECT_EQ(report.messages, std::vector<std::string> {kFinished});
    EXPECT_EQ(report.convertedDays, (std::vector<std::string> {"2008-01-01", "2008-01-02", "2008-01-03"}));
    const DecodedDay second = DecodeBackupDayFile(report.files.at("Diary1/20080102.dat"));
    EXPECT_EQ(second.slots[0].data, Pattern(200 * 1024, 1));
}

// A full disk while a day file is written: its message once, the half-written
// file removed, the days after it still written byte for byte as without the fault.
void ExpectOnlyTheBigDayLost(const RunReport& report, const RunReport& clean) {
    EXPECT_EQ(report.outcome, "completed");
    EXPECT_EQ(report.messages, (std::vector<std::string> {kDayWriteError, kFinished}));
    EXPECT_EQ(report.convertedDays, (std::vector<std::string> {"2008-01-01", "2008-01-03"}));
    EXPECT_EQ(report.failedDays, std::vector<std::string> {"2008-01-02 write failed"});
    EXPECT_EQ(report.files.count("Diary1/20080102.dat"), 0u);
    for (const char* day : {"Diary1/20080101.dat", "Diary1/20080103.dat"}) {
        ASSERT_EQ(report.files.count(day), 1u) << day;
        EXPECT_EQ(report.files.at(day), clean.files.at(day)) << day;
    }
}

TEST_F(OutputFaultTest, ADayFileOverTheFileSizeLimitIsRemovedAndTheRunGoesOn) {
    const RunReport clean = Run();
    ExpectOnlyTheBigDayLost(Run([](const fs::path&) {
                                LimitFileSizeInThisProcess(64 * 1024);
                                return std::string();
                            }),
                            clean);
}

TEST_F(OutputFaultTest, ADayFileOnAFullDiskIsRemovedAndTheRunGoesOn) {
    const RunReport clean = Run();
    const RunReport report = Run([](const fs::path& out) { return MountPrivateTmpfs(out, "size=64k"); });
    SKIP_WHEN_UNAVAILABLE(report);
    ExpectOnlyTheBigDayLost(report, clean);
    // The space of the removed file is free again: the day after it fitted.
}

// Small day files reach the disk only when the writer is closed: a limit below
// their size makes every day fail there, each with its own message.
TEST_F(OutputFaultTest, DayFilesFailingAtTheirCloseAreRemovedEachWithItsMessage) {
    const RunReport clean = Run();
    const std::size_t smallest = std::min(clean.files.at("Diary1/20080101.dat").size(),
                                          clean.files.at("Diary1/20080103.dat").size());
    ASSERT_LT(smallest, 4096u);  // within the writer's buffer
    const RunReport report = Run([&](const fs::path&) {
        LimitFileSizeInThisProcess(smallest - 1);
        return std::string();
    });
    // No day came over: no backup is left, and the folder is as it was.
    EXPECT_EQ(report.outcome, "nothing converted");
    ASSERT_EQ(report.messages.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(report.messages.begin(), report.messages.begin() + 3),
              (std::vector<std::string> {kDayWriteError, kDayWriteError, kDayWriteError}));
    EXPECT_EQ(report.messages[3].rfind(kNoDayConverted + "\n2008年01月01日　日記データを書き込めません：", 0), 0u)
        << report.messages[3];
    EXPECT_EQ(report.convertedDays, std::vector<std::string> {});
    EXPECT_EQ(report.failedDays, (std::vector<std::string> {"2008-01-01 write failed", "2008-01-02 write failed",
                                                            "2008-01-03 write failed"}));
    EXPECT_EQ(report.files, (std::map<std::string, std::string> {}));
}

// A full disk while the run's mark is written, its first file (its lines
// reach the file when it is closed), is the platform's error: it escapes the
// run before any day, and no record is ever written.
TEST_F(OutputFaultTest, AMarkThatCannotBeWrittenEndsTheRunWithTheDiskFullError) {
    struct Case {
        const char* what;
        Fault fault;
        bool needsMount;
    };
    const Case cases[] = {
        {"limit inside the first line",
         [](const fs::path&) {
             LimitFileSizeInThisProcess(10);
             return std::string();
         },
         false},
        {"limit of zero bytes",
         [](const fs::path&) {
             LimitFileSizeInThisProcess(0);
             return std::string();
         },
         false},
        {"full tmpfs",
         [](const fs::path& out) {
             const std::string why = MountPrivateTmpfs(out, "size=16k");
             if (why.empty()) FillUp(out);
             return why;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunReport report = Run(c.fault);
        if (c.needsMount && !report.skipped.empty()) {
            std::cout << "[  SKIPPED ] " << c.what << ": " << report.skipped << "\n";
            continue;
        }
        EXPECT_EQ(report.outcome, DiskFullOutcome("pelorin-unfinished.txt"));
        EXPECT_EQ(report.messages, std::vector<std::string> {});  // no end message either
        EXPECT_FALSE(report.walkBegun);
        EXPECT_EQ(report.convertedDays, std::vector<std::string> {});
        EXPECT_EQ(report.files.count("Diary1"), 0u);
        EXPECT_EQ(report.files.count("dnbackup.txt"), 0u);
        ASSERT_EQ(report.files.count("pelorin-unfinished.txt"), 1u);  // what reached the disk stays
        EXPECT_LE(report.files.at("pelorin-unfinished.txt").size(), 10u);
    }
}

TEST_F(OutputFaultTest, TheCommandLineReportsTheFullDiskAndExitsWithThree) {
    const fs::path out = NewOutput();
    ConvertOptions options;
    options.sourceFolder = FolderTextOf(diary.Root());
    options.outputFolder = FolderTextOf(out);
    const ChildResult child = RunInChild([&] {
        const std::string why = MountPrivateTmpfs(out, "size=16k");
        if (!why.empty()) return "skipped: " + why;
        FillUp(out);
        // The messages go to a file in the system's temporary folder, not on the full disk.
        const CommandResult result = Capture([&](std::FILE* messages, std::ostream& summary) {
            return RunConvertCommand(options, messages, summary, false);
        });
        return std::to_string(result.status) + "\n" + result.messages;
    });
    ASSERT_TRUE(child.exitedNormally) << child.output;
    if (child.output.rfind("skipped: ", 0) == 0) GTEST_SKIP() << child.output;
    EXPECT_EQ(child.output.substr(0, 2), "3\n") << child.output;
    const std::string diskFull = Utf16ToUtf8(
        FileErrorText(FileErrorCause::DiskFull, FolderTextOf(out) + u"pelorin-unfinished.txt"));
    EXPECT_NE(child.output.find(diskFull), std::string::npos) << child.output;
}

TEST_F(OutputFaultTest, ARecordThatCannotBeCreatedIsReportedAndTheDaysAreStillWritten) {
    const RunReport report = Run([](const fs::path& out) {
        fs::create_directory(out / "dnbackup.txt");  // a folder does not make the output folder "in use"
        return std::string();
    });
    EXPECT_EQ(report.outcome, "completed");
    EXPECT_EQ(report.messages, (std::vector<std::string> {kRecordCannotBeCreated, kFinished}));
    EXPECT_EQ(report.convertedDays, (std::vector<std::string> {"2008-01-01", "2008-01-02", "2008-01-03"}));
    EXPECT_EQ(report.files.at("dnbackup.txt"), kDirectory);
}

// "Diary1" cannot be made when the output folder's file system has no inode
// left after the run's mark: every day with a day file gets the write message,
// and with no day converted the mark goes too.
TEST_F(OutputFaultTest, ADayFolderThatCannotBeCreatedLosesEveryDayWithAMessageEach) {
    const RunReport report = Run([](const fs::path& out) { return MountPrivateTmpfs(out, "size=64k,nr_inodes=2"); });
    SKIP_WHEN_UNAVAILABLE(report);
    EXPECT_EQ(report.outcome, "nothing converted");
    ASSERT_EQ(report.messages.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(report.messages.begin(), report.messages.begin() + 3),
              (std::vector<std::string> {kDayWriteError, kDayWriteError, kDayWriteError}));
    EXPECT_EQ(report.messages[3].rfind(kNoDayConverted, 0), 0u) << report.messages[3];
    EXPECT_EQ(report.failedDays, (std::vector<std::string> {"2008-01-01 write failed", "2008-01-02 write failed",
                                                            "2008-01-03 write failed"}));
    EXPECT_EQ(report.files, (std::map<std::string, std::string> {}));
}

TEST_F(OutputFaultTest, ADayFileThatCannotBeCreatedIsReportedOnceAndTheOthersAreWritten) {
    const RunReport clean = Run();
    const RunReport report = Run([](const fs::path& out) {
        fs::create_directories(out / "Diary1" / "20080103.dat");
        return std::string();
    });
    EXPECT_EQ(report.outcome, "completed");
    EXPECT_EQ(report.messages, (std::vector<std::string> {kDayWriteError, kFinished}));
    EXPECT_EQ(report.convertedDays, (std::vector<std::string> {"2008-01-01", "2008-01-02"}));
    EXPECT_EQ(report.failedDays, std::vector<std::string> {"2008-01-03 write failed"});
    for (const char* day : {"Diary1/20080101.dat", "Diary1/20080102.dat"})
        EXPECT_EQ(report.files.at(day), clean.files.at(day));
    EXPECT_EQ(report.files.at("Diary1/20080103.dat"), kDirectory);  // untouched, nothing written into it
}

// An existing day folder may hold anything, a FIFO too: creating the day file
// there must neither wait for a reader nor pour the day into the FIFO.
TEST_F(OutputFaultTest, AFifoWhereADayFileMustBeCreatedIsReportedWithoutWaiting) {
    const RunReport report = Run([](const fs::path& out) {
        fs::create_directories(out / "Diary1");
        if (::mkfifo((out / "Diary1" / "20080101.dat").c_str(), 0600) != 0) return std::string("mkfifo failed");
        ::alarm(30);  // a watchdog: a waiting open would block this child for ever
        return std::string();
    });
    EXPECT_EQ(report.outcome, "completed");
    EXPECT_EQ(report.messages, (std::vector<std::string> {kDayWriteError, kFinished}));
    EXPECT_EQ(report.failedDays, std::vector<std::string> {"2008-01-01 write failed"});
    EXPECT_EQ(report.convertedDays, (std::vector<std::string> {"2008-01-02", "2008-01-03"}));
    EXPECT_EQ(report.files.at("Diary1/20080101.dat"), kSpecial);  // not replaced
}

Bytes RawScrambled(Bytes text, const std::u16string& key) {
    text.push_back(0);
    Bytes out;
    AppendInt32(out, static_cast<std::int32_t>(text.size()));
    Append(out, ScrambleBytes(std::move(text), key));
    return out;
}

// A day file whose slot names are given as raw code page 932 bytes, so that
// names that no text encodes (invalid byte sequences) can be stored.
Bytes DayWithRawNames(const std::vector<Bytes>& names, const std::u16string& key) {
    Bytes out(4, 0);
    const Bytes title = ScrambledStringBytes(u"添付だらけ", key);
    out.insert(out.end(), title.begin(), title.end());
    out.insert(out.end(), 5 * 4, 0);
    for (std::size_t slot = 0; slot < 10; ++slot) {
        const Bytes name = RawScrambled(slot < names.size() ? names[slot] : Bytes {}, key);
        const Bytes note = ScrambledStringBytes(u"メモ", key);
        out.insert(out.end(), name.begin(), name.end());
        out.insert(out.end(), note.begin(), note.end());
        out.insert(out.end(), 8, 0);
    }
    out.insert(out.end(), 4, 0);  // no body cells
    return out;
}

void WriteRaw(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    WriteFileBytes(path, AsString(bytes));
}

// Names from the data that point outside the month folder, each with a real
// file planted where it leads: none may be read, and the day is still converted
// with the one honest attachment.
TEST_F(OutputFaultTest, HostileAttachmentNamesReadNothingOutsideTheMonthFolder) {
    const std::string secret = "SECRET-OUTSIDE-THE-MONTH-FOLDER";
    const fs::path month = diary.MonthFolder(2008, 1);
    const fs::path absolute = temp.Path() / "absolute.txt";
    for (const fs::path& planted : {absolute, diary.Root() / "outside.txt", temp.Path() / "outside.txt",
                                    month / "sub" / "inner.txt", month / std::string(255, 'a')})
        WriteRaw(planted, BytesOf(secret));
    diary.WriteAttachment(2008, 1, u"ok.txt", BytesOf("honest"));

    const std::vector<Bytes> names = {
        BytesOf(absolute.string()),
        BytesOf("../outside.txt"),
        BytesOf("../../outside.txt"),
        BytesOf("sub/inner.txt"),
        BytesOf("C:..\\outside.txt"),
        BytesOf(".."),
        BytesOf(std::string(300, 'a')),  // must not be cut to the planted 255
        Bytes {0x81, '/', '.', '.', '/', 'o', 'u', 't', 's', 'i', 'd', 'e', '.', 't', 'x',
               't'},                                         // lead byte before a separator
        Bytes {0x85, 0x40, 0xFF, 0xFD, '.', 't', 'x', 't'},  // no character in the code page
        BytesOf("ok.txt"),
    };
    WriteRaw(diary.DayFile(2008, 1, 4), DayWithRawNames(names, diary.DiaryKey()));
    lastDay = 4;

    const RunReport report = Run();
    EXPECT_EQ(report.outcome, "completed");
    EXPECT_EQ(report.convertedDays,
              (std::vector<std::string> {"2008-01-01", "2008-01-02", "2008-01-03", "2008-01-04"}));
    EXPECT_EQ(report.leftOut.size(), 9u);
    for (std::size_t slot = 0; slot < 9; ++slot)
        EXPECT_NE(std::find_if(report.leftOut.begin(), report.leftOut.end(),
                               [&](const std::string& item) { return item.rfind(std::to_string(slot) + " ", 0) == 0; }),
                  report.leftOut.end())
            << "slot " << slot << " not listed";

    const DecodedDay day = DecodeBackupDayFile(report.files.at("Diary1/20080104.dat"));
    for (int slot = 0; slot < 9; ++slot) {
        EXPECT_EQ(day.slots[slot].name, u"") << slot;
        EXPECT_EQ(day.slots[slot].note, u"") << slot;
        EXPECT_TRUE(day.slots[slot].data.empty()) << slot;
    }
    EXPECT_EQ(day.slots[9].name, u"ok.txt");
    EXPECT_EQ(day.slots[9].data, BytesOf("honest"));
    for (const auto& [path, bytes] : report.files) EXPECT_EQ(bytes.find(secret), std::string::npos) << path;
}

// Mixed faults in one run: every day of the range that has a day file ends as a
// backup day file identical to the one a run without faults writes, or is
// reported by name; nothing else appears in the output folder.
TEST_F(OutputFaultTest, NothingIsLostInARunWithMixedFaults) {
    const std::u16string key = diary.DiaryKey();
    OldDay plain;
    plain.title = u"普通の日";
    plain.cells = TextCells(u"何もない日");
    const Bytes good = DayFileBytes(plain, key);
    WriteRaw(diary.DayFile(2008, 1, 4), Bytes(good.begin(), good.end() - 3));  // ends inside the body
    // the 5th has no day file
    diary.WriteDay(2008, 1, 6, plain);  // its backup file's place is taken by a folder
    WriteRaw(diary.DayFile(2008, 1, 7),
             DayWithRawNames({BytesOf("../outside.txt"), BytesOf("/etc/hostname"), BytesOf("att.bin")}, key));
    Bytes negative = good;
    for (int i = 0; i < 4; ++i) negative[good.size() - 4 * plain.cells.size() - 4 + i] = 0xFF;  // body count -1
    WriteRaw(diary.DayFile(2008, 1, 8), negative);
    OldDay withAttachment = plain;
    withAttachment.slots[2] = {u"att.bin", u"十キロ"};
    diary.WriteAttachment(2008, 1, u"att.bin", Pattern(10 * 1024, 3));
    diary.WriteDay(2008, 1, 9, withAttachment);
    diary.WriteDay(2008, 1, 10, plain);
    lastDay = 12;

    const RunReport clean = Run();
    ASSERT_EQ(clean.outcome, "completed");
    const RunReport report = Run([](const fs::path& out) {
        fs::create_directories(out / "Diary1" / "20080106.dat");
        LimitFileSizeInThisProcess(64 * 1024);  // the 200 KiB day cannot be written
        return std::string();
    });
    ASSERT_EQ(report.outcome, "completed");

    std::map<std::string, std::string> failed;  // day -> reason
    for (const std::string& item : report.failedDays) failed[item.substr(0, 10)] = item.substr(11);
    int writeFailures = 0;
    for (int d = 1; d <= lastDay; ++d) {
        char date[32];
        char file[32];
        std::snprintf(date, sizeof date, "2008-01-%02d", d);
        std::snprintf(file, sizeof file, "Diary1/200801%02d.dat", d);
        const bool hasSource = fs::exists(diary.DayFile(2008, 1, d));
        const bool written = report.files.count(file) && report.files.at(file) != kDirectory;
        const bool reported = failed.count(date) != 0;
        SCOPED_TRACE(date);
        if (!hasSource) {
            EXPECT_FALSE(written || reported);
            continue;
        }
        EXPECT_NE(written, reported);
        if (written) {
            ASSERT_EQ(clean.files.count(file), 1u);
            EXPECT_EQ(report.files.at(file), clean.files.at(file));
        }
        if (reported && failed[date] == "damaged") {
            const std::string message = kDayDamaged + "\n" + diary.DayFile(2008, 1, d).string();
            EXPECT_EQ(std::count(report.messages.begin(), report.messages.end(), message), 1);
        }
        if (reported && failed[date] == "write failed") ++writeFailures;
    }
    EXPECT_EQ(std::count(report.messages.begin(), report.messages.end(), kDayWriteError), writeFailures);
    EXPECT_EQ(report.messages.back(), kFinished);
    // The faults above, named: no more, no fewer.
    EXPECT_EQ(failed, (std::map<std::string, std::string> {{"2008-01-02", "write failed"},
                                                           {"2008-01-04", "damaged"},
                                                           {"2008-01-06", "write failed"},
                                                           {"2008-01-08", "damaged"}}));

    std::set<std::string> expectedFiles {"dnbackup.txt", "Diary1", "Diary1/20080106.dat"};
    for (const std::string& day : report.convertedDays)
        expectedFiles.insert("Diary1/" + day.substr(0, 4) + day.substr(5, 2) + day.substr(8, 2) + ".dat");
    std::set<std::string> files;
    for (const auto& [path, bytes] : report.files) files.insert(path);
    EXPECT_EQ(files, expectedFiles);
}

}  // namespace
