// Writes a small diary in the old program's format for the demo: four months
// across a year end and a leap day, with kanji titles, marks, decorated text,
// pictographs, attachments and days left empty.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "diary/VariantDate.h"
#include "oldformat/OldFormatWriter.h"

namespace {

const char16_t* const kTitles[] = {
    u"朝の散歩", u"雨の日",   u"図書館で読書", u"友人と夕食", u"初雪",           u"大掃除", u"年越しそば",
    u"初詣",     u"書き初め", u"梅の花",       u"春一番",     u"引っ越しの準備", u"誕生日", u"～特別な日～",
};

// MakeDay picks from these with a literal 5, so that number must change along with the list; the
// count of titles is taken from the array itself.
const char16_t* const kSentences[] = {
    u"今日は朝から良い天気だった。", u"駅前の喫茶店でコーヒーを飲んだ。",  u"ＡＢＣ半角ｶﾀｶﾅも混ぜて書いてみる。",
    u"夜は早めに寝ることにした。",   u"①②③と番号を付けて予定を整理した。",
};

std::vector<std::uint8_t> SmallBitmap(int seed) {
    // A 4 x 4, 24-bit BMP: enough to be a real picture file.
    std::vector<std::uint8_t> bmp = {'B', 'M', 102,  0,    0, 0, 0,    0,    0, 0, 54, 0, 0, 0, 40, 0, 0,  0,
                                     4,   0,   0,    0,    4, 0, 0,    0,    1, 0, 24, 0, 0, 0, 0,  0, 48, 0,
                                     0,   0,   0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0};
    // Four rows of four 3-byte pixels make 48 bytes, and a 12-byte row is already a multiple of
    // four, so no padding is needed. The seed shifts every byte, which gives neighbouring days
    // different pictures.
    for (int i = 0; i < 48; ++i) bmp.push_back(static_cast<std::uint8_t>((i * 37 + seed * 11) & 0xFF));
    return bmp;
}

OldDay MakeDay(int index, int month, int dayOfMonth) {
    OldDay day;
    day.title = kTitles[index % (sizeof kTitles / sizeof *kTitles)];
    // The remainder is taken first, then multiplied by 0 or 1, so marks stay within 0 to 49 and
    // every third one is blanked. Index 1 gives 7, 20, 0, 46, 9.
    for (int m = 0; m < 5; ++m) day.marks[m] = (index * 7 + m * 13) % 50 * ((index + m) % 3 == 0 ? 0 : 1);
    AppendCells(day.cells, TextCells(kSentences[index % 5], 0));
    AppendCells(day.cells, TextCells(u"\r\n", 0));
    // The second argument cycles through 1 to 4 by day, where the sentences around it pass 0.
    AppendCells(day.cells, TextCells(u"大切なこと", static_cast<std::uint16_t>(1 + index % 4)));
    day.cells.push_back(PictographCell(index % 100));
    day.cells.push_back(PictographCell((index * 3 + 50) % 100));
    // The offset of 2 keeps this sentence different from the first one of the same day.
    AppendCells(day.cells, TextCells(kSentences[(index + 2) % 5], 0));
    // The name stored here is also the one main writes the picture under; 1 December gives
    // 写真201.bmp.
    if (index % 9 == 0) {
        const std::u16string photo = u"写真" + std::u16string(1, static_cast<char16_t>(u'0' + month % 10)) +
                                     (dayOfMonth < 10 ? u"0" : u"") + std::u16string(1, u'0' + dayOfMonth % 10) +
                                     u".bmp";
        day.slots[0] = {photo, u"今日の一枚"};
    }
    // Slot 1 is never filled, so index 0, which has both attachments, shows a gap between them.
    if (index % 17 == 0) day.slots[2] = {u"memo.txt", u"メモ"};
    return day;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_diary FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root);
    OldDiaryFolder diary(root);
    diary.WriteBook();

    VariantDate day = VariantDate::FromDay(2023, 12, 1);
    const VariantDate last = VariantDate::FromDay(2024, 3, 31);
    int written = 0;
    // The index counts calendar days, 0 to 121, and the content depends on it alone apart from the
    // picture's name, so each run produces the same diary.
    for (int index = 0; day.IsAtMost(last); ++index, day.Add(DaySpan {1.0, DateStatus::Valid})) {
        // The loop's step still runs after continue, so a skipped day uses up its index: 4
        // December (3) and 7 December (6) stay empty. In all 33 of the 122 days are skipped and 89
        // written.
        if (index % 5 == 3 || index % 11 == 6) continue;  // days without an entry
        const OldDay content = MakeDay(index, day.Month(), day.Day());
        diary.WriteDay(day.Year(), day.Month(), day.Day(), content);
        for (const OldSlot& slot : content.slots) {
            if (slot.fileName.empty()) continue;
            // The name alone decides the content: anything but the memo is written as a bitmap, so
            // another kind of attachment needs its own branch.
            if (slot.fileName == u"memo.txt") {
                const std::string text = "Shopping: milk, bread\r\n";
                diary.WriteAttachment(day.Year(), day.Month(), slot.fileName,
                                      std::vector<std::uint8_t>(text.begin(), text.end()));
            } else {
                diary.WriteAttachment(day.Year(), day.Month(), slot.fileName, SmallBitmap(index));
            }
        }
        ++written;
    }
    std::printf("Sample diary: %d days from 2023-12-01 to 2024-03-31 in %s\n", written, root.string().c_str());
    return 0;
}
