#pragma once

// What the condition tests share: a small diary, the commands run as the user
// runs them (in this process, in a forked child without privileges, or as the
// real program), and the output folder read back.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "oldformat/OldFormatWriter.h"
#include "tests/support/BackupDecoder.h"
#include "tests/support/Bytes.h"
#include "tests/support/CommandCapture.h"
#include "tests/support/FolderListing.h"
#include "tests/support/Patterns.h"
#include "tests/support/RunCommand.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The user's messages, in the UTF-8 the terminal shows.
std::string Utf8(const char16_t* text);
std::string Utf8(const std::u16string& text);
// The end message of a conversion, as the terminal shows it.
extern const std::string kFinished;

// One day of the small diary.
struct DiaryDay {
    int year;
    int month;
    int day;
    std::u16string attachment;   // the name its slot 0 gives, or empty
    std::string Key() const;     // "YYYYMMDD", as the backup names it
    std::string IsoDay() const;  // "YYYY-MM-DD", as the reports name it
    std::u16string Title() const;
};

// Six days over three months of 2024; 1 January names photo.jpg, 2 January
// memo.txt, both present.
class SmallDiary {
public:
    explicit SmallDiary(fs::path root);

    const OldDiaryFolder& Folder() const { return m_folder; }
    const fs::path& Root() const { return m_folder.Root(); }
    const std::vector<DiaryDay>& Days() const { return m_days; }
    static Bytes AttachmentBytes(const std::u16string& name);
    // The path of a day file, a month folder or an attachment as the reports
    // name it: the source folder text joined with the names.
    std::string DayFilePath(int year, int month, int day) const;
    std::string MonthFolderPath(int year, int month) const;
    std::string AttachmentPath(int year, int month, const std::string& name) const;

private:
    OldDiaryFolder m_folder;
    std::vector<DiaryDay> m_days;
};

// The commands a forked child ran, or why it could not make its condition.
struct ChildCommands {
    std::string skipped;  // the condition cannot be made on this machine
    std::string error;    // the child itself failed
    std::vector<CommandResult> results;
};

// Skips the test when the child could not make its condition; fails it when
// the child did not bring back one result per command.
#define ASSERT_CHILD_RAN(run, commandCount)                    \
    if (!(run).skipped.empty()) GTEST_SKIP() << (run).skipped; \
    ASSERT_TRUE((run).error.empty()) << (run).error;           \
    ASSERT_EQ((run).results.size(), std::size_t {commandCount})

struct ChildSetting {
    bool unprivileged = false;  // run as a user who has no rights over others' files
    fs::path mustBeRefused;     // when given, the child first proves it cannot open this
};

// Runs commands in a forked child, so that dropped privileges and armed fault
// hooks never reach the test runner.
ChildCommands RunInForkedChild(const ChildSetting& setting,
                               const std::function<std::vector<CommandResult>()>& commands);

// Gives every user the right to enter, read and write every folder under root
// (root itself included), so that a child without privileges can work there.
void OpenToEveryone(const fs::path& root);

// The real program, run with the arguments.
struct ProgramResult {
    bool exitedNormally = false;
    int status = -1;
    int signal = 0;  // the signal that ended it, if one did
    std::string out;
    std::string err;
};
struct ProgramSetting {
    fs::path workingFolder;     // empty: this process's own
    bool outputToFull = false;  // standard output is /dev/full
    // The user's locale, LANG (LC_ALL and LC_MESSAGES unset): what the program speaks.
    const char* locale = "C.UTF-8";
    // Where standard output and standard error go besides files, as a shell
    // plumbs them; SIGPIPE stays at its default, as a shell leaves it.
    enum class Plumbing {
        Files,
        OutputClosed,      // >&-
        ErrorsClosed,      // 2>&-
        OutputPipeClosed,  // | a reader that has gone before the first line
        BothIntoPipeHead,  // 2>&1 | head -N: the pipe's reader takes N lines, then goes
    } plumbing = Plumbing::Files;
    int headLines = 3;
};
ProgramResult RunProgram(const std::vector<std::string>& args, const ProgramSetting& setting = {});

// Every "YYYYMMDD.dat" of the output's day folder, decoded; throws DecodeError
// when one is not a complete backup day file.
std::map<std::string, DecodedDay> DecodeDayFolder(const fs::path& output);

// Every day of the diary but the ones named (YYYYMMDD) is in the output,
// whole and with its attached file; no other day is.
void ExpectDaysWritten(const SmallDiary& diary, const fs::path& output, const std::set<std::string>& notWritten);

// How many times part occurs in text.
std::size_t Occurrences(const std::string& text, const std::string& part);
