// Writes a diary of one year with a photo on almost every day, for the HTML
// diary's picture benchmark: 360 days of 2019, each with a short body and one
// attached picture, the bytes of PICTURE (a camera's 4000 x 3000 JPEG, say).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "diary/VariantDate.h"
#include "oldformat/OldFormatWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_photo_year FOLDER PICTURE\n");
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::vector<std::uint8_t> picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (picture.empty()) {
        std::fprintf(stderr, "make_photo_year: %s holds no picture\n", argv[2]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root);
    OldDiaryFolder diary(root);
    diary.WriteBook();
    VariantDate day = VariantDate::FromDay(2019, 1, 1);
    int days = 0;
    for (; day.Year() == 2019 && days < 360; day.Add(DaySpan {1.0, DateStatus::Valid})) {
        OldDay content;
        content.title = u"今日の一枚";
        content.cells = TextCells(u"散歩の途中で撮った。光がきれいだった。");
        const std::string key = std::to_string(day.Month() * 100 + day.Day());
        const std::u16string name = u"IMG_" + std::u16string(key.begin(), key.end()) + u".jpg";
        content.slots[0] = {name, u""};
        diary.WriteAttachment(2019, day.Month(), name, picture);
        diary.WriteDay(2019, day.Month(), day.Day(), content);
        ++days;
    }
    std::printf("%d days, each with a picture of %zu bytes\n", days, picture.size());
    return 0;
}
