// Writes the diary the export tests run on, in the old program's format, and
// beside it what the exports must show of it (JSON): days across three years
// with the same day of the year, bodies full of what Markdown and HTML would
// take for markup, decorations, pictographs, pictures a browser can show,
// BMP pictures, video, sound and PDF, and attachments whose names cannot be
// created as they are. Given a third folder, it also writes a backup there
// whose titles and bodies hold what no old diary can: characters that are no
// text, and titles that YAML would misread.
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "backup/BackupDayFile.h"
#include "backup/BackupRecord.h"
#include "diary/Settings.h"
#include "oldformat/OldFormatWriter.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "tests/support/TempFolder.h"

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

void AppendLE(Bytes& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A BMP of width x height at 1, 8 or 24 bits a pixel (a palette below 24),
// bottom-up unless topDown; compression 1 (RLE8) makes one that few readers take.
Bytes Bmp(int width, int height, int bits, bool topDown = false, int compression = 0) {
    const int colours = bits < 24 ? 1 << bits : 0;
    const int stride = (width * bits + 31) / 32 * 4;
    Bytes pixels;
    for (int y = 0; y < height; ++y) {
        Bytes row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            const int value = (x * 7 + y * 13) % 256;
            if (bits == 24) {
                row[static_cast<std::size_t>(3 * x)] = static_cast<std::uint8_t>(value);
                row[static_cast<std::size_t>(3 * x + 1)] = static_cast<std::uint8_t>(255 - value);
                row[static_cast<std::size_t>(3 * x + 2)] = static_cast<std::uint8_t>(x * 40);
            } else if (bits == 8) {
                row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(value);
            } else if ((x + y) % 2 == 1) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    if (compression == 1) pixels = {2, 1, 0, 1};  // two pixels of colour 1, then the end of the picture
    const int offset = 14 + 40 + 4 * colours;
    Bytes bmp = {'B', 'M'};
    AppendLE(bmp, static_cast<std::uint32_t>(offset + pixels.size()), 4);
    AppendLE(bmp, 0, 4);
    AppendLE(bmp, static_cast<std::uint32_t>(offset), 4);
    AppendLE(bmp, 40, 4);
    AppendLE(bmp, static_cast<std::uint32_t>(width), 4);
    AppendLE(bmp, static_cast<std::uint32_t>(topDown ? -height : height), 4);
    AppendLE(bmp, 1, 2);
    AppendLE(bmp, static_cast<std::uint32_t>(bits), 2);
    AppendLE(bmp, static_cast<std::uint32_t>(compression), 4);
    AppendLE(bmp, static_cast<std::uint32_t>(pixels.size()), 4);
    AppendLE(bmp, 2835, 4);
    AppendLE(bmp, 2835, 4);
    AppendLE(bmp, static_cast<std::uint32_t>(colours), 4);
    AppendLE(bmp, 0, 4);
    for (int i = 0; i < colours; ++i) AppendLE(bmp, static_cast<std::uint32_t>(i * 0x010203 + (i % 2) * 0x400000), 4);
    bmp.insert(bmp.end(), pixels.begin(), pixels.end());
    return bmp;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// In the bodies below, U+E000 + N stands for pictograph N.
constexpr char16_t kPictographMark = 0xE000;
std::u16string P(int code) { return std::u16string(1, static_cast<char16_t>(kPictographMark + code)); }

// The body of a day as text with CR LF line breaks, attribute 0.
std::vector<OldCell> Lines(const std::u16string& text) {
    std::vector<OldCell> cells;
    for (const char16_t c : text) {
        if (c >= kPictographMark && c < kPictographMark + 100) {
            cells.push_back(PictographCell(c - kPictographMark));
            continue;
        }
        if (c == u'\n') AppendCells(cells, TextCells(u"\r", 0));
        AppendCells(cells, TextCells(std::u16string(1, c), 0));
    }
    return cells;
}

// The text a reader must see of a body: pictographs as their placeholder.
std::u16string Shown(const std::u16string& text) {
    std::u16string shown;
    for (const char16_t c : text) {
        if (c >= kPictographMark && c < kPictographMark + 100)
            shown += u"[絵文字:" + Utf8ToUtf16(std::to_string(c - kPictographMark)) + u"]";
        else
            shown += c;
    }
    return shown;
}

// Bodies whose rendered Markdown must be their very text.
const std::u16string kTrickyBodies[] = {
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
    u"面白かった" + P(5) + u"(笑)",
    P(6) + u": 晴れのち曇り\n" + P(7) + u"(javascript:alert(1)) と " + P(8) + u"[x]",
    u"[名前]: http://example.com\n[名前]\n[^1]: 脚注",
    u"==強調== %%隠す%% $x+y$ $$z$$ [[リンク]] {{マクロ}} ((参照)) #タグ 終わり ^block",
    u"末尾に二つの空白  \n次の行 \n\u3000字下げ\n\u3000\u3000二つ",
    u"`一つ` ``二つ`` ```三つ```\n```\nフェンス\n```\n~~~",
    u"a|b\n:--\nc|\n-|-",
    u"AT&T &#32; &#x41; &nbsp; & < 3 <3 <a@b.c> <http://x>",
    u"\\ 行末の\\\n\\# \\[x](y)",
    u"段落\n\n\n三行あけて\n\n",
    u"果物\n: りんご\n名前 {#id}\n{: .class}\n*[HTML]: 略語\nHTML",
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

// A JSON string of any UTF-16 text, unpaired surrogates too: every unit
// outside printable ASCII as \uXXXX.
std::string QuoteUnits(const std::u16string& text) {
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out + "\"";
}

template <typename Quoter>
void WriteMap(std::ofstream& json, const char* key, const std::map<std::string, std::u16string>& values, Quoter quote) {
    json << ",\n  \"" << key << "\": {";
    const char* separator = "\n";
    for (const auto& [day, text] : values) {
        json << separator << "    \"" << day << "\": " << quote(text);
        separator = ",\n";
    }
    json << "\n  }";
}

// Titles and bodies an old diary cannot hold (its texts are code page 932),
// written as a backup.
const std::u16string kHostileTitles[] = {
    std::u16string(u"NUL\0と制御\x01\x1B\x7F", 10),
    u"非文字\xFFFE\xFFFF\xFDD0",
    u"C1\x85\x9F と 改行\r\n",
    u"孤立\xDC80\xD800",
    u"\"引用\" 'と' \\ : # - [a] {b} & * ! | > % @ `",
    u"--- ... ? x: y",
    u"yes",
    u"\u2028行\u2029区切り\uFEFF",
    u" 前後の空白 ",
};

void WriteHostileBackup(const std::filesystem::path& folder, std::map<std::string, std::u16string>& titles,
                        std::map<std::string, std::u16string>& bodies) {
    std::filesystem::create_directories(folder / "Diary1");
    const std::u16string output = FolderTextOf(folder);
    WriteBackupRecord(output);
    int dayOfMonth = 1;
    for (const std::u16string& title : kHostileTitles) {
        CDiaryEntry entry;
        entry.m_date = VariantDate::FromDay(2023, 6, dayOfMonth);
        entry.m_strTitle = title;
        entry.m_nMark[0] = dayOfMonth;
        // A body is stored as code page 932 text, so it holds only controls that survive that.
        const std::u16string body = u"本文\x01\x1B\x7F" + Utf8ToUtf16(std::to_string(dayOfMonth)) + u"\n# 二行目";
        for (const char16_t c : body) {
            if (c == u'\n') entry.m_strBody += u"\rA";
            entry.m_strBody += c;
            entry.m_strBody += u'A';
        }
        WriteDayFile(entry, output + u"Diary1" + kPathSeparator, entry.m_date, ConversionSettings {}.backupKey);
        char key[16];
        std::snprintf(key, sizeof key, "2023-06-%02d", dayOfMonth);
        titles[key] = title;
        bodies[key] = body;
        ++dayOfMonth;
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: make_export_diary DIARY_FOLDER EXPECTED_JSON [HOSTILE_BACKUP_FOLDER]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root);
    OldDiaryFolder diary(root);
    diary.WriteBook();
    std::map<std::string, std::u16string> bodies;
    std::map<std::string, std::u16string> titles;
    std::map<std::string, std::u16string> captions;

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
            diary.WriteAttachment(year, 1, u"memo.txt", Text("買い物: 牛乳\r\n"));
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
    // One attachment of every kind Day One has, and of none, with their notes.
    {
        OldDay day;
        day.title = u"添付の種類";
        day.marks[2] = 25;
        day.cells = Lines(u"写真と動画と音と PDF。");
        struct Attached {
            const char16_t* name;
            const char16_t* note;
            Bytes bytes;
        };
        const Attached attached[] = {
            {u"window.bmp", u"窓の外 [1](x)", Bmp(5, 3, 24)},
            {u"palette.BMP", u"", Bmp(4, 4, 8, true)},
            {u"mono.bmp", u"白黒", Bmp(9, 2, 1)},
            {u"rle.bmp", u"圧縮", Bmp(2, 1, 8, false, 1)},
            {u"clip.mp4", u"動画の *メモ*", Text("....ftypmp42 not really a film")},
            {u"voice.mp3", u"", Text("ID3 not really a song")},
            {u"report.pdf", u"報告書", Text("%PDF-1.4 not really a document")},
            {u"list.txt", u"一覧", Text("牛乳\r\n")},
        };
        int slot = 0;
        for (const Attached& file : attached) {
            day.slots[slot++] = {file.name, file.note};
            diary.WriteAttachment(2024, 2, file.name, file.bytes);
            captions[Utf16ToUtf8(file.name)] = file.note;
        }
        diary.WriteDay(2024, 2, 3, day);
        titles["2024-02-03"] = day.title;
    }
    // One tricky body a day from 2023-03-01 on.
    int dayOfMonth = 1;
    for (const std::u16string& text : kTrickyBodies) {
        OldDay day;
        day.title = u"\"引用\" と: #記号 " + Utf8ToUtf16(std::to_string(dayOfMonth));
        day.cells = Lines(text);
        diary.WriteDay(2023, 3, dayOfMonth, day);
        char key[16];
        std::snprintf(key, sizeof key, "2023-03-%02d", dayOfMonth);
        bodies[key] = Shown(text);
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
    // A month to print: long entries of three to four pages, and short ones between them.
    for (int i = 0; i < 16; ++i) {
        OldDay day;
        const std::string number = std::to_string(i + 1);
        if (i % 3 == 2) {
            day.title = u"短い日 " + Utf8ToUtf16(number);
            day.cells = Lines(u"短い日の一行目。\n短い日の二行目。\n短い日の終わり " + Utf8ToUtf16(number) + u"。");
        } else {
            day.title = u"長い日 " + Utf8ToUtf16(number);
            std::u16string text;
            for (int line = 0; line < 120 + 10 * (i % 4); ++line)
                text += u"長い一日のことを書いた。朝から晩まで、いろいろなことがあった。\n";
            day.cells = Lines(text + u"長い日の終わり " + Utf8ToUtf16(number) + u"。");
        }
        diary.WriteDay(2018, 6, i + 1, day);
        titles["2018-06-" + std::string(i < 9 ? "0" : "") + number] = day.title;
    }
    // One day of a long diary, 3 January of many years: the front page shows a few of them.
    for (int year = 2012; year <= 2024; ++year) {
        OldDay day;
        day.title = u"書き初め " + Utf8ToUtf16(std::to_string(year));
        day.cells = Lines(u"筆をとった。");
        day.marks[0] = year % 2 == 1 ? 7 : 0;  // a mark many days carry, as 2024-01-02 does
        diary.WriteDay(year, 1, 3, day);
        titles[std::to_string(year) + "-01-03"] = day.title;
    }
    for (int i = 0; i < 55; ++i) {
        const int month = i < 30 ? 6 : 7;
        const int dayOfMonth = i < 30 ? i + 1 : i - 29;
        OldDay day;
        day.title = u"雨 " + Utf8ToUtf16(std::to_string(i + 1));
        day.cells = Lines(u"雨の日記。\n傘を持って出かけた。");
        if (i == 54) {
            // A picture far down its year's page, which waits until a person scrolls to it.
            day.slots[0] = {u"yuudachi.png", u"夕立"};
            diary.WriteAttachment(2020, 7, u"yuudachi.png", Png(400, 300));
        }
        diary.WriteDay(2020, month, dayOfMonth, day);
        char key[16];
        std::snprintf(key, sizeof key, "2020-%02d-%02d", month, dayOfMonth);
        titles[key] = day.title;
    }

    std::ofstream json(argv[2], std::ios::binary);
    json << "{\n  \"searchWord\": \"ひまわり畑\",\n  \"searchDay\": \"2024-01-02\",\n"
         << "  \"photoDay\": \"2024-01-02\",\n  \"photo\": \"sunflower.png\",\n  \"photoWidth\": 64,\n"
         << "  \"mediaDay\": \"2024-02-03\",\n"
         << "  \"past\": {\"2024-01-02\": [\"2023-01-02\", \"2022-01-02\"]}";
    WriteMap(json, "bodies", bodies, Quote);
    WriteMap(json, "titles", titles, Quote);
    WriteMap(json, "captions", captions, Quote);
    if (argc == 4) {
        std::map<std::string, std::u16string> hostileTitles;
        std::map<std::string, std::u16string> hostileBodies;
        WriteHostileBackup(argv[3], hostileTitles, hostileBodies);
        WriteMap(json, "hostileTitles", hostileTitles, QuoteUnits);
        WriteMap(json, "hostileBodies", hostileBodies, QuoteUnits);
    }
    json << "\n}\n";
    return json ? 0 : 1;
}
