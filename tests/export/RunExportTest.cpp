/*
 * Runs exports from temporary folders through RunExport, as the dialog does, and checks the files
 * made, the messages and the account of the run. The fixture writes a small old diary, from which
 * Backup makes a finished conversion and UnfinishedConversion a stopped one, so that the same
 * requests can be tried on each kind of source. Observers record progress and can stop a run part
 * way, after which the output folder must be empty again. The last tests check the wording of the
 * account and the links between HTML pages of early years.
 */
#include "export/RunExport.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/ConvertCommand.h"
#include "cli/ExportCommand.h"
#include "conversion/RunConversion.h"
#include "diary/DialogRefusalText.h"
#include "diary/MessageText.h"
#include "diary/Messages.h"
#include "export/ExportAccountText.h"
#include "oldformat/OldFormatWriter.h"
#include "platform/Utf8.h"
#include "tests/support/CommandCapture.h"
#include "tests/support/FolderListing.h"
#include "tests/support/Patterns.h"
#include "tests/support/RecordingObserver.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

VariantDate Day(int year, int month, int day) { return VariantDate::FromDay(year, month, day); }

// Asks the run to stop once it has gone through as many days as it is given,
// and keeps what the output folder held at that moment.
class StoppingObserver : public RecordingObserver {
public:
    StoppingObserver(int days, fs::path output) : m_days(days), m_output(std::move(output)) {}
    bool StopRequested() override {
        // The count of steps comes from the base class. The run goes on while it is below m_days,
        // so a limit of 30 stops it at the first question asked after the thirtieth step.
        if (steps < m_days) return false;
        // The listing is taken before the run learns of the stop, thus before it can remove its
        // files. A later question does not replace a listing that holds something.
        if (heldAtStop.empty()) heldAtStop = Listing(m_output);
        return true;
    }
    std::vector<std::string> heldAtStop;

private:
    int m_days;
    fs::path m_output;
};

// The export dialog's run, beside the command line's export of the same
// folder: the same files, byte for byte; and its refusals, before anything is made.
class RunExportTest : public ::testing::Test {
protected:
    RunExportTest() : diary(temp.Path() / "diary") {
        fs::create_directories(diary.Root());
        diary.WriteBook();
        // The gap from the 5th to the 8th is used by the refusal tests: a range inside it lies
        // between diary days but holds none.
        for (int day : {3, 4, 9}) {
            OldDay content;
            content.title = u"日記" + Utf8ToUtf16(std::to_string(day));
            content.cells = TextCells(u"本文です。");
            // Only this day names an attachment, so a full export counts three days and one
            // attachment. The file itself is written below, once the days are there.
            if (day == 4) content.slots[0] = {u"写真.jpg", u""};
            diary.WriteDay(2015, 6, day, content);
        }
        diary.WriteAttachment(2015, 6, u"写真.jpg", Pattern(3000, 7));
    }

    // Names the output folder without making it, so that tests can see whether the run makes it or
    // leaves it unmade. The range is the whole of June 2015, 30 days, of which three have an
    // entry.
    ExportRequest Request(const fs::path& source, const char* output, ExportFormat format = ExportFormat::Markdown) {
        ExportRequest request;
        request.sourceFolder = FolderTextOf(source);
        request.outputFolder = FolderTextOf(temp.Path() / output);
        request.format = format;
        request.firstDay = Day(2015, 6, 1);
        request.lastDay = Day(2015, 6, 30);
        return request;
    }

    // The folder of a conversion stopped after its first two days: day files and
    // the mark, no record.
    fs::path UnfinishedConversion() {
        const fs::path folder = temp.Path() / "unfinished";
        fs::create_directories(folder);
        // Counted from June 1, the fourth step is June 4: the days 3 and 4 are converted and the
        // 9th is not.
        StoppingObserver stopping(4, folder);
        const RunRequest request {
            FolderTextOf(diary.Root()), FolderTextOf(folder), Day(2015, 6, 1), Day(2015, 6, 30), {}};
        EXPECT_EQ(RunConversion(request, stopping).outcome, RunOutcome::Interrupted);
        EXPECT_FALSE(fs::exists(folder / "dnbackup.txt"));
        return folder;
    }

    // Converts the whole diary with the command line's own code, since the options name no range.
    // The days 3, 4 and 9 are therefore all in the backup. The folder is made anew in temp, so a
    // test calls this once and keeps the path.
    fs::path Backup() {
        const fs::path backup = temp.Path() / "backup";
        fs::create_directories(backup);
        ConvertOptions convert;
        convert.sourceFolder = FolderTextOf(diary.Root());
        convert.outputFolder = FolderTextOf(backup);
        EXPECT_EQ(
            Capture([&](std::FILE* m, std::ostream& o) { return RunConvertCommand(convert, m, o, false); }).status,
            kExitAllConverted);
        return backup;
    }

    // The command line's export of the same folder and range into output.
    void ExportByCommand(const fs::path& source, const char* format, const fs::path& output) {
        // Goes through the command line parser, so the options are those a typed command would
        // give. The dates match the range that Request sets; if one changes, the other must too,
        // or the trees compared will differ.
        const ParsedCommand command = ParseCommandLine({u"export", FolderTextOf(source), FolderTextOf(output),
                                                        u"--format", Utf8ToUtf16(format), u"--from", u"2015-06-01",
                                                        u"--to", u"2015-06-30"});
        // An ASSERT needs a function that returns void, and leaves only this function when it
        // fails, not the test that called it.
        ASSERT_EQ(command.kind, ParsedCommand::Kind::Export) << command.error;
        EXPECT_EQ(Capture([&](std::FILE* m, std::ostream& o) {
                      return RunExportCommand(command.options, m, o, false);
                  }).status,
                  kExitAllConverted);
    }

    // The order matters: members are built as declared, and the constructor takes the path of
    // diary from temp.
    TempFolder temp;
    OldDiaryFolder diary;
};

void ExpectSameTree(const fs::path& expected, const fs::path& actual) {
    const std::vector<std::string> files = Listing(expected);
    // Without this, two exports that both wrote nothing would pass as equal.
    ASSERT_FALSE(files.empty());
    // The names are compared first, so the loop below reads files that exist on both sides. A file
    // too many in either folder fails here.
    ASSERT_EQ(Listing(actual), files);
    for (const std::string& file : files) {
        // The listing names folders too, and these have no bytes to compare.
        if (fs::is_directory(expected / file)) continue;
        EXPECT_EQ(ReadFileBytes(actual / file), ReadFileBytes(expected / file)) << file;
    }
}

TEST_F(RunExportTest, EveryFormatFromADiaryAndFromItsBackupIsTheCommandLinesExport) {
    const fs::path backup = Backup();
    const struct {
        ExportFormat format;
        const char* word;
    } formats[] = {
        {ExportFormat::Html, "html"}, {ExportFormat::Markdown, "markdown"}, {ExportFormat::DayOne, "dayone"}};
    for (const fs::path& source : {diary.Root(), backup}) {
        for (const auto& format : formats) {
            SCOPED_TRACE(source.filename().string() + " " + format.word);
            // Source and format together give six different names, so no run finds the files of an
            // earlier one in its output folder.
            const std::string name = source.filename().string() + "-" + format.word;
            RecordingObserver observer;
            // A missing output folder is made.
            const ExportRunResult result = RunExport(Request(source, name.c_str(), format.format), observer);
            ASSERT_EQ(result.outcome, RunOutcome::Completed)
                << (result.refusal ? Utf16ToUtf8(DialogRefusalText(*result.refusal)) : "");
            EXPECT_EQ(result.sourceKind, source == backup ? ExportSourceKind::Backup : ExportSourceKind::OldDiary);
            EXPECT_EQ(result.exported.account.daysConverted, 3);
            EXPECT_EQ(result.exported.account.attachments, 1);
            EXPECT_TRUE(observer.messages.empty());
            ASSERT_FALSE(observer.calls.empty());
            // Progress starts at 0 and counts the days of the range, not the days with an entry:
            // 30 for June, though three are exported.
            EXPECT_EQ(observer.calls.front(), "progress 0 of 30");
            EXPECT_EQ(observer.steps, 30);
            ExportByCommand(source, format.word, temp.Path() / (name + "-command"));
            ExpectSameTree(temp.Path() / (name + "-command"), temp.Path() / name);
        }
    }
}

TEST_F(RunExportTest, RefusalsSayWhyAndMakeNothing) {
    const fs::path backup = Backup();
    const fs::path unfinished = UnfinishedConversion();
    fs::create_directories(temp.Path() / "nothing");
    fs::create_directories(temp.Path() / "used");
    WriteFileBytes(temp.Path() / "used" / "keep.txt", "mine");
    WriteFileBytes(temp.Path() / "afile", "x");
    // The record makes this folder a backup, and Diary1 is left empty. The refusal is then about
    // missing days and not about a folder that is no source.
    fs::create_directories(temp.Path() / "emptybackup" / "Diary1");
    WriteFileBytes(temp.Path() / "emptybackup" / "dnbackup.txt", "x");

    struct Case {
        const char* what;
        fs::path source;
        const char* output;
        VariantDate first;
        VariantDate last;
        std::u16string message;
    };
    // The message names the first and last day that do have an entry. The old diary and the backup
    // give the same days, though one is asked for July and the other for June 5 to 8.
    const std::u16string june = FillMessage(kMsgRangeWithoutDiary, {u"2015年06月03日", u"2015年06月09日"});
    const Case cases[] = {
        {"neither kind of source", temp.Path() / "nothing", "out", Day(2015, 6, 1), Day(2015, 6, 30),
         kMsgExportNoSource},
        {"a stopped conversion's folder", unfinished, "out", Day(2015, 6, 1), Day(2015, 6, 30),
         kMsgExportSourceUnfinished},
        {"no output chosen", diary.Root(), "", Day(2015, 6, 1), Day(2015, 6, 30), kMsgExportNoOutput},
        {"output holds a file", diary.Root(), "used", Day(2015, 6, 1), Day(2015, 6, 30), kMsgFolderInUse},
        {"output is a file", diary.Root(), "afile", Day(2015, 6, 1), Day(2015, 6, 30),
         std::u16string(kMsgExportOutputIsFile) + u"\n" + FolderTextOf(temp.Path() / "afile")},
        {"diary: reversed", diary.Root(), "out", Day(2015, 6, 9), Day(2015, 6, 3), kMsgRangeReversed},
        {"diary: no day in range", diary.Root(), "out", Day(2015, 7, 1), Day(2015, 7, 30), june},
        {"backup: reversed", backup, "out", Day(2015, 6, 9), Day(2015, 6, 3), kMsgRangeReversed},
        {"backup: no day in range", backup, "out", Day(2015, 6, 5), Day(2015, 6, 8), june},
        {"backup without day files", temp.Path() / "emptybackup", "out", Day(2015, 6, 1), Day(2015, 6, 30),
         kMsgBackupWithoutDays},
    };
    for (const Case& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        // The listing covers all of temp, sources included. A refused run that made "out", or
        // changed the list of files in a source, would show up in the comparison after it.
        const auto before = Listing(temp.Path());
        ExportRequest request = Request(refusal.source, refusal.output);
        // Request joins the name to the temp path, so an empty name would still give a folder.
        // Only clearing the text stands for no folder chosen.
        if (std::string(refusal.output).empty()) request.outputFolder.clear();
        request.firstDay = refusal.first;
        request.lastDay = refusal.last;
        RecordingObserver observer;
        const ExportRunResult result = RunExport(request, observer);
        EXPECT_EQ(result.outcome, RunOutcome::Refused);
        // The refusal is optional and is read on the next line, so the test has to end here when
        // there is none.
        ASSERT_TRUE(result.refusal);
        EXPECT_EQ(DialogRefusalText(*result.refusal), refusal.message);
        // The front end words it and shows it: the run itself says nothing.
        EXPECT_TRUE(observer.messages.empty());
        EXPECT_EQ(observer.steps, 0);
        EXPECT_EQ(Listing(temp.Path()), before);
    }
}

TEST_F(RunExportTest, TheSourceChosenShowsItsKindAndDays) {
    const fs::path backup = Backup();
    const fs::path unfinished = UnfinishedConversion();
    fs::create_directories(temp.Path() / "nothing");
    const ExportSourceDays old = LookAtExportSource(FolderTextOf(diary.Root()));
    EXPECT_EQ(old.kind, ExportSourceKind::OldDiary);
    EXPECT_FALSE(old.refusal);
    ASSERT_TRUE(old.days);
    // An old diary's month folders, as the conversion takes them.
    EXPECT_EQ(PickerDateText(old.days->firstDay), u"2015年06月01日");
    EXPECT_EQ(PickerDateText(old.days->lastDay), u"2015年06月30日");
    const ExportSourceDays saved = LookAtExportSource(FolderTextOf(backup));
    EXPECT_EQ(saved.kind, ExportSourceKind::Backup);
    ASSERT_TRUE(saved.days);
    // A backup gives the days of its first and last entry, the 3rd and the 9th, where the old
    // diary above gives the whole month.
    EXPECT_EQ(PickerDateText(saved.days->firstDay), u"2015年06月03日");
    EXPECT_EQ(PickerDateText(saved.days->lastDay), u"2015年06月09日");
    EXPECT_FALSE(saved.refusal);
    const ExportSourceDays nothing = LookAtExportSource(FolderTextOf(temp.Path() / "nothing"));
    EXPECT_EQ(nothing.kind, ExportSourceKind::None);
    ASSERT_TRUE(nothing.refusal);
    EXPECT_EQ(DialogRefusalText(*nothing.refusal), kMsgExportNoSource);
    // Both this folder and the stopped conversion's have the kind None and a refusal.
    // UnfinishedConversion tells them apart.
    EXPECT_FALSE(nothing.UnfinishedConversion());
    // Day files beside a mark are no backup: no days for the pickers, and the words that say why.
    const ExportSourceDays stopped = LookAtExportSource(FolderTextOf(unfinished));
    EXPECT_EQ(stopped.kind, ExportSourceKind::None);
    EXPECT_FALSE(stopped.days);
    ASSERT_TRUE(stopped.refusal);
    EXPECT_EQ(DialogRefusalText(*stopped.refusal), kMsgExportSourceUnfinished);
    EXPECT_TRUE(stopped.UnfinishedConversion());
    EXPECT_EQ(LookAtExportSource(u"").kind, ExportSourceKind::None);
}

// Stopped, the export leaves nothing of itself, in any format: not the pages
// (of the first year, waiting in the spool for the second), not the notes,
// not the archive; the folder stays, empty, for the same export again.
TEST_F(RunExportTest, AStoppedExportRemovesWhatItWroteAndSaysItWasInterrupted) {
    // The same three days a year later, so that the range spans two years and the stop falls
    // between them.
    for (int day : {3, 4, 9}) {
        OldDay content;
        content.title = u"翌年";
        content.cells = TextCells(u"本文");
        diary.WriteDay(2016, 6, day, content);
    }
    for (const ExportFormat format : {ExportFormat::Html, ExportFormat::Markdown, ExportFormat::DayOne}) {
        const std::string name = std::string("stopped-") + ExportFormatKey(format);
        SCOPED_TRACE(name);
        ExportRequest request = Request(diary.Root(), name.c_str(), format);
        request.lastDay = Day(2016, 6, 30);
        // After June 2015: the days of that June handed to the writer, none of 2016.
        StoppingObserver stopping(30, temp.Path() / name);
        const ExportRunResult result = RunExport(request, stopping);

        EXPECT_EQ(result.outcome, RunOutcome::Interrupted);
        EXPECT_FALSE(result.error);
        EXPECT_TRUE(result.exported.interrupted);
        // The account keeps the days that were written before the stop, the 3rd, 4th and 9th of
        // June 2015, although their files are gone from the folder by now.
        EXPECT_EQ(result.exported.account.daysConverted, 3);
        EXPECT_TRUE(result.exported.notRemoved.empty()) << Utf16ToUtf8(result.exported.notRemoved);
        EXPECT_EQ(stopping.steps, 30);
        EXPECT_TRUE(stopping.messages.empty());
        // Shows that there was something to remove, without which the empty listing below would
        // prove little. Day One is left out: for that format the test does not ask that the folder
        // held anything at the stop.
        if (format != ExportFormat::DayOne) EXPECT_FALSE(stopping.heldAtStop.empty());
        EXPECT_TRUE(fs::is_directory(temp.Path() / name));
        EXPECT_EQ(Listing(temp.Path() / name), std::vector<std::string> {});

        // The same request, folder and all, must now complete. One file left behind would matter
        // here, since an output folder that holds a file is refused.
        RecordingObserver again;
        EXPECT_EQ(RunExport(request, again).outcome, RunOutcome::Completed);
    }
}

#ifndef _WIN32
// What a stopped export removes it removes in its own folder: a link there goes, never what it leads to.
TEST_F(RunExportTest, AStoppedExportRemovesALinkInItsFolderButNothingItLeadsTo) {
    fs::create_directories(temp.Path() / "elsewhere");
    WriteFileBytes(temp.Path() / "elsewhere" / "mine.txt", "mine");
    class PlantingObserver : public RecordingObserver {
    public:
        PlantingObserver(fs::path link, fs::path target) : m_link(std::move(link)), m_target(std::move(target)) {}
        bool StopRequested() override {
            // Five steps take the run past June 3 and 4, so it has begun to write before the links
            // are planted.
            if (steps < 5) return false;
            // Two kinds of link are planted, one to a folder and one to a file. Making either
            // again would throw because the name is taken, so this observer relies on not being
            // asked again once it has returned true.
            fs::create_directory_symlink(m_target, m_link);
            fs::create_symlink(m_target / "mine.txt", m_link.parent_path() / "mine.txt");
            return true;
        }

    private:
        fs::path m_link;
        fs::path m_target;
    } planting(temp.Path() / "linked" / "elsewhere", temp.Path() / "elsewhere");
    const ExportRunResult result = RunExport(Request(diary.Root(), "linked"), planting);

    EXPECT_EQ(result.outcome, RunOutcome::Interrupted);
    EXPECT_EQ(Listing(temp.Path() / "linked"), std::vector<std::string> {});
    // The link to the folder and the link to the file both led here, so a removal that followed
    // either of them would have taken this file.
    EXPECT_EQ(ReadFileBytes(temp.Path() / "elsewhere" / "mine.txt"), "mine");
}
#endif

TEST(ExportAccountTextTest, CountsThenWhatWasLeftOutAndWhyWithinTheLinesGiven) {
    ExportResult result;
    RunAccount& account = result.account;
    account.daysConverted = 5;
    account.attachments = 2;
    DayAccount damaged;
    damaged.day = VariantDate::FromDay(2020, 1, 2);
    damaged.outcome = DayOutcome::Damaged;
    damaged.failure.path = u"D:\\日記\\202001\\02.dat";
    account.failedDays.push_back(damaged);
    // A missing attachment has no failure path, so its line shows the name. The unreadable one
    // below has a path, and its line shows that instead.
    AttachmentAccount missing;
    missing.name = u"旅行.jpg";
    missing.outcome = AttachmentOutcome::Missing;
    AttachmentAccount unreadable;
    unreadable.name = u"声.wav";
    unreadable.outcome = AttachmentOutcome::Unreadable;
    unreadable.failure.path = u"D:\\日記\\202001\\声.wav";
    account.attachmentsLeftOut.push_back({VariantDate::FromDay(2020, 1, 3), missing});
    account.attachmentsLeftOut.push_back({VariantDate::FromDay(2020, 1, 4), unreadable});
    result.notes.namedOnly.push_back({VariantDate::FromDay(2020, 1, 5), 2, u"表.xls", NamedOnly::Reason::NoKind});

    const std::u16string firstLines =
        u"日記の書き出しが終わりました。\n"
        u"書き出した日：5日（添付ファイル2個）\n"
        u"書き出せなかった日：1日\n"
        u"書き出せなかった添付ファイル：2個\n（日記に見つからないもの1個、読み込めないもの1個）\n"
        u"Day One に入らず、名前だけを本文に残した添付ファイル：1個\n"
        u"\n"
        u"2020年01月02日　日記データを読み込めません：D:\\日記\\202001\\02.dat\n"
        u"2020年01月03日　添付ファイルが日記に見つかりません：旅行.jpg\n";
    // Four details follow the counts: the failed day, the two attachments left out and the one
    // kept by name only. With a limit of 2 the first two stay and the last line counts the other 4
    // - 2 = 2. The limit does not touch the counts at the top.
    EXPECT_EQ(ExportAccountText(result), firstLines +
                                             u"2020年01月04日　添付ファイルを読み込めません：D:\\日記\\202001\\声.wav\n"
                                             u"2020年01月05日　「表.xls」は名前だけを本文に残しました");
    // Past the lines given, only how many more there are.
    EXPECT_EQ(ExportAccountText(result, 2), firstLines + u"ほか2件");
    // Lines about things left out appear only when there are some, and so does the blank line
    // before the details. The count of attachments is written even when it is 0.
    ExportResult clean;
    clean.account.daysConverted = 1;
    EXPECT_EQ(ExportAccountText(clean), u"日記の書き出しが終わりました。\n書き出した日：1日（添付ファイル0個）");
}

}  // namespace

namespace {

// Every relative href and src of every page of an HTML export, as "page -> target", whose file is not there.
std::vector<std::string> BrokenLinks(const fs::path& root) {
    std::vector<std::string> broken;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".html") continue;
        const std::string page = ReadFileBytes(entry.path());
        // The leading space keeps out longer names that end the same way, such as data-src.
        for (const char* attribute : {" href=\"", " src=\""}) {
            for (std::size_t at = page.find(attribute); at != std::string::npos; at = page.find(attribute, at + 1)) {
                const std::size_t start = at + std::string(attribute).size();
                std::string target = page.substr(start, page.find('"', start) - start);
                // What follows "#" is a place within the page and no part of the file name:
                // "a.html#x" becomes "a.html". A link within its own page becomes empty and is
                // skipped below.
                target = target.substr(0, target.find('#'));
                // A colon marks a target with a scheme, such as "https:" or "data:", which is no
                // file of the export.
                if (target.empty() || target.find(':') != std::string::npos) continue;
                // A browser resolves a relative link from the folder of its page, so the check
                // does the same and not from the root.
                if (!fs::exists(entry.path().parent_path() / target))
                    broken.push_back(fs::relative(entry.path(), root).string() + " -> " + target);
            }
        }
    }
    return broken;
}

}  // namespace

// A diary of the first centuries has years of fewer than four digits: its
// pages lie where every link to them leads.
TEST(HtmlYearFolderTest, EveryLinkOfAnEarlyYearLeadsToItsPage) {
    TempFolder temp;
    OldDiaryFolder diary(temp.Path() / "diary");
    fs::create_directories(diary.Root());
    diary.WriteBook();
    // Two months of one year and one of the next, so that links between months and between years
    // both have pages to lead to.
    for (const auto& [year, month, day] : std::vector<std::array<int, 3>> {{100, 1, 2}, {100, 2, 3}, {101, 6, 4}}) {
        OldDay content;
        content.title = u"日記";
        content.cells = TextCells(u"本文");
        diary.WriteDay(year, month, day, content);
    }
    ExportRequest request;
    request.sourceFolder = FolderTextOf(diary.Root());
    request.outputFolder = FolderTextOf(temp.Path() / "html");
    request.format = ExportFormat::Html;
    request.firstDay = Day(100, 1, 1);
    request.lastDay = Day(101, 6, 30);
    RecordingObserver observer;

    ASSERT_EQ(RunExport(request, observer).outcome, RunOutcome::Completed);

    // Folder and page names pad the year to four digits, 100 to "0100". The link check below fails
    // if the links are written without that padding.
    EXPECT_TRUE(fs::exists(temp.Path() / "html" / "0100" / "0100-01.html"));
    EXPECT_TRUE(fs::exists(temp.Path() / "html" / "0100" / "index.html"));
    EXPECT_EQ(BrokenLinks(temp.Path() / "html"), std::vector<std::string> {});
}
