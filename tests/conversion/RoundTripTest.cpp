// The old-format writer builds a diary, the conversion runs, and the tests'
// own decoder reads every backup day file back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "conversion/RunConversion.h"
#include "oldformat/OldFormatWriter.h"
#include "tests/support/BackupDecoder.h"
#include "tests/support/Patterns.h"
#include "tests/support/RecordingObserver.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// What the decoder must give back for one day. A slot left out of the map is not ignored: it is
// compared with a default DecodedSlot, so a note or attachment turning up where none is expected
// fails the test.
struct ExpectedDay {
    std::u16string title;
    std::int32_t marks[5];  // as the backup stores them: element 0 first
    std::u16string body;
    std::map<int, DecodedSlot> slots;
};

TEST(RoundTripTest, EveryTitleMarkBodyAndAttachmentComesBack) {
    TempFolder temp;
    OldDiaryFolder diary(temp.Path() / "source", u"秘密のかぎ");
    fs::create_directories(diary.Root());
    diary.WriteBook();
    // Keyed by the backup file's name, year, month and day run together, which is also how the
    // file is opened after the run.
    std::map<std::string, ExpectedDay> expected;

    {  // kanji, two attributes, pictographs at both ends of the table, an unknown one
        OldDay day;
        day.title = u"初詣～神社へ";
        const std::int32_t marks[5] = {1, 2, 3, 4, 5};
        std::copy(marks, marks + 5, day.marks);
        AppendCells(day.cells, TextCells(u"晴れ", 0));
        AppendCells(day.cells, TextCells(u"ﾊﾝｶｸ", 2));
        day.cells.push_back(PictographCell(0));
        day.cells.push_back(PictographCell(99));
        day.cells.push_back(PictographCell(23));
        day.cells.push_back(PictographCell(150));
        AppendCells(day.cells, TextCells(u"\r\n", 0));
        day.slots[1] = {u"写真.jpg", u"鳥居"};
        day.slots[4] = {u"empty.bin", u"空"};
        day.slots[9] = {u"big.bin", u""};
        diary.WriteDay(2024, 1, 1, day);
        // The three sizes include no content at all and more than 16 bits can count, 70000 being
        // above 65535.
        diary.WriteAttachment(2024, 1, u"写真.jpg", Pattern(5000, 1));
        diary.WriteAttachment(2024, 1, u"empty.bin", {});
        diary.WriteAttachment(2024, 1, u"big.bin", Pattern(70000, 2));
        // In the expected body a letter follows each character and tells its attribute: 0 gives A
        // and 2 gives C. Pictographs 0, 99 and 23 become characters marked L, while 150, the
        // unknown one, becomes U+3013 marked A. The marks are translated as well: 1, 2, 3, 4, 5
        // come back as 28, 27, 26, 29, 25.
        ExpectedDay e {u"初詣～神社へ",
                       {28, 27, 26, 29, 25},
                       u"晴A\u308cA\uff8aC\uff9dC\uff76C\uff78C\u307eL\u3121L\u3074L\u3013A\rA\nA",
                       {}};
        // The values stand in another order than in OldDay, where the file name comes before the
        // note: here it is note, content, name. The empty file keeps its name and note.
        e.slots[1] = {u"鳥居", Pattern(5000, 1), u"写真.jpg"};
        e.slots[4] = {u"空", {}, u"empty.bin"};
        e.slots[9] = {u"", Pattern(70000, 2), u"big.bin"};
        expected["20240101.dat"] = e;
    }
    {  // empty title and body, marks outside the table, a note without a file name
        OldDay day;
        day.marks[0] = 49;
        day.marks[1] = 50;
        day.marks[2] = -1;
        day.marks[3] = 9;
        day.marks[4] = 38;
        day.slots[0] = {u"", u"名前のないメモ"};
        diary.WriteDay(2024, 2, 29, day);
        // No slot is expected: the note in slot 0 has no file name and so does not reach the
        // backup.
        expected["20240229.dat"] = ExpectedDay {u"", {85, 85, 0, 0, 98}, u"", {}};
    }
    {  // a long title (three-byte length prefix) and a body of many cells
        OldDay day;
        day.title = std::u16string(300, u'記');
        for (int i = 0; i < 2000; ++i) AppendCells(day.cells, TextCells(u"あ", static_cast<std::uint16_t>(i % 26)));
        diary.WriteDay(2024, 3, 1, day);
        ExpectedDay e {std::u16string(300, u'記'), {0, 0, 0, 0, 0}, u"", {}};
        // Attribute i % 26 runs through the letters: cell 25 ends in Z and cell 26 starts again at
        // A. The 2000 cells make a body of 4000 characters.
        for (int i = 0; i < 2000; ++i) e.body += std::u16string(u"あ") + static_cast<char16_t>(u'A' + i % 26);
        expected["20240301.dat"] = e;
    }

    RunRequest request;
    RecordingObserver observer;
    request.sourceFolder = FolderTextOf(diary.Root());
    request.outputFolder = temp.SubfolderText(u"output");
    // The range starts a day before the first day file and ends thirty days after the last, so
    // days without a file are walked too and must leave nothing in the backup.
    request.firstDay = VariantDate::FromDay(2023, 12, 31);
    request.lastDay = VariantDate::FromDay(2024, 3, 31);
    ASSERT_EQ(RunConversion(request, observer).outcome, RunOutcome::Completed);

    std::vector<std::string> written;
    for (const auto& item : fs::directory_iterator(temp.Path() / "output" / "Diary1"))
        written.push_back(item.path().filename().string());
    // A directory iterator gives its entries in no particular order, so they are sorted before the
    // comparison.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string> {"20240101.dat", "20240229.dat", "20240301.dat"}));

    for (const auto& [name, want] : expected) {
        SCOPED_TRACE(name);
        const DecodedDay got = DecodeBackupDayFile(ReadFileBytes(temp.Path() / "output" / "Diary1" / name));
        EXPECT_EQ(got.version, 100);
        EXPECT_EQ(got.title, want.title);
        for (int m = 0; m < 5; ++m) EXPECT_EQ(got.marks[m], want.marks[m]) << "mark " << m;
        EXPECT_EQ(got.body, want.body);
        EXPECT_TRUE(got.extra.empty());
        for (int slot = 0; slot < 10; ++slot) {
            const auto found = want.slots.find(slot);
            const DecodedSlot empty;
            // Both branches are const lvalues of one type, so w refers to one of them without a
            // copy, and empty must live as long as w does.
            const DecodedSlot& w = found == want.slots.end() ? empty : found->second;
            EXPECT_EQ(got.slots[slot].note, w.note) << "slot " << slot;
            EXPECT_EQ(got.slots[slot].data, w.data) << "slot " << slot;
            EXPECT_EQ(got.slots[slot].name, w.name) << "slot " << slot;
        }
    }
}

}  // namespace
