// The real program stopped part-way by the signals a person or the system
// sends: what it leaves must never look like a finished backup.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/conditions/ConditionSupport.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kDays = 300;
// However busy the machine, the run writes its first days well within this.
constexpr auto kPatience = std::chrono::seconds(120);

struct Started {
    pid_t pid = -1;
    fs::path out;
    fs::path err;
};

struct Ended {
    int status = -1;  // the exit status, or -1 when a signal ended it
    int signal = 0;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class InterruptedRunTest : public ::testing::Test {
protected:
    InterruptedRunTest() : diary(temp.Path() / "diary") {
        fs::create_directories(diary.Root());
        diary.WriteBook();
        // Days of a year with a picture each, so that the run lasts a while.
        VariantDate day = VariantDate::FromDay(2023, 1, 1);
        for (int i = 0; i < kDays; ++i, day.Add(DaySpan(1))) {
            OldDay content;
            content.title = u"日 " + Utf8ToUtf16(std::to_string(i));
            content.cells = TextCells(u"止められる日の本文");
            content.slots[0] = {u"p" + Utf8ToUtf16(std::to_string(i)) + u".jpg", u""};
            diary.WriteAttachment(day.Year(), day.Month(), content.slots[0].fileName, Pattern(64u << 10, i));
            diary.WriteDay(day.Year(), day.Month(), day.Day(), content);
        }
    }

    // pelorin convert into output, its output and messages in files.
    Started Start(const fs::path& output, const std::string& name) const {
        Started started {-1, temp.Path() / (name + ".out"), temp.Path() / (name + ".err")};
        started.pid = ::fork();
        if (started.pid == 0) {
            const int out = ::open(started.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(started.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::setenv("LANG", "C.UTF-8", 1);
            ::unsetenv("LC_ALL");
            ::unsetenv("LC_MESSAGES");
            const std::string program = PELORIN_BINARY;
            const std::string source = diary.Root().string();
            const std::string target = output.string();
            ::execl(program.c_str(), program.c_str(), "convert", source.c_str(), target.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return started;
    }

    // Waits until the run has written a few days, then holds it where it is
    // (SIGSTOP): whatever is sent next reaches a run that has not ended.
    static bool HoldMidRun(const Started& run, const fs::path& output) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(run.pid, nullptr, WNOHANG) == run.pid) return false;
            if (NamesIn(output / "Diary1").size() >= 5) {
                ::kill(run.pid, SIGSTOP);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    static Ended Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) return {-1, WTERMSIG(status)};
        return {WEXITSTATUS(status), 0};
    }

    // No record, the run's mark, and every day file there whole: no restore can take the folder for a backup.
    static void ExpectNoBackupButWholeDays(const fs::path& output) {
        EXPECT_FALSE(fs::exists(output / "dnbackup.txt"));
        EXPECT_TRUE(fs::exists(output / "pelorin-unfinished.txt"));
        std::map<std::string, DecodedDay> days;
        EXPECT_NO_THROW(days = DecodeDayFolder(output));
        EXPECT_GE(days.size(), 5u);
        EXPECT_LT(days.size(), static_cast<std::size_t>(kDays));
    }

    // A second run into the folder is refused, saying what the folder is.
    void ExpectSecondRunTold(const fs::path& output) const {
        const Started again = Start(output, "again");
        const Ended ended = Wait(again.pid);
        EXPECT_EQ(ended.status, 2);
        EXPECT_NE(ReadText(again.err).find("前回のコンバートが途中で終わったフォルダです。"), std::string::npos)
            << ReadText(again.err);
    }

    TempFolder temp;
    OldDiaryFolder diary;
};

struct SignalCase {
    const char* name;
    int signal;
    int status;
};

class StopSignalTest : public InterruptedRunTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(StopSignalTest, StopsAfterTheDayInHandWithoutARecordAndSaysSo) {
    const fs::path output = temp.Path() / "out";
    fs::create_directories(output);
    const Started run = Start(output, "run");
    ASSERT_TRUE(HoldMidRun(run, output)) << "the run ended before a few days were written; a faster machine needs a "
                                            "longer diary";
    ::kill(run.pid, GetParam().signal);
    ::kill(run.pid, SIGCONT);
    const Ended ended = Wait(run.pid);

    EXPECT_EQ(ended.signal, 0) << "ended by the signal itself";
    EXPECT_EQ(ended.status, GetParam().status);
    ExpectNoBackupButWholeDays(output);
    for (const std::string& name : NamesIn(output / "Diary1")) EXPECT_NE(name.front(), '~') << name;
    const std::string summary = ReadText(run.out);
    EXPECT_NE(summary.find(std::string("Stopped by ") + GetParam().name), std::string::npos) << summary;
    EXPECT_NE(summary.find("NOT written"), std::string::npos) << summary;
    ExpectSecondRunTold(output);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(SignalCase {"SIGINT", SIGINT, 130}, SignalCase {"SIGTERM", SIGTERM, 143},
                                           SignalCase {"SIGHUP", SIGHUP, 129}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// SIGKILL cannot be answered: what the run left still is no backup, and the next run says so.
TEST_F(InterruptedRunTest, KilledItLeavesNoRecordAndTheNextRunSaysWhy) {
    const fs::path output = temp.Path() / "out";
    fs::create_directories(output);
    const Started run = Start(output, "run");
    ASSERT_TRUE(HoldMidRun(run, output));
    ::kill(run.pid, SIGKILL);
    EXPECT_EQ(Wait(run.pid).signal, SIGKILL);
    EXPECT_FALSE(fs::exists(output / "dnbackup.txt"));
    EXPECT_TRUE(fs::exists(output / "pelorin-unfinished.txt"));
    ExpectSecondRunTold(output);
}

}  // namespace
