/*
 * Compares what InspectSource reports about a diary with what RunConversion then does to the same
 * folder and range. InspectSource walks the range itself, while the list of day files passed to it
 * supplies the days outside the range. The first test holds the two accounts side by side and also
 * checks that inspecting leaves the folder as it was; the second passes the list and then an empty
 * one to separate the two sources of days.
 */
#include "checking/InspectSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "conversion/DiaryDays.h"
#include "conversion/RunConversion.h"
#include "diary/DayFormat.h"
#include "tests/support/InspectedDiary.h"
#include "tests/support/RecordingObserver.h"

namespace fs = std::filesystem;

namespace {

// Every path under the folder with its size: what "writes nothing" is checked against.
std::map<std::string, std::uintmax_t> Snapshot(const fs::path& folder) {
    // Keyed by path, so two snapshots compare equal whatever order the directory walk returns.
    // Folders are entered with 0, which makes a newly created empty folder show up too.
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path().string()] = entry.is_regular_file() ? entry.file_size() : 0;
    return files;
}

class InspectSourceTest : public InspectedDiaryTest {};

TEST_F(InspectSourceTest, AgreesWithWhatConvertThenDoesAndWritesNothing) {
    WriteMixedDiary();
    const auto before = Snapshot(temp.Path());
    CSourceFolder source(options.sourceFolder);
    const InspectReport report = InspectSource(source, diary.DiaryKey(), *options.from, *options.to,
                                               FindDayFiles(options.sourceFolder));
    // Has to come before RunConversion, whose job is to write.
    EXPECT_EQ(Snapshot(temp.Path()), before);

    RecordingObserver observer;
    const RunResult result = RunConversion(
        {options.sourceFolder, options.outputFolder, *options.from, *options.to, options.settings}, observer);
    // Completed does not mean that everything was brought over: this run still leaves out two
    // attachments.
    ASSERT_EQ(result.outcome, RunOutcome::Completed);
    const RunAccount& converted = result.account;

    EXPECT_EQ(report.account.daysWithDayFile, 3);
    EXPECT_EQ(report.account.daysInRange, converted.daysInRange);
    EXPECT_EQ(report.account.daysConverted, converted.daysConverted);
    EXPECT_EQ(report.account.attachments, converted.attachments);
    EXPECT_EQ(report.account.attachmentBytes, converted.attachmentBytes);
    // The loop indexes both lists by the converted one's size, so unequal sizes must stop the test
    // here. Comparing entry by entry also requires both sides to report in the same order.
    ASSERT_EQ(report.account.failedDays.size(), converted.failedDays.size());
    for (std::size_t i = 0; i < converted.failedDays.size(); ++i) {
        EXPECT_EQ(FormatDay(report.account.failedDays[i].day), FormatDay(converted.failedDays[i].day));
        EXPECT_EQ(report.account.failedDays[i].failure.path, converted.failedDays[i].failure.path);
        EXPECT_EQ(report.account.failedDays[i].failure.Text(), converted.failedDays[i].failure.Text());
    }
    ASSERT_EQ(report.account.attachmentsLeftOut.size(), converted.attachmentsLeftOut.size());
    for (std::size_t i = 0; i < converted.attachmentsLeftOut.size(); ++i) {
        const auto& inspected = report.account.attachmentsLeftOut[i];
        const auto& left = converted.attachmentsLeftOut[i];
        EXPECT_EQ(FormatDay(inspected.day), FormatDay(left.day));
        EXPECT_EQ(inspected.attachment.slot, left.attachment.slot);
        EXPECT_EQ(inspected.attachment.outcome, left.attachment.outcome);
    }
    // The numbers themselves, so that two wrong counts cannot agree.
    EXPECT_EQ(converted.daysConverted, 2);
    EXPECT_EQ(converted.attachments, 2);
    EXPECT_EQ(converted.attachmentBytes, 123u);
    EXPECT_EQ(converted.attachmentsLeftOut.size(), 2u);
}

// The days outside the range are those of the day files the front end lists;
// the range's own days come from the day step.
TEST_F(InspectSourceTest, DaysOutsideTheRangeComeFromTheDayFilesGiven) {
    WriteMixedDiary();
    CSourceFolder source(options.sourceFolder);
    const InspectReport listed = InspectSource(source, diary.DiaryKey(), *options.from, *options.to,
                                               FindDayFiles(options.sourceFolder));
    std::vector<std::string> outside;
    for (const VariantDate& day : listed.daysOutsideRange) outside.push_back(FormatDay(day));
    EXPECT_EQ(outside, (std::vector<std::string> {"2007-12-30", "2008-02-01"}));
    // Both are optional and are dereferenced below, so the test has to stop if either is empty.
    ASSERT_TRUE(listed.firstEntry && listed.lastEntry);
    EXPECT_EQ(FormatDay(*listed.firstEntry), "2007-12-30");
    EXPECT_EQ(FormatDay(*listed.lastEntry), "2008-02-01");

    // With no day files listed, the days outside the range are unknown: the first and last entries
    // move in to 2008-01-01 and 2008-01-31, while the count of days with a day file stays the
    // same.
    const InspectReport unlisted = InspectSource(source, diary.DiaryKey(), *options.from, *options.to, {});
    EXPECT_TRUE(unlisted.daysOutsideRange.empty());
    ASSERT_TRUE(unlisted.firstEntry && unlisted.lastEntry);
    EXPECT_EQ(FormatDay(*unlisted.firstEntry), "2008-01-01");
    EXPECT_EQ(FormatDay(*unlisted.lastEntry), "2008-01-31");
    EXPECT_EQ(unlisted.account.daysWithDayFile, listed.account.daysWithDayFile);
}

}  // namespace
