#include "export/ExportSource.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// What a folder holds decides which source reads it: an old diary wins over a
// backup; a backup needs both its record file and its day folder.
TEST(ExportSourceTest, TheKindThatBidsHighestOnTheFolderWins) {
    struct Case {
        const char* what;
        const char* bookFile;   // written when not null
        bool record;            // dnbackup.txt
        const char* dayFolder;  // "folder", "file" or null
        ExportSourceKind kind;
    };
    const Case cases[] = {
        {"an empty folder", nullptr, false, nullptr, ExportSourceKind::None},
        {"a book file", "Rovanel.dat", false, nullptr, ExportSourceKind::OldDiary},
        {"a book file in other letters", "ROVANEL.DAT", false, nullptr, ExportSourceKind::OldDiary},
        {"a record and a day folder", nullptr, true, "folder", ExportSourceKind::Backup},
        {"a record alone", nullptr, true, nullptr, ExportSourceKind::None},
        {"a day folder alone", nullptr, false, "folder", ExportSourceKind::None},
        {"a record and a file named as the day folder", nullptr, true, "file", ExportSourceKind::None},
        {"a book file beside a backup", "Rovanel.dat", true, "folder", ExportSourceKind::OldDiary},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.bookFile) WriteFileBytes(folder.Path() / c.bookFile, "book");
        if (c.record) WriteFileBytes(folder.Path() / "dnbackup.txt", "record");
        if (c.dayFolder && std::string(c.dayFolder) == "folder") fs::create_directory(folder.Path() / "Diary1");
        if (c.dayFolder && std::string(c.dayFolder) == "file") WriteFileBytes(folder.Path() / "Diary1", "x");
        EXPECT_EQ(ChooseExportSource(folder.FolderText()), c.kind) << c.what;
    }
}

}  // namespace
