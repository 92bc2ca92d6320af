/*
 * Checks CSJISFile by the bytes it leaves on disk: UTF-16 text becomes code page 932 and a line
 * feed becomes CR LF. The tests open a name in a fresh temporary folder, write, close, and then
 * read the file back. A file that cannot be created makes Open return false, while a failed write
 * is reported by a CFileException.
 */
#include "backup/SJISFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileException.h"
#include "platform/FileSystem.h"
#include "tests/backup/ArchiveTestBytes.h"
#include "tests/support/TempFolder.h"
#ifndef _WIN32
#include "tests/support/ChildProcess.h"
#endif

namespace {

namespace fs = std::filesystem;

TEST(SJISFile, StoresCodePage932WithCrLfLineEnds) {
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    // A CR already in the text gets no special treatment, so "\r\n" comes out as CR CR LF.
    const Case cases[] = {
        {u"a\nb\n\n", "a\r\nb\r\n\r\n"},
        {u"no line end", "no line end"},
        // 表 ends in 0x5C and ソ in 0x5C: trail bytes are left alone.
        {u"表ソ\n", ByteString({0x95, 0x5C, 0x83, 0x5C, 0x0D, 0x0A})},
        {u"日記\r\n", ByteString({0x93, 0xFA, 0x8B, 0x4C, 0x0D, 0x0D, 0x0A})},
        {u"", ""},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        CSJISFile file;
        ASSERT_TRUE(file.Open(folder.FolderText() + u"text.txt"));
        file.WriteText(c.text);
        file.Close();
        EXPECT_EQ(ReadFileBytes(folder.Path() / "text.txt"), c.bytes);
    }
}

TEST(SJISFile, LongTextArrivesWholeAcrossSeveralWrites) {
    TempFolder folder;
    CSJISFile file;
    ASSERT_TRUE(file.Open(folder.FolderText() + u"long.txt"));
    std::string expected;
    for (int line = 0; line < 1000; ++line) {
        // The lines hold 0 to 16 x's and take 4 to 20 bytes, 11,979 in total, so line ends fall at
        // uneven offsets.
        file.WriteText(u"行" + std::u16string(line % 17, u'x') + u"\n");
        expected += ByteString({0x8D, 0x73}) + std::string(line % 17, 'x') + "\r\n";
    }
    file.Close();
    EXPECT_EQ(ReadFileBytes(folder.Path() / "long.txt"), expected);
}

TEST(SJISFile, NeverOpensAnExistingFile) {
    TempFolder folder;
    WriteFileBytes(folder.Path() / "old.txt", std::string(500, 'z'));
    CSJISFile file;
    EXPECT_FALSE(file.Open(folder.FolderText() + u"old.txt"));
    // Tells a name already in use from other reasons for a failed Open.
    EXPECT_TRUE(file.NameTaken());
    EXPECT_EQ(ReadFileBytes(folder.Path() / "old.txt"), std::string(500, 'z'));
}

TEST(SJISFile, OpenFailsInAMissingFolder) {
    TempFolder folder;
    CSJISFile file;
    EXPECT_FALSE(file.Open(folder.FolderText() + u"missing" + kPathSeparator + u"text.txt"));
}

// A full disk is made with a per-process file size limit, which only POSIX has.
#ifndef _WIN32
TEST(SJISFile, FailedWriteIsADiskFullWithThePath) {
    TempFolder folder;
    const std::u16string path = folder.FolderText() + u"full.txt";
    // The limit holds for the whole process, so the write runs in a child and its outcome comes
    // back as text.
    const ChildResult child = RunInChild([&]() -> std::string {
        CSJISFile file;
        if (!file.Open(path)) return "cannot open";
        LimitFileSizeInThisProcess(10);
        try {
            // Makes 21 bytes with CR LF, past the limit of 10. Close is inside the try as well,
            // since the error may surface in either call.
            file.WriteText(u"more than ten bytes\n");
            file.Close();
        } catch (const CFileException& error) {
            if (error.Cause() != FileErrorCause::DiskFull) return "wrong cause";
            return error.Path() == path ? "disk full with path" : "disk full with another path";
        }
        return "no error";
    });
    ASSERT_TRUE(child.exitedNormally);
    EXPECT_EQ(child.output, "disk full with path");
}
#endif

}  // namespace
