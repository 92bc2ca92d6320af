/*
 * Checks the record file written into a backup folder and the mark by which a run claims its
 * output folder. BackupRecordText makes three lines ending in LF, and WriteBackupRecord stores
 * them in code page 932 with CR LF, which is compared with bytes spelled out here.
 * COutputFolderClaim creates the mark and Release removes it; IsUnfinishedOutput tells a mark
 * still held from one left behind. Failure to create the record is a result, whereas failure to
 * write it is an exception.
 */
#include "backup/BackupRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/FileException.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "tests/backup/ArchiveTestBytes.h"
#include "tests/support/CalendarFields.h"
#include "tests/support/TempFolder.h"
#ifndef _WIN32
#include "tests/support/ChildProcess.h"
#endif

namespace {

namespace fs = std::filesystem;

// "ヨルダム２バックアップ" and "USER : ヨルダムユーザー" in code page 932.
const std::string kFirstLine = ByteString({0x83, 0x88, 0x83, 0x8B, 0x83, 0x5F, 0x83, 0x80, 0x82, 0x51, 0x83, 0x6F,
                                           0x83, 0x62, 0x83, 0x4E, 0x83, 0x41, 0x83, 0x62, 0x83, 0x76, 0x0D, 0x0A});
const std::string kThirdLine = "USER : " + ByteString({0x83, 0x88, 0x83, 0x8B, 0x83, 0x5F, 0x83, 0x80, 0x83, 0x86, 0x81,
                                                       0x5B, 0x83, 0x55, 0x81, 0x5B, 0x0D, 0x0A});

TEST(BackupRecordText, DateLineIsZeroPaddedLocalTime) {
    struct Case {
        VariantDate madeAt;
        std::u16string dateLine;
    };
    // Year 812 is padded to 0812. The invalid date has -1 in each field, so the four-wide year
    // becomes -001 and the two-wide fields -1.
    const Case cases[] = {
        {DateAt(2008, 1, 21, 9, 5), u"DATE : 2008.01.21(09:05)\n"},
        {DateAt(2008, 1, 5, 0, 0), u"DATE : 2008.01.05(00:00)\n"},
        {DateAt(1999, 12, 31, 23, 59), u"DATE : 1999.12.31(23:59)\n"},
        {DateAt(812, 10, 9, 12, 30), u"DATE : 0812.10.09(12:30)\n"},
        {InvalidDate(), u"DATE : -001.-1.-1(-1:-1)\n"},
    };
    for (const Case& c : cases) {
        const std::u16string expected = u"ヨルダム２バックアップ\n" + c.dateLine + u"USER : ヨルダムユーザー\n";
        EXPECT_EQ(Utf16ToUtf8(BackupRecordText(c.madeAt)), Utf16ToUtf8(expected));
    }
}

TEST(BackupRecord, FileHoldsThreeCrLfLinesInCodePage932) {
    TempFolder folder;
    EXPECT_EQ(WriteBackupRecord(folder.FolderText(), DateAt(2008, 1, 21, 9, 5)), BackupRecordResult::Written);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "dnbackup.txt"), kFirstLine + "DATE : 2008.01.21(09:05)\r\n" + kThirdLine);
}

// The run's mark is what claims the folder: whoever finds it there already
// (another run, a file placed meanwhile, a link) does not touch it.
TEST(BackupRecord, AnExistingMarkIsLeftAloneAndReportedTaken) {
    TempFolder folder;
    WriteFileBytes(folder.Path() / "pelorin-unfinished.txt", std::string(300, '#'));
    COutputFolderClaim claim;
    EXPECT_EQ(claim.Claim(folder.FolderText()), BackupRecordResult::NameTaken);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "pelorin-unfinished.txt"), std::string(300, '#'));
    // No run holds this mark, so the folder counts as unfinished, whatever the file contains.
    EXPECT_TRUE(IsUnfinishedOutput(folder.FolderText()));
}

// While a run holds its mark, the folder is in use; once the run is gone
// without releasing it, the folder is one an unfinished run left.
TEST(BackupRecord, AHeldMarkIsARunGoingOnALeftOneAnUnfinishedRun) {
    TempFolder folder;
    {
        // Goes out of scope without Release, which stands for a run that stopped early: the mark
        // stays on disk but is no longer held.
        COutputFolderClaim claim;
        ASSERT_EQ(claim.Claim(folder.FolderText()), BackupRecordResult::Written);
        EXPECT_FALSE(IsUnfinishedOutput(folder.FolderText()));
    }
    EXPECT_TRUE(IsUnfinishedOutput(folder.FolderText()));
    COutputFolderClaim released;
    // The mark left behind would make the next Claim return NameTaken, so it is removed first.
    fs::remove(folder.Path() / "pelorin-unfinished.txt");
    ASSERT_EQ(released.Claim(folder.FolderText()), BackupRecordResult::Written);
    EXPECT_TRUE(released.Release());
    EXPECT_FALSE(fs::exists(folder.Path() / "pelorin-unfinished.txt"));
}

TEST(BackupRecord, AFolderOfThatNameCannotBeCreatedOver) {
    TempFolder folder;
    fs::create_directory(folder.Path() / "dnbackup.txt");
    FileFailure failure;
    EXPECT_EQ(WriteBackupRecord(folder.FolderText(), DateAt(2010, 6, 7, 8, 9), &failure),
              BackupRecordResult::NotCreated);
    EXPECT_EQ(failure.path, folder.FolderText() + u"dnbackup.txt");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "dnbackup.txt"));
}

TEST(BackupRecord, WithoutAGivenTimeUsesTheCurrentLocalTime) {
    TempFolder folder;
    // The minute may change while the record is written, so the text is taken before and after,
    // and the file may match either one.
    const std::u16string before = BackupRecordText(VariantDate::CurrentTime());
    EXPECT_EQ(WriteBackupRecord(folder.FolderText()), BackupRecordResult::Written);
    const std::u16string after = BackupRecordText(VariantDate::CurrentTime());

    const std::string content = ReadFileBytes(folder.Path() / "dnbackup.txt");
    const auto asFile = [](const std::u16string& text) {
        // The first line has 11 units and a line feed, so the date line starts at 12. It is plain
        // ASCII, so its UTF-8 bytes are the same as in code page 932.
        const std::u16string dateLine = text.substr(12, text.find(u'\n', 12) - 12);
        return kFirstLine + Utf16ToUtf8(dateLine) + "\r\n" + kThirdLine;
    };
    EXPECT_TRUE(content == asFile(before) || content == asFile(after)) << content;
    // If the current time were invalid, before and after would be too and the comparison above
    // would still pass; the -1 fields would give it away.
    EXPECT_EQ(content.find("-1"), std::string::npos);
}

TEST(BackupRecord, AMissingFolderIsNotCreatedAndSaysWhere) {
    TempFolder folder;
    const std::u16string missing = folder.FolderText() + u"missing" + kPathSeparator;
    FileFailure failure;
    EXPECT_EQ(WriteBackupRecord(missing, DateAt(2008, 1, 21, 9, 5), &failure), BackupRecordResult::NotCreated);
    // Here the failure names the record file itself, although it is the folder that is missing.
    EXPECT_EQ(failure.path, missing + u"dnbackup.txt");
    EXPECT_EQ(failure.what, "cannot be created");
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// A full disk is made with a per-process file size limit, which only POSIX has.
#ifndef _WIN32
TEST(BackupRecord, FailedWriteEscapesAsDiskFull) {
    TempFolder folder;
    const ChildResult child = RunInChild([&]() -> std::string {
        // The first line alone takes 24 bytes, so a limit of 20 makes the write fail after the
        // file has been created.
        LimitFileSizeInThisProcess(20);
        try {
            WriteBackupRecord(folder.FolderText(), DateAt(2008, 1, 21, 9, 5));
        } catch (const CFileException& error) {
            // Each other ending returns its own text instead of the path, so the parent's single
            // comparison checks the cause as well.
            if (error.Cause() != FileErrorCause::DiskFull) return "wrong cause";
            return Utf16ToUtf8(error.Path());
        }
        return "no error";
    });
    ASSERT_TRUE(child.exitedNormally);
    EXPECT_EQ(child.output, Utf16ToUtf8(folder.FolderText() + u"dnbackup.txt"));
}
#endif

}  // namespace
