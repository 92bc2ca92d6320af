/*
 * Checks the raw bytes of a backup record and collects the problems instead of stopping at the
 * first. The bytes are cut into lines, where the line endings are judged; then up to three lines
 * are decoded and compared with the expected text. A missing line stays an empty string, so it is
 * reported by its own comparison as well as by the line count.
 */
#include "backup/BackupRecordCheck.h"

#include "diary/VariantDate.h"
#include "platform/Ascii.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"

namespace {

// Stated here a second time on purpose: a check that took them from the writer
// would pass whatever the writer got wrong.
constexpr char16_t kTitleLine[] = u"ヨルダム２バックアップ";
constexpr char16_t kUserLine[] = u"USER : ヨルダムユーザー";

std::string Quoted(const std::u16string& text) { return "\"" + Utf16ToUtf8(text) + "\""; }

// A negative result is the sign that the stretch is not a number; value is overwritten even then.
bool IsDigits(const std::u16string& text, std::size_t from, std::size_t count, int& value) {
    value = AsciiDigitsValue(std::u16string_view(text).substr(from, count));
    return value >= 0;
}

// "DATE : YYYY.MM.DD(HH:MM)" naming a real day and time.
bool IsDateLine(const std::u16string& line) {
    // A 0 marks a place for a digit and is skipped by the loop; other characters must match
    // exactly. The equal length is what makes the fixed positions below valid, such as the year at
    // 7 and the month at 12. A date printed as -001.-1.-1(-1:-1) fits this shape and is left to
    // the digit tests.
    const std::u16string shape = u"DATE : 0000.00.00(00:00)";
    if (line.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] != u'0' && line[i] != shape[i]) return false;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!IsDigits(line, 7, 4, year) || !IsDigits(line, 12, 2, month) || !IsDigits(line, 15, 2, day) ||
        !IsDigits(line, 18, 2, hour) || !IsDigits(line, 21, 2, minute))
        return false;
    return VariantDate::FromDay(year, month, day).m_status == DateStatus::Valid && hour < 24 && minute < 60;
}

}  // namespace

std::vector<std::string> CheckBackupRecord(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> problems;
    std::vector<std::string> lines;
    bool bareLineFeed = false;
    bool bareCarriageReturn = false;
    std::size_t start = 0;
    // A line feed at the very end starts no further line, so three ended lines count as 3, and an
    // empty file as 0.
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        std::string line(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                         bytes.begin() + static_cast<std::ptrdiff_t>(end));
        if (end == bytes.size()) {
            problems.push_back("the last line does not end with CR LF");
        } else if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        } else {
            bareLineFeed = true;
        }
        // The CR of a proper ending is already removed, so one found here is stray: a line ending
        // in CR CR LF still holds one.
        if (line.find('\r') != std::string::npos) bareCarriageReturn = true;
        lines.push_back(line);
        start = end + 1;
    }
    // Reported once, so that a file written with LF alone is one problem, not three.
    if (bareLineFeed) problems.push_back("a line break that is not CR LF");
    if (bareCarriageReturn) problems.push_back("a CR that ends no line");
    if (lines.size() != 3) problems.push_back(std::to_string(lines.size()) + " lines instead of 3");

    std::u16string text[3];
    for (std::size_t n = 0; n < lines.size() && n < 3; ++n) {
        text[n] = MultiByteToUtf16(lines[n].data(), lines[n].size());
        // Encoding the text back and comparing shows bytes that the decoding replaced or changed
        // without reporting it.
        if (Utf16ToMultiByte(text[n]) != lines[n])
            problems.push_back("line " + std::to_string(n + 1) + " is not code page 932 text");
    }
    if (text[0] != kTitleLine) problems.push_back("line 1 is " + Quoted(text[0]) + ", not " + Quoted(kTitleLine));
    if (!IsDateLine(text[1]))
        problems.push_back("line 2 is " + Quoted(text[1]) +
                           ", not \"DATE : YYYY.MM.DD(HH:MM)\" with a real date and time");
    if (text[2] != kUserLine) problems.push_back("line 3 is " + Quoted(text[2]) + ", not " + Quoted(kUserLine));
    return problems;
}
