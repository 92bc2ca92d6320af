// The real program stopped part-way by the signals a person or the system
// sends: what it leaves must never look like a finished backup or export.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/conditions/ConditionSupport.h"
#include "tests/conditions/MiniJson.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kDays = 300;
constexpr std::size_t kPictureBytes = 64u << 10;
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
        // Days with a picture each, so that the run lasts a while: the same
        // days of two years, so that the HTML export's pages of the first
        // wait in its spool file for the second.
        VariantDate day = VariantDate::FromDay(2023, 1, 1);
        for (int i = 0; i < kDays; ++i) {
            if (i == kDays / 2) day = VariantDate::FromDay(2024, 1, 1);
            OldDay content;
            content.title = u"日 " + Utf8ToUtf16(std::to_string(i));
            content.cells = TextCells(u"止められる日の本文");
            content.slots[0] = {u"p" + Utf8ToUtf16(std::to_string(i)) + u".jpg", u""};
            diary.WriteAttachment(day.Year(), day.Month(), content.slots[0].fileName, Pattern(kPictureBytes, i));
            diary.WriteDay(day.Year(), day.Month(), day.Day(), content);
            day.Add(DaySpan(1));
        }
    }

    // pelorin convert into output, its output and messages in files.
    Started Start(const fs::path& output, const std::string& name) const {
        return StartProgram({"convert", diary.Root().string(), output.string()}, name);
    }

    // pelorin export of the diary into output in the format.
    Started StartExport(const fs::path& output, const std::string& format, bool json, const std::string& name) const {
        std::vector<std::string> args {"export", diary.Root().string(), output.string(), "--format", format};
        if (json) args.push_back("--json");
        return StartProgram(args, name);
    }

    // The real program with the arguments, its output and messages in files.
    Started StartProgram(const std::vector<std::string>& args, const std::string& name) const {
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
            std::vector<char*> argv {const_cast<char*>(program.c_str())};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        return started;
    }

    // Waits until the run has written a few days (a conversion's day files,
    // unless told how to see them), then holds it where it is (SIGSTOP):
    // whatever is sent next reaches a run that has not ended.
    static bool HoldMidRun(const Started& run, const fs::path& output,
                           const std::function<bool()>& fewDaysWritten = {}) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(run.pid, nullptr, WNOHANG) == run.pid) return false;
            if (fewDaysWritten ? fewDaysWritten() : NamesIn(output / "Diary1").size() >= 5) {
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
        EXPECT_NE(ReadText(again.err).find("holds what a conversion that stopped part-way left"), std::string::npos)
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

// How an export shows that it has written a few days: HTML and Markdown
// copy each day's picture into a folder of the day, Day One streams it into
// its archive, which has no name until it is whole.
bool ExportWroteAFewDays(const std::string& format, const fs::path& output, pid_t pid) {
    if (format != "dayone") return NamesIn(output / "attachments").size() >= 5;
    // The run opens and closes files meanwhile: a descriptor gone is passed over.
    std::error_code error;
    fs::directory_iterator descriptor("/proc/" + std::to_string(pid) + "/fd", error);
    for (; !error && descriptor != fs::directory_iterator(); descriptor.increment(error)) {
        std::error_code gone;
        const std::string target = fs::read_symlink(descriptor->path(), gone).string();
        if (gone || target.rfind(output.string() + "/", 0) != 0) continue;
        const auto size = fs::file_size(descriptor->path(), gone);
        if (!gone && size >= 5 * kPictureBytes) return true;
    }
    return false;
}

struct ExportSignalCase {
    const char* name;
    const char* format;
    int signal;
    int status;
    bool json;
};

class ExportStopSignalTest : public InterruptedRunTest, public ::testing::WithParamInterface<ExportSignalCase> {};

TEST_P(ExportStopSignalTest, StopsAfterTheDayInHandRemovesWhatItWroteAndSaysSo) {
    const ExportSignalCase& param = GetParam();
    const fs::path output = temp.Path() / "export";
    const Started run = StartExport(output, param.format, param.json, "run");
    ASSERT_TRUE(HoldMidRun(run, output, [&] { return ExportWroteAFewDays(param.format, output, run.pid); }))
        << "the export ended before a few days were written; a faster machine needs a longer diary";
    ::kill(run.pid, param.signal);
    ::kill(run.pid, SIGCONT);
    const Ended ended = Wait(run.pid);

    EXPECT_EQ(ended.signal, 0) << "ended by the signal itself";
    EXPECT_EQ(ended.status, param.status);
    // No page without its front page, no spool, no archive or journal, no file under a temporary name.
    EXPECT_TRUE(fs::is_directory(output));
    EXPECT_EQ(Listing(output), std::vector<std::string> {});
    const std::string summary = ReadText(run.out);
    if (param.json) {
        const JsonValue json = ParseJson(summary);
        EXPECT_TRUE(json["interrupted"].boolean) << summary;
        EXPECT_FALSE(json["completed"].boolean) << summary;
        EXPECT_FALSE(json["ok"].boolean) << summary;
        EXPECT_GE(json["daysExported"].number, 5) << summary;
        EXPECT_LT(json["daysExported"].number, kDays) << summary;
    } else {
        EXPECT_NE(summary.find(std::string("Stopped by ") + param.name + " after 2023-"), std::string::npos) << summary;
        EXPECT_NE(summary.find("everything it wrote has been removed"), std::string::npos) << summary;
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, ExportStopSignalTest,
                         ::testing::Values(ExportSignalCase {"SIGINT", "html", SIGINT, 130, false},
                                           ExportSignalCase {"SIGTERM", "html", SIGTERM, 143, true},
                                           ExportSignalCase {"SIGHUP", "html", SIGHUP, 129, false},
                                           ExportSignalCase {"SIGINT", "markdown", SIGINT, 130, true},
                                           ExportSignalCase {"SIGTERM", "markdown", SIGTERM, 143, false},
                                           ExportSignalCase {"SIGHUP", "markdown", SIGHUP, 129, true},
                                           ExportSignalCase {"SIGINT", "dayone", SIGINT, 130, false},
                                           ExportSignalCase {"SIGTERM", "dayone", SIGTERM, 143, true},
                                           ExportSignalCase {"SIGHUP", "dayone", SIGHUP, 129, false}),
                         [](const ::testing::TestParamInfo<ExportSignalCase>& info) {
                             return std::string(info.param.format) + "_" + info.param.name +
                                    (info.param.json ? "_json" : "");
                         });

// The folder a stopped export emptied takes the same export again, whole.
TEST_F(InterruptedRunTest, AStoppedExportsFolderTakesTheExportAgain) {
    const fs::path output = temp.Path() / "export";
    const Started run = StartExport(output, "html", false, "run");
    ASSERT_TRUE(HoldMidRun(run, output, [&] { return ExportWroteAFewDays("html", output, run.pid); }));
    ::kill(run.pid, SIGINT);
    ::kill(run.pid, SIGCONT);
    ASSERT_EQ(Wait(run.pid).status, 130);
    const Started again = StartExport(output, "html", false, "again");
    EXPECT_EQ(Wait(again.pid).status, 0) << ReadText(again.err);
    EXPECT_TRUE(fs::exists(output / "index.html"));
    EXPECT_FALSE(fs::exists(output / "pages.pending"));
}

// SIGKILL cannot be answered: whatever the export left looks like no finished
// export, and the next export into the folder is not fooled by it.
TEST_F(InterruptedRunTest, AKilledExportLeavesNothingFinishedLookingAndTheNextIsNotFooled) {
    for (const std::string format : {"html", "markdown", "dayone"}) {
        SCOPED_TRACE(format);
        const fs::path output = temp.Path() / ("killed-" + format);
        const Started run = StartExport(output, format, false, "run-" + format);
        ASSERT_TRUE(HoldMidRun(run, output, [&] { return ExportWroteAFewDays(format, output, run.pid); }));
        ::kill(run.pid, SIGKILL);
        EXPECT_EQ(Wait(run.pid).signal, SIGKILL);
        for (const char* finished : {"index.html", "Pelorin.zip", "Pelorin.json", "pages.pending"})
            EXPECT_FALSE(fs::exists(output / finished)) << finished;
        const bool leftSomething = !NamesIn(output).empty();
        const Started again = StartExport(output, format, false, "again-" + format);
        const Ended ended = Wait(again.pid);
        if (leftSomething) {
            EXPECT_EQ(ended.status, 2);
            EXPECT_NE(ReadText(again.err).find("is not empty"), std::string::npos) << ReadText(again.err);
        } else {
            // The archive had no name yet: nothing was left, so the next export runs whole.
            EXPECT_EQ(ended.status, 0) << ReadText(again.err);
        }
    }
}

}  // namespace
