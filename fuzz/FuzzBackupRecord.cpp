// The backup record check over arbitrary bytes. It accepts exactly the records
// the writer makes; and the record the writer makes for a date taken from the
// input passes it.
#include <string>
#include <vector>

#include "backup/BackupRecord.h"
#include "backup/BackupRecordCheck.h"
#include "fuzz/FuzzDriver.h"
#include "platform/CodePage.h"
#include "tests/support/CalendarFields.h"

namespace {

// The bytes the writer puts in the file: code page 932, LF as CR LF.
std::vector<std::uint8_t> RecordBytes(const VariantDate& madeAt) {
    std::string text;
    for (char c : Utf16ToMultiByte(BackupRecordText(madeAt))) {
        if (c == '\n') text += '\r';
        text += c;
    }
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

int Digits(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (bytes[i] - '0');
    return value;
}

VariantDate Date(int year, int month, int day, int hour, int minute) { return DateAt(year, month, day, hour, minute); }

}  // namespace

FUZZ_TARGET(input) {
    const std::vector<std::uint8_t> bytes(input.RestData(), input.RestData() + input.TakeRest());
    const std::vector<std::string> problems = CheckBackupRecord(bytes);
    for (const std::string& problem : problems) FUZZ_CHECK(!problem.empty(), "a problem without words");

    if (problems.empty()) {
        // "DATE : YYYY.MM.DD(HH:MM)" follows the first CR LF.
        std::size_t line2 = 0;
        while (line2 < bytes.size() && bytes[line2] != '\n') ++line2;
        line2 += 1;
        FUZZ_CHECK(line2 + 24 <= bytes.size(), "an accepted record without room for its date line");
        const VariantDate madeAt = Date(Digits(bytes, line2 + 7, 4), Digits(bytes, line2 + 12, 2),
                                        Digits(bytes, line2 + 15, 2), Digits(bytes, line2 + 18, 2),
                                        Digits(bytes, line2 + 21, 2));
        FUZZ_CHECK(madeAt.m_status == DateStatus::Valid, "an accepted record names no real date and time");
        FUZZ_CHECK(bytes == RecordBytes(madeAt), "an accepted record that the writer would not make");
    }

    // The first 6 bytes as a date and time; the writer's record for a real one passes.
    FuzzInput fields(bytes.data(), bytes.size());
    const int year = (fields.Byte() | fields.Byte() << 8) % 10000;
    const int month = fields.Byte() % 16;
    const int day = fields.Byte() % 32;
    const int hour = fields.Byte() % 32;
    const int minute = fields.Byte() % 64;
    const VariantDate madeAt = Date(year, month, day, hour, minute);
    if (madeAt.m_status != DateStatus::Valid) return;
    const std::vector<std::string> own = CheckBackupRecord(RecordBytes(madeAt));
    FUZZ_CHECK(own.empty(), "the writer's record for a real date is refused: " + (own.empty() ? "" : own[0]));
}
