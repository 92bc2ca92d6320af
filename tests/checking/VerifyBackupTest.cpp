/*
 * Checks the report that comes from comparing a converted backup with its diary. The tests first
 * convert a small diary, then change the source or pick another range, and look at what Report
 * returns. Findings go to two lists: problems, where diary and backup disagree, and notes, for an
 * attachment file that the diary itself lacks. The counts of compared and matching days are
 * checked alongside them.
 */
#include "checking/VerifyBackup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "diary/DayFormat.h"
#include "tests/support/ConvertedDiary.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(VerifyBackupTest, ChangesOnTheSourceSideAreFoundToo) {
    ConvertedDiary converted;
    ASSERT_EQ(converted.Convert(), kExitAllConverted);
    // Removed after the conversion, so the backup still holds the attachment that the diary has
    // lost.
    fs::remove(converted.diary.MonthFolder(2008, 1) / "a.bin");
    const std::string day2 = ReadFileBytes(converted.diary.DayFile(2008, 1, 2));
    WriteFileBytes(converted.diary.DayFile(2008, 1, 2), day2.substr(0, 20));

    const VerifyReport report = converted.Report();
    // Flattens each problem to "day kind item", so one comparison covers content and order. An
    // empty item leaves the trailing space seen after damagedSource.
    std::vector<std::string> found;
    for (const VerifyProblem& problem : report.problems)
        found.push_back(FormatDay(*problem.day) + " " + VerifyProblemKey(problem.kind) + " " + problem.item);
    // The diary no longer has the file: a note; the backup still holding it differs.
    EXPECT_EQ(found, (std::vector<std::string> {"2008-01-01 differs slot 0 note", "2008-01-01 differs slot 0 bytes",
                                                "2008-01-01 differs slot 0 name", "2008-01-02 damagedSource "}));
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_EQ(report.notes[0].kind, VerifyProblem::Kind::AttachmentMissing);
    EXPECT_EQ(report.notes[0].item, "slot 0");
    // The damaged day still counts as compared: of the three days, two have problems and one
    // matches.
    EXPECT_EQ(report.daysCompared, 3);
    EXPECT_EQ(report.daysMatching, 1);
}

// The report names an attachment the backup lacks by its values, the name and
// what became of its file, for each front end to word; the detail is the JSON's.
TEST(VerifyBackupTest, AnAttachmentNotBroughtOverIsReportedByItsNameAndOutcome) {
    struct Case {
        const char* what;
        std::function<void(ConvertedDiary&)> alter;
        bool note;  // the diary itself lacks the file
        VerifyProblem::Kind kind;
        const char* item;
        std::u16string name;
        AttachmentOutcome outcome;
        const char* detail;
    };
    const Case cases[] = {
        {"the diary's file removed", [](ConvertedDiary& c) { fs::remove(c.diary.MonthFolder(2008, 1) / "a.bin"); },
         true, VerifyProblem::Kind::AttachmentMissing, "slot 0", u"a.bin", AttachmentOutcome::Missing,
         "\"a.bin\": file not found"},
        {"a name reaching outside the month folder",
         [](ConvertedDiary& c) {
             // Written over the day after the conversion. The name holds a single backslash; the
             // second one is the C++ escape.
             OldDay day;
             day.title = u"日記";
             for (int m = 0; m < 5; ++m) day.marks[m] = 1 + m;
             day.cells = TextCells(u"本文です");
             day.slots[0] = {u"a.bin", u"メモ"};
             day.slots[1] = {u"..\\up.bin", u""};
             c.diary.WriteDay(2008, 1, 1, day);
         },
         false, VerifyProblem::Kind::AttachmentLeftOut, "slot 1", u"..\\up.bin", AttachmentOutcome::NameRefused,
         "\"..\\up.bin\": name would reach outside the month folder; not opened"},
    };
    for (const Case& c : cases) {
        // Names the case in failure messages, as the cases share the same assertion lines.
        SCOPED_TRACE(c.what);
        ConvertedDiary converted;
        ASSERT_EQ(converted.Convert(), kExitAllConverted);
        c.alter(converted);

        const VerifyReport report = converted.Report();
        // Searching just the expected list makes a finding that was filed in the other one fail
        // the test.
        const std::vector<VerifyProblem>& found = c.note ? report.notes : report.problems;
        // Picks the first finding of the wanted kind, because one change can cause several; the
        // test above gets three problems from a single removed file.
        const auto attachment = std::find_if(found.begin(), found.end(),
                                             [&](const VerifyProblem& problem) { return problem.kind == c.kind; });
        ASSERT_NE(attachment, found.end());
        EXPECT_EQ(FormatDay(*attachment->day), "2008-01-01");
        EXPECT_EQ(attachment->item, c.item);
        EXPECT_EQ(attachment->attachmentName, c.name);
        EXPECT_EQ(attachment->attachmentOutcome, c.outcome);
        EXPECT_EQ(attachment->detail, c.detail);
    }
}

// A range that misses the diary carries the diary's own first and last day.
TEST(VerifyBackupTest, ARangeWithoutADayOfTheDiaryCarriesTheDiarysDays) {
    ConvertedDiary converted;
    ASSERT_EQ(converted.Convert(), kExitAllConverted);

    // A range of one day, the day after the diary's last.
    const VerifyReport report = converted.Report(VariantDate::FromDay(2008, 1, 4), VariantDate::FromDay(2008, 1, 4));
    ASSERT_EQ(report.problems.size(), 1u);
    const VerifyProblem& problem = report.problems[0];
    EXPECT_EQ(problem.kind, VerifyProblem::Kind::EmptyRange);
    // No day is set, because the finding concerns the range as a whole.
    EXPECT_FALSE(problem.day);
    EXPECT_EQ(FormatDay(problem.diaryFirstDay), "2008-01-01");
    EXPECT_EQ(FormatDay(problem.diaryLastDay), "2008-01-03");
    EXPECT_EQ(problem.detail, "the diary's days run from 2008-01-01 to 2008-01-03");
    EXPECT_EQ(report.daysCompared, 0);
}

}  // namespace
