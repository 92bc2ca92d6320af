/*
 * Checks how the days offered for conversion are found in a diary folder: one search goes by the
 * names of the month folders, the other by the day files inside them. Each test builds its own
 * small diary on disk and compares the ranges found as text.
 */
#include "conversion/DiaryDays.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CommandLine.h"
#include "oldformat/OldFormatWriter.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

OldDay Day(const std::u16string& title) {
    OldDay day;
    day.title = title;
    day.cells = TextCells(title);
    return day;
}

// An empty optional becomes "none", so one string comparison covers both a missing range and two
// wrong ends.
std::string Days(const std::optional<DayRange>& range) {
    return range ? FormatDay(range->firstDay) + " " + FormatDay(range->lastDay) : "none";
}

class DiaryDaysTest : public ::testing::Test {
public:
    DiaryDaysTest() : diary(temp.Path() / "diary") {
        fs::create_directories(diary.Root());
        diary.WriteBook();
    }
    // Must stay declared before diary, whose initializer reads temp.Path(); members are built in
    // this order.
    TempFolder temp;
    OldDiaryFolder diary;
};

TEST_F(DiaryDaysTest, MonthFoldersSpanFromTheFirstDayOfTheEarliestToTheLastOfTheLatest) {
    EXPECT_EQ(Days(FindMonthRange(FolderTextOf(diary.Root()))), "none");
    diary.WriteDay(2024, 2, 10, Day(u"二月"));
    fs::create_directories(diary.Root() / "202312");
    fs::create_directories(diary.Root() / "notamonth");
    fs::create_directories(diary.Root() / "202413");
    // The empty 202312 still counts and 202413 does not, having no 13th month; the end is the 29th
    // because 2024 is a leap year.
    EXPECT_EQ(Days(FindMonthRange(FolderTextOf(diary.Root()))), "2023-12-01 2024-02-29");
}

TEST_F(DiaryDaysTest, DayFilesAreFoundAsTheRunFindsThem) {
    CSourceFolder empty(FolderTextOf(diary.Root()));
    EXPECT_EQ(Days(FindDayFileSpan(empty)), "none");

    fs::create_directories(diary.Root() / "202311");  // empty months do not count
    diary.WriteDay(2023, 12, 31, Day(u"大晦日"));
    diary.WriteDay(2024, 3, 1, Day(u"三月"));
    fs::create_directories(diary.Root() / "202405");
    // A name in another letter case is a day file all the same, as Windows finds it.
    fs::rename(diary.Root() / "202403" / "01.dat", diary.Root() / "202403" / "01.DAT");
    CSourceFolder source(FolderTextOf(diary.Root()));
    EXPECT_EQ(Days(FindDayFileSpan(source)), "2023-12-31 2024-03-01");

    EXPECT_TRUE(RangeHasDayFiles(source, VariantDate::FromDay(2023, 12, 31), VariantDate::FromDay(2023, 12, 31)));
    EXPECT_TRUE(RangeHasDayFiles(source, VariantDate::FromDay(2024, 2, 1), VariantDate::FromDay(2024, 3, 1)));
    EXPECT_FALSE(RangeHasDayFiles(source, VariantDate::FromDay(2024, 1, 1), VariantDate::FromDay(2024, 2, 29)));
    // Starts one day after the last day file and takes in the empty folder 202405.
    EXPECT_FALSE(RangeHasDayFiles(source, VariantDate::FromDay(2024, 3, 2), VariantDate::FromDay(2024, 5, 31)));
    // A reversed range holds no days, although both of its ends have a day file.
    EXPECT_FALSE(RangeHasDayFiles(source, VariantDate::FromDay(2024, 3, 1), VariantDate::FromDay(2023, 12, 31)));
}

}  // namespace
