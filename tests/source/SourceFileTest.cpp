#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/ChildProcess.h"
#endif

#include "platform/WholeFile.h"
#include "tests/support/Bytes.h"
#include "tests/support/Patterns.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(SourceFileTest, ReadsTheWholeFile) {
    TempFolder folder;
    const std::string content = AsString(Pattern(70000, 0));
    WriteFileBytes(folder.Path() / "day.dat", content);

    std::vector<std::uint8_t> bytes = {9, 9, 9};
    ASSERT_TRUE(ReadSourceFile(folder.FolderText() + u"day.dat", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
}

TEST(SourceFileTest, MissingFileIsNotOpened) {
    TempFolder folder;
    std::vector<std::uint8_t> bytes;
    FileErrorCause cause = FileErrorCause::None;
    EXPECT_FALSE(ReadSourceFile(folder.FolderText() + u"missing.dat", bytes, &cause));
    EXPECT_EQ(cause, FileErrorCause::FileNotFound);
    EXPECT_TRUE(bytes.empty());
}

#ifndef _WIN32
// POSIX has no share modes and its locks are advisory: a file that another
// program holds open for writing, with an exclusive lock, is still read.
// Windows refuses the unshared open instead; that case belongs to its tests.
TEST(SourceFileTest, OnPosixAFileHeldOpenAndLockedElsewhereIsStillRead) {
    TempFolder folder;
    WriteFileBytes(folder.Path() / "day.dat", "held");
    const int other = ::open((folder.Path() / "day.dat").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(other, F_SETLK, &range), 0);

    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadSourceFile(folder.FolderText() + u"day.dat", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "held");
    ::close(other);
}

// A FIFO where a day file should be has no writer: opening it must not wait
// for one. It reads as an empty file, which the day reader reports as damaged.
TEST(SourceFileTest, OnPosixAFifoIsReadAsEmptyWithoutWaitingForAWriter) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder.Path() / "01.dat").c_str(), 0600), 0);
    const std::u16string path = folder.FolderText() + u"01.dat";
    const ChildResult child = RunInChild([&] {
        ::alarm(30);  // a watchdog: a waiting open would block this child for ever
        std::vector<std::uint8_t> bytes = {1};
        const bool opened = ReadSourceFile(path, bytes);
        return std::string(opened ? "opened " : "not opened ") + std::to_string(bytes.size());
    });
    EXPECT_TRUE(child.exitedNormally) << "the open waited for a writer";
    EXPECT_EQ(child.output, "opened 0");
}
#endif

}  // namespace
