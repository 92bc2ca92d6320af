// How the command line speaks to a person: lines fitted to a console, the
// language taken from the locale, a Windows command line split as meant.
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>
#include <vector>

#include "cli/Language.h"
#include "cli/LineFitting.h"
#include "cli/Texts.h"
#include "cli/WindowsCommandLine.h"
#include "platform/FailureWhat.h"
#include "platform/FileException.h"

namespace {

// Splits at each line feed, so n line feeds give n + 1 pieces: "a\n\nb" becomes "a", "" and "b",
// and a text that ends in a line feed gives an empty last piece. An empty text gives one empty
// line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // Without a further line feed the count is npos, which makes substr take all that is left.
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// Columns are counted, not bytes or characters: five Japanese characters and an ASCII colon make 5
// * 2 + 1 = 11. The full-width digits and brackets count two as well.
TEST(LineFittingTest, CountsJapaneseAsTwoColumns) {
    EXPECT_EQ(DisplayWidth("Days in range:"), 14);
    EXPECT_EQ(DisplayWidth("期間の日数:"), 11);
    EXPECT_EQ(DisplayWidth("ヨルダム２（１）"), 16);
    EXPECT_EQ(PadToColumn("Days in range:", 20), "Days in range:      ");
    // The label is 21 columns wide and already past column 20, yet one space is still added so
    // that the value does not touch it.
    EXPECT_EQ(PadToColumn("Attachments left out:", 20), "Attachments left out: ");
    EXPECT_EQ(PadToColumn("期間の日数:", 14), "期間の日数:   ");
}

TEST(LineFittingTest, LeavesLinesThatFitAsTheyAre) {
    const std::string text = "Days in range:      5\n  short line   \n\nlast without end";
    // The first line is exactly 21 columns wide, so a line as wide as the limit still fits.
    // Trailing spaces, the empty line and the lack of a final line feed are all kept.
    EXPECT_EQ(FitLines(text, 21), text);
    // A width of 0 means no fitting at all: the line of 102 columns comes back whole although it
    // has a space to break at.
    EXPECT_EQ(FitLines(std::string(100, 'x') + " y", 0), std::string(100, 'x') + " y");
}

// One line to fit, the width to fit it to, and the lines it should become. The name also serves as
// the test's name, so it must be unique and made of letters, digits or underscores.
struct FitCase {
    const char* name;
    std::string line;
    int width;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const FitCase& row, std::ostream* out) { *out << row.name; }

// Continuation lines go under the value after a label: "Attachments left out: " is 22 columns, so
// the rest is indented by 22. A line with its own indentation of 2 continues at 4. Between
// Japanese characters a break may fall anywhere except where punctuation forbids it: at width 18
// the bracket 「 would still fit after 16 columns, but it moves down with the word it opens. A path
// is not broken at its spaces, and one wider than the limit gets a line to itself.
const FitCase kFitCases[] = {
    {"EnglishAtWordsUnderTheValue",
     "Attachments left out: 2 (1 missing from the diary itself, 1 that exist but could not be brought over)",
     60,
     {"Attachments left out: 2 (1 missing from the diary itself, 1",
      "                      that exist but could not be brought", "                      over)"}},
    {"IndentKeptAndDeepened",
     "  2024-01-05  source day file damaged because of something long",
     30,
     {"  2024-01-05  source day file", "    damaged because of", "    something long"}},
    {"JapaneseBetweenCharactersNeverBeforeTheFullStop",
     "日記帳のデータを開けません。ヨルダムを起動している場合は終了してください。",
     30,
     {"日記帳のデータを開けません。ヨ", "ルダムを起動している場合は終了", "してください。"}},
    {"JapaneseNotAfterAnOpeningBracket",
     "あいうえおかきく「けこ」さしすせそ",
     18,
     {"あいうえおかきく", "「けこ」さしすせそ"}},
    {"UnderTheReasonOfTheProgram",
     "pelorin: 日記帳のデータを開けません。ヨルダムを起動している場合は終了してください。",
     40,
     {"pelorin: 日記帳のデータを開けません。ヨ", "         ルダムを起動している場合は終了", "         してください。"}},
    {"PathWithSpacesStaysWhole",
     "  2024-01-05  slot 3 \"a b.jpg\": exists but cannot be read: /home/me/My Diary/202401/a b.jpg: Permission denied",
     60,
     {"  2024-01-05  slot 3 \"a b.jpg\": exists but cannot be read:",
      "    /home/me/My Diary/202401/a b.jpg: Permission denied"}},
    {"WindowsPathStaysWhole",
     "passed over (differs only in letter case): C:\\Users\\hanako\\My Documents\\日記\\202401\\01.DAT",
     50,
     {"passed over (differs only in letter case):", "C:\\Users\\hanako\\My Documents\\日記\\202401\\01.DAT"}},
    {"PathTooLongForAnyLineStandsAloneWhole",
     "backup record not written: /a/very/long/folder/name/that/goes/on/dnbackup.txt: Disk full",
     30,
     {"backup record not written:", "/a/very/long/folder/name/that/goes/on/dnbackup.txt:", "Disk full"}},
};

class FitLinesTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitLinesTest, BreaksWhereAReaderExpects) {
    const FitCase& row = GetParam();
    const std::vector<std::string> lines = Lines(FitLines(row.line, row.width));
    EXPECT_EQ(lines, row.expected);
    // Nothing is lost or added but the line ends and the indentation.
    std::string joined;
    // Relies on each line having some text: for an empty or blank line the search gives npos, and
    // substr would throw.
    for (const std::string& line : lines) joined += line.substr(line.find_first_not_of(' ')) + " ";
    std::string words;
    for (const std::string& line : Lines(row.line)) words += line.substr(line.find_first_not_of(' ')) + " ";
    // A break replaces a space and an indentation adds some, while a break between Japanese
    // characters does neither. Dropping all spaces on both sides leaves just the text that must
    // survive.
    auto squeeze = [](std::string text) {
        std::string out;
        for (char c : text)
            if (c != ' ') out += c;
        return out;
    };
    EXPECT_EQ(squeeze(joined), squeeze(words));
}

INSTANTIATE_TEST_SUITE_P(Lines, FitLinesTest, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineFittingTest, EveryHelpLineFitsAConsoleInBothLanguages) {
    for (const Language language : {Language::English, Language::Japanese}) {
        // Texts() answers in the language set at the time of the call, so the language has to be
        // set before the help is fetched.
        SetLanguage(language);
        for (const std::string& line : Lines(Texts().help)) EXPECT_LE(DisplayWidth(line), kConsoleLineWidth) << line;
        EXPECT_LE(DisplayWidth(Texts().seeHelp), kConsoleLineWidth);
    }
    // Checked once, outside the loop, because this note is a constant and does not change with the
    // language.
    for (const std::string& line : Lines(kAloneInConsoleNote)) EXPECT_LE(DisplayWidth(line), kConsoleLineWidth) << line;
    SetLanguage(Language::English);
}

// The language code must end after "ja" or be followed by the country: "jam" begins with the same
// letters and is still English. The encoding after the dot plays no part, and an empty locale
// falls back to English.
TEST(LanguageTest, JapaneseOnlyForAJapaneseLocale) {
    const std::pair<const char*, Language> cases[] = {
        {"ja_JP.UTF-8", Language::Japanese}, {"ja", Language::Japanese},
        {"ja_JP", Language::Japanese},       {"ja_JP.eucJP", Language::Japanese},
        {"C.UTF-8", Language::English},      {"C", Language::English},
        {"POSIX", Language::English},        {"en_US.UTF-8", Language::English},
        {"jam", Language::English},          {"", Language::English},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

// Only 1 takes the singular, so 0 reads "0 days"; Japanese has one form for all numbers.
TEST(TextsTest, DaysAreCountedInTheirNumber) {
    EXPECT_EQ(DayCount(1), "1 day");
    EXPECT_EQ(DayCount(0), "0 days");
    EXPECT_EQ(DayCount(31), "31 days");
    SetLanguage(Language::Japanese);
    EXPECT_EQ(DayCount(1), "1日");
    SetLanguage(Language::English);
    // Placeholders are numbered from 1 and may stand in any order, as word order differs between
    // the languages. One without a value is left as written.
    EXPECT_EQ(Fill("%2 after %1, %3 stays", {"a", "b"}), "b after a, %3 stays");
}

// A case of a switch that returns a neighbour's text, or a text left empty,
// would word an outcome wrongly in one language without failing anything else.
TEST(TextsTest, EveryOutcomeFormAndKindHasWordsOfItsOwnInBothLanguages) {
    for (const Language language : {Language::English, Language::Japanese}) {
        SetLanguage(language);
        // Built anew for each language, since the functions return the words of the language set
        // when called. A value added to one of these enumerations has to be added here by hand to
        // be covered.
        const std::vector<std::vector<const char*>> groups = {
            {DayOutcomeText(DayOutcome::Converted), DayOutcomeText(DayOutcome::NoDayFile),
             DayOutcomeText(DayOutcome::Unreadable), DayOutcomeText(DayOutcome::Damaged),
             DayOutcomeText(DayOutcome::NotWritten), DayOutcomeText(DayOutcome::MonthUnreadable)},
            {AttachmentOutcomeWords(AttachmentOutcome::Attached), AttachmentOutcomeWords(AttachmentOutcome::Missing),
             AttachmentOutcomeWords(AttachmentOutcome::Unreadable),
             AttachmentOutcomeWords(AttachmentOutcome::NameRefused),
             AttachmentOutcomeWords(AttachmentOutcome::TooLarge),
             AttachmentOutcomeWords(AttachmentOutcome::LinkOutside),
             AttachmentOutcomeWords(AttachmentOutcome::Changed)},
            {NameFormText(NameForm::Exact), NameFormText(NameForm::LetterCase),
             NameFormText(NameForm::UnicodeComposition), NameFormText(NameForm::CodePage932Bytes),
             NameFormText(NameForm::TrailingDotsOrSpaces)},
            {LookalikeKindText(LookalikeName::Kind::MonthFolder), LookalikeKindText(LookalikeName::Kind::MonthFile),
             LookalikeKindText(LookalikeName::Kind::DayFile)},
            {NamedOnlyText(NamedOnly::Reason::NoKind), NamedOnlyText(NamedOnly::Reason::NotConverted)},
        };
        for (const std::vector<const char*>& group : groups) {
            // Holds strings and not pointers, so two cases that return equal words collapse into
            // one entry and the sizes below no longer match. Words may repeat between groups, just
            // not within one.
            std::set<std::string> distinct;
            for (const char* text : group) {
                // Must stop the test here, because building a string from a null pointer is
                // undefined.
                ASSERT_NE(text, nullptr);
                EXPECT_STRNE(text, "");
                distinct.insert(text);
            }
            EXPECT_EQ(distinct.size(), group.size()) << group.front();
        }
    }
    SetLanguage(Language::English);
}

struct SplitCase {
    const char16_t* line;
    std::vector<std::u16string> args;  // after the program's name
};

TEST(WindowsCommandLineTest, SplitsAsTheRuntimeButForAFolderEndingInABackslash) {
    const SplitCase cases[] = {
        {u"pelorin.exe inspect \"E:\\\"", {u"inspect", u"E:\\"}},
        {u"pelorin.exe verify \"a\\\" \"b\\\"", {u"verify", u"a\\", u"b\\"}},
        {u"pelorin.exe verify \"C:\\My Diary\\\" \"D:\\Out\\\" --json",
         {u"verify", u"C:\\My Diary\\", u"D:\\Out\\", u"--json"}},
        {u"pelorin.exe inspect E:\\\"", {u"inspect", u"E:\\"}},
        {u"pelorin.exe inspect \"C:\\path\\\\\"", {u"inspect", u"C:\\path\\"}},
        {u"pelorin.exe inspect C:\\a\\b", {u"inspect", u"C:\\a\\b"}},
        {u"\"C:\\Program Files\\pelorin.exe\"  convert   \"a b\"\tc", {u"convert", u"a b", u"c"}},
        {u"pelorin.exe say \"a\\\"b\" \"\"", {u"say", u"a\"b", u""}},
        {u"pelorin.exe x\\\\\\\"y", {u"x\\\"y"}},
        {u"pelorin.exe", {}},
    };
    for (const SplitCase& row : cases) {
        std::vector<std::u16string> args = SplitWindowsCommandLine(row.line);
        // The program's name comes first even when nothing follows it. Erasing from an empty list
        // would be undefined, so this has to hold before going on.
        ASSERT_FALSE(args.empty());
        args.erase(args.begin());
        // Narrows each UTF-16 unit to one char for the failure message, which is enough because
        // the rows are pure ASCII.
        EXPECT_EQ(args, row.args) << std::string(row.line, row.line + std::char_traits<char16_t>::length(row.line));
    }
    EXPECT_EQ(SplitWindowsCommandLine(u"\"C:\\Program Files\\pelorin.exe\" x").front(),
              u"C:\\Program Files\\pelorin.exe");
}

}  // namespace

namespace {

// What failed with a file, and the error that stopped a run, as a person reads
// them: in the language spoken; the JSON output keeps the keys.
TEST(TextsTest, FailuresAndErrorsAreWordedInTheLanguageSpoken) {
    // The wording is built from the key, then the detail after a colon, or the system's own reason
    // in brackets. The path is not part of it.
    const FileFailure written {u"/d/写真.jpg", kFailureCannotBeWritten, "", "No space left on device"};
    // A key without words is printed as it stands in both languages, so an unforeseen failure
    // still says something.
    const FileFailure odd {u"/d/x", "a key no text knows", "offset 4", ""};
    const auto denied = std::make_exception_ptr(CFileException(FileErrorCause::AccessDenied, u"/d/写真.jpg", 13));
    const auto full = std::make_exception_ptr(CFileException(FileErrorCause::DiskFull, u"/d/a.md"));
    const auto memory = std::make_exception_ptr(std::bad_alloc());
    EXPECT_EQ(FailureText(written), "cannot be written (No space left on device)");
    EXPECT_EQ(FailureText(odd), "a key no text knows: offset 4");
    EXPECT_EQ(RunErrorText(denied), "Access to /d/写真.jpg was denied.");
    EXPECT_EQ(RunErrorText(memory), "Out of memory.");
    // No exception means no words, so a caller can pass on the pointer of a run that ended well.
    EXPECT_EQ(RunErrorText(nullptr), "");
    SetLanguage(Language::Japanese);
    // The same objects as above now read in Japanese: the language is chosen when the text is
    // asked for, not when the failure is recorded. The system's reason stays as it was given.
    EXPECT_EQ(FailureText(written), "書き込めません (No space left on device)");
    EXPECT_EQ(FailureText(odd), "a key no text knows: offset 4");
    EXPECT_EQ(RunErrorText(denied), "/d/写真.jpg へのアクセスが拒否されました。");
    EXPECT_EQ(RunErrorText(full), "/d/a.md にアクセスしているときに、ディスクがいっぱいになりました。");
    EXPECT_EQ(RunErrorText(memory), "メモリーが足りません。");
    // Every key has its Japanese words: none is left in English.
    for (const char* key :
         {kFailureCannotBeOpened, kFailureCannotBeRead, kFailureCannotBeCreated, kFailureCannotBeWritten,
          kFailureCannotBeListed, kFailureNotFound, kFailureDamaged, kFailureChanged, kFailureMonthNotEntered,
          kFailureMonthLinkOutside, kFailureLinkOutside, kFailureNameRefused, kFailureTooLarge,
          kFailureTooLargeForMemory, kFailureNoDayFolder, kFailureExportStopped}) {
        // Path, detail and system reason are left empty, so a lowercase Latin letter in the result
        // could only come from the key or its words.
        const std::string text = FailureText({u"", key, "", ""});
        EXPECT_EQ(text.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << key << ": " << text;
    }
    SetLanguage(Language::English);
}

}  // namespace
