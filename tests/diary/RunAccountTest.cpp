/*
 * Checks how a RunAccount adds up the days of a conversion and judges the run as a whole. The Day
 * helper builds DayAccount values with outcomes set by hand, the tests pass them to Record, and
 * AllWell, the counters and the lists are read afterwards. What Record keeps builds up inside one
 * account, so the days it was given before matter to each later result.
 */
#include "diary/RunAccount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a day of January 2024. Each entry of slots becomes one attachment numbered by its index,
// with 10 bytes, so a byte total tells how many attachments were counted.
DayAccount Day(int dayOfMonth, DayOutcome outcome, std::vector<AttachmentOutcome> slots = {}) {
    DayAccount account;
    account.day = VariantDate::FromDay(2024, 1, dayOfMonth);
    account.outcome = outcome;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        account.attachments.push_back({static_cast<int>(i), u"f", slots[i], 10, {}});
    }
    return account;
}

// The exit status rests on AllWell: what the diary itself lacks is no failure,
// anything that exists and did not come over is.
TEST(RunAccountTest, OnlyWhatExistsAndDidNotComeOverIsAFailure) {
    struct Case {
        const char* what;
        DayAccount day;
        bool allWell;
    };
    const Case cases[] = {
        {"converted", Day(1, DayOutcome::Converted, {AttachmentOutcome::Attached}), true},
        {"no day file", Day(1, DayOutcome::NoDayFile), true},
        {"attachment file missing", Day(1, DayOutcome::Converted, {AttachmentOutcome::Missing}), true},
        {"day file unreadable", Day(1, DayOutcome::Unreadable), false},
        {"day file damaged", Day(1, DayOutcome::Damaged), false},
        {"day not written", Day(1, DayOutcome::NotWritten), false},
        {"month unreadable", Day(1, DayOutcome::MonthUnreadable), false},
        {"attachment unreadable", Day(1, DayOutcome::Converted, {AttachmentOutcome::Unreadable}), false},
        {"name refused", Day(1, DayOutcome::Converted, {AttachmentOutcome::NameRefused}), false},
        {"too large", Day(1, DayOutcome::Converted, {AttachmentOutcome::TooLarge}), false},
        {"link outside", Day(1, DayOutcome::Converted, {AttachmentOutcome::LinkOutside}), false},
        {"changed while read", Day(1, DayOutcome::Converted, {AttachmentOutcome::Changed}), false},
    };
    for (const Case& c : cases) {
        // A fresh account for each case, since one failed day would keep AllWell false for the
        // cases after it.
        RunAccount account;
        account.Record(c.day);
        EXPECT_EQ(account.AllWell(), c.allWell) << c.what;
    }
    // No day is recorded here: a backup record that could not be written fails the run by itself.
    RunAccount withoutRecord;
    withoutRecord.backupRecordFailure = FileFailure {u"out/dnbackup.txt", "cannot be created", "", ""};
    EXPECT_FALSE(withoutRecord.AllWell());
}

TEST(RunAccountTest, CountsEachDayOnceAndEachUnreadableMonthOnce) {
    RunAccount account;
    DayAccount inMonth = Day(5, DayOutcome::MonthUnreadable);
    inMonth.failure.path = u"src/202401";
    // Record returns true for the first day of an unreadable month and false for the next day of
    // that month, which adds no second entry.
    EXPECT_TRUE(account.Record(inMonth));
    inMonth.day = VariantDate::FromDay(2024, 1, 6);
    EXPECT_FALSE(account.Record(inMonth));
    account.Record(Day(7, DayOutcome::Converted, {AttachmentOutcome::Attached, AttachmentOutcome::Missing}));
    account.Record(Day(8, DayOutcome::Damaged, {AttachmentOutcome::Attached}));
    account.Record(Day(9, DayOutcome::NotWritten, {AttachmentOutcome::Attached}));
    account.Record(Day(10, DayOutcome::NoDayFile));

    EXPECT_EQ(account.unreadableMonths.size(), 1u);
    // Days 7, 8 and 9 have a day file, whatever became of it. Day 10 has none, and days 5 and 6
    // lie in the unreadable month.
    EXPECT_EQ(account.daysWithDayFile, 3);
    EXPECT_EQ(account.daysConverted, 1);
    EXPECT_EQ(account.failedDays.size(), 2u);
    // Only a day that came over brings its files over.
    EXPECT_EQ(account.attachments, 1);
    EXPECT_EQ(account.attachmentBytes, 10u);
    // Only day 7's missing file is listed. The attachments of days 8 and 9 are neither counted nor
    // listed, because their days already stand in failedDays.
    ASSERT_EQ(account.attachmentsLeftOut.size(), 1u);
    EXPECT_EQ(account.attachmentsLeftOut[0].attachment.outcome, AttachmentOutcome::Missing);
    std::vector<std::string> lines;
    for (const auto& line : account.dayLines) lines.push_back(DayOutcomeKey(line.outcome));
    EXPECT_EQ(lines, (std::vector<std::string> {"converted", "damaged", "writeFailed"}));
}

}  // namespace
