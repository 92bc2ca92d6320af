#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/SourceFile.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(SourceFileTest, ReadsTheWholeFile) {
    TempFolder folder;
    std::string content(70000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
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

}  // namespace
