// Writes the seed corpora of the fuzz targets, built with the old-format writer
// and the backup writers:
//   make_fuzz_seeds FOLDER
//     ->  FOLDER/{book,day,scrambled,run,backup_day,backup_record,round_trip,markdown}/...
#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backup/BackupDayFile.h"
#include "backup/BackupRecord.h"
#include "diary/Settings.h"
#include "fuzz/FuzzedEntry.h"
#include "fuzz/FuzzedFolder.h"
#include "oldformat/OldFormatWriter.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

const std::u16string kDiaryKey = u"\u65e5\u8a18\u9375";

// Opening the stream truncates a file of the same name, so a second run into the same root
// replaces those seeds. Binary mode keeps line feed bytes from being widened on Windows.
void Save(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The run seeds index this list up to fuzzfolder::kDays, so it must not get shorter than that. The
// slot names a.txt, b.bin and c match fuzzfolder::kAttachmentNames; change them together.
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
    // 255 is the highest attribute a text cell can have, as 256 already means pictograph 0. The
    // three characters mix double-byte and single-byte cells.
    days[1].cells = TextCells(u"～①ｱ", 255);

    days[2].title = u"long";
    // Each round adds two cells with one attribute, so the day ends with 80 cells and attributes 0
    // to 39.
    for (int i = 0; i < 40; ++i) AppendCells(days[2].cells, TextCells(u"日記", static_cast<std::uint16_t>(i)));
    return days;
}

// Packs the input layout of the scrambled string target, which keeps only the low six bits of the
// count, so a key may have at most 63 units. A key of 3 units puts 7 bytes before the strings.
Bytes KeyPrefixed(std::u16string_view key, const Bytes& rest) {
    Bytes out {static_cast<std::uint8_t>(key.size())};
    for (char16_t unit : key) {
        out.push_back(static_cast<std::uint8_t>(unit));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// Entries for the backup writer: every kind of item, prefix lengths at their
// thresholds, a body with a zero unit inside.
void FillEntry(int which, CDiaryEntry& entry) {
    // Any other number leaves the entry as it came, so entry 1 packs a newly made one.
    if (which == 0) {
        entry.m_strTitle = u"初詣～神社へ";
        const std::int32_t marks[5] = {28, 27, 26, 29, 25};
        std::copy(marks, marks + 5, entry.m_nMark);
        entry.m_strBody = u"晴A\U0001F600L今日は晴れ。\r\nHello!";
        entry.m_strAttachNote[1] = u"鳥居";
        CByteArray photo;
        // The product is shifted and then cut to its low eight bits: i = 1 gives 16, i = 16 gives
        // 262, stored as 6.
        for (int i = 0; i < 300; ++i) photo.push_back(static_cast<std::uint8_t>(i * 131 >> 3));
        entry.m_srcAttachData[1] = CByteSource::OfBytes(std::move(photo));
        entry.m_strAttachName[1] = u"写真.jpg";
        entry.m_strAttachNote[9] = u"空";
        // Slot 9 has no data, yet its note and name set its bit when packed. With slot 1 the mask
        // is 0x0202, so both mask bytes are in use.
        entry.m_strAttachName[9] = u"empty.bin";
    } else if (which == 2) {
        entry.m_strTitle = std::u16string(254, u'記');
        const std::int32_t marks[5] = {-1, INT_MAX, INT_MIN, 0, 85};
        std::copy(marks, marks + 5, entry.m_nMark);
        // The explicit length keeps the zero unit and what follows it; without it the string would
        // end after its first character.
        entry.m_strBody = std::u16string(u"前\0後", 3);
        entry.m_astrExtra = {std::u16string(255, u'x'), u"", std::u16string(1, u'\xFFFF')};
        entry.m_strAttachNote[0] = u"note only";
        entry.m_srcAttachData[5] = CByteSource::OfBytes({0, 0xFF, 0xFE, 0xFF});
    }
}

}  // namespace

// Returns 2 for a wrong call and 1 when a backup file cannot be written. Seeds are saved as they
// are made, so those before a failure stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];
    const std::vector<OldDay> days = Days();

    Save(root / "book", "book", BookFileBytes(kDiaryKey));
    // With an empty diary key only the stored key string is scrambled, by the default book key;
    // the three strings after it stay plain.
    Save(root / "book", "empty-key", BookFileBytes(u""));
    Save(root / "book", "long-key", BookFileBytes(u"ひみつのかぎ0123456789abcdef"));

    for (std::size_t i = 0; i < days.size(); ++i)
        Save(root / "day", "day" + std::to_string(i), DayFileBytes(days[i], kDiaryKey));
    Save(root / "day", "empty", DayFileBytes(OldDay {}, kDiaryKey));

    // Seeds are named by key length, here key11, key3 and key0, so two keys of equal length would
    // overwrite each other.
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
    // Piece 0 is the book, so day d goes to piece 1 + d and the attachments follow from piece 4
    // on, in the order of kAttachmentNames.
    for (int d = 0; d < fuzzfolder::kDays; ++d) pieces.piece[1 + d] = DayFileBytes(days[d], kDiaryKey);
    pieces.piece[4] = {'h', 'e', 'l', 'l', 'o'};
    pieces.piece[5] = {0, 1, 2, 3, 0xFF};
    pieces.piece[6] = {};
    Save(root / "run", "three-days", fuzzfolder::Pack(pieces));
    // Bits 0 and 2 leave out 2 January, but its piece is still packed, because the layout has a
    // fixed number of pieces.
    pieces.dayMask = 0x5;
    Save(root / "run", "gap", fuzzfolder::Pack(pieces));

    // Round trips: entries 0-2 as they are, and a title and attachment data
    // stretched to the lengths where the widest prefixes begin.
    using fuzzentry::StretchByte;
    using fuzzentry::Stretched;
    struct RoundTrip {
        int entry;
        std::uint8_t stretch;
    };
    // The title byte is 0xF8 + 2 = 0xFA, for 0xFFFE units; the data byte is 0xF8 + 4 + 1 = 0xFD,
    // for 0xFFFF bytes. Stretching leaves empty items alone, so both use entry 0, which has a
    // title and data.
    const RoundTrip roundTrips[] = {{0, fuzzentry::kNoStretch},
                                    {1, fuzzentry::kNoStretch},
                                    {2, fuzzentry::kNoStretch},
                                    {0, StretchByte(Stretched::Title, 1)},
                                    {0, StretchByte(Stretched::Data, 2)}};
    const std::u16string backupKey = ConversionSettings {}.backupKey;
    const VariantDate day = VariantDate::FromDay(2008, 1, 21);
    TempFolder temp;
    int n = 0;
    for (const RoundTrip& trip : roundTrips) {
        CDiaryEntry entry;
        FillEntry(trip.entry, entry);
        const Bytes packed = fuzzentry::Pack(entry, trip.stretch);
        Save(root / "round_trip", "entry" + std::to_string(n), packed);

        // The backup day file of what the round trip makes of the same input.
        CDiaryEntry unpacked;
        // Packing only records the stretch byte. The long title or data exists after unpacking, so
        // the day file is written from the unpacked entry.
        FuzzInput input(packed.data(), packed.size());
        fuzzentry::Unpack(input, unpacked);
        if (WriteDayFile(unpacked, temp.FolderText(), day, backupKey) != DayWriteResult::Written) {
            std::fprintf(stderr, "make_fuzz_seeds: a day file could not be written\n");
            return 1;
        }
        // The name spells out the date in day, so the two must change together. Each round uses
        // this same name, so its bytes are copied out before the next.
        const std::string file = ReadFileBytes(temp.Path() / "20080121.dat");
        Save(root / "backup_day", "entry" + std::to_string(n), Bytes(file.begin(), file.end()));
        ++n;
    }

    // Real records, and one with bare line feeds.
    struct Record {
        const char* name;
        VariantDate madeAt;
    };
    SystemTime last;
    last.wYear = 9999;
    last.wMonth = 12;
    last.wDay = 31;
    last.wHour = 23;
    last.wMinute = 59;
    VariantDate lastMinute;
    lastMinute.FromFields(last);
    const Record records[] = {{"record", VariantDate::FromDay(2008, 1, 21)}, {"last-minute", lastMinute}};
    for (const Record& record : records) {
        // Each record gets its own folder because the file name inside is the same for both.
        const fs::path folder = temp.Path() / record.name;
        fs::create_directories(folder);
        if (WriteBackupRecord(FolderTextOf(folder), record.madeAt) != BackupRecordResult::Written) {
            std::fprintf(stderr, "make_fuzz_seeds: a backup record could not be written\n");
            return 1;
        }
        const std::string bytes = ReadFileBytes(folder / "dnbackup.txt");
        Save(root / "backup_record", record.name, Bytes(bytes.begin(), bytes.end()));
        // Wrapping one side in std::string compares the text; two plain char pointers would
        // compare addresses.
        if (record.name == std::string("record")) {
            Bytes bare;
            for (char c : bytes)
                if (c != '\r') bare.push_back(static_cast<std::uint8_t>(c));
            Save(root / "backup_record", "bare-line-feeds", bare);
        }
    }

    // Notes: titles and body forms (each character and the letter of
    // attribute 0, "@" a pictograph) whose text Markdown would take for markup.
    const char16_t* const notes[][2] = {
        {u"日記 #", u"面白かった@(笑)\n@: 晴れ"},
        {u"*題* [x](y)", u"# 見出し\n1. 番号\n- 箇条\n> 引用\n    code\n---"},
        {u"", u"<b>x</b> &amp; `c` ==h== %%c%% $m$ [[w]] #tag\n|a|\n|-|"},
    };
    int noteNumber = 0;
    for (const auto& note : notes) {
        std::u16string body;
        for (const char16_t* c = note[1]; *c; ++c) {
            // Each source character becomes two units, itself and a letter, and a line feed gets
            // its letter too. "@:" turns into 0x307E, L, colon, A. The loop goes unit by unit, so
            // the notes must not hold surrogate pairs.
            body += *c == u'@' ? char16_t(0x3041 + 61) : *c;
            body += *c == u'@' ? u'L' : u'A';
        }
        FuzzPacker packer;
        packer.Text(note[0]);
        packer.Text(body);
        Save(root / "markdown", "note" + std::to_string(noteNumber++), packer.Bytes());
    }
    return 0;
}
