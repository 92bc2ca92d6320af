// Conditions of the output folder a user may meet: links placed in it before
// or during a run, a name the backup record cannot have, two runs into one
// folder at once, and a run killed at any moment. Each is made for real and
// met by the real convert command.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "backup/BackupDayFile.h"
#include "diary/Messages.h"
#include "platform/Utf8.h"
#include "tests/conditions/ConditionSupport.h"
#include "tests/conditions/FaultHooks.h"
#include "tests/conditions/MiniJson.h"
#include "tests/support/TempFolder.h"

namespace {

// What the command line says of an output folder that holds a file.
std::string InUse(const fs::path& folder) {
    return "pelorin: the output folder " + folder.string() + "/ is not empty; give a new or empty folder\n";
}
const std::string kDayWriteError = Utf8(kMsgDayWriteError);
const std::string kRecordNotCreated = "バックアップ記録ファイルが作成できません。";

class OutputConditionTest : public ::testing::Test {
protected:
    OutputConditionTest() : diary(temp.Path() / "diary") {
        fs::create_directories(output);
        fs::create_directories(elsewhere);
    }

    void ExpectDaysWritten(const std::set<std::string>& notWritten) const {
        ::ExpectDaysWritten(diary, output, notWritten);
    }

    TempFolder temp;
    SmallDiary diary;
    const fs::path output = temp.Path() / "out";
    const fs::path elsewhere = temp.Path() / "elsewhere";
};

// A Diary1 that is a link is somebody's: the folder is in use, and nothing
// goes to where the link leads.
TEST_F(OutputConditionTest, ADayFolderLinkedElsewhereBeforeTheRunIsRefused) {
    fs::create_directory_symlink(elsewhere, output / "Diary1");
    const CommandResult convert = Convert(diary.Root(), output);
    EXPECT_EQ(convert.status, 2) << convert.messages;
    EXPECT_EQ(convert.messages, InUse(output)) << convert.messages;
    EXPECT_TRUE(NamesIn(elsewhere).empty());
    EXPECT_EQ(NamesIn(output), std::set<std::string> {"Diary1"});
}

// Another program puts the link there after the folder was found empty: the
// run looks again once it has claimed the folder, and is refused before a
// day is written; nothing goes through the link, and the run's mark goes.
TEST_F(OutputConditionTest, ADayFolderLinkedElsewhereAfterTheFirstLookIsRefusedAtTheClaim) {
    const ChildCommands run = RunInForkedChild({}, [&] {
        const BeforeReadGuard guard("/diary/Rovanel.dat",
                                    [&] { fs::create_directory_symlink(elsewhere, output / "Diary1"); });
        return std::vector<CommandResult> {Convert(diary.Root(), output, true)};
    });
    ASSERT_CHILD_RAN(run, 1);
    const CommandResult& convert = run.results[0];
    ASSERT_TRUE(fs::is_symlink(output / "Diary1")) << "the link was never made";
    EXPECT_TRUE(NamesIn(elsewhere).empty());
    EXPECT_EQ(convert.status, 2) << convert.messages;
    EXPECT_EQ(convert.messages, InUse(output));
    EXPECT_EQ(Occurrences(convert.messages, kDayWriteError), 0u) << convert.messages;
    EXPECT_EQ(NamesIn(output), std::set<std::string> {"Diary1"});
    EXPECT_TRUE(convert.out.empty()) << convert.out;
}

// A name in a reused day folder that is a link to somewhere outside.
struct LinkedName {
    const char* name;
    const char* linkName;  // in Diary1
    bool targetExists;     // the link leads to a file, or to a name nothing holds yet
    bool dayWritten;       // the day comes over in spite of it
};

void PrintTo(const LinkedName& row, std::ostream* out) { *out << row.name; }

const LinkedName kLinkedNames[] = {
    {"DayFileLinkedToAFileOutside", "20240102.dat", true, false},
    {"DayFileLinkedToANameOutside", "20240102.dat", false, false},
    {"TemporaryLinkedToAFileOutside", "~20240102.dat.partial", true, true},
    {"TemporaryLinkedToANameOutside", "~20240102.dat.partial", false, true},
};

class LinkedNameTest : public OutputConditionTest, public ::testing::WithParamInterface<LinkedName> {};

TEST_P(LinkedNameTest, NothingIsWrittenThroughTheLink) {
    const LinkedName& row = GetParam();
    const fs::path target = elsewhere / "precious.dat";
    const std::string precious = "somebody else's file";
    if (row.targetExists) WriteFileBytes(target, precious);
    fs::create_directories(output / "Diary1");
    fs::create_symlink(target, output / "Diary1" / row.linkName);

    const CommandResult convert = Convert(diary.Root(), output, true);
    if (row.targetExists)
        EXPECT_EQ(ReadFileBytes(target), precious);
    else
        EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    EXPECT_EQ(NamesIn(elsewhere).size(), row.targetExists ? 1u : 0u);

    JsonValue summary;
    ASSERT_NO_THROW(summary = ParseJson(convert.out)) << convert.out;
    const JsonValue& failed = summary["daysNotConverted"];
    if (row.dayWritten) {
        EXPECT_EQ(convert.status, 0) << convert.messages;
        EXPECT_FALSE(Contains(convert.messages, kDayWriteError)) << convert.messages;
        EXPECT_TRUE(failed.items.empty()) << convert.out;
        ExpectDaysWritten({});
    } else {
        EXPECT_EQ(convert.status, 1) << convert.messages;
        EXPECT_EQ(Occurrences(convert.messages, kDayWriteError), 1u) << convert.messages;
        ASSERT_EQ(failed.items.size(), 1u) << convert.out;
        EXPECT_EQ(failed.items[0]["day"].string, "2024-01-02");
        EXPECT_EQ(failed.items[0]["reason"].string, "writeFailed");
        EXPECT_TRUE(fs::is_symlink(output / "Diary1" / row.linkName));
        ExpectDaysWritten({"20240102"});
    }
}

INSTANTIATE_TEST_SUITE_P(Conditions, LinkedNameTest, ::testing::ValuesIn(kLinkedNames),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder where dnbackup.txt belongs passes the emptiness check (folders do),
// but the record cannot be created: the days still come over, and the user
// hears of the record everywhere.
TEST_F(OutputConditionTest, ABackupRecordThatCannotBeCreatedIsReportedAndTheDaysComeOver) {
    const fs::path jsonOutput = temp.Path() / "out-json";
    fs::create_directories(output / "dnbackup.txt");
    fs::create_directories(jsonOutput / "dnbackup.txt");

    const CommandResult convert = Convert(diary.Root(), output);
    EXPECT_EQ(convert.status, 1) << convert.messages;
    EXPECT_EQ(Occurrences(convert.messages, kRecordNotCreated), 1u) << convert.messages;
    EXPECT_TRUE(Contains(convert.messages, kFinished));
    EXPECT_TRUE(Contains(convert.out, "Backup record:      NOT written")) << convert.out;
    EXPECT_TRUE(Contains(convert.out, "backup record not written: " + (output / "dnbackup.txt").string()))
        << convert.out;
    EXPECT_TRUE(fs::is_directory(output / "dnbackup.txt"));
    ExpectDaysWritten({});

    const CommandResult json = Convert(diary.Root(), jsonOutput, true);
    EXPECT_EQ(json.status, 1);
    JsonValue summary;
    ASSERT_NO_THROW(summary = ParseJson(json.out)) << json.out;
    EXPECT_FALSE(summary["backupRecordWritten"].boolean);
    EXPECT_EQ(summary["backupRecordWritten"].type, JsonValue::Type::Bool);
    EXPECT_FALSE(summary["ok"].boolean);
    EXPECT_EQ(summary["daysConverted"].number, static_cast<double>(diary.Days().size()));
}

// A child started now that waits for the barrier to open, then converts the
// diary into the folder and sends back its status and messages.
struct RaceRunner {
    pid_t pid = -1;
    int results = -1;
};

RaceRunner StartRacer(const int barrier[2], const fs::path& source, const fs::path& output) {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        ::close(barrier[1]);  // else the barrier would never open for this child
        char ignored;
        while (::read(barrier[0], &ignored, 1) > 0) {}
        const CommandResult result = Convert(source, output);
        const std::string report = std::to_string(result.status) + "\n" + result.messages;
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t put = ::write(channel[1], report.data() + done, report.size() - done);
            if (put <= 0) break;
            done += static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    return {pid, channel[0]};
}

// status and messages of a racer, once it has ended.
std::pair<int, std::string> Finish(const RaceRunner& racer) {
    std::string report;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = ::read(racer.results, chunk, sizeof chunk)) > 0) report.append(chunk, static_cast<std::size_t>(got));
    ::close(racer.results);
    ::waitpid(racer.pid, nullptr, 0);
    const std::size_t newline = report.find('\n');
    if (newline == std::string::npos) return {-1, report};
    return {std::stoi(report.substr(0, newline)), report.substr(newline + 1)};
}

// Two runs started together into one new folder: one takes it, the other is
// refused, and the folder never holds days of both diaries.
TEST(ConcurrentRunTest, OnlyOneOfTwoRunsIntoOneFolderGoesOn) {
    TempFolder temp;
    const OldDiaryFolder first(temp.Path() / "first");
    const OldDiaryFolder second(temp.Path() / "second", u"二番目の鍵");
    const std::map<std::string, std::u16string> firstDays {
        {"20240101", u"一の一"}, {"20240102", u"一の二"}, {"20240103", u"一の三"}};
    const std::map<std::string, std::u16string> secondDays {
        {"20240102", u"二の二"}, {"20240103", u"二の三"}, {"20240104", u"二の四"}};
    for (const auto* diary : {&first, &second}) {
        fs::create_directories(diary->Root());
        diary->WriteBook();
        for (const auto& [key, title] : diary == &first ? firstDays : secondDays) {
            OldDay day;
            day.title = title;
            day.cells = TextCells(u"競争");
            diary->WriteDay(2024, 1, std::stoi(key.substr(6)), day);
        }
    }

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path output = temp.Path() / ("out" + std::to_string(round));
        fs::create_directories(output);
        int barrier[2];
        ASSERT_EQ(::pipe(barrier), 0);
        const RaceRunner a = StartRacer(barrier, first.Root(), output);
        const RaceRunner b = StartRacer(barrier, second.Root(), output);
        ::close(barrier[0]);
        ::close(barrier[1]);  // both start now
        ASSERT_GT(a.pid, 0);
        ASSERT_GT(b.pid, 0);
        const auto [aStatus, aMessages] = Finish(a);
        const auto [bStatus, bMessages] = Finish(b);

        ASSERT_TRUE((aStatus == 0 && bStatus == 2) || (aStatus == 2 && bStatus == 0))
            << aStatus << ": " << aMessages << "\n"
            << bStatus << ": " << bMessages;
        const bool firstWon = aStatus == 0;
        const std::string& loserMessages = firstWon ? bMessages : aMessages;
        EXPECT_EQ(loserMessages, InUse(output));
        EXPECT_TRUE(Contains(firstWon ? aMessages : bMessages, kFinished));

        std::map<std::string, DecodedDay> written;
        ASSERT_NO_THROW(written = DecodeDayFolder(output));
        const auto& winnerDays = firstWon ? firstDays : secondDays;
        EXPECT_EQ(NamesIn(output / "Diary1").size(), winnerDays.size());
        ASSERT_EQ(written.size(), winnerDays.size());
        for (const auto& [key, title] : winnerDays) {
            ASSERT_EQ(written.count(key), 1u) << key;
            EXPECT_EQ(written.at(key).title, title) << key;
        }
    }
}

// A diary whose day files take a while to write: killed runs leave files of
// every stage behind.
class KilledRunTest : public ::testing::Test {
protected:
    static constexpr int kDays = 8;
    // The first day's file is the largest, so that a kill as it appears finds it still being written.
    static std::size_t AttachmentSize(int day) { return day == 1 ? 2u << 20 : 256u << 10; }

    KilledRunTest() : diary(temp.Path() / "diary") {
        fs::create_directories(diary.Root());
        diary.WriteBook();
        for (int d = 1; d <= kDays; ++d) {
            OldDay day;
            day.title = u"日 " + Utf8ToUtf16(std::to_string(d));
            day.cells = TextCells(u"中断される日");
            day.slots[0] = {u"f" + Utf8ToUtf16(std::to_string(d)) + u".bin", u""};
            diary.WriteAttachment(2025, 3, day.slots[0].fileName, Pattern(AttachmentSize(d), d));
            diary.WriteDay(2025, 3, d, day);
        }
    }

    // Starts a conversion into a new folder in a child; the child's id.
    pid_t StartConversion(const fs::path& output) const {
        fs::create_directories(output);
        const pid_t pid = ::fork();
        if (pid == 0) {
            Convert(diary.Root(), output);
            ::_exit(0);
        }
        return pid;
    }

    // Every backup day file the killed run left decodes whole; beside them
    // only its temporaries may lie. A record means a whole backup: every day
    // there and the run's mark gone; without one, the mark says what the
    // folder is. Returns the temporaries' names.
    std::set<std::string> CheckLeftovers(const fs::path& output) const {
        std::set<std::string> partials;
        for (const std::string& name : NamesIn(output)) {
            EXPECT_TRUE(name == "Diary1" || name == "dnbackup.txt" || name == "pelorin-unfinished.txt" ||
                        name == "~dnbackup.txt.partial")
                << name;
        }
        if (fs::exists(output / "dnbackup.txt")) {
            EXPECT_EQ(DecodeDayFolder(output).size(), static_cast<std::size_t>(kDays))
                << "a record beside missing days";
        } else if (fs::exists(output)) {
            EXPECT_TRUE(fs::exists(output / "pelorin-unfinished.txt") || NamesIn(output).empty())
                << "no record and no mark";
        }
        for (const std::string& name : NamesIn(output / "Diary1")) {
            if (name.front() == '~' && name.size() > 8 && name.substr(name.size() - 8) == ".partial") {
                partials.insert(name);
                continue;
            }
            const bool dayName = name.size() == 12 && name.substr(0, 6) == "202503" && name.substr(8) == ".dat";
            if (!dayName) {
                ADD_FAILURE() << "unexpected file " << name;
                continue;
            }
            const int d = std::stoi(name.substr(6, 2));
            DecodedDay decoded;
            try {
                decoded = DecodeBackupDayFile(ReadFileBytes(output / "Diary1" / name));
            } catch (const DecodeError& error) {
                ADD_FAILURE() << name << " is incomplete: " << error.what();
                continue;
            }
            EXPECT_EQ(decoded.title, u"日 " + Utf8ToUtf16(std::to_string(d))) << name;
            EXPECT_EQ(decoded.slots[0].data, Pattern(AttachmentSize(d), d)) << name;
        }
        return partials;
    }

    // verify names every temporary the run left, and nothing else as incomplete.
    void ExpectVerifyNames(const fs::path& output, const std::set<std::string>& partials) const {
        const CommandResult verify = Verify(diary.Root(), output, true);
        JsonValue report;
        ASSERT_NO_THROW(report = ParseJson(verify.out)) << verify.out << verify.messages;
        std::set<std::string> named;
        for (const JsonValue& problem : report["problems"].items) {
            if (problem["kind"].string == "incompleteFile") named.insert(problem["path"].string);
        }
        std::set<std::string> expected;
        for (const std::string& name : partials) expected.insert((output / "Diary1" / name).string());
        EXPECT_EQ(named, expected) << verify.out;
        if (!partials.empty()) {
            EXPECT_EQ(verify.status, 1);
        }
    }

    TempFolder temp;
    OldDiaryFolder diary;
};

TEST_F(KilledRunTest, AtRandomMomentsLeavesOnlyWholeDayFilesAndNamedTemporaries) {
    // How long a whole run takes here, to spread the kills over it.
    const auto start = std::chrono::steady_clock::now();
    const pid_t whole = StartConversion(temp.Path() / "whole");
    ASSERT_GT(whole, 0);
    ::waitpid(whole, nullptr, 0);
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                               start);
    ASSERT_EQ(DecodeDayFolder(temp.Path() / "whole").size(), static_cast<std::size_t>(kDays));

    std::mt19937 random(std::random_device {}());
    std::uniform_int_distribution<long long> delay(0, runTime.count());
    for (int attempt = 0; attempt < 6; ++attempt) {
        const long long micros = delay(random);
        SCOPED_TRACE("killed after " + std::to_string(micros) + " us of about " + std::to_string(runTime.count()));
        const fs::path output = temp.Path() / ("killed" + std::to_string(attempt));
        const pid_t pid = StartConversion(output);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ExpectVerifyNames(output, CheckLeftovers(output));
    }
}

TEST_F(KilledRunTest, WhileADayFileIsWrittenLeavesAWholeFileOrATemporaryThatVerifyNames) {
    // Killed the moment the first file appears among the day files. Written
    // under a temporary name, that is while it is written: only the temporary
    // may be left, and verify names it. Written without a name until whole,
    // the first name to appear is a whole day file, which CheckLeftovers decodes.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const fs::path output = temp.Path() / ("caught" + std::to_string(attempt));
        const pid_t pid = StartConversion(output);
        ASSERT_GT(pid, 0);
        bool ended = false;
        while (!ended && NamesIn(output / "Diary1").empty()) ended = ::waitpid(pid, nullptr, WNOHANG) == pid;
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        const std::set<std::string> partials = CheckLeftovers(output);
        if (partials.empty()) {
            if (ended || NamesIn(output / "Diary1").empty()) continue;
            ExpectVerifyNames(output, partials);
            return;
        }
        for (const std::string& name : partials) {
            const std::string dayName = name.substr(1, name.size() - 1 - 8);
            EXPECT_FALSE(fs::exists(output / "Diary1" / dayName)) << "both " << name << " and " << dayName;
        }
        ExpectVerifyNames(output, partials);
        return;
    }
    GTEST_SKIP() << "no kill landed while a day file was being written";
}

}  // namespace
