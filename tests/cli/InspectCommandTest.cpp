/*
 * Runs the inspect command on a prepared diary and checks that it reports what a conversion would
 * meet: the range, the days readable or damaged, the attachments, and the entries the range leaves
 * out. The shared fixture supplies the diary and the options; Inspect captures one run, and
 * switching the options to JSON repeats the same inspection in the other form.
 */
#include "cli/InspectCommand.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/CommandCapture.h"
#include "tests/support/InspectedDiary.h"

namespace fs = std::filesystem;

namespace {

class InspectCommandTest : public InspectedDiaryTest {
protected:
    CommandResult Inspect() {
        return Capture([&](std::FILE* m, std::ostream& o) { return RunInspectCommand(options, m, o); });
    }
};

// The entries run from 2007-12-30 to 2008-02-01 but the range is January alone, so of five days
// three are counted in the range (two readable, one damaged) and two are listed as outside it. The
// damaged day is enough to make the status a loss.
TEST_F(InspectCommandTest, ReportsEntriesOutsideTheRangeDamageAndLostAttachments) {
    WriteMixedDiary();
    const CommandResult result = Inspect();
    EXPECT_EQ(result.status, kExitSomeDaysLost) << result.messages;
    for (const char* line : {
             "Range:                2008-01-01 to 2008-01-31 (31 days)\n",
             "Entries found:        2007-12-30 to 2008-02-01\n",
             "Days with a day file: 3\n",
             "Days readable:        2\n",
             "Damaged day files:    1\n",
             "Attachments:          2 found (123 bytes), 1 missing, 0 unreadable, 1 refused names, 0 too large, 0 "
             "links "
             "outside, 0 changed while read\n",
             "Days outside range:   2 (2007-12-30 to 2008-02-01; not converted with this range)\n",
             "  2008-01-02  source day file damaged: ",
             "  2008-01-01  slot 1 \"gone.bin\": file not found",
             "  2008-01-01  slot 2 \"..\\up.bin\": name would reach outside",
         })
        EXPECT_TRUE(Contains(result.out, line)) << line << "\n" << result.out;

    options.json = true;
    const CommandResult json = Inspect();
    EXPECT_EQ(json.status, kExitSomeDaysLost);
    for (const char* part :
         {"{\n  \"command\": \"inspect\",", "\"firstEntry\": \"2007-12-30\",", "\"daysWithDayFile\": 3,",
          "\"daysReadable\": 2,", "\"attachmentBytes\": 123,",
          "\"slot\": 2,\n      \"name\": \"..\\\\up.bin\",\n      \"problem\": \"refused\"",
          "\"daysOutsideRange\": [\n    \"2007-12-30\",\n    \"2008-02-01\"\n  ],", "\"ok\": false\n}\n"})
        EXPECT_TRUE(Contains(json.out, part)) << part << "\n" << json.out;
}

// A single entry on 3 March widens to the whole month as the default range, which leaves no day
// outside.
TEST_F(InspectCommandTest, ACleanFolderExitsZeroAndNoBookIsRefused) {
    WriteDay(2008, 3, 3);
    const CommandResult clean = Inspect();
    EXPECT_EQ(clean.status, kExitAllConverted) << clean.out;
    EXPECT_TRUE(Contains(clean.out, "Range:                2008-03-01 to 2008-03-31 (31 days)\n")) << clean.out;
    EXPECT_TRUE(Contains(clean.out, "Days outside range:   0\n")) << clean.out;

    // The day file stays in place, so the book's absence alone explains the refusal, and no
    // partial report is printed.
    fs::remove(diary.Root() / "Rovanel.dat");
    const CommandResult noBook = Inspect();
    EXPECT_EQ(noBook.status, kExitRefused);
    EXPECT_TRUE(Contains(noBook.messages, "the diary book (Rovanel.dat) is not in the folder")) << noBook.messages;
    EXPECT_TRUE(noBook.out.empty());
}

}  // namespace
