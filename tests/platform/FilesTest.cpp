#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/BinaryFile.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(FileExceptionTest, TextNamesThePath) {
    const std::u16string path = u"C:\\日記\\a.dat";
    EXPECT_EQ(CFileException(FileErrorCause::DiskFull, path).GetErrorMessage(), u"Disk full while accessing C:\\日記\\a.dat.");
    EXPECT_EQ(CFileException(FileErrorCause::BadSeek, path).GetErrorMessage(), u"Seek failed on C:\\日記\\a.dat");
    EXPECT_EQ(CFileException(FileErrorCause::None, path).GetErrorMessage(), u"No error occurred.");
    EXPECT_STREQ(CFileException(FileErrorCause::AccessDenied, u"x").what(), "Access to x was denied.");
}

TEST(BinaryFileTest, WritesReadsAndReplaces) {
    TempFolder temp;
    const std::u16string path = temp.FolderText() + u"ファイル.bin";
    CBinaryFile out;
    ASSERT_TRUE(out.CreateForWrite(path));
    out.Write("0123456789", 10);
    out.Close();
    ASSERT_TRUE(out.CreateForWrite(path));  // replaced, not appended to
    out.Write("abc", 3);
    out.Close();

    CBinaryFile in;
    ASSERT_TRUE(in.OpenForRead(path));
    EXPECT_EQ(in.Length(), 3u);
    char buffer[8] = {};
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 3u);  // short only at the end
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 0u);
}

TEST(BinaryFileTest, OpenFailuresAreResultsWithACause) {
    TempFolder temp;
    CBinaryFile file;
    EXPECT_FALSE(file.OpenForRead(temp.FolderText() + u"missing.dat"));
    EXPECT_EQ(file.OpenError(), FileErrorCause::FileNotFound);
    fs::create_directory(temp.Path() / "folder");
    EXPECT_FALSE(file.OpenForRead(temp.FolderText() + u"folder"));  // a folder is no file to read
    EXPECT_EQ(file.OpenError(), FileErrorCause::AccessDenied);
    EXPECT_FALSE(file.CreateForWrite(temp.FolderText() + u"folder"));
    EXPECT_FALSE(file.CreateForWrite(temp.FolderText() + u"no-such-folder" + kPathSeparator + u"x.dat"));
}

TEST(FileSystemTest, SearchSeesFilesHiddenFilesAndFolders) {
    TempFolder temp;
    WriteFileBytes(temp.Path() / ".hidden", "");
    WriteFileBytes(temp.Path() / fs::path(u8"日記.txt"), "x");
    fs::create_directory(temp.Path() / "sub");
    CFolderSearch search;
    ASSERT_TRUE(search.Start(temp.FolderText()));
    std::vector<std::string> files, folders;
    FolderEntry entry;
    while (search.Next(entry)) (entry.isDirectory ? folders : files).push_back(Utf16ToUtf8(entry.name));
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(files, (std::vector<std::string> {".hidden", "日記.txt"}));
    EXPECT_EQ(folders, (std::vector<std::string> {".", "..", "sub"}));
    EXPECT_FALSE(CFolderSearch().Start(temp.FolderText() + u"missing" + kPathSeparator));
}

TEST(FileSystemTest, ExistenceAndFolders) {
    TempFolder temp;
    const std::u16string sub = temp.FolderText() + u"新しい";
    EXPECT_FALSE(PathExists(sub));
    EXPECT_TRUE(CreateFolder(sub));
    EXPECT_FALSE(CreateFolder(sub));
    EXPECT_TRUE(PathExists(sub));
    EXPECT_TRUE(IsExistingFolder(sub));
    EXPECT_FALSE(PathExists(u""));
    WriteFileBytes(temp.Path() / "f", "");
    EXPECT_FALSE(IsExistingFolder(temp.FolderText() + u"f"));
    EXPECT_TRUE(RemoveFile(temp.FolderText() + u"f"));
    EXPECT_FALSE(PathExists(temp.FolderText() + u"f"));
}

TEST(FileSystemTest, PathLengthLimits) {
#ifdef _WIN32
    EXPECT_TRUE(IsPathOpenable(u"C:\\" + std::u16string(256, u'a')));   // 259 characters
    EXPECT_FALSE(IsPathOpenable(u"C:\\" + std::u16string(257, u'a')));  // 260
#else
    EXPECT_TRUE(IsPathOpenable(u"/tmp/" + std::u16string(255, u'a')));
    EXPECT_FALSE(IsPathOpenable(u"/tmp/" + std::u16string(256, u'a')));  // one name too long
    EXPECT_FALSE(IsPathOpenable(u"/tmp/" + std::u16string(86, u'日')));   // 258 bytes in UTF-8
    std::u16string deep = u"/";
    while (deep.size() < 4100) deep += std::u16string(100, u'd') + u"/";
    EXPECT_FALSE(IsPathOpenable(deep));
#endif
}

}  // namespace
