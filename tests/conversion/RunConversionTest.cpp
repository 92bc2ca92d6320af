/*
 * Runs whole conversions on a small diary in a temporary folder and checks the outcome, what the
 * observer was told and what the output folder holds afterwards. The fixture prepares a request
 * for three days in January 2008 that lacks nothing but day files; a test then adds days or spoils
 * the diary, the request or the output folder before it starts the run. Most runs go through
 * RunAsTheDialog, which puts refusals into words for the observer, while a direct RunConversion
 * returns a refusal unshown. Refusals and damaged days that share their checks are tables of
 * cases.
 */
#include "conversion/RunConversion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "oldformat/OldFormatWriter.h"
#include "platform/FileSystem.h"
#include "tests/support/FolderListing.h"
#include "tests/support/RecordingObserver.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The expected messages are written out in full and compared as whole strings, so a change of
// wording, or of a single line break, fails the tests that use them.
const std::u16string kBookNotFound = u"日記帳のデータが見つかりません。フォルダを確認してください。";
const std::u16string kOutputNotFound = u"出力先フォルダが見つかりません。フォルダを確認してください。";
const std::u16string kInUse =
    u"指定されたフォルダは、既に使用されています。\n必ず、新規作成した空のフォルダを使用してください。";
const std::u16string kFinished =
    u"コンバートが終了しました。\nヨルダム２の「バックアップ復元」機能より、出力先フォルダを指定して読み込んでください"
    u"。";
const std::u16string kBookDamaged = u"日記帳のデータの読み込みにエラーが発生しました。";
const std::u16string kBookCannotOpen =
    u"日記帳のデータを開けません。\nヨルダムを起動している場合は終了してから、\nもう一度実行してください。";
// What is shown for a damaged day is this text, a line break and the path of the day file. The
// write error below is shown without a path.
const std::u16string kDayDamaged = u"日記データの読み込みにエラーが発生しました。";
const std::u16string kDayWriteError = u"日記データの書き込みにエラーが発生しました。";
const std::u16string kSourceTooLong =
    u"日記帳のデータフォルダのパスが長すぎます。\n短いパスのフォルダを指定してください。";
const std::u16string kOutputTooLong = u"出力先フォルダのパスが長すぎます。\n短いパスのフォルダを指定してください。";
const std::u16string kRangeReversed = u"期間の指定が正しくありません。\n開始日を終了日より前にしてください。";
const std::u16string kDiaryWithoutDays = u"日記帳のデータフォルダに日記がありません。\nフォルダを確認してください。";

// The smallest useful day: the same text as title and body, with marks and attachment slots left
// at their defaults.
OldDay SimpleDay(const std::u16string& title) {
    OldDay day;
    day.title = title;
    day.cells = TextCells(title);
    return day;
}

// The members are public because the functions in the RefusalCase table stand outside the class
// and change the fixture through a reference.
class RunConversionTest : public ::testing::Test {
public:
    // Leaves a diary with its book but no day file, and an empty output folder. A test that
    // expects a completed run has to write at least one day inside the range, or the run is
    // refused.
    RunConversionTest() : diary(temp.Path() / "source") {
        fs::create_directories(temp.Path() / "source");
        fs::create_directories(outputPath());
        diary.WriteBook();
        request.sourceFolder = FolderTextOf(diary.Root());
        request.outputFolder = FolderTextOf(outputPath());
        request.firstDay = VariantDate::FromDay(2008, 1, 1);
        request.lastDay = VariantDate::FromDay(2008, 1, 3);
    }

    fs::path outputPath() const { return temp.Path() / "output"; }
    fs::path dayFile(const char* name) const { return outputPath() / "Diary1" / name; }

    // Must stay declared before diary: members are initialised in the order of declaration, and
    // diary is built from temp.Path(). Destruction goes the other way, so the folder object
    // outlives the diary that lies in it.
    TempFolder temp;
    OldDiaryFolder diary;
    RunRequest request;
    RecordingObserver observer;
};

TEST_F(RunConversionTest, ConvertsEachDayThatHasADayFileAndEndsWithTheMessage) {
    diary.WriteDay(2008, 1, 1, SimpleDay(u"元日"));
    diary.WriteDay(2008, 1, 3, SimpleDay(u"三日"));

    EXPECT_EQ(RunAsTheDialog(request, observer).outcome, RunOutcome::Completed);

    // The three steps appear as a single entry in calls; their number is in steps. 2 January has
    // no day file, yet it counts as a step, and it is neither converted nor reported.
    EXPECT_EQ(observer.calls, (std::vector<std::string> {"progress 0 of 3", "step", "message"}));
    EXPECT_EQ(observer.steps, 3);
    EXPECT_EQ(observer.messages, std::vector<std::u16string> {kFinished});
    EXPECT_EQ(observer.convertedDays, (std::vector<std::string> {"2008-01-01", "2008-01-03"}));
    EXPECT_EQ(Listing(outputPath()),
              (std::vector<std::string> {"Diary1", "Diary1/20080101.dat", "Diary1/20080103.dat", "dnbackup.txt"}));
}

TEST_F(RunConversionTest, WalksAcrossMonthEndYearEndAndTheLeapDay) {
    // The range begins a day before the first of these and ends a day after the last. Its 64 days
    // are 2 in December, 31 in January, 29 in February of a leap year and 2 in March.
    const int days[][3] = {{2007, 12, 31}, {2008, 1, 1}, {2008, 2, 28}, {2008, 2, 29}, {2008, 3, 1}};
    for (const auto& d : days) diary.WriteDay(d[0], d[1], d[2], SimpleDay(u"日"));
    request.firstDay = VariantDate::FromDay(2007, 12, 30);
    request.lastDay = VariantDate::FromDay(2008, 3, 2);

    RunAsTheDialog(request, observer);

    EXPECT_EQ(observer.convertedDays,
              (std::vector<std::string> {"2007-12-31", "2008-01-01", "2008-02-28", "2008-02-29", "2008-03-01"}));
    EXPECT_EQ(observer.calls.front(), "progress 0 of 64");  // 2007-12-30 to 2008-03-02 is 64 days
    EXPECT_EQ(observer.steps, 64);
    EXPECT_TRUE(fs::exists(dayFile("20080229.dat")));
}

TEST_F(RunConversionTest, OneDayRange) {
    diary.WriteDay(2008, 1, 2, SimpleDay(u"二日"));
    // Both ends are included, so equal dates make one day and not an empty range.
    request.firstDay = request.lastDay = VariantDate::FromDay(2008, 1, 2);
    RunAsTheDialog(request, observer);
    EXPECT_EQ(observer.calls.front(), "progress 0 of 1");
    EXPECT_EQ(observer.steps, 1);
    EXPECT_EQ(observer.convertedDays, std::vector<std::string> {"2008-01-02"});
}

// An end left open is the diary's own, from its month folders; a refusal comes
// back as its kind and values, for the front end to word: the run shows nothing.
TEST_F(RunConversionTest, AnOpenEndIsTheDiarysOwnAndARefusalComesBackUnshown) {
    // The diary has its book but no month folder yet, so there is nothing to take the open ends
    // from.
    RunRequest open = request;
    open.firstDay.reset();
    open.lastDay.reset();
    RecordingObserver refused;
    const RunResult noMonth = RunConversion(open, refused);
    EXPECT_EQ(noMonth.outcome, RunOutcome::Refused);
    // Has to be an ASSERT: the lines after it dereference the refusal.
    ASSERT_TRUE(noMonth.refusal);
    EXPECT_EQ(noMonth.refusal->kind, RunRefusal::Kind::NoMonthFolder);
    EXPECT_EQ(noMonth.refusal->path, open.sourceFolder);
    EXPECT_TRUE(refused.calls.empty());
    EXPECT_TRUE(Listing(outputPath()).empty());

    diary.WriteDay(2008, 1, 2, SimpleDay(u"二日"));
    diary.WriteDay(2008, 2, 29, SimpleDay(u"閏"));
    // One end is given and the other left open. The open start becomes 1 January, the first of the
    // earliest month folder, and not 2 January, the first day with a file. The given end keeps 29
    // February out of the run.
    open.lastDay = VariantDate::FromDay(2008, 1, 31);
    const RunResult january = RunConversion(open, observer);
    EXPECT_EQ(january.outcome, RunOutcome::Completed);
    EXPECT_EQ(FormatDay(january.range.firstDay) + " " + FormatDay(january.range.lastDay), "2008-01-01 2008-01-31");
    EXPECT_EQ(observer.convertedDays, std::vector<std::string> {"2008-01-02"});
}

// A run that would convert nothing is refused before anything is written: the
// empty backup it made was called a success, and restored it would wipe the diary.
struct RangeRefusal {
    const char* name;
    VariantDate first;
    VariantDate last;
    std::u16string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name when a case fails;
// without it the row would be shown as raw bytes.
void PrintTo(const RangeRefusal& row, std::ostream* out) { *out << row.name; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one the fixture already derives from.
class RunRangeRefusalTest : public RunConversionTest, public ::testing::WithParamInterface<RangeRefusal> {};

TEST_P(RunRangeRefusalTest, SaysWhyAndWritesNothing) {
    // These days set the span that the message names, 3 December 2007 to 29 February 2008. The row
    // NoDayFileInRange fits between two of them: it starts the day after 2 January and ends the
    // day before 29 February.
    diary.WriteDay(2007, 12, 3, SimpleDay(u"初"));
    diary.WriteDay(2008, 1, 2, SimpleDay(u"二日"));
    diary.WriteDay(2008, 2, 29, SimpleDay(u"閏"));
    fs::create_directories(diary.Root() / "200805");  // a month folder without a day file ends no span
    request.firstDay = GetParam().first;
    request.lastDay = GetParam().last;

    EXPECT_EQ(RunAsTheDialog(request, observer).outcome, RunOutcome::Refused);

    EXPECT_EQ(observer.messages, std::vector<std::u16string> {GetParam().message});
    EXPECT_EQ(observer.steps, 0);
    EXPECT_TRUE(Listing(outputPath()).empty());
}

// The second row has its ends reversed in a year without any day and still expects the message
// about the order, so that check comes before the search for days. The names become part of the
// test names, where GoogleTest accepts letters, digits and underscores and wants each to be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RunRangeRefusalTest,
    ::testing::Values(
        RangeRefusal {"EndBeforeStart", VariantDate::FromDay(2008, 1, 3), VariantDate::FromDay(2008, 1, 1),
                      kRangeReversed},
        RangeRefusal {"EndBeforeStartWithoutDays", VariantDate::FromDay(2009, 1, 3), VariantDate::FromDay(2009, 1, 1),
                      kRangeReversed},
        RangeRefusal {"NoDayFileInRange", VariantDate::FromDay(2008, 1, 3), VariantDate::FromDay(2008, 2, 28),
                      u"指定された期間には日記がありません。\n日記は2007年12月03日から2008年02月29日までです。"},
        RangeRefusal {"AfterTheDiary", VariantDate::FromDay(2008, 3, 1), VariantDate::FromDay(2008, 5, 31),
                      u"指定された期間には日記がありません。\n日記は2007年12月03日から2008年02月29日までです。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunConversionTest, ADiaryWithoutAnyDayIsRefused) {
    // A month folder exists but holds no day file. There is no span to name, so the message
    // differs from the one for a range that misses the diary's days.
    fs::create_directories(diary.Root() / "200801");
    EXPECT_EQ(RunAsTheDialog(request, observer).outcome, RunOutcome::Refused);
    EXPECT_EQ(observer.messages, std::vector<std::u16string> {kDiaryWithoutDays});
    EXPECT_TRUE(Listing(outputPath()).empty());
}

TEST_F(RunConversionTest, AStartTimeLaterThanTheEndTimeSkipsTheLastDay) {
    diary.WriteDay(2008, 1, 1, SimpleDay(u"一"));
    diary.WriteDay(2008, 1, 2, SimpleDay(u"二"));
    request.lastDay = VariantDate::FromDay(2008, 1, 2);
    // The value counts in days, so 0.5 is twelve hours. The walk goes from noon on 1 January to
    // noon on 2 January, which is already past the end at midnight, and one day is left although
    // the two dates differ.
    request.firstDay->m_dValue += 0.5;  // noon, while the end is at midnight
    RunAsTheDialog(request, observer);
    EXPECT_EQ(observer.convertedDays, std::vector<std::string> {"2008-01-01"});
    EXPECT_EQ(observer.calls.front(), "progress 0 of 1");
}

TEST_F(RunConversionTest, DatesWithoutAValueAreNotWalked) {
    diary.WriteDay(2008, 1, 2, SimpleDay(u"二日"));
    const DateStatus statuses[] = {DateStatus::Null, DateStatus::Invalid};
    for (DateStatus status : statuses) {
        // Each round gets its own output folder and observer, so nothing from the first status can
        // show up in the second.
        TempFolder output;
        RunRequest run = request;
        run.outputFolder = output.FolderText();
        // Just the status changes while the number behind the date stays, so the refusal has to
        // come from the status.
        run.firstDay->m_status = status;
        run.lastDay = run.firstDay;
        RecordingObserver seen;
        // No day can be walked: refused as a range that is not right, never an empty backup.
        EXPECT_EQ(RunAsTheDialog(run, seen).outcome, RunOutcome::Refused);
        EXPECT_EQ(seen.steps, 0);
        EXPECT_EQ(seen.messages, std::vector<std::u16string> {kRangeReversed});
    }
}

struct RefusalCase {
    const char* name;
    // Runs inside the test, once the fixture exists. The table is built before any fixture does,
    // so it can hold what to change but not a finished request. The lambdas capture nothing and
    // therefore convert to this plain pointer.
    void (*prepare)(RunConversionTest&);
    std::vector<std::u16string> messages;
};

class RunRefusalTest : public RunConversionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RunRefusalTest, ShowsItsMessageAndWritesNothing) {
    // With a day in the range, the case's own change is what is left to refuse the run for.
    diary.WriteDay(2008, 1, 1, SimpleDay(u"日"));
    GetParam().prepare(*this);
    // Some cases put a file into the output folder themselves, so the check is that the listing
    // did not change, not that it is empty. OutputMissing removes the folder, hence the test for
    // existence here and below.
    const auto before = fs::exists(outputPath()) ? Listing(outputPath()) : std::vector<std::string> {};

    EXPECT_EQ(RunAsTheDialog(request, observer).outcome, RunOutcome::Refused);

    EXPECT_EQ(observer.messages, GetParam().messages);
    EXPECT_EQ(observer.steps, 0);
    EXPECT_TRUE(observer.convertedDays.empty());
    if (fs::exists(outputPath())) {
        EXPECT_EQ(Listing(outputPath()), before);
    }
}

// An empty folder text gets the same message as a folder that lacks its book or does not exist. In
// the output folder even an empty file whose name starts with a dot counts as use.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RunRefusalTest,
    ::testing::Values(
        RefusalCase {
            "NoBookFile", [](RunConversionTest& t) { fs::remove(t.diary.Root() / "Rovanel.dat"); }, {kBookNotFound}},
        RefusalCase {"EmptySourceText", [](RunConversionTest& t) { t.request.sourceFolder.clear(); }, {kBookNotFound}},
        RefusalCase {"OutputMissing", [](RunConversionTest& t) { fs::remove(t.outputPath()); }, {kOutputNotFound}},
        RefusalCase {
            "EmptyOutputText", [](RunConversionTest& t) { t.request.outputFolder.clear(); }, {kOutputNotFound}},
        RefusalCase {
            "OutputHoldsAFile", [](RunConversionTest& t) { WriteFileBytes(t.outputPath() / "a.txt", "x"); }, {kInUse}},
        RefusalCase {"OutputHoldsAHiddenFile",
                     [](RunConversionTest& t) { WriteFileBytes(t.outputPath() / ".hidden", ""); },
                     {kInUse}},
        RefusalCase {"BookIsAFolder",
                     [](RunConversionTest& t) {
                         // The book file has to go first, since a folder cannot be created under a
                         // name that a file still holds.
                         fs::remove(t.diary.Root() / "Rovanel.dat");
                         fs::create_directory(t.diary.Root() / "Rovanel.dat");
                     },
                     {u"日記帳のデータ（Rovanel.dat）が、ファイルではなくフォルダになっています。\n"
                      u"ヨルダムのデータフォルダを確認してください。"}},

        RefusalCase {"DamagedBook",
                     [](RunConversionTest& t) {
                         // The bytes are made with this diary's own key and then cut after 14, so
                         // the book exists and begins as it should but ends too early.
                         const auto book = BookFileBytes(t.diary.DiaryKey());
                         WriteFileBytes(t.diary.Root() / "Rovanel.dat", std::string(book.begin(), book.begin() + 14));
                     },
                     {kBookDamaged}},
        RefusalCase {"SourcePathTooLong",
                     [](RunConversionTest& t) { t.request.sourceFolder += std::u16string(300, u'a') + kPathSeparator; },
                     {kSourceTooLong}},
        RefusalCase {"OutputPathTooLong",
                     [](RunConversionTest& t) { t.request.outputFolder += std::u16string(300, u'b') + kPathSeparator; },
                     {kOutputTooLong}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

#ifndef _WIN32
// A link is somebody's, wherever it leads: the folder is not new and empty.
TEST_F(RunConversionTest, AnOutputFolderHoldingALinkToAFolderIsInUse) {
    // The diary has no day here, yet the message is about the output folder: that folder is
    // checked before the days are looked for. Unlike the real subfolders in the next test, a link
    // makes the folder count as used.
    fs::create_directory_symlink(diary.Root(), outputPath() / "linked");
    EXPECT_EQ(RunAsTheDialog(request, observer).outcome, RunOutcome::Refused);
    EXPECT_EQ(observer.messages, std::vector<std::u16string> {kInUse});
}
#endif

TEST_F(RunConversionTest, OutputWithOnlySubfoldersIsAcceptedAndAnExistingDayFolderIsUsed) {
    fs::create_directories(outputPath() / "Diary1");
    fs::create_directories(outputPath() / "other");
    // This file lies one level down. Files directly in the output folder make it count as used,
    // those inside its subfolders do not.
    WriteFileBytes(outputPath() / "other" / "file.txt", "not looked at");
    diary.WriteDay(2008, 1, 2, SimpleDay(u"二日"));
    EXPECT_EQ(RunAsTheDialog(request, observer).outcome, RunOutcome::Completed);
    EXPECT_TRUE(fs::exists(dayFile("20080102.dat")));
}

TEST_F(RunConversionTest, ADamagedDayIsReportedWithItsPathAndTheRunGoesOn) {
    diary.WriteDay(2008, 1, 1, SimpleDay(u"一"));
    diary.WriteDay(2008, 1, 2, SimpleDay(u"二"));
    diary.WriteDay(2008, 1, 3, SimpleDay(u"三"));
    const auto bytes = ReadFileBytes(diary.DayFile(2008, 1, 2));
    // Three bytes are cut from the end, so the fault shows after most of the file has been read.
    // The day must still leave no file in the backup.
    WriteFileBytes(diary.DayFile(2008, 1, 2), bytes.substr(0, bytes.size() - 3));

    RunAsTheDialog(request, observer);

    // The folder text already ends in a separator. Below it a day lies in a folder named by year
    // and month, in a file named by its two-digit day.
    const std::u16string dayPath = FolderTextOf(diary.Root()) + u"200801" + kPathSeparator + u"02.dat";
    EXPECT_EQ(observer.messages, (std::vector<std::u16string> {kDayDamaged + u"\n" + dayPath, kFinished}));
    EXPECT_EQ(observer.convertedDays, (std::vector<std::string> {"2008-01-01", "2008-01-03"}));
    EXPECT_EQ(observer.failedDays, std::vector<std::string> {"2008-01-02 damaged"});
    EXPECT_FALSE(fs::exists(dayFile("20080102.dat")));
    EXPECT_EQ(observer.steps, 3);
}

TEST_F(RunConversionTest, ADayThatCannotBeWrittenIsReportedOnceAndTheRunGoesOn) {
    for (int d = 1; d <= 3; ++d) diary.WriteDay(2008, 1, d, SimpleDay(u"日"));
    // A folder where the day file should go makes creating it fail.
    fs::create_directories(outputPath() / "Diary1" / "20080102.dat");

    RunAsTheDialog(request, observer);

    // The closing message still appears because other days were converted. When no day is
    // converted the run ends as NothingConverted instead.
    EXPECT_EQ(observer.messages, (std::vector<std::u16string> {kDayWriteError, kFinished}));
    EXPECT_EQ(observer.convertedDays, (std::vector<std::string> {"2008-01-01", "2008-01-03"}));
    EXPECT_EQ(observer.failedDays, std::vector<std::string> {"2008-01-02 write failed"});
}

TEST_F(RunConversionTest, AMissingAttachmentIsSilentARefusedOneIsShownAndTheDayIsConverted) {
    OldDay day = SimpleDay(u"写真");
    // No file is written for photo.jpg, so slot 0 is missing. Slot 1 is refused for its name,
    // which leads out of the month folder. Both are recorded as left out, but just the second gets
    // a message.
    day.slots[0] = {u"photo.jpg", u"写真"};
    day.slots[1] = {u"../escape.txt", u"外"};
    diary.WriteDay(2008, 1, 1, day);
    RunAsTheDialog(request, observer);
    EXPECT_EQ(observer.convertedDays, std::vector<std::string> {"2008-01-01"});
    ASSERT_EQ(observer.leftOut.size(), 2u);
    EXPECT_EQ(observer.leftOut[0].outcome, AttachmentOutcome::Missing);
    EXPECT_EQ(observer.leftOut[1].outcome, AttachmentOutcome::NameRefused);
    // The message gives the name as the diary holds it, with the two dots still in the path.
    const std::u16string refusedPath = request.sourceFolder + u"200801" + kPathSeparator + u"../escape.txt";
    EXPECT_EQ(observer.messages,
              (std::vector<std::u16string> {
                  std::u16string(u"添付ファイルの読み込みにエラーが発生しました。\n") + refusedPath, kFinished}));
}

// Stops the run once it has handled as many days as it is given.
class StoppingObserver : public RecordingObserver {
public:
    explicit StoppingObserver(int days) : m_days(days) {}
    // The steps are counted by the base class and include days without a file, so a stop can fall
    // before anything has been converted.
    bool StopRequested() override { return steps >= m_days; }

private:
    int m_days;
};

const std::u16string kUnfinishedFolder =
    u"前回のコンバートが途中で終わったフォルダです。\nバックアップとしては使えません。\n"
    u"中のファイルをすべて削除するか、\n新規作成した空のフォルダを指定してください。";

TEST_F(RunConversionTest, AStoppedRunLeavesNoRecordButItsMarkAndTheNextRunIntoTheFolderSaysWhy) {
    for (int d = 1; d <= 3; ++d) diary.WriteDay(2008, 1, d, SimpleDay(u"日"));
    // Stops after two of the three days. Their files stay, and the mark file stands where a
    // completed run would have left dnbackup.txt.
    StoppingObserver stopping(2);

    EXPECT_EQ(RunAsTheDialog(request, stopping).outcome, RunOutcome::Interrupted);

    EXPECT_EQ(stopping.convertedDays, (std::vector<std::string> {"2008-01-01", "2008-01-02"}));
    EXPECT_TRUE(stopping.messages.empty());
    EXPECT_EQ(Listing(outputPath()), (std::vector<std::string> {"Diary1", "Diary1/20080101.dat", "Diary1/20080102.dat",
                                                                "pelorin-unfinished.txt"}));

    // The folder now holds a file and would count as in use, but the mark is recognised and gives
    // the more exact message.
    EXPECT_EQ(RunAsTheDialog(request, observer).outcome, RunOutcome::Refused);
    EXPECT_EQ(observer.messages, std::vector<std::u16string> {kUnfinishedFolder});
}

TEST_F(RunConversionTest, AStopBeforeAnyDayCameOverLeavesTheFolderAsItWas) {
    diary.WriteDay(2008, 1, 3, SimpleDay(u"三"));
    // The one step allowed is 1 January, which has no file, so the run stops before it reaches 3
    // January. Neither Diary1 nor the mark may remain, and the same folder must then be accepted
    // for a full run.
    StoppingObserver stopping(1);

    EXPECT_EQ(RunAsTheDialog(request, stopping).outcome, RunOutcome::Interrupted);

    EXPECT_TRUE(stopping.convertedDays.empty());
    EXPECT_EQ(Listing(outputPath()), std::vector<std::string> {});
    EXPECT_EQ(RunAsTheDialog(request, observer).outcome, RunOutcome::Completed);
}

TEST_F(RunConversionTest, ACompletedRunNamesItsRecordAndTakesItsMarkAway) {
    diary.WriteDay(2008, 1, 2, SimpleDay(u"二"));
    EXPECT_EQ(RunAsTheDialog(request, observer).outcome, RunOutcome::Completed);
    // The listing is compared whole, so a mark left behind would fail the test just as a missing
    // record would.
    EXPECT_EQ(Listing(outputPath()), (std::vector<std::string> {"Diary1", "Diary1/20080102.dat", "dnbackup.txt"}));
}

struct NoDayCase {
    const char* name;
    // Takes the content of a good day file and returns what is written back in its place.
    std::string (*damage)(const std::string& bytes);
};

class NoDayConvertedTest : public RunConversionTest, public ::testing::WithParamInterface<NoDayCase> {};

// Every day file of the range damaged: no backup is left, and nobody is told to restore one.
TEST_P(NoDayConvertedTest, LeavesTheOutputFolderAsItWasAndSaysWhyWithTheFirstDays) {
    for (int d = 1; d <= 3; ++d) {
        diary.WriteDay(2008, 1, d, SimpleDay(u"日"));
        WriteFileBytes(diary.DayFile(2008, 1, d), GetParam().damage(ReadFileBytes(diary.DayFile(2008, 1, d))));
    }
    // With 5 January four days are damaged, one more than the summary lists. 4 January has no file
    // and must not be counted.
    request.lastDay = VariantDate::FromDay(2008, 1, 5);
    diary.WriteDay(2008, 1, 5, SimpleDay(u"五"));
    WriteFileBytes(diary.DayFile(2008, 1, 5), GetParam().damage(ReadFileBytes(diary.DayFile(2008, 1, 5))));

    EXPECT_EQ(RunAsTheDialog(request, observer).outcome, RunOutcome::NothingConverted);

    EXPECT_TRUE(Listing(outputPath()).empty());
    // One message for each of the four damaged days and then the summary, which names the first
    // three with their paths and counts the remaining one in its last line.
    ASSERT_EQ(observer.messages.size(), 5u);
    const std::u16string month = FolderTextOf(diary.Root()) + u"200801" + kPathSeparator;
    EXPECT_EQ(observer.messages.back(),
              u"コンバートできた日がありませんでした。\n出力先フォルダには何も残していません。\n"
              u"2008年01月01日　日記データを読み込めません：" +
                  month +
                  u"01.dat\n"
                  u"2008年01月02日　日記データを読み込めません：" +
                  month +
                  u"02.dat\n"
                  u"2008年01月03日　日記データを読み込めません：" +
                  month +
                  u"03.dat\n"
                  u"ほか1件");
    for (const std::u16string& message : observer.messages) EXPECT_NE(message, kFinished);
}

// The three kinds of damage are a file with no content, one cut to half its length, and one of the
// right length with every byte replaced.
INSTANTIATE_TEST_SUITE_P(
    Damage, NoDayConvertedTest,
    ::testing::Values(
        NoDayCase {"Empty", [](const std::string&) { return std::string(); }},
        NoDayCase {"CutShort", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
        NoDayCase {"Overwritten", [](const std::string& bytes) { return std::string(bytes.size(), '\xFF'); }}),
    [](const ::testing::TestParamInfo<NoDayCase>& info) { return std::string(info.param.name); });

const std::u16string kOverlaps =
    u"出力先フォルダと日記帳のデータフォルダが重なっています。\n"
    u"日記帳のデータフォルダの外に、\n新規作成した空のフォルダを指定してください。";

TEST_F(RunConversionTest, AnOutputFolderInsideTheDiaryOrHoldingItIsRefused) {
    diary.WriteDay(2008, 1, 1, SimpleDay(u"一"));
    // The first folder lies inside the diary, the second holds the diary's folder as well as the
    // usual output folder. Overlap is refused in both directions.
    for (const fs::path& output : {diary.Root() / "backup", temp.Path()}) {
        SCOPED_TRACE(output.string());
        fs::create_directories(output);
        RecordingObserver refused;
        request.outputFolder = FolderTextOf(output);
        EXPECT_EQ(RunAsTheDialog(request, refused).outcome, RunOutcome::Refused);
        EXPECT_EQ(refused.messages, std::vector<std::u16string> {kOverlaps});
    }
    // The folder inside the diary was created by the test, and neither refused run may have put
    // anything into it.
    EXPECT_TRUE(Listing(diary.Root() / "backup").empty());
}

}  // namespace
