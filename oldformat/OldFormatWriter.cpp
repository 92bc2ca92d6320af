/*
 * Builds book and day files in memory from little-endian integers and XOR-scrambled code page 932
 * text, then writes them below a root folder. Both file builders share one string encoder, while
 * day cells go through the same XOR step as a single block. The key starts again at its first unit
 * for each string or block, so each can be unscrambled by itself. The book stores the diary key
 * that its own later strings and the day files are scrambled with, so a folder's book and days
 * need the same key.
 */
#include "oldformat/OldFormatWriter.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/CodePage.h"
#include "platform/LittleEndian.h"
#include "platform/Utf16.h"

namespace {

void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    std::uint8_t bytes[4];
    StoreLE32(bytes, static_cast<std::uint32_t>(value));
    out.insert(out.end(), bytes, bytes + 4);
}

void AppendBytes(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check comes after it and catches a failed
    // open, write or flush alike.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::vector<OldCell> TextCells(std::u16string_view text, std::uint16_t attribute) {
    std::vector<OldCell> cells;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high surrogate goes to the converter together with the next unit, so that it sees a
        // whole character.
        const bool pair = i + 1 < text.size() && IsHighSurrogate(text[i]);
        const std::string bytes = Utf16ToMultiByte(text.substr(i, pair ? 2 : 1));
        if (pair) ++i;
        // A cell has room for one or two bytes; anything else throws, and no cells are returned.
        if (bytes.empty() || bytes.size() > 2) throw std::invalid_argument("character does not fit a cell");
        OldCell cell;
        cell.byte1 = static_cast<std::uint8_t>(bytes[0]);
        cell.byte2 = bytes.size() == 2 ? static_cast<std::uint8_t>(bytes[1]) : 0;
        cell.attribute = attribute;
        cells.push_back(cell);
    }
    return cells;
}

// Code 99 gives attribute 355, with both character bytes left 0. Codes must lie in 0 to 65279 to
// fit the 16 bits.
OldCell PictographCell(int code) {
    OldCell cell;
    cell.attribute = static_cast<std::uint16_t>(256 + code);
    return cell;
}

void AppendCells(std::vector<OldCell>& cells, const std::vector<OldCell>& more) {
    cells.insert(cells.end(), more.begin(), more.end());
}

std::vector<std::uint8_t> ScrambleBytes(std::vector<std::uint8_t> bytes, std::u16string_view key) {
    // Without this return an empty key would make the remainder below divide by zero.
    if (key.empty()) return bytes;
    // A key unit 0x65E5 counts as 0xE5, so byte 0x41 becomes 0xA4. Applying the same key again
    // restores the bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<std::uint8_t>(key[i % key.size()] & 0xFF);
    return bytes;
}

std::vector<std::uint8_t> ScrambledStringBytes(std::u16string_view text, std::u16string_view key) {
    const std::string encoded = Utf16ToMultiByte(text);
    std::vector<std::uint8_t> plain(encoded.begin(), encoded.end());
    plain.push_back(0);
    std::vector<std::uint8_t> out;
    // The count stays unscrambled and includes the closing zero: "abc" gives 4. It must be taken
    // before plain is moved from.
    AppendInt32(out, static_cast<std::int32_t>(plain.size()));
    AppendBytes(out, ScrambleBytes(std::move(plain), key));
    return out;
}

std::vector<std::uint8_t> BookFileBytes(std::u16string_view diaryKey, std::u16string_view bookKey) {
    std::vector<std::uint8_t> out(8, 0);
    // The key is stored as code page 932 text, although scrambling uses the low bytes of its
    // UTF-16 units.
    AppendBytes(out, ScrambledStringBytes(diaryKey, bookKey));
    for (std::u16string_view text : {u"cover", u"owner", u"memo"})
        AppendBytes(out, ScrambledStringBytes(text, diaryKey));
    return out;
}

// Only strings and cells are scrambled; marks, counts and zero filler stay plain. An empty day
// takes 4 + 5 + 20 + 180 + 4 = 213 bytes, as each empty slot still takes 18.
std::vector<std::uint8_t> DayFileBytes(const OldDay& day, std::u16string_view diaryKey) {
    std::vector<std::uint8_t> out(4, 0);
    AppendBytes(out, ScrambledStringBytes(day.title, diaryKey));
    for (std::int32_t mark : day.marks) AppendInt32(out, mark);
    for (const OldSlot& slot : day.slots) {
        AppendBytes(out, ScrambledStringBytes(slot.fileName, diaryKey));
        AppendBytes(out, ScrambledStringBytes(slot.note, diaryKey));
        out.insert(out.end(), 8, 0);
    }
    // Counts cells, not bytes: 3 here means 12 bytes follow.
    AppendInt32(out, static_cast<std::int32_t>(day.cells.size()));
    std::vector<std::uint8_t> cells;
    for (const OldCell& cell : day.cells) {
        std::uint8_t bytes[4] = {cell.byte1, cell.byte2};
        StoreLE16(bytes + 2, cell.attribute);
        cells.insert(cells.end(), bytes, bytes + 4);
    }
    // Scrambled as one run, so the key does not restart at each cell: with a key of 3 units, the
    // second cell begins at key unit 1.
    AppendBytes(out, ScrambleBytes(std::move(cells), diaryKey));
    return out;
}

OldDiaryFolder::OldDiaryFolder(std::filesystem::path root, std::u16string diaryKey)
    : m_root(std::move(root)), m_strDiaryKey(std::move(diaryKey)) {}

void OldDiaryFolder::WriteBook() const { WriteWholeFile(m_root / "Rovanel.dat", BookFileBytes(m_strDiaryKey)); }

void OldDiaryFolder::WriteDay(int year, int month, int day, const OldDay& content) const {
    WriteWholeFile(DayFile(year, month, day), DayFileBytes(content, m_strDiaryKey));
}

void OldDiaryFolder::WriteAttachment(int year, int month, const std::u16string& name,
                                     const std::vector<std::uint8_t>& bytes) const {
    WriteWholeFile(MonthFolder(year, month) / std::filesystem::path(name), bytes);
}

std::filesystem::path OldDiaryFolder::MonthFolder(int year, int month) const {
    char name[32];
    std::snprintf(name, sizeof name, "%04d%02d", year, month);
    return m_root / name;
}

std::filesystem::path OldDiaryFolder::DayFile(int year, int month, int day) const {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.dat", day);
    return MonthFolder(year, month) / name;
}

void OldDiaryFolder::WriteDayWithLargeAttachments(int year, int month, int day, int count, std::uintmax_t size) const {
    OldDay videos;
    videos.title = u"動画の日";
    videos.cells = TextCells(u"動画を撮った。");
    // Names start at video0.mp4, and a count above 10 still makes ten, the number of slots in a
    // day.
    for (int slot = 0; slot < count && slot < 10; ++slot) {
        const std::u16string name = u"video" + std::u16string(1, static_cast<char16_t>(u'0' + slot)) + u".mp4";
        videos.slots[slot] = {name, u"動画"};
        // A different first byte in each, so that a mixed-up slot shows.
        WriteAttachment(year, month, name, {0x00, 0x00, 0x00, static_cast<std::uint8_t>(0x18 + slot)});
        // Growing the file adds bytes that read as zero. A size below 4 would cut off the byte
        // that tells the slots apart.
        std::filesystem::resize_file(MonthFolder(year, month) / std::filesystem::path(name), size);
    }
    WriteDay(year, month, day, videos);
}

void OldDiaryFolder::WriteDayWithLongTail(int year, int month, int day, std::uintmax_t size) const {
    OldDay shortDay;
    shortDay.title = u"長いファイル";
    shortDay.cells = TextCells(u"本文は短い。");
    WriteDay(year, month, day, shortDay);
    // The day must be written first, as resizing needs an existing file. The tail lies beyond the
    // counted cells, and a size below the day's own length would cut into it.
    std::filesystem::resize_file(DayFile(year, month, day), size);
}
