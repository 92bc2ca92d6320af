// Conditions of the diary folder a user may bring: files and folders that
// exist but cannot be read, read errors, links leading out of the folder,
// memory running out, names in another letter case. Each is made for real on a
// copy of a small diary and met by the real commands: what the user is told,
// the exit status, and what the output folder holds.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "diary/Messages.h"
#include "platform/Utf8.h"
#include "tests/conditions/ConditionSupport.h"
#include "tests/conditions/FaultHooks.h"
#include "tests/conditions/MiniJson.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kDayDamaged = Utf8(kMsgDayDamaged);
const std::string kAttachmentUnreadable = Utf8(kMsgAttachmentUnreadable);
const std::string kNoMatch = "The backup does NOT match the source.";

class ConditionFolders {
public:
    ConditionFolders() : diary(temp.Path() / "diary") {
        for (const fs::path& folder : {textOutput, jsonOutput, elsewhere}) fs::create_directories(folder);
        OpenToEveryone(temp.Path());
    }

    TempFolder temp;
    SmallDiary diary;
    const fs::path textOutput = temp.Path() / "out-text";
    const fs::path jsonOutput = temp.Path() / "out-json";
    // Outside the diary folder: where links lead.
    const fs::path elsewhere = temp.Path() / "elsewhere";

    // Moves a file or folder of the diary out of it and leaves a link in its place.
    void MoveOutAndLink(const fs::path& inside) const {
        const fs::path target = elsewhere / inside.filename();
        fs::rename(inside, target);
        if (fs::is_directory(target))
            fs::create_directory_symlink(target, inside);
        else
            fs::create_symlink(target, inside);
    }
};

// convert (text and JSON), inspect, and verify of the text conversion.
std::vector<CommandResult> AllCommands(const ConditionFolders& f) {
    return {Convert(f.diary.Root(), f.textOutput), Convert(f.diary.Root(), f.jsonOutput, true), Inspect(f.diary.Root()),
            Verify(f.diary.Root(), f.textOutput)};
}

using Guard = std::shared_ptr<void>;

// A condition that keeps a day file or a whole month folder from being read.
struct DayCondition {
    const char* name;
    bool unprivileged;  // only a user without privileges meets it
    bool wholeMonth;    // reported once for the month folder rather than per day
    // Makes the condition; returns the path every report must name.
    std::function<std::string(const ConditionFolders&)> make;
    // Arms a hook in the child for the time of the commands; may be empty.
    std::function<Guard()> arm;
    std::function<std::string()> reason;  // words the reports give for it
    std::set<std::string> lostDays;       // YYYYMMDD
};

void PrintTo(const DayCondition& condition, std::ostream* out) { *out << condition.name; }

std::string Strerror(int error) { return std::strerror(error); }

const DayCondition kDayConditions[] = {
    {"DayFileWithoutReadPermission",
     true,
     false,
     [](const ConditionFolders& f) {
         fs::permissions(f.diary.Folder().DayFile(2024, 1, 2), fs::perms::none);
         return f.diary.DayFilePath(2024, 1, 2);
     },
     nullptr,
     [] { return Strerror(EACCES); },
     {"20240102"}},
    {"MonthFolderThatCannotBeEntered",
     true,
     true,
     [](const ConditionFolders& f) {
         fs::permissions(f.diary.Folder().MonthFolder(2024, 2), fs::perms::none);
         return f.diary.Folder().MonthFolder(2024, 2).string();
     },
     nullptr,
     [] { return Strerror(EACCES); },
     {"20240201", "20240210"}},
    {"DayFileAnsweringWithAReadError",
     false,
     false,
     [](const ConditionFolders& f) { return f.diary.DayFilePath(2024, 1, 2); },
     [] { return std::make_shared<ReadErrorGuard>("/diary/202401/02.dat"); },
     [] { return Strerror(EIO); },
     {"20240102"}},
    {"DayFileThatIsALinkLeadingOutside",
     false,
     false,
     [](const ConditionFolders& f) {
         f.MoveOutAndLink(f.diary.Folder().DayFile(2024, 1, 2));
         return f.diary.DayFilePath(2024, 1, 2);
     },
     nullptr,
     [] { return std::string("a link leading outside the diary folder"); },
     {"20240102"}},
    {"MonthFolderThatIsALinkLeadingOutside",
     false,
     true,
     [](const ConditionFolders& f) {
         f.MoveOutAndLink(f.diary.Folder().MonthFolder(2024, 2));
         return f.diary.Folder().MonthFolder(2024, 2).string();
     },
     nullptr,
     [] { return std::string("a link leading outside the diary folder"); },
     {"20240201", "20240210"}},
    {"DayFileLargerThanTheMemoryLeft",
     false,
     false,
     [](const ConditionFolders& f) {
         OldDay big;
         big.title = u"長い一日";
         big.cells = TextCells(std::u16string(100000, u'長'));  // 400 000 bytes of cells
         f.diary.Folder().WriteDay(2024, 1, 2, big);
         return f.diary.DayFilePath(2024, 1, 2);
     },
     [] { return std::make_shared<AllocationLimitGuard>(256 * 1024); },
     [] { return std::string("too large to hold in memory"); },
     {"20240102"}},
};

class DayConditionTest : public ::testing::TestWithParam<DayCondition> {};

TEST_P(DayConditionTest, IsReportedWithItsPathWhileTheOtherDaysComeOver) {
    const DayCondition& condition = GetParam();
    ConditionFolders f;
    const std::string path = condition.make(f);
    ChildSetting setting;
    setting.unprivileged = condition.unprivileged;
    if (condition.unprivileged) setting.mustBeRefused = path;
    const ChildCommands run = RunInForkedChild(setting, [&] {
        const Guard guard = condition.arm ? condition.arm() : nullptr;
        return AllCommands(f);
    });
    ASSERT_CHILD_RAN(run, 4);
    const CommandResult& convert = run.results[0];
    const CommandResult& json = run.results[1];
    const CommandResult& inspect = run.results[2];
    const CommandResult& verify = run.results[3];
    const std::string reason = condition.reason();

    // One message for the day or the month, however many days it holds, then the end.
    EXPECT_EQ(convert.status, 1) << convert.messages;
    EXPECT_EQ(Occurrences(convert.messages, kDayDamaged + "\n" + path + "\n"), 1u) << convert.messages;
    EXPECT_EQ(Occurrences(convert.messages, kDayDamaged), 1u) << convert.messages;
    EXPECT_TRUE(Contains(convert.messages, kFinished)) << convert.messages;
    EXPECT_TRUE(Contains(convert.out, path + ": ")) << convert.out;
    EXPECT_TRUE(Contains(convert.out, reason)) << convert.out;

    ExpectDaysWritten(f.diary, f.textOutput, condition.lostDays);

    EXPECT_EQ(json.status, 1);
    JsonValue summary;
    ASSERT_NO_THROW(summary = ParseJson(json.out)) << json.out;
    const JsonValue& failedDays = summary["daysNotConverted"];
    const JsonValue& months = summary["unreadableMonths"];
    if (condition.wholeMonth) {
        EXPECT_TRUE(failedDays.items.empty()) << json.out;
        ASSERT_EQ(months.items.size(), 1u) << json.out;
        EXPECT_EQ(months.items[0]["path"].string, path);
        EXPECT_TRUE(Contains(months.items[0]["detail"].string, reason)) << json.out;
    } else {
        EXPECT_TRUE(months.items.empty()) << json.out;
        ASSERT_EQ(failedDays.items.size(), 1u) << json.out;
        EXPECT_EQ(failedDays.items[0]["reason"].string, "unreadable");
        EXPECT_EQ(failedDays.items[0]["path"].string, path);
        EXPECT_TRUE(Contains(failedDays.items[0]["detail"].string, reason)) << json.out;
    }
    EXPECT_FALSE(summary["ok"].boolean);

    EXPECT_EQ(inspect.status, 1) << inspect.out;
    EXPECT_TRUE(Contains(inspect.out, path + ": ")) << inspect.out;
    EXPECT_TRUE(Contains(inspect.out, reason)) << inspect.out;

    EXPECT_EQ(verify.status, 1) << verify.out;
    EXPECT_TRUE(Contains(verify.out, kNoMatch)) << verify.out;
    EXPECT_TRUE(Contains(verify.out, "source cannot be read, so not in the backup: " + path)) << verify.out;
}

INSTANTIATE_TEST_SUITE_P(Conditions, DayConditionTest, ::testing::ValuesIn(kDayConditions),
                         [](const auto& info) { return std::string(info.param.name); });

// A condition that keeps the attached file of 2 January from being read.
struct AttachmentCondition {
    const char* name;
    bool unprivileged;
    std::function<void(const ConditionFolders&, const fs::path& file)> make;
    std::function<Guard()> arm;
    std::function<std::string()> reason;
    const char* key;  // the JSON's word for the outcome
};

void PrintTo(const AttachmentCondition& condition, std::ostream* out) { *out << condition.name; }

// The attached file of 2 January in the test that runs: a hook's step takes no arguments.
fs::path g_memo;

void AppendToMemo(std::size_t count) {
    std::ofstream(g_memo, std::ios::binary | std::ios::app) << std::string(count, 'x');
}

void ShortenMemo() {
    std::error_code ignored;
    const auto size = fs::file_size(g_memo, ignored);
    if (!ignored && size > 0) fs::resize_file(g_memo, size / 2, ignored);
}

const AttachmentCondition kAttachmentConditions[] = {
    {"WithoutReadPermission", true,
     [](const ConditionFolders&, const fs::path& file) { fs::permissions(file, fs::perms::none); }, nullptr,
     [] { return Strerror(EACCES); }, "unreadable"},
    {"AnsweringWithAReadError", false, [](const ConditionFolders&, const fs::path&) {},
     [] { return std::make_shared<ReadErrorGuard>("/diary/202401/memo.txt"); }, [] { return Strerror(EIO); },
     "unreadable"},
    {"ALinkLeadingOutside", false, [](const ConditionFolders& f, const fs::path& file) { f.MoveOutAndLink(file); },
     nullptr, [] { return std::string("a link leading outside the diary folder"); }, "linkOutside"},
    // Another program writing to the file between the day's reading and its
    // writing: the size taken when it was opened no longer holds.
    {"GrowingAfterItWasOpened", false, [](const ConditionFolders&, const fs::path&) {},
     [] {
         return std::make_shared<BeforeReadGuard>(
             "/diary/202401/memo.txt", [] { AppendToMemo(10); }, true);
     },
     [] { return std::string("changed while it was read"); }, "changed"},
    {"ShrinkingAfterItWasOpened", false, [](const ConditionFolders&, const fs::path&) {},
     [] {
         return std::make_shared<BeforeReadGuard>(
             "/diary/202401/memo.txt", [] { ShortenMemo(); }, true);
     },
     [] { return std::string("changed while it was read"); }, "changed"},
};

class AttachmentConditionTest : public ::testing::TestWithParam<AttachmentCondition> {};

TEST_P(AttachmentConditionTest, IsReportedWithItsPathAndTheDayComesOverWithoutIt) {
    const AttachmentCondition& condition = GetParam();
    ConditionFolders f;
    const fs::path file = f.diary.Folder().MonthFolder(2024, 1) / "memo.txt";
    const std::string path = f.diary.AttachmentPath(2024, 1, "memo.txt");
    g_memo = file;
    condition.make(f, file);
    ChildSetting setting;
    setting.unprivileged = condition.unprivileged;
    if (condition.unprivileged) setting.mustBeRefused = file;
    const ChildCommands run = RunInForkedChild(setting, [&] {
        const Guard guard = condition.arm ? condition.arm() : nullptr;
        return AllCommands(f);
    });
    ASSERT_CHILD_RAN(run, 4);
    const CommandResult& convert = run.results[0];
    const CommandResult& json = run.results[1];
    const CommandResult& inspect = run.results[2];
    const CommandResult& verify = run.results[3];
    const std::string reason = condition.reason();

    EXPECT_EQ(convert.status, 1) << convert.messages;
    EXPECT_EQ(Occurrences(convert.messages, kAttachmentUnreadable + "\n" + path + "\n"), 1u) << convert.messages;
    EXPECT_EQ(Occurrences(convert.messages, kAttachmentUnreadable), 1u) << convert.messages;
    EXPECT_FALSE(Contains(convert.messages, kDayDamaged)) << convert.messages;
    EXPECT_TRUE(Contains(convert.out, path + ": ")) << convert.out;
    EXPECT_TRUE(Contains(convert.out, reason)) << convert.out;

    // Every day is there; the day keeps its text but not the file it could not read.
    std::map<std::string, DecodedDay> written;
    ASSERT_NO_THROW(written = DecodeDayFolder(f.textOutput));
    ASSERT_EQ(written.size(), f.diary.Days().size());
    const DecodedDay& second = written.at("20240102");
    EXPECT_EQ(second.title, f.diary.Days()[1].Title());
    EXPECT_TRUE(second.slots[0].name.empty());
    EXPECT_TRUE(second.slots[0].data.empty());
    EXPECT_EQ(written.at("20240101").slots[0].data, SmallDiary::AttachmentBytes(u"photo.jpg"));

    EXPECT_EQ(json.status, 1);
    JsonValue summary;
    ASSERT_NO_THROW(summary = ParseJson(json.out)) << json.out;
    const JsonValue& leftOut = summary["attachmentsLeftOut"];
    ASSERT_EQ(leftOut.items.size(), 1u) << json.out;
    EXPECT_EQ(leftOut.items[0]["day"].string, "2024-01-02");
    EXPECT_EQ(leftOut.items[0]["slot"].number, 0);
    EXPECT_EQ(leftOut.items[0]["name"].string, "memo.txt");
    EXPECT_EQ(leftOut.items[0]["problem"].string, condition.key);
    EXPECT_EQ(leftOut.items[0]["path"].string, path);
    EXPECT_TRUE(summary["daysNotConverted"].items.empty()) << json.out;

    EXPECT_EQ(inspect.status, 1) << inspect.out;
    EXPECT_TRUE(Contains(inspect.out, path + ": ")) << inspect.out;
    EXPECT_TRUE(Contains(inspect.out, reason)) << inspect.out;

    EXPECT_EQ(verify.status, 1) << verify.out;
    EXPECT_TRUE(Contains(verify.out, kNoMatch)) << verify.out;
    EXPECT_TRUE(Contains(verify.out, "2024-01-02  slot 0 attachment not in the backup")) << verify.out;
}

INSTANTIATE_TEST_SUITE_P(Conditions, AttachmentConditionTest, ::testing::ValuesIn(kAttachmentConditions),
                         [](const auto& info) { return std::string(info.param.name); });

// A day file or book file with a huge tail (damage, or a sparse file) costs
// no more than its fields: what follows the last field the format needs is
// never asked for, beyond one read-ahead window.
TEST(FieldReadingTest, WhatFollowsTheLastFieldIsNotRead) {
    constexpr std::size_t kWindow = 64 * 1024;
    constexpr std::uintmax_t kTail = std::uintmax_t {1} << 30;
    const struct {
        const char* what;
        std::function<fs::path(const SmallDiary&)> file;
    } cases[] = {
        {"day file", [](const SmallDiary& d) { return d.Folder().DayFile(2024, 1, 2); }},
        {"book file", [](const SmallDiary& d) { return d.Root() / "Rovanel.dat"; }},
    };
    for (const auto& c : cases) {
        ConditionFolders f;
        const fs::path file = c.file(f.diary);
        const std::uintmax_t fields = fs::file_size(file);
        fs::resize_file(file, fields + kTail);  // sparse: takes no room on the disk
        const ReadCountGuard count("/" + (file.parent_path().filename() / file.filename()).string());
        const CommandResult convert = Convert(f.diary.Root(), f.textOutput);
        EXPECT_EQ(convert.status, 0) << c.what << convert.messages << convert.out;
        EXPECT_LE(count.BytesRead(), fields + kWindow) << c.what;
        EXPECT_GE(count.BytesRead(), fields) << c.what;
    }
}

// Attached files go from file to file: one larger than any single block the
// program may take comes over whole, and is checked whole.
TEST(AttachmentMemoryTest, AFileLargerThanTheMemoryLeftComesOverWhole) {
    ConditionFolders f;
    const Bytes large = Pattern(3 << 20, 9);
    f.diary.Folder().WriteAttachment(2024, 1, u"memo.txt", large);
    const ChildCommands run = RunInForkedChild({}, [&] {
        const AllocationLimitGuard limit(1 << 20);
        return AllCommands(f);
    });
    ASSERT_CHILD_RAN(run, 4);
    for (const CommandResult& result : run.results) EXPECT_EQ(result.status, 0) << result.messages << result.out;
    std::map<std::string, DecodedDay> written;
    ASSERT_NO_THROW(written = DecodeDayFolder(f.textOutput));
    EXPECT_EQ(written.at("20240102").slots[0].data, large);
}

// The backup day files of a conversion of the diary, by name.
std::map<std::string, std::string> BackupFiles(const fs::path& output) {
    std::map<std::string, std::string> files;
    for (const std::string& name : NamesIn(output / "Diary1")) files[name] = ReadFileBytes(output / "Diary1" / name);
    return files;
}

// Links that stay inside the diary folder are a user's own arrangement: the
// file, day and month they lead to come over as if they were in place.
TEST(LinkInsideTest, IsReadAsTheFileItLeadsTo) {
    TempFolder temp;
    const SmallDiary plain(temp.Path() / "plain");
    const SmallDiary linked(temp.Path() / "linked");
    const OldDiaryFolder& folder = linked.Folder();
    fs::create_directories(linked.Root() / "store");
    fs::rename(folder.MonthFolder(2024, 1) / "photo.jpg", linked.Root() / "store" / "photo.jpg");
    fs::create_symlink("../store/photo.jpg", folder.MonthFolder(2024, 1) / "photo.jpg");
    fs::rename(folder.DayFile(2024, 3, 5), linked.Root() / "store" / "05.dat");
    fs::create_symlink("../store/05.dat", folder.DayFile(2024, 3, 5));
    fs::rename(folder.MonthFolder(2024, 2), linked.Root() / "store" / "february");
    fs::create_directory_symlink("store/february", folder.MonthFolder(2024, 2));

    fs::create_directories(temp.Path() / "out-plain");
    fs::create_directories(temp.Path() / "out-linked");
    const CommandResult fromPlain = Convert(plain.Root(), temp.Path() / "out-plain");
    const CommandResult fromLinked = Convert(linked.Root(), temp.Path() / "out-linked");
    ASSERT_EQ(fromPlain.status, 0) << fromPlain.messages;
    EXPECT_EQ(fromLinked.status, 0) << fromLinked.messages << fromLinked.out;
    EXPECT_EQ(fromLinked.messages, kFinished + "\n");
    const auto expected = BackupFiles(temp.Path() / "out-plain");
    EXPECT_EQ(expected.size(), plain.Days().size());
    EXPECT_EQ(BackupFiles(temp.Path() / "out-linked"), expected);

    const CommandResult inspect = Inspect(linked.Root());
    EXPECT_EQ(inspect.status, 0) << inspect.out;
}

// A copy that went through a FAT stick or a zip may come back in capitals;
// the program finds every name as Windows would.
TEST(LetterCaseTest, ACopyInCapitalsConvertsToTheSameBytes) {
    TempFolder temp;
    const SmallDiary exact(temp.Path() / "exact");
    const SmallDiary capitals(temp.Path() / "capitals");
    const OldDiaryFolder& folder = capitals.Folder();
    fs::rename(capitals.Root() / "Rovanel.dat", capitals.Root() / "ROVANEL.DAT");
    fs::rename(folder.DayFile(2024, 1, 1), folder.MonthFolder(2024, 1) / "01.DAT");
    fs::rename(folder.MonthFolder(2024, 1) / "photo.jpg", folder.MonthFolder(2024, 1) / "PHOTO.JPG");

    fs::create_directories(temp.Path() / "out-exact");
    fs::create_directories(temp.Path() / "out-capitals");
    const CommandResult fromExact = Convert(exact.Root(), temp.Path() / "out-exact");
    const CommandResult fromCapitals = Convert(capitals.Root(), temp.Path() / "out-capitals");
    ASSERT_EQ(fromExact.status, 0) << fromExact.messages;
    EXPECT_EQ(fromCapitals.status, 0) << fromCapitals.messages << fromCapitals.out;
    EXPECT_EQ(fromCapitals.messages, kFinished + "\n");
    EXPECT_EQ(BackupFiles(temp.Path() / "out-capitals"), BackupFiles(temp.Path() / "out-exact"));
    std::map<std::string, DecodedDay> written;
    ASSERT_NO_THROW(written = DecodeDayFolder(temp.Path() / "out-capitals"));
    ASSERT_EQ(written.count("20240101"), 1u);
    EXPECT_EQ(written.at("20240101").slots[0].data, SmallDiary::AttachmentBytes(u"photo.jpg"));
}

// Beside the exact name lies another that differs only in letter case, with
// other contents: the exact one is used and the other named as passed over.
struct CaseTwin {
    const char* name;
    std::function<fs::path(const SmallDiary&)> make;  // writes the twin, returns its path
    bool bookFile;                                    // inspect lists it among the book names rather than the day's
};

void PrintTo(const CaseTwin& twin, std::ostream* out) { *out << twin.name; }

const CaseTwin kCaseTwins[] = {
    {"Attachment",
     [](const SmallDiary& d) {
         d.Folder().WriteAttachment(2024, 1, u"PHOTO.JPG", Pattern(5000, 77));
         return d.Folder().MonthFolder(2024, 1) / "PHOTO.JPG";
     },
     false},
    {"DayFile",
     [](const SmallDiary& d) {
         OldDay other;
         other.title = u"別の日";
         const fs::path twin = d.Folder().MonthFolder(2024, 1) / "01.DAT";
         const Bytes bytes = DayFileBytes(other, d.Folder().DiaryKey());
         WriteFileBytes(twin, AsString(bytes));
         return twin;
     },
     false},
    {"BookFile",
     [](const SmallDiary& d) {
         // Another diary key: used, it would turn every title into other text.
         const fs::path twin = d.Root() / "ROVANEL.DAT";
         WriteFileBytes(twin, AsString(BookFileBytes(u"別の鍵")));
         return twin;
     },
     true},
};

class CaseTwinTest : public ::testing::TestWithParam<CaseTwin> {};

TEST_P(CaseTwinTest, TheExactNameWinsAndTheOtherIsListed) {
    TempFolder temp;
    const SmallDiary plain(temp.Path() / "plain");
    const SmallDiary twinned(temp.Path() / "twinned");
    const std::string twin = GetParam().make(twinned).string();

    fs::create_directories(temp.Path() / "out-plain");
    fs::create_directories(temp.Path() / "out-twinned");
    ASSERT_EQ(Convert(plain.Root(), temp.Path() / "out-plain").status, 0);
    const CommandResult convert = Convert(twinned.Root(), temp.Path() / "out-twinned");
    EXPECT_EQ(convert.status, 0) << convert.messages << convert.out;
    EXPECT_EQ(BackupFiles(temp.Path() / "out-twinned"), BackupFiles(temp.Path() / "out-plain"));

    const CommandResult inspect = Inspect(twinned.Root(), true);
    EXPECT_EQ(inspect.status, 0) << inspect.out;
    JsonValue report;
    ASSERT_NO_THROW(report = ParseJson(inspect.out)) << inspect.out;
    const JsonValue& listed = report[GetParam().bookFile ? "bookNamesPassedOver" : "namesPassedOver"];
    ASSERT_EQ(listed.items.size(), 1u) << inspect.out;
    EXPECT_EQ(listed.items[0].string, twin);
    EXPECT_TRUE(
        Contains(Inspect(twinned.Root()).out, "passed over (differs only in letter case from the name used): " + twin));
}

INSTANTIATE_TEST_SUITE_P(Conditions, CaseTwinTest, ::testing::ValuesIn(kCaseTwins),
                         [](const auto& info) { return std::string(info.param.name); });

// A diary that travelled through another machine keeps its names in another
// form than the book file records them: each is found, attached and listed as
// matched so; where the exact name is there too, the exact one wins.
struct NameFormCase {
    const char* name;
    std::u16string recorded;          // the name the day file gives
    std::vector<std::string> onDisk;  // names (raw bytes) in the month folder; the first has the attachment's bytes
    const char* form;                 // the key "matchedAnotherWay" gives; empty: the exact name
};

void PrintTo(const NameFormCase& c, std::ostream* out) { *out << c.name; }

const NameFormCase kNameForms[] = {
    // Unzipped on Linux from a zip made on a Japanese Windows: Shift-JIS bytes.
    {"ShiftJisBytes", u"ぶどう狩り.jpg", {"\x82\xd4\x82\xc7\x82\xa4\x8e\xeb\x82\xe8.jpg"}, "shiftJisBytes"},
    // Copied through a Mac: decomposed. (The book file's names are Shift-JIS,
    // which has no combining marks: the other way round cannot occur.)
    {"Decomposed",
     u"ぶどう.jpg",
     {"\xe3\x81\xb5\xe3\x82\x99\xe3\x81\xa8\xe3\x82\x99\xe3\x81\x86.jpg"},
     "unicodeComposition"},
    // Names Windows would have opened without their trailing dots and spaces.
    {"TrailingDot", u"photo.", {"photo"}, "trailingDotsOrSpaces"},
    {"TrailingSpace", u"memo ", {"memo"}, "trailingDotsOrSpaces"},
    // The exact name beside a decomposed twin with other contents.
    {"ExactBesideItsTwin",
     u"ぶどう.jpg",
     {"\xe3\x81\xb6\xe3\x81\xa9\xe3\x81\x86.jpg", "\xe3\x81\xb5\xe3\x82\x99\xe3\x81\xa8\xe3\x82\x99\xe3\x81\x86.jpg"},
     ""},
};

class NameFormTest : public ::testing::TestWithParam<NameFormCase> {};

TEST_P(NameFormTest, IsFoundAttachedAndListed) {
    const NameFormCase& c = GetParam();
    TempFolder temp;
    OldDiaryFolder diary(temp.Path() / "diary");
    fs::create_directories(diary.Root());
    diary.WriteBook();
    OldDay day;
    day.title = u"旅の写真";
    day.cells = TextCells(u"本文");
    day.slots[0] = {c.recorded, u"説明"};
    diary.WriteDay(2024, 5, 5, day);
    const Bytes bytes = Pattern(4000, 9);
    for (std::size_t i = 0; i < c.onDisk.size(); ++i)
        WriteFileBytes(diary.MonthFolder(2024, 5) / fs::path(c.onDisk[i]), AsString(i == 0 ? bytes : Pattern(10, 1)));

    const fs::path output = temp.Path() / "out";
    fs::create_directories(output);
    const CommandResult convert = Convert(diary.Root(), output);
    EXPECT_EQ(convert.status, 0) << convert.messages << convert.out;
    std::map<std::string, DecodedDay> written;
    ASSERT_NO_THROW(written = DecodeDayFolder(output));
    ASSERT_EQ(written.count("20240505"), 1u);
    EXPECT_EQ(written.at("20240505").slots[0].name, c.recorded);
    EXPECT_EQ(written.at("20240505").slots[0].data, bytes);

    const CommandResult inspect = Inspect(diary.Root(), true);
    EXPECT_EQ(inspect.status, 0) << inspect.out;
    JsonValue report;
    ASSERT_NO_THROW(report = ParseJson(inspect.out)) << inspect.out;
    const JsonValue& matched = report["matchedAnotherWay"];
    if (std::string(c.form).empty()) {
        EXPECT_TRUE(matched.items.empty()) << inspect.out;
    } else {
        ASSERT_EQ(matched.items.size(), 1u) << inspect.out;
        EXPECT_EQ(matched.items[0]["form"].string, c.form);
        EXPECT_TRUE(Contains(Inspect(diary.Root()).out, "matched as ")) << Inspect(diary.Root()).out;
    }
    const CommandResult verify = Verify(diary.Root(), output);
    EXPECT_EQ(verify.status, 0) << verify.out;
}

INSTANTIATE_TEST_SUITE_P(Conditions, NameFormTest, ::testing::ValuesIn(kNameForms),
                         [](const auto& info) { return std::string(info.param.name); });

// Folders named in Shift-JIS bytes on Linux (copied from a Japanese
// Windows): the paths given are used as the bytes they are, and shown escaped
// where they are no text.
TEST(NonUtf8PathTest, FoldersNamedInOtherBytesAreUsedAsTheyAre) {
    TempFolder temp;
    const SmallDiary plain(temp.Path() / "plain");
    const SmallDiary named(temp.Path() / fs::path(std::string("\x93\xfa\x8b\x4c")));  // 日記
    const fs::path output = temp.Path() / fs::path(std::string("\x8f\x6f\x97\xcd"));  // 出力
    fs::create_directories(output);
    fs::create_directories(temp.Path() / "out-plain");
    ASSERT_EQ(Convert(plain.Root(), temp.Path() / "out-plain").status, 0);

    const ProgramResult convert = RunProgram({"convert", named.Root().string(), output.string()});
    EXPECT_EQ(convert.status, 0) << convert.err << convert.out;
    EXPECT_TRUE(Contains(convert.out, "Days converted:     6\n")) << convert.out;
    EXPECT_EQ(BackupFiles(output), BackupFiles(temp.Path() / "out-plain"));
    const ProgramResult verify = RunProgram({"verify", named.Root().string(), output.string(), "--json"});
    EXPECT_EQ(verify.status, 0) << verify.out;
    EXPECT_TRUE(Contains(verify.out, "\\\\x93\\\\xFA\\\\x8BL/")) << verify.out;  // JSON of the text \x93\xFA\x8BL

    // A folder without a diary is named as it is, never as replacement characters.
    const fs::path empty = temp.Path() / fs::path(std::string("\x8b\xf3"));  // 空
    fs::create_directories(empty);
    const ProgramResult refused = RunProgram({"inspect", empty.string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(Contains(refused.err, "\\x8B\\xF3/Rovanel.dat")) << refused.err;
    EXPECT_FALSE(Contains(refused.err, "\xef\xbf\xbd")) << refused.err;
}

// Folders and files that only look like the diary's: never read, but named,
// so that whoever made them learns why their days are absent.
TEST(LookalikeTest, FoldersAndFilesThatOnlyLookLikeTheDiarysAreListed) {
    TempFolder temp;
    const SmallDiary diary(temp.Path() / "diary");
    const OldDiaryFolder& folder = diary.Folder();
    const fs::path copy = diary.Root() / fs::path(u"202401 - コピー");  // Windows' name for a copied folder
    fs::create_directories(copy);
    fs::copy_file(folder.DayFile(2024, 1, 1), copy / "01.dat");
    fs::create_directories(diary.Root() / "2024-01");
    fs::create_directories(diary.Root() / "notes");  // no month at all: not listed
    WriteFileBytes(diary.Root() / "202404", "");     // a month's name, but a file
    for (const char* name : {"1.dat", "32.dat", "00.dat"})
        fs::copy_file(folder.DayFile(2024, 1, 2), folder.MonthFolder(2024, 1) / name);
    fs::copy_file(folder.DayFile(2024, 2, 1), folder.MonthFolder(2024, 2) / "30.dat");  // 2024 has no 30 February
    const std::set<std::string> expected {
        copy.string(),
        (diary.Root() / "2024-01").string(),
        (diary.Root() / "202404").string(),
        (folder.MonthFolder(2024, 1) / "1.dat").string(),
        (folder.MonthFolder(2024, 1) / "32.dat").string(),
        (folder.MonthFolder(2024, 1) / "00.dat").string(),
        (folder.MonthFolder(2024, 2) / "30.dat").string(),
    };

    const CommandResult inspect = Inspect(diary.Root(), true);
    EXPECT_EQ(inspect.status, 0) << inspect.out;
    JsonValue report;
    ASSERT_NO_THROW(report = ParseJson(inspect.out)) << inspect.out;
    std::set<std::string> listed;
    for (const JsonValue& item : report["lookalikesPassedOver"].items) listed.insert(item["path"].string);
    EXPECT_EQ(listed, expected);

    fs::create_directories(temp.Path() / "out");
    const CommandResult convert = Convert(diary.Root(), temp.Path() / "out");
    EXPECT_EQ(convert.status, 0) << convert.out;
    EXPECT_TRUE(Contains(
        convert.out, "passed over (looks like a month folder, but month folders are named YYYYMM): " + copy.string()))
        << convert.out;
    EXPECT_TRUE(Contains(convert.out, "passed over (named as a month folder, but a file, not a folder): " +
                                          (diary.Root() / "202404").string()))
        << convert.out;
    EXPECT_EQ(DecodeDayFolder(temp.Path() / "out").size(), diary.Days().size());
}

// A range that starts before the diary's first month is checked for day files
// before the walk, which lists the same month again: its lookalike is named once.
TEST(LookalikeTest, AMonthListedTwiceNamesItsLookalikesOnce) {
    TempFolder temp;
    const SmallDiary diary(temp.Path() / "diary");
    fs::create_directories(diary.Root() / "202302");
    fs::copy_file(diary.Folder().DayFile(2024, 1, 1), diary.Root() / "202302" / "29.dat");  // 2023 has no 29 February
    fs::create_directories(temp.Path() / "out");

    const ProgramResult convert = RunProgram(
        {"convert", diary.Root().string(), (temp.Path() / "out").string(), "--from", "2023-01-01", "--json"});

    EXPECT_EQ(convert.status, 0) << convert.err;
    EXPECT_EQ(Occurrences(convert.out, "202302/29.dat"), 1u) << convert.out;
}

}  // namespace
