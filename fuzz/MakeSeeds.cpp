// Writes the seed corpora of the fuzz targets, built with the old-format writer:
//   make_fuzz_seeds FOLDER  ->  FOLDER/{book,day,scrambled,run}/...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzedFolder.h"
#include "oldformat/OldFormatWriter.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

const std::u16string kDiaryKey = u"\u65e5\u8a18\u9375";

void Save(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<OldDay> Days() {
    std::vector<OldDay> days(3);
    days[0].title = u"元日の日記";
    days[0].marks[0] = 1;
    days[0].marks[4] = 49;
    days[0].slots[0] = {u"a.txt", u"メモ"};
    days[0].slots[3] = {u"b.bin", u""};
    days[0].cells = TextCells(u"今日は晴れ。Hello!", 3);
    AppendCells(days[0].cells, {PictographCell(0), PictographCell(99), PictographCell(120)});

    days[1].title = u"";
    days[1].slots[9] = {u"c", u"last slot"};
    days[1].slots[1] = {u"../canary", u"hostile"};
    days[1].cells = TextCells(u"～①ｱ", 255);

    days[2].title = u"long";
    for (int i = 0; i < 40; ++i) AppendCells(days[2].cells, TextCells(u"日記", static_cast<std::uint16_t>(i)));
    return days;
}

Bytes KeyPrefixed(std::u16string_view key, const Bytes& rest) {
    Bytes out{static_cast<std::uint8_t>(key.size())};
    for (char16_t unit : key) {
        out.push_back(static_cast<std::uint8_t>(unit));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];
    const std::vector<OldDay> days = Days();

    Save(root / "book", "book", BookFileBytes(kDiaryKey));
    Save(root / "book", "empty-key", BookFileBytes(u""));
    Save(root / "book", "long-key", BookFileBytes(u"ひみつのかぎ0123456789abcdef"));

    for (std::size_t i = 0; i < days.size(); ++i) Save(root / "day", "day" + std::to_string(i), DayFileBytes(days[i], kDiaryKey));
    Save(root / "day", "empty", DayFileBytes(OldDay{}, kDiaryKey));

    for (const std::u16string& key : {std::u16string(u"KxWomeraFil"), kDiaryKey, std::u16string()}) {
        Bytes strings;
        for (std::u16string_view text : {u"日記", u"", u"abc～"}) {
            const Bytes one = ScrambledStringBytes(text, key);
            strings.insert(strings.end(), one.begin(), one.end());
        }
        Save(root / "scrambled", "key" + std::to_string(key.size()), KeyPrefixed(key, strings));
    }

    fuzzfolder::Pieces pieces;
    pieces.dayMask = 0x7;
    pieces.piece[0] = BookFileBytes(kDiaryKey);
    for (int d = 0; d < fuzzfolder::kDays; ++d) pieces.piece[1 + d] = DayFileBytes(days[d], kDiaryKey);
    pieces.piece[4] = {'h', 'e', 'l', 'l', 'o'};
    pieces.piece[5] = {0, 1, 2, 3, 0xFF};
    pieces.piece[6] = {};
    Save(root / "run", "three-days", fuzzfolder::Pack(pieces));
    pieces.dayMask = 0x5;
    Save(root / "run", "gap", fuzzfolder::Pack(pieces));
    return 0;
}
