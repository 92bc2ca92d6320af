// Writes the busy test's diary (LongDiary.h) in the old format: a title, marks
// and a page of text for every day, a picture every tenth day, and two day
// files cut short. Prints the range as "YYYY-MM-DD YYYY-MM-DD".
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LongDiary.h"
#include "diary/VariantDate.h"
#include "oldformat/OldFormatWriter.h"

namespace {

bool IsDamaged(const VariantDate& day) {
    for (const LongDiaryDay& damaged : kLongDiaryDamaged)
        if (day.Year() == damaged.year && day.Month() == damaged.month && day.Day() == damaged.day) return true;
    return false;
}

std::u16string TwoDigits(int value) {
    return {static_cast<char16_t>(u'0' + value / 10 % 10), static_cast<char16_t>(u'0' + value % 10)};
}

OldDay MakeDay(int index, int dayOfMonth) {
    OldDay day;
    day.title = u"長い日記 " + std::u16string(1, static_cast<char16_t>(u'0' + index % 10));
    for (int m = 0; m < 5; ++m) day.marks[m] = (index * 7 + m * 13) % 50;
    const std::vector<OldCell> line = TextCells(u"今日も一日、変わりなく過ごした。Nothing special today.\r\n");
    for (int i = 0; i < 8; ++i) AppendCells(day.cells, line);
    day.cells.push_back(PictographCell(index % 100));
    if (index % 10 == 0) day.slots[0] = {u"picture" + TwoDigits(dayOfMonth) + u".jpg", u"写真"};
    return day;
}

std::vector<std::uint8_t> PictureBytes(int index) {
    std::vector<std::uint8_t> bytes(64 * 1024);
    std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(index);
    for (auto& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state);
    }
    return bytes;
}

std::string IsoDay(const LongDiaryDay& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // A later last year makes a longer diary, for a run that must still be
    // seen under way on a faster machine.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_long_diary FOLDER [LAST_YEAR]\n");
        return 2;
    }
    const int lastYear = argc == 3 ? std::atoi(argv[2]) : kLongDiaryLast.year;
    if (lastYear < kLongDiaryLast.year || lastYear > 9999) {
        std::fprintf(stderr, "make_long_diary: the last year is %d to 9999\n", kLongDiaryLast.year);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root);
    OldDiaryFolder diary(root);
    diary.WriteBook();

    VariantDate day = VariantDate::FromDay(kLongDiaryFirst.year, kLongDiaryFirst.month, kLongDiaryFirst.day);
    const VariantDate last = VariantDate::FromDay(lastYear, kLongDiaryLast.month, kLongDiaryLast.day);
    for (int index = 0; day.IsAtMost(last); ++index, day.Add(DaySpan {1.0, DateStatus::Valid})) {
        const OldDay content = MakeDay(index, day.Day());
        if (IsDamaged(day)) {
            // Cut inside the body: the reader reports the day as damaged.
            std::vector<std::uint8_t> bytes = DayFileBytes(content, diary.DiaryKey());
            bytes.resize(bytes.size() / 2);
            std::filesystem::create_directories(diary.MonthFolder(day.Year(), day.Month()));
            std::ofstream(diary.DayFile(day.Year(), day.Month(), day.Day()), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            continue;
        }
        diary.WriteDay(day.Year(), day.Month(), day.Day(), content);
        if (!content.slots[0].fileName.empty())
            diary.WriteAttachment(day.Year(), day.Month(), content.slots[0].fileName, PictureBytes(index));
    }
    std::printf("%s %s\n", IsoDay(kLongDiaryFirst).c_str(),
                IsoDay({lastYear, kLongDiaryLast.month, kLongDiaryLast.day}).c_str());
    return 0;
}
