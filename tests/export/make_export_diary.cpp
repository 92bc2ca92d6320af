// Writes the diary the export tests run on, in the old program's format, and
// beside it what the exports must show of it (JSON): days across three years
// with the same day of the year, bodies full of what Markdown and HTML would
// take for markup, decorations, pictographs, pictures a browser can show and
// attachments whose names cannot be created as they are.
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "oldformat/OldFormatWriter.h"
#include "platform/Utf8.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void AppendBE32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(Bytes& png, const char* type, const Bytes& data) {
    AppendBE32(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    AppendBE32(png, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A real RGB picture of width x height, a gradient.
Bytes Png(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    AppendBE32(header, width);
    AppendBE32(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0});
    AppendChunk(png, "IHDR", header);
    Bytes raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        for (std::uint32_t x = 0; x < width; ++x)
            raw.insert(raw.end(),
                       {static_cast<std::uint8_t>(255 * x / width), static_cast<std::uint8_t>(255 * y / height), 180});
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}

// One red pixel.
const Bytes kGif = {'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0,   0,
                    0,   0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1, 0, 0x3B};

// The body of a day as text with CR LF line breaks, attribute 0.
std::vector<OldCell> Lines(const std::u16string& text) {
    std::vector<OldCell> cells;
    for (const char16_t c : text) {
        if (c == u'\n') AppendCells(cells, TextCells(u"\r", 0));
        AppendCells(cells, TextCells(std::u16string(1, c), 0));
    }
    return cells;
}

// Bodies whose rendered Markdown must be their very text.
const char16_t* const kTrickyBodies[] = {
    u"# 見出しではない\n## これも",
    u"1. 番号ではない\n2) これも\n10. これも",
    u"- 箇条ではない\n+ これも\n* これも",
    u"> 引用ではない\n>> これも",
    u"*星* と _下線_ と **太字** と `コード` と __二重__",
    u"<b>タグ</b> &amp; <script>alert(1)</script> &copy;",
    u"C:\\Users\\diary\\ と \\* バックスラッシュ",
    u"[リンク](http://example.com) ![画像](x.png) [参照]",
    u"    四つの空白\n\tタブ\n  二つ",
    u"一行目\n---\n三行目\n===\n___",
    u"a|b|c\n|---|---|\n~~取り消し~~",
    u"{波括弧} (丸括弧) 1.5 と 3.14 ! #タグ",
    u"段落一\n\n段落二",
};

std::string Quote(const std::u16string& text) {
    std::string out = "\"";
    for (const char c : Utf16ToUtf8(text)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_export_diary DIARY_FOLDER EXPECTED_JSON\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root);
    OldDiaryFolder diary(root);
    diary.WriteBook();
    std::map<std::string, std::u16string> bodies;
    std::map<std::string, std::u16string> titles;

    // The same day of three years, for the pages that show the past of a day.
    for (const int year : {2022, 2023, 2024}) {
        OldDay day;
        day.title = u"正月二日 " + Utf8ToUtf16(std::to_string(year));
        for (int m = 0; m < 5; ++m) day.marks[m] = m == 1 || m == 3 ? (year % 10) + m * 3 : 0;
        AppendCells(day.cells, TextCells(u"初売りに行った。", 0));
        AppendCells(day.cells, TextCells(u"大切", 3));
        day.cells.push_back(PictographCell(17));
        AppendCells(day.cells, TextCells(u"\r\n", 0));
        AppendCells(day.cells, TextCells(u"赤い字", 11));
        day.cells.push_back(PictographCell(99));
        if (year == 2024) {
            AppendCells(day.cells, TextCells(u"\r\nひまわり畑の写真を貼った。", 0));
            day.slots[0] = {u"sunflower.png", u"ひまわり"};
            day.slots[1] = {u"red.gif", u""};
            day.slots[2] = {u"memo.txt", u"メモ"};
            diary.WriteAttachment(year, 1, u"sunflower.png", Png(64, 48));
            diary.WriteAttachment(year, 1, u"red.gif", kGif);
            const std::string memo = "買い物: 牛乳\r\n";
            diary.WriteAttachment(year, 1, u"memo.txt", Bytes(memo.begin(), memo.end()));
        }
        diary.WriteDay(year, 1, 2, day);
        titles[std::to_string(year) + "-01-02"] = day.title;
    }
    // Names that Windows or Linux would not take as they are.
    {
        OldDay day;
        day.title = u"名前の日";
        day.cells = Lines(u"添付の名前を確かめる。");
        const std::u16string names[] = {u"CON.txt", u"a*b?.txt", u"Photo.png", u"PHOTO.png"};
        for (int slot = 0; slot < 4; ++slot) {
            day.slots[slot] = {names[slot], u""};
            diary.WriteAttachment(2023, 5, names[slot], slot >= 2 ? Png(8 + slot, 8) : Bytes(10 + slot, 'x'));
        }
        diary.WriteDay(2023, 5, 5, day);
        titles["2023-05-05"] = day.title;
    }
    // One tricky body a day from 2023-03-01 on.
    int dayOfMonth = 1;
    for (const char16_t* text : kTrickyBodies) {
        OldDay day;
        day.title = u"\"引用\" と: #記号 " + Utf8ToUtf16(std::to_string(dayOfMonth));
        day.cells = Lines(text);
        diary.WriteDay(2023, 3, dayOfMonth, day);
        char key[16];
        std::snprintf(key, sizeof key, "2023-03-%02d", dayOfMonth);
        bodies[key] = text;
        titles[key] = day.title;
        ++dayOfMonth;
    }

    // For the HTML export's search, print and lists (tests/export/check_html_book.js):
    // text in the forms that search folds, a pictograph between two words,
    // attachments of every kind the pages show, and 55 days of one word.
    const struct {
        int month, day;
        const char16_t* title;
        const char16_t* text;
    } kSearchDays[] = {
        {7, 1, u"夏休みの計画", u"｢ﾃﾞｨｽﾞﾆｰ｣に行きたい。ＡＢＣの歌も歌う。"},
        {7, 2, u"春", u"さくらが咲いた。"},
        {7, 4, u"添付の日", u"いろいろな添付。"},
    };
    for (const auto& search : kSearchDays) {
        OldDay day;
        day.title = search.title;
        day.cells = Lines(search.text);
        if (search.day == 4) {
            const std::u16string names[] = {u"fuji.png",  u"page.html", u"drawing.SVG",
                                            u"voice.mp3", u"clip.mp4",  u"data.bin"};
            const std::string page = "<html><body><script>document.title='ran'</script>page</body></html>";
            const Bytes contents[] = {Png(40, 30),      Bytes(page.begin(), page.end()),
                                      Bytes(100, 'x'),  Bytes(3000, 'a'),
                                      Bytes(5000, 'b'), Bytes(1536, 'c')};
            for (int slot = 0; slot < 6; ++slot) {
                day.slots[slot] = {names[slot], slot == 0 ? u"富士山の頂上" : u""};
                diary.WriteAttachment(2021, 7, names[slot], contents[slot]);
            }
        }
        diary.WriteDay(2021, search.month, search.day, day);
        char key[16];
        std::snprintf(key, sizeof key, "2021-%02d-%02d", search.month, search.day);
        titles[key] = day.title;
    }
    {
        OldDay day;
        day.title = u"晴れ";
        AppendCells(day.cells, TextCells(u"晴れ", 0));
        day.cells.push_back(PictographCell(5));
        AppendCells(day.cells, TextCells(u"散歩", 0));
        diary.WriteDay(2021, 7, 3, day);
        titles["2021-07-03"] = day.title;
    }
    for (int i = 0; i < 55; ++i) {
        const int month = i < 30 ? 6 : 7;
        const int dayOfMonth = i < 30 ? i + 1 : i - 29;
        OldDay day;
        day.title = u"雨 " + Utf8ToUtf16(std::to_string(i + 1));
        day.cells = Lines(u"雨の日記。\n傘を持って出かけた。");
        diary.WriteDay(2020, month, dayOfMonth, day);
        char key[16];
        std::snprintf(key, sizeof key, "2020-%02d-%02d", month, dayOfMonth);
        titles[key] = day.title;
    }

    std::ofstream json(argv[2], std::ios::binary);
    json << "{\n  \"searchWord\": \"ひまわり畑\",\n  \"searchDay\": \"2024-01-02\",\n"
         << "  \"photoDay\": \"2024-01-02\",\n  \"photo\": \"sunflower.png\",\n  \"photoWidth\": 64,\n"
         << "  \"past\": {\"2024-01-02\": [\"2023-01-02\", \"2022-01-02\"]},\n  \"bodies\": {";
    const char* separator = "\n";
    for (const auto& [day, text] : bodies) {
        json << separator << "    \"" << day << "\": " << Quote(text);
        separator = ",\n";
    }
    json << "\n  },\n  \"titles\": {";
    separator = "\n";
    for (const auto& [day, text] : titles) {
        json << separator << "    \"" << day << "\": " << Quote(text);
        separator = ",\n";
    }
    json << "\n  }\n}\n";
    return json ? 0 : 1;
}
