// Writes a diary in the old format for the whole-run benchmark: by default
// twenty years, 2000-01-01 to 2019-12-31, about 80 % of days written, bodies
// of 50 to 5,000 cells, one day in ten with 1 to 3 attachments of 10 KB to
// 2 MB. The first and last year and the largest body can be given.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "diary/VariantDate.h"
#include "oldformat/OldFormatWriter.h"

namespace {

// The text mixes kanji and kana, ASCII, half-width katakana and circled digits, so both one-byte
// and two-byte characters of code page 932 occur in the bodies.
const char16_t kText[] =
    u"今日は朝から雨が降っていたので、図書館で本を読んで過ごした。Lunch with Aki at 12:30. "
    u"夕方には晴れて、川沿いを散歩した。ｶﾀｶﾅも①②③も使う。";

}  // namespace

int main(int argc, char** argv) {
    // The three optional values come together or not at all: one argument or four, plus the
    // program name.
    if (argc != 2 && argc != 5) {
        std::fprintf(stderr, "usage: make_bench_diary FOLDER [FIRST_YEAR LAST_YEAR LARGEST_BODY_CELLS]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const int firstYear = argc == 5 ? std::atoi(argv[2]) : 2000;
    const int lastYear = argc == 5 ? std::atoi(argv[3]) : 2019;
    const unsigned long largestBody = argc == 5 ? std::strtoul(argv[4], nullptr, 10) : 5000;
    // A largest body under 50 must be refused, because the cell count below is drawn modulo
    // largestBody - 49: 49 would divide by zero, and less would wrap round. An argument that is
    // not a number reads as 0 and is refused here too.
    if (firstYear < 1900 || lastYear < firstYear || lastYear > 9999 || largestBody < 50) {
        std::fprintf(stderr, "make_bench_diary: years or body size out of range\n");
        return 2;
    }
    std::filesystem::create_directories(root);
    OldDiaryFolder diary(root);
    diary.WriteBook();

    // The fixed seed gives the same draws on each run with the same library. One engine feeds
    // every choice, so adding or moving a draw changes all the days after it.
    std::mt19937_64 random(20000101);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::vector<OldCell> textCells = TextCells(kText);
    VariantDate day = VariantDate::FromDay(firstYear, 1, 1);
    const VariantDate last = VariantDate::FromDay(lastYear, 12, 31);
    long days = 0, attachments = 0;
    unsigned long long attachmentBytes = 0;
    std::vector<std::uint8_t> data;
    for (; day.IsAtMost(last); day.Add(DaySpan {1.0, DateStatus::Valid})) {
        // unit yields values from 0 up to 1, so about one day in five is passed over, at the cost
        // of one draw.
        if (unit(random) >= 0.8) continue;
        OldDay content;
        content.title = u"日記 " + std::u16string(1, static_cast<char16_t>(u'0' + day.Day() % 10));
        for (auto& mark : content.marks) mark = static_cast<std::int32_t>(random() % 50);
        // With the default 5000 the remainder runs from 0 to 4950, giving 50 to 5000 cells.
        const auto cells = 50 + random() % (largestBody - 49);
        for (std::size_t i = 0; i < cells; ++i) {
            if (random() % 40 == 0)
                content.cells.push_back(PictographCell(static_cast<int>(random() % 100)));
            else {
                // The text is indexed by the cell's position, so a pictograph replaces a character
                // instead of pushing it along.
                OldCell cell = textCells[i % textCells.size()];
                // About one text cell in eight gets an attribute from 1 to 5; the others keep 0.
                cell.attribute = static_cast<std::uint16_t>(random() % 8 == 0 ? 1 + random() % 5 : 0);
                content.cells.push_back(cell);
            }
        }
        if (random() % 10 == 0) {
            const int count = 1 + static_cast<int>(random() % 3);
            for (int slot = 0; slot < count; ++slot) {
                // Sizes spread evenly on a log scale, as photos and scans do.
                const auto size = static_cast<std::size_t>(10000.0 * std::pow(200.0, unit(random)));
                // A draw of 0 gives 10,000 bytes, 0.5 about 141,421, and a draw near 1 nearly
                // 2,000,000.
                data.resize(size);
                for (auto& byte : data) byte = static_cast<std::uint8_t>(random());
                // Attachments are written by year and month, so the name carries the slot and the
                // two-digit day to stay distinct within a month: slot 1 on the 5th is
                // photo1_05.jpg.
                const std::u16string name = u"photo" + std::u16string(1, static_cast<char16_t>(u'0' + slot)) + u"_" +
                                            std::u16string(1, static_cast<char16_t>(u'0' + day.Day() / 10)) +
                                            std::u16string(1, static_cast<char16_t>(u'0' + day.Day() % 10)) + u".jpg";
                content.slots[slot] = {name, u"写真"};
                diary.WriteAttachment(day.Year(), day.Month(), name, data);
                ++attachments;
                attachmentBytes += size;
            }
        }
        diary.WriteDay(day.Year(), day.Month(), day.Day(), content);
        ++days;
    }
    std::printf("%ld days, %ld attachments, %llu attachment bytes\n", days, attachments, attachmentBytes);
    return 0;
}
