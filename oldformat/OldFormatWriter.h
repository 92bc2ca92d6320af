#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Writes the old program's data folder from readable values, so that the tests,
// the demo, the benchmarks and the fuzz seeds build their inputs instead of
// shipping opaque files.

struct OldCell {
    std::uint8_t byte1 = 0;
    std::uint8_t byte2 = 0;
    std::uint16_t attribute = 0;  // 0-255 text attribute; 256+ pictograph code + 256
};

struct OldSlot {
    std::u16string fileName;  // empty: no attachment
    std::u16string note;
};

struct OldDay {
    std::u16string title;
    std::int32_t marks[5] = {0, 0, 0, 0, 0};  // file order
    OldSlot slots[10];
    std::vector<OldCell> cells;
};

// One text cell per character of text (code page 932: a double-byte character
// fills both bytes, a single-byte one is followed by 0), all with the attribute.
std::vector<OldCell> TextCells(std::u16string_view text, std::uint16_t attribute = 0);
OldCell PictographCell(int code);
void AppendCells(std::vector<OldCell>& cells, const std::vector<OldCell>& more);

// XOR with the low bytes of the key's code units from position 0 (empty key: unchanged).
std::vector<std::uint8_t> ScrambleBytes(std::vector<std::uint8_t> bytes, std::u16string_view key);
// count + scrambled code page 932 bytes of text with its terminating zero.
std::vector<std::uint8_t> ScrambledStringBytes(std::u16string_view text, std::u16string_view key);

std::vector<std::uint8_t> BookFileBytes(std::u16string_view diaryKey, std::u16string_view bookKey = u"KxWomeraFil");
std::vector<std::uint8_t> DayFileBytes(const OldDay& day, std::u16string_view diaryKey);

// The data folder of the old program on disk.
class OldDiaryFolder {
public:
    explicit OldDiaryFolder(std::filesystem::path root, std::u16string diaryKey = u"\u65e5\u8a18\u9375");

    const std::filesystem::path& Root() const { return m_root; }
    const std::u16string& DiaryKey() const { return m_strDiaryKey; }

    void WriteBook() const;
    // Writes "YYYYMM/DD.dat".
    void WriteDay(int year, int month, int day, const OldDay& content) const;
    // Writes a file into the month folder "YYYYMM".
    void WriteAttachment(int year, int month, const std::u16string& name, const std::vector<std::uint8_t>& bytes) const;
    // Writes a day with count attachments "video1.mp4"... of size bytes each,
    // sparse: quick to make and taking no room on the disk.
    void WriteDayWithLargeAttachments(int year, int month, int day, int count, std::uintmax_t size) const;
    // Writes a short day whose day file is then made size bytes long by a sparse tail.
    void WriteDayWithLongTail(int year, int month, int day, std::uintmax_t size) const;
    std::filesystem::path MonthFolder(int year, int month) const;
    std::filesystem::path DayFile(int year, int month, int day) const;

private:
    std::filesystem::path m_root;
    std::u16string m_strDiaryKey;
};
