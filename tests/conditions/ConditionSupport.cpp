/*
 * Builds a small old-format diary on disk, runs commands on it in a forked child or as a separate
 * process, and reads back what they left. SmallDiary derives titles and attachment bytes from
 * dates and names, so ExpectDaysWritten can work them out again and compare them with the decoded
 * output. RunInForkedChild gets the child's results as tagged text, which Decode turns back into
 * ChildCommands. RunProgram plumbs the descriptors before execv, then collects the output and how
 * the program ended.
 */
#include "tests/conditions/ConditionSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backup/BackupDayFile.h"
#include "diary/Messages.h"
#include "platform/Utf8.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TaggedItems.h"
#include "tests/support/TempFolder.h"

std::string Utf8(const char16_t* text) { return Utf16ToUtf8(text); }
std::string Utf8(const std::u16string& text) { return Utf16ToUtf8(text); }

const std::string kFinished = Utf8(kMsgConversionFinished);

std::string DiaryDay::Key() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

std::string DiaryDay::IsoDay() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::u16string DiaryDay::Title() const { return u"日記 " + Utf8ToUtf16(IsoDay()); }

SmallDiary::SmallDiary(fs::path root)
    : m_folder(std::move(root)), m_days {{2024, 1, 1, u"photo.jpg"}, {2024, 1, 2, u"memo.txt"}, {2024, 1, 3, u""},
                                         {2024, 2, 1, u""},          {2024, 2, 10, u""},        {2024, 3, 5, u""}} {
    fs::create_directories(m_folder.Root());
    m_folder.WriteBook();
    for (const DiaryDay& day : m_days) {
        OldDay content;
        content.title = day.Title();
        content.cells = TextCells(u"今日の出来事 " + Utf8ToUtf16(day.IsoDay()));
        if (!day.attachment.empty()) {
            content.slots[0] = {day.attachment, u"添付の説明"};
            m_folder.WriteAttachment(day.year, day.month, day.attachment, AttachmentBytes(day.attachment));
        }
        m_folder.WriteDay(day.year, day.month, day.day, content);
    }
}

// The bytes follow from the name alone, so a check can rebuild them without reading the diary:
// photo.jpg gives Pattern(3000, 9) and memo.txt Pattern(2000, 8).
Bytes SmallDiary::AttachmentBytes(const std::u16string& name) {
    return Pattern(name == u"photo.jpg" ? 3000 : 2000, static_cast<int>(name.size()));
}

// The result ends in a slash, so the other paths just append a name: 2024 and 1 give the root plus
// /202401/, and day 2 then adds 02.dat.
std::string SmallDiary::MonthFolderPath(int year, int month) const {
    char name[16];
    std::snprintf(name, sizeof name, "%04d%02d/", year, month);
    return Root().string() + "/" + name;
}

std::string SmallDiary::DayFilePath(int year, int month, int day) const {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.dat", day);
    return MonthFolderPath(year, month) + name;
}

std::string SmallDiary::AttachmentPath(int year, int month, const std::string& name) const {
    return MonthFolderPath(year, month) + name;
}

namespace {

// Items are taken in order: a status opens a new result, and the messages and out that follow fill
// the latest one. The child must therefore write the status first for each command.
ChildCommands Decode(const std::string& text) {
    ChildCommands decoded;
    std::string unreadable;
    for (const auto& [tag, value] : ReadItems(text, unreadable)) {
        if (tag == "skipped")
            decoded.skipped = value;
        else if (tag == "status")
            decoded.results.push_back({std::stoi(value), "", ""});
        else if (tag == "messages")
            decoded.results.back().messages = value;
        else if (tag == "out")
            decoded.results.back().out = value;
    }
    if (!unreadable.empty()) decoded.error = "the child's report cannot be read: " + unreadable;
    return decoded;
}

// Empty when this process now has no rights over files but an ordinary
// user's, otherwise why it could not get there.
std::string DropPrivileges() {
    if (::geteuid() != 0) return "";
    constexpr uid_t kNobody = 65534;
    // Groups go first and the user id last, because giving up root also gives up the right to
    // change the others. Real, effective and saved ids are all set, so the child cannot switch
    // back.
    if (::setgroups(0, nullptr) != 0) return std::string("setgroups: ") + std::strerror(errno);
    if (::setresgid(kNobody, kNobody, kNobody) != 0) return std::string("setresgid: ") + std::strerror(errno);
    if (::setresuid(kNobody, kNobody, kNobody) != 0) return std::string("setresuid: ") + std::strerror(errno);
    // A changed user makes /proc/self unreadable to the process itself, which
    // no user's own run of the program ever meets.
    ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
    return "";
}

}  // namespace

ChildCommands RunInForkedChild(const ChildSetting& setting,
                               const std::function<std::vector<CommandResult>()>& commands) {
    const ChildResult child = RunInChild([&] {
        std::string report;
        if (setting.unprivileged) {
            const std::string refused = DropPrivileges();
            if (!refused.empty()) {
                PutItem(report, "skipped", "privileges cannot be dropped here: " + refused);
                return report;
            }
        }
        // This comes after the drop, so it tries the rights the commands will have. A process not
        // started as root drops nothing and may still hold extra rights, which this open brings to
        // light.
        if (!setting.mustBeRefused.empty()) {
            const int fd = ::open(setting.mustBeRefused.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                PutItem(report, "skipped",
                        "a file without permissions still opens for this process: " + setting.mustBeRefused.string());
                return report;
            }
        }
        // The commands run only here, in the child: what they change in memory is lost with it,
        // and just these three items per command reach the parent.
        for (const CommandResult& result : commands()) {
            PutItem(report, "status", std::to_string(result.status));
            PutItem(report, "messages", result.messages);
            PutItem(report, "out", result.out);
        }
        return report;
    });
    ChildCommands decoded = Decode(child.output);
    if (!child.exitedNormally || child.exitCode != 0)
        decoded.error = "the child ended badly (exit " + std::to_string(child.exitCode) + "): " + child.output;
    return decoded;
}

void OpenToEveryone(const fs::path& root) {
    fs::permissions(root, fs::perms::others_all, fs::perm_options::add);
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        // fs::permissions follows a symbolic link and would change its target, which may lie
        // outside root.
        if (item.is_symlink()) continue;
        fs::permissions(item.path(), item.is_directory() ? fs::perms::others_all : fs::perms::others_read,
                        fs::perm_options::add);
    }
}

namespace {

// The first lines of what a pipe carries, as head takes them; the read end is
// closed then, whatever the writer still has to say.
std::string ReadLinesThenClose(int fd, int lines) {
    std::string text;
    char c = 0;
    // One byte at a time, so nothing past the last wanted newline is taken. The end of the pipe
    // stops the loop early, and the text so far is returned.
    while (lines > 0 && ::read(fd, &c, 1) == 1) {
        text += c;
        if (c == '\n') --lines;
    }
    ::close(fd);
    return text;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& args, const ProgramSetting& setting) {
    using Plumbing = ProgramSetting::Plumbing;
    // Files take the output without a reader at work, so the parent can wait for the program first
    // and read afterwards.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int pipeEnds[2] = {-1, -1};
    const bool piped = setting.plumbing == Plumbing::OutputPipeClosed || setting.plumbing == Plumbing::BothIntoPipeHead;
    if (piped && ::pipe(pipeEnds) != 0) return {};
    // A reader gone before anything is written: every write meets a closed pipe.
    if (setting.plumbing == Plumbing::OutputPipeClosed) ::close(pipeEnds[0]);
    ProgramResult result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        if (setting.outputToFull) {
            const int full = ::open("/dev/full", O_WRONLY);
            ::dup2(full, 1);
        } else if (piped) {
            ::dup2(pipeEnds[1], 1);
        } else {
            ::dup2(::fileno(out), 1);
        }
        ::dup2(setting.plumbing == Plumbing::BothIntoPipeHead ? pipeEnds[1] : ::fileno(err), 2);
        // Descriptors 1 and 2 hold the pipe where they need it. A read end left open in the child
        // would count as a reader, and the program would not meet a closed pipe once the parent
        // closes its own. For OutputPipeClosed that end was closed before the fork.
        if (piped) {
            if (setting.plumbing == Plumbing::BothIntoPipeHead) ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
        }
        // Closing comes after the dup2 calls, which would open the descriptor again.
        if (setting.plumbing == Plumbing::OutputClosed) ::close(1);
        if (setting.plumbing == Plumbing::ErrorsClosed) ::close(2);
        // A folder that cannot be entered shows as status 126, a program that cannot be started as
        // 127.
        if (!setting.workingFolder.empty() && ::chdir(setting.workingFolder.c_str()) != 0) ::_exit(126);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", setting.locale, 1);
        std::vector<char*> argv;
        std::string program = PELORIN_BINARY;
        argv.push_back(program.data());
        std::vector<std::string> copies = args;
        for (std::string& arg : copies) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // The parent's write end has to go, or the reader would wait forever when the program writes
    // fewer lines than asked. Reading comes before waitpid, since a program blocked on a full pipe
    // would never end.
    if (piped) {
        ::close(pipeEnds[1]);
        if (setting.plumbing == Plumbing::BothIntoPipeHead)
            result.out = ReadLinesThenClose(pipeEnds[0], setting.headLines);
    }
    int status = 0;
    // If fork failed, the result keeps its defaults. A program ended by a signal has status -1 and
    // the signal's number.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        result.exitedNormally = WIFEXITED(status);
        result.status = result.exitedNormally ? WEXITSTATUS(status) : -1;
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    if (!piped) result.out = ReadAll(out);
    result.err = ReadAll(err);
    std::fclose(out);
    std::fclose(err);
    return result;
}

std::map<std::string, DecodedDay> DecodeDayFolder(const fs::path& output) {
    std::map<std::string, DecodedDay> days;
    const fs::path dayFolder = output / fs::path(kDayFolderName);
    for (const std::string& name : NamesIn(dayFolder)) {
        // Only names as long as 20240101.dat and with that ending count, and links are passed
        // over. The first eight characters become the key without a check that they are digits.
        if (name.size() != 12 || name.substr(8) != ".dat" || fs::is_symlink(dayFolder / name)) continue;
        days.emplace(name.substr(0, 8), DecodeBackupDayFile(ReadFileBytes(dayFolder / name)));
    }
    return days;
}

void ExpectDaysWritten(const SmallDiary& diary, const fs::path& output, const std::set<std::string>& notWritten) {
    std::map<std::string, DecodedDay> written;
    ASSERT_NO_THROW(written = DecodeDayFolder(output));
    std::set<std::string> expected;
    for (const DiaryDay& day : diary.Days()) {
        if (notWritten.count(day.Key()) != 0) continue;
        expected.insert(day.Key());
        // Fatal, because at() below would throw for a missing day.
        ASSERT_EQ(written.count(day.Key()), 1u) << day.Key();
        EXPECT_EQ(written.at(day.Key()).title, day.Title());
        if (!day.attachment.empty()) {
            EXPECT_EQ(written.at(day.Key()).slots[0].data, SmallDiary::AttachmentBytes(day.attachment));
        }
    }
    // Comparing whole sets also catches days the diary does not have, and days named in notWritten
    // that were written after all.
    std::set<std::string> found;
    for (const auto& [key, day] : written) found.insert(key);
    EXPECT_EQ(found, expected);
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Matches do not overlap, as the search goes on behind the last one: aa occurs once in aaa.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}
