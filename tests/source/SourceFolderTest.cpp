/*
 * Builds a small diary and a second folder beside it on disk, lists a month through CSourceFolder,
 * changes the disk, and checks which bytes opening the earlier result then gives. The order Month,
 * DayFile, change, Open is what matters, since the change must fall between the lookup and the
 * opening. One table of cases drives a single test, and nothing runs where _WIN32 is defined.
 */
#include "source/SourceFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/Bytes.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// A name listed as a plain file is opened through the month folder held since
// it was listed, so what is read is the diary's own file whatever takes the
// name or the folder's place between the listing and the opening.
class SourceFolderOpenTest : public ::testing::Test {
protected:
    // Runs once through gtest and again for each case in the test. The two files share a name and
    // a length of 15 bytes, so only their text tells which one was read.
    void SetUp() override {
        fs::create_directories(Diary() / "202401");
        fs::create_directories(Outside());
        WriteFileBytes(Diary() / "202401" / "05.dat", "the diary's own");
        WriteFileBytes(Outside() / "05.dat", "somebody else's");
    }

    fs::path Diary() const { return temp.Path() / "diary"; }
    fs::path Outside() const { return temp.Path() / "outside"; }

    // The day's file as the folder opens it after change(): its bytes, or why not.
    std::string OpenedAfter(void (*change)(const fs::path& diary, const fs::path& outside)) {
        CSourceFolder source(temp.FolderText() + u"diary/");
        const VariantDate day = VariantDate::FromDay(2024, 1, 5);
        FileFailure failure;
        EXPECT_EQ(source.Month(day, failure), CSourceFolder::MonthState::Listed);
        const CSourceFolder::Located located = source.DayFile(day);
        EXPECT_TRUE(located.plainFile);
        change(Diary(), Outside());
        CBinaryFile file;
        switch (source.Open(located, file, failure)) {
        case CSourceFolder::OpenResult::Opened: break;
        case CSourceFolder::OpenResult::Missing: return "missing";
        case CSourceFolder::OpenResult::Unreadable: return "unreadable";
        case CSourceFolder::OpenResult::LinkOutside: return "link outside";
        }
        // 64 bytes is more than either text holds, and the resize cuts the buffer to the count
        // ReadAt returns.
        std::string bytes(64, '\0');
        bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
        return bytes;
    }

    TempFolder temp;
};

TEST_F(SourceFolderOpenTest, WhatTakesTheNameOrTheFoldersPlaceAfterTheListingIsNotRead) {
    struct Case {
        const char* name;
        void (*change)(const fs::path& diary, const fs::path& outside);
        const char* read;
    };
    const Case cases[] = {
        {"nothing changes", [](const fs::path&, const fs::path&) {}, "the diary's own"},
        {"the file becomes a link outside",
         [](const fs::path& diary, const fs::path& outside) {
             fs::remove(diary / "202401" / "05.dat");
             fs::create_symlink(outside / "05.dat", diary / "202401" / "05.dat");
         },
         "link outside"},
        {"the month folder becomes a link outside",
         [](const fs::path& diary, const fs::path& outside) {
             // The renamed folder still holds the day file, so the opening must lead there and not
             // through the link that now bears the old name.
             fs::rename(diary / "202401", diary / "moved");
             fs::create_directory_symlink(outside, diary / "202401");
         },
         "the diary's own"},
        {"the file goes", [](const fs::path& diary, const fs::path&) { fs::remove(diary / "202401" / "05.dat"); },
         "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes links without following them, so the outside folder survives. Without
        // this step SetUp would meet the link the previous case left behind.
        fs::remove_all(Diary());
        SetUp();
        EXPECT_EQ(OpenedAfter(c.change), c.read);
    }
}
#endif

}  // namespace
