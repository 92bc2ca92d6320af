/*
 * Checks how ReadDayFile converts one stored day into a CDiaryEntry and reports on it in a
 * DayAccount. The fixture writes a day and its attachments into a temporary folder, then reads
 * them back through a CSourceFolder. The tests separate trouble with a single attachment, which
 * leaves its slot empty while the day still converts, from damage in the day file, which stops the
 * day before an attachment is read. The rest covers the names of month folders, day files and
 * attachments, in both directions where a parser exists, and the mapping of mark codes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "oldformat/OldFormatWriter.h"
#include "platform/FileSystem.h"
#include "source/DayFile.h"
#include "tests/support/Bytes.h"
#include "tests/support/CalendarFields.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Compares with a default-constructed entry, so a failed read that had already stored a title, a
// mark or a date would show up here.
void ExpectFresh(const CDiaryEntry& entry) {
    const CDiaryEntry fresh;
    EXPECT_EQ(entry.m_date.m_dValue, fresh.m_date.m_dValue);
    EXPECT_EQ(entry.m_date.m_status, fresh.m_date.m_status);
    EXPECT_EQ(entry.m_strTitle, fresh.m_strTitle);
    for (int i = 0; i < kMarkCount; ++i) EXPECT_EQ(entry.m_nMark[i], fresh.m_nMark[i]) << i;
    EXPECT_EQ(entry.m_strBody, fresh.m_strBody);
    EXPECT_EQ(entry.m_astrExtra, fresh.m_astrExtra);
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        EXPECT_EQ(entry.m_strAttachNote[slot], u"") << slot;
        EXPECT_EQ(entry.m_srcAttachData[slot].ReadAll(), Bytes {}) << slot;
        EXPECT_EQ(entry.m_strAttachName[slot], u"") << slot;
    }
}

// Name, note and data must be empty together: a slot that did not come over may not keep its note.
void ExpectSlotEmpty(const CDiaryEntry& entry, int slot) {
    EXPECT_EQ(entry.m_strAttachName[slot], u"") << slot;
    EXPECT_EQ(entry.m_strAttachNote[slot], u"") << slot;
    EXPECT_TRUE(entry.m_srcAttachData[slot].IsEmpty()) << slot;
}

// The named slots that did not come over.
std::vector<AttachmentAccount> LeftOut(const DayAccount& account) {
    std::vector<AttachmentAccount> left;
    // A slot with an empty name does not turn up here, even when it has a note; only slots that
    // name something can fail.
    for (const AttachmentAccount& a : account.attachments)
        if (a.outcome != AttachmentOutcome::Attached) left.push_back(a);
    return left;
}

// Gives each test its own source folder and a fixed day, 29 February 2008, whose files belong in
// month folder 200802.
class DayFileTest : public ::testing::Test {
protected:
    DayOutcome Read(CDiaryEntry& entry, DayAccount& notes) const {
        // A new CSourceFolder is made for each read, so nothing found during an earlier read in
        // the same test can carry over.
        CSourceFolder source(m_folder.FolderText());
        return ReadDayFile(m_old.DiaryKey(), entry, source, m_day, notes);
    }
    // Calls ReadAttachment for a single slot without going through a day file. The month is looked
    // up first and its failure is dropped, because some names are tried before a month folder
    // exists.
    void ReadSlot(int slot, CDiaryEntry& entry, const std::u16string& name, DayAccount& notes) const {
        CSourceFolder source(m_folder.FolderText());
        FileFailure ignored;
        source.Month(m_day, ignored);
        ReadAttachment(slot, entry, m_day, source, name, u"note", notes);
    }
    void WriteDayBytes(const Bytes& bytes) const {
        // Raw bytes bypass the day writer, so the month folder has to be created here.
        fs::create_directories(m_old.MonthFolder(2008, 2));
        WriteFileBytes(m_old.DayFile(2008, 2, 29), AsString(bytes));
    }

    // The order of these two members matters: members are initialized in declaration order, and
    // m_old takes its path from m_folder.
    TempFolder m_folder;
    OldDiaryFolder m_old {m_folder.Path()};
    VariantDate m_day = VariantDate::FromDay(2008, 2, 29);
};

TEST_F(DayFileTest, ReadsTitleMarksAttachmentAndBody) {
    OldDay day;
    day.title = u"\u96e8\u306e\u65e5";
    const std::int32_t marks[] = {1, 2, 3, 4, 5};
    std::copy(std::begin(marks), std::end(marks), day.marks);
    day.slots[0] = {u"photo.jpg", u"\u5ead"};
    day.cells = TextCells(u"\u4eca\u65e5\u306fOK", 0);
    AppendCells(day.cells, {PictographCell(0)});
    m_old.WriteDay(2008, 2, 29, day);
    // The zero byte in the middle shows that the data is carried by length and not cut like a
    // string.
    m_old.WriteAttachment(2008, 2, u"photo.jpg", {0xFF, 0xD8, 0x00, 0x01});

    CDiaryEntry entry;
    DayAccount notes;
    ASSERT_EQ(Read(entry, notes), DayOutcome::Converted) << notes.failure.where;
    EXPECT_TRUE(entry.m_date.IsSame(m_day));
    EXPECT_EQ(entry.m_strTitle, day.title);
    // Marks are translated, not copied: the stored codes 1 to 5 become 28, 27, 26, 29 and 25.
    const std::int32_t expectedMarks[] = {28, 27, 26, 29, 25};
    for (int i = 0; i < kMarkCount; ++i) EXPECT_EQ(entry.m_nMark[i], expectedMarks[i]) << i;
    EXPECT_EQ(entry.m_strAttachName[0], u"photo.jpg");
    EXPECT_EQ(entry.m_strAttachNote[0], u"\u5ead");
    EXPECT_EQ(entry.m_srcAttachData[0].ReadAll(), (Bytes {0xFF, 0xD8, 0x00, 0x01}));
    for (int slot = 1; slot < kAttachmentSlots; ++slot) ExpectSlotEmpty(entry, slot);
    // Every cell adds two code units here: the five text cells have attribute 0 and add A, and the
    // pictograph adds its own character and L.
    EXPECT_EQ(entry.m_strBody, u"\u4ecaA\u65e5A\u306fAOAKA\u307EL");
    EXPECT_TRUE(entry.m_astrExtra.empty());
    EXPECT_TRUE(LeftOut(notes).empty());
    EXPECT_EQ(notes.unknownPictographs, 0);
    EXPECT_EQ(notes.failure.where, "");
}

TEST_F(DayFileTest, FillsOnlySlotsWhoseFileCanBeRead) {
    // Says where a slot's file is created. Nowhere also serves the second use of shared.txt, which
    // the slot before has already written.
    enum Place { Nowhere, MonthFolder, SourceFolder };
    struct Slot {
        const char* what;
        std::u16string name, note;
        Place place;
        std::string content;
        bool filled;
    };
    // The position in this array is the slot number. An empty file still fills its slot, two slots
    // may share one file, and a file lying directly in the source folder is not found. The last
    // slot follows the failing ones to show that they do not end the loop; its content has an
    // explicit length so that the zero byte is kept.
    const Slot slots[] = {
        {"empty name with a note", u"", u"dropped", Nowhere, "", false},
        {"missing file", u"missing.txt", u"n1", Nowhere, "", false},
        {"zero bytes", u"empty.bin", u"n2", MonthFolder, "", true},
        {"same file as the next slot", u"shared.txt", u"n3", MonthFolder, "shared", true},
        {"same file as the slot before", u"shared.txt", u"n4", Nowhere, "shared", true},
        {"only beside the month folder", u"root.txt", u"n5", SourceFolder, "root", false},
        {"after the problems", u"\u65e5\u8a18.txt", u"\u30e1\u30e2", MonthFolder, std::string("a\0b", 3), true},
    };
    OldDay day;
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        const Slot& s = slots[i];
        day.slots[i] = {s.name, s.note};
        if (s.place == MonthFolder) m_old.WriteAttachment(2008, 2, s.name, BytesOf(s.content));
        if (s.place == SourceFolder) WriteFileBytes(m_folder.Path() / fs::path(s.name), s.content);
    }
    m_old.WriteDay(2008, 2, 29, day);

    CDiaryEntry entry;
    DayAccount notes;
    // Missing attachments do not change the outcome of the day, which still counts as converted.
    ASSERT_EQ(Read(entry, notes), DayOutcome::Converted) << notes.failure.where;
    std::vector<int> notFound;
    for (const AttachmentAccount& issue : LeftOut(notes)) {
        EXPECT_EQ(issue.outcome, AttachmentOutcome::Missing) << issue.slot;
        notFound.push_back(issue.slot);
    }
    // Slot 0 is absent although it is empty too: it had no name, so there was nothing to miss.
    EXPECT_EQ(notFound, (std::vector<int> {1, 5}));
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        const Slot& s = slots[i];
        if (!s.filled) {
            ExpectSlotEmpty(entry, static_cast<int>(i));
            continue;
        }
        EXPECT_EQ(entry.m_strAttachName[i], s.name) << s.what;
        EXPECT_EQ(entry.m_strAttachNote[i], s.note) << s.what;
        EXPECT_EQ(entry.m_srcAttachData[i].ReadAll(), BytesOf(s.content)) << s.what;
    }
}

TEST_F(DayFileTest, UnsafeNamesOpenNothing) {
    struct Case {
        std::u16string name;
        fs::path planted;  // a real file where the name would lead, relative to the source folder
    };
    // Names are resolved from the month folder, so ../outside.txt would lead to outside.txt in the
    // source folder itself. The name with a zero code unit is given its length, since construction
    // from a plain pointer would stop after the a.
    const Case cases[] = {
        {u"/etc/passwd", ""},
        {u"../outside.txt", "outside.txt"},
        {u"..", ""},
        {u".", ""},
        {u"a/b", "200802/a/b"},
        {std::u16string(u"a\0b", 3), "200802/a"},
#ifndef _WIN32  // these are plain file names on POSIX, so a file can wait there
        {u"a\\b", "200802/a\\b"},
        {u"x:y", "200802/x:y"},
        {u"C:\\x", "200802/C:\\x"},
#endif
    };
    for (const Case& c : cases) {
        if (!c.planted.empty()) {
            fs::create_directories((m_folder.Path() / c.planted).parent_path());
            WriteFileBytes(m_folder.Path() / c.planted, "secret");
        }
        // The predicate and the reader are both checked: the name must be refused by the test
        // alone and also when ReadAttachment receives it.
        EXPECT_FALSE(IsSafeAttachmentName(c.name));
        CDiaryEntry entry;
        DayAccount notes;
        ReadSlot(3, entry, c.name, notes);
        ExpectSlotEmpty(entry, 3);
        ASSERT_EQ(LeftOut(notes).size(), 1u);
        EXPECT_EQ(LeftOut(notes)[0].slot, 3);
        EXPECT_EQ(LeftOut(notes)[0].name, c.name);
        // A refused name is reported as NameRefused and not as Missing, with the name unchanged,
        // so the account can say why the slot is empty.
        EXPECT_EQ(LeftOut(notes)[0].outcome, AttachmentOutcome::NameRefused);
    }
}

TEST_F(DayFileTest, UnsafeNameInADayLeavesItsSlotEmptyAndReadsTheOthers) {
    WriteFileBytes(m_folder.Path() / "outside.txt", "secret");
    m_old.WriteAttachment(2008, 2, u"inside.txt", BytesOf("inside"));
    OldDay day;
    // The same kind of name as above, now read from a day file. The refusal must stay with its own
    // slot: slot 1 is still read and the day still converts.
    day.slots[0] = {u"../outside.txt", u"a"};
    day.slots[1] = {u"inside.txt", u"b"};
    m_old.WriteDay(2008, 2, 29, day);

    CDiaryEntry entry;
    DayAccount notes;
    ASSERT_EQ(Read(entry, notes), DayOutcome::Converted);
    ExpectSlotEmpty(entry, 0);
    EXPECT_EQ(entry.m_srcAttachData[1].ReadAll(), BytesOf("inside"));
    ASSERT_EQ(LeftOut(notes).size(), 1u);
    EXPECT_EQ(LeftOut(notes)[0].outcome, AttachmentOutcome::NameRefused);
}

TEST_F(DayFileTest, AttachmentOf2GiBIsTooLargeAndNotRead) {
    fs::create_directories(m_old.MonthFolder(2008, 2));
    const fs::path big = m_old.MonthFolder(2008, 2) / "big.bin";
    { std::ofstream(big, std::ios::binary).put('x'); }
    // Growing the file to one byte above the limit gives the smallest size that has to be refused.
    // The stream in the block above is already closed, so it cannot interfere with the new size.
    fs::resize_file(big, kMaxAttachmentSize + 1);  // sparse: takes no disk space

    CDiaryEntry entry;
    DayAccount notes;
    ReadSlot(2, entry, u"big.bin", notes);
    ExpectSlotEmpty(entry, 2);
    ASSERT_EQ(LeftOut(notes).size(), 1u);
    EXPECT_EQ(LeftOut(notes)[0].outcome, AttachmentOutcome::TooLarge);
}

TEST_F(DayFileTest, UnknownPictographsAreCounted) {
    OldDay day;
    // Code 99 is the last one in the table and 100 the first one after it. 0xFEFF is 65279, the
    // far end that PictographTest also tries.
    day.cells = {PictographCell(99), PictographCell(100), PictographCell(0xFEFF)};
    m_old.WriteDay(2008, 2, 29, day);

    CDiaryEntry entry;
    DayAccount notes;
    ASSERT_EQ(Read(entry, notes), DayOutcome::Converted);
    EXPECT_EQ(entry.m_strBody, u"\u3121L\u3013A\u3013A");
    EXPECT_EQ(notes.unknownPictographs, 2);
}

TEST_F(DayFileTest, MissingDayFileLeavesTheEntryUntouched) {
    CDiaryEntry entry;
    DayAccount notes;
    // Nothing has been written, so even the month folder is absent. A day without a file is an
    // ordinary outcome, separate from damage, and leaves the failure text empty.
    EXPECT_EQ(Read(entry, notes), DayOutcome::NoDayFile);
    ExpectFresh(entry);
    EXPECT_TRUE(LeftOut(notes).empty());
    EXPECT_EQ(notes.failure.where, "");
}

// A day whose first slot names a real file and whose second names a missing one:
// reading either would show in the entry or in the notes.
OldDay DayWithAttachments() {
    OldDay day;
    day.title = u"t";
    day.slots[0] = {u"present.txt", u"a"};
    day.slots[1] = {u"absent.txt", u"b"};
    day.cells = TextCells(u"body");
    return day;
}

TEST_F(DayFileTest, BadCountsMakeTheDayDamagedAndReadNoAttachment) {
    m_old.WriteAttachment(2008, 2, u"present.txt", BytesOf("present"));
    const OldDay day = DayWithAttachments();
    const Bytes good = DayFileBytes(day, m_old.DiaryKey());
    const std::size_t titleCount = 4;
    // The body is the last field, so its count is found from the end: four cells take 16 bytes and
    // the count 4 more, which puts it 20 bytes before the end. The title's count sits 4 bytes into
    // the file.
    const std::size_t bodyCount = good.size() - 4 * day.cells.size() - 4;
    struct Case {
        const char* what;
        std::size_t offset;
        std::int32_t count;
        const char* field;
    };
    const Case cases[] = {
        {"negative title", titleCount, -1, "title"},
        {"largest title", titleCount, INT_MAX, "title"},
        {"negative body", bodyCount, -1, "body"},
        {"largest body", bodyCount, INT_MAX, "body"},
        {"body one cell past the end", bodyCount, static_cast<std::int32_t>(day.cells.size() + 1), "body"},
    };
    for (const Case& c : cases) {
        // Each case starts from the undamaged bytes, so only one count is wrong at a time.
        Bytes bytes = good;
        PutInt32(bytes, c.offset, c.count);
        WriteDayBytes(bytes);
        CDiaryEntry entry;
        DayAccount notes;
        EXPECT_EQ(Read(entry, notes), DayOutcome::Damaged) << c.what;
        // The failure text has to start with the field whose count was bad, followed by a colon.
        EXPECT_EQ(notes.failure.where.rfind(std::string(c.field) + ": ", 0), 0u)
            << c.what << ": " << notes.failure.where;
        EXPECT_TRUE(LeftOut(notes).empty()) << c.what;
        // In the body cases the title and the attachment names come before the bad count and are
        // readable. The entry must still be fresh, so ReadDayFile may not fill it, or open
        // attachments, until the whole day has been parsed.
        ExpectFresh(entry);
    }
}

TEST_F(DayFileTest, DayEndingInsideAnyFieldIsDamaged) {
    m_old.WriteAttachment(2008, 2, u"present.txt", BytesOf("present"));
    const Bytes good = DayFileBytes(DayWithAttachments(), m_old.DiaryKey());
    // Runs through every proper prefix of a valid day. Length 0 is included: an empty file exists,
    // so it is damaged and not NoDayFile. The full length is left out because it would convert.
    for (std::size_t length = 0; length < good.size(); ++length) {
        WriteDayBytes(Bytes(good.begin(), good.begin() + length));
        CDiaryEntry entry;
        DayAccount notes;
        EXPECT_EQ(Read(entry, notes), DayOutcome::Damaged) << length;
        EXPECT_FALSE(notes.failure.where.empty()) << length;
        EXPECT_TRUE(LeftOut(notes).empty()) << length;
        ExpectSlotEmpty(entry, 0);
    }
}

TEST_F(DayFileTest, BytesAfterTheBodyAreIgnored) {
    Bytes bytes = DayFileBytes(DayWithAttachments(), m_old.DiaryKey());
    // Read as another count, the first four bytes would be -1 and so damage; the day converts only
    // if reading stops after the last cell. Neither attachment exists here, which does not matter
    // to the outcome.
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x12});
    WriteDayBytes(bytes);
    CDiaryEntry entry;
    DayAccount notes;
    ASSERT_EQ(Read(entry, notes), DayOutcome::Converted) << notes.failure.where;
    EXPECT_EQ(entry.m_strBody, u"bAoAdAyA");
}

TEST(DayFilePathTest, NamesMonthFolderAndDay) {
    const std::u16string sep(1, kPathSeparator);
    struct Case {
        VariantDate day;
        std::u16string expected;
    };
    // Years are padded to four digits, months and days to two. The invalid date has -1 in each
    // field, which the same padding turns into -001, -1 and -1. The parsers below refuse those
    // names, so such a path cannot be taken for a real day.
    const Case cases[] = {
        {VariantDate::FromDay(2008, 2, 9), u"S" + sep + u"200802" + sep + u"09.dat"},
        {VariantDate::FromDay(999, 12, 31), u"S" + sep + u"099912" + sep + u"31.dat"},
        {InvalidDate(), u"S" + sep + u"-001-1" + sep + u"-1.dat"},
    };
    for (const Case& c : cases) EXPECT_EQ(DayFilePath(u"S" + sep, c.day), c.expected);
}

TEST(DayFilePathTest, ParsersReadBackTheMonthAndDayOfEachNameGiven) {
    for (const VariantDate& day : {VariantDate::FromDay(2008, 2, 9), VariantDate::FromDay(100, 1, 1),
                                   VariantDate::FromDay(999, 12, 31), VariantDate::FromDay(9999, 12, 31)}) {
        const std::u16string month = MonthFolderPath(u"", day);
        // The path ends with a separator, which has to be cut off before the rest can be parsed as
        // a folder name.
        ASSERT_EQ(month.back(), kPathSeparator);
        // Months are numbered in one running sequence: February 2008 is 2008 * 12 + 2 - 1 = 24097,
        // and January 2009 follows December 2008 without a gap.
        EXPECT_EQ(MonthIndexOfFolderName(month.substr(0, month.size() - 1)), day.Year() * 12 + day.Month() - 1)
            << day.Year() << "-" << day.Month();
        EXPECT_EQ(DayNumberOfFileName(DayFileName(day)), day.Day()) << day.Day();
    }
}

TEST(DayFilePathTest, OtherNamesAreNoMonthFolderOrDayFile) {
    // Months 00 and 13 are refused, and so is year 0099, although year 100 is accepted in the test
    // above. The sign and the space show that six characters are not enough: each must be a digit.
    for (const std::u16string name :
         {u"20081", u"2008011", u"200800", u"200813", u"009912", u"2008a1", u"2008 1", u"-001-1", u"20\uFF1001", u""})
        EXPECT_EQ(MonthIndexOfFolderName(name), -1) << std::string(name.begin(), name.end());
    // The match is exact: two ASCII digits and a lower-case .dat. A full-width digit does not
    // count as a digit.
    for (const std::u16string name :
         {u"1.dat", u"001.dat", u"0a.dat", u"01.txt", u"01.DAT", u"01_dat", u"-1.dat", u"\uFF101.dat", u""})
        EXPECT_EQ(DayNumberOfFileName(name), -1) << std::string(name.begin(), name.end());
    // The name alone cannot tell a day the month lacks: that is the date's to refuse.
    EXPECT_EQ(DayNumberOfFileName(u"00.dat"), 0);
    EXPECT_EQ(DayNumberOfFileName(u"45.dat"), 45);
}

TEST(DayFileNameTest, OrdinaryNamesAreSafe) {
    // A leading dot is allowed; only the complete names . and .. are refused. Backslash and colon
    // are refused on every platform, including those where they are legal in file names.
    for (const std::u16string name : {u"photo.jpg", u"\u65e5\u8a18.txt", u".hidden", u"...x", u"a b"})
        EXPECT_TRUE(IsSafeAttachmentName(name));
    for (const std::u16string name : {u"", u".", u"..", u"a/b", u"a\\b", u"x:y", u"C:\\x", u"/etc/passwd"})
        EXPECT_FALSE(IsSafeAttachmentName(name));
}

TEST(MarkCodeTest, CodesWithoutAnEntryHaveNoMark) {
    // The table ends at code 49, so 50 is the first code past it. The extreme values show that the
    // range is checked before the table is used.
    for (std::int32_t code : {-1, 50, 1000, INT_MIN, INT_MAX}) EXPECT_EQ(MapMarkCode(code), 0) << code;
}

TEST(MarkCodeTest, SharedNumbers) {
    struct Case {
        std::int32_t code;
        std::int32_t number;
    };
    // Codes that the old program let mean the same mark.
    const Case cases[] = {{0, 0}, {7, 0}, {8, 0}, {9, 85}, {38, 85}, {29, 69}, {41, 69}, {49, 98}};
    for (const Case& c : cases) EXPECT_EQ(MapMarkCode(c.code), c.number) << c.code;
}

}  // namespace
