// Every prefix of a valid day file and book file, read from a buffer of exactly
// that size (AddressSanitizer sees any read past it), is either the whole file
// or damaged, and the damage names the field the file ends in.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "oldformat/OldFormatWriter.h"
#include "source/DayFile.h"
#include "source/DiaryBook.h"
#include "tests/support/Keys.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Three units outside ASCII. The writer and the parser are both given this key, so a day file
// built here can be read back.
const std::u16string kDiaryKey = u"\u65e5\u8a18\u9375";

// The fields of a file in order, each with its size in bytes.
struct Field {
    std::string name;
    std::size_t size;
};

// The field a file cut after `length` bytes ends in.
std::string FieldAt(const std::vector<Field>& fields, std::size_t length) {
    std::size_t end = 0;
    for (const Field& field : fields) {
        end += field.size;
        // The comparison is strict, so a cut exactly on a boundary belongs to the field that
        // follows. With a 4-byte day header, length 3 gives "day header" and length 4 gives
        // "title". A length at or past the total falls out of the loop and gives an empty name.
        if (length < end) return field.name;
    }
    return "";
}

std::size_t TotalSize(const std::vector<Field>& fields) {
    std::size_t total = 0;
    for (const Field& field : fields) total += field.size;
    return total;
}

// Fills slots 0, 4 and 9 with a name and note, a name alone and a note alone. The other slots stay
// empty, so the cuts also fall in attachments without any text. The body mixes text cells with two
// pictographs, of which one is expected to count as unknown.
OldDay SampleDay() {
    OldDay day;
    day.title = u"晴れの日";
    day.marks[0] = 1;
    day.marks[4] = 49;
    day.slots[0] = {u"photo.jpg", u"写真"};
    day.slots[4] = {u"メモ.txt", u""};
    day.slots[9] = {u"", u"a note without a name"};
    day.cells = TextCells(u"本文 text", 2);
    AppendCells(day.cells, {PictographCell(0), PictographCell(150)});
    return day;
}

// The names must match the ones the parser puts at the start of its damage messages: marks count
// from 1, attachments from 0. String sizes are measured by scrambling the same text under the same
// key, while the body is 4 bytes plus 4 for each cell, so 10 cells would take 44.
std::vector<Field> DayFields(const OldDay& day) {
    std::vector<Field> fields {{"day header", 4}, {"title", ScrambledStringBytes(day.title, kDiaryKey).size()}};
    for (int i = 1; i <= 5; ++i) fields.push_back({"mark " + std::to_string(i), 4});
    for (int slot = 0; slot < 10; ++slot) {
        const std::string prefix = "attachment " + std::to_string(slot);
        fields.push_back({prefix + " name", ScrambledStringBytes(day.slots[slot].fileName, kDiaryKey).size()});
        fields.push_back({prefix + " note", ScrambledStringBytes(day.slots[slot].note, kDiaryKey).size()});
        fields.push_back({prefix + " reserved bytes", 8});
    }
    fields.push_back({"body", 4 + 4 * day.cells.size()});
    return fields;
}

// The diary key is scrambled under the book key, and the three strings after it under the diary
// key itself. Their texts must take as many bytes as those BookFileBytes writes, or the size check
// in the test stops it.
std::vector<Field> BookFields(const std::u16string& diaryKey) {
    return {{"book header", 8},
            {"diary key", ScrambledStringBytes(diaryKey, kBookKey).size()},
            {"book string 2", ScrambledStringBytes(u"cover", diaryKey).size()},
            {"book string 3", ScrambledStringBytes(u"owner", diaryKey).size()},
            {"book string 4", ScrambledStringBytes(u"memo", diaryKey).size()}};
}

// A heap copy of the first `length` bytes and nothing more, so that a read
// one byte too far lands outside the allocation.
std::unique_ptr<std::uint8_t[]> ExactCopy(const Bytes& bytes, std::size_t length) {
    // A length of 0 is valid here: new gives a pointer that may not be read through. The length
    // must not exceed bytes.size(), because the copy does not check it.
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[length]);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length), copy.get());
    return copy;
}

// The damage reason of ParseDayFile, or "" when the day was read.
std::string DayDamage(const Bytes& bytes, std::size_t length, DayFileFields& fields) {
    const auto copy = ExactCopy(bytes, length);
    try {
        // Only CDamagedData becomes a reason. Any other exception leaves this function and fails
        // the test that called it.
        ParseDayFile(copy.get(), length, kDiaryKey, fields);
    } catch (const CDamagedData& e) {
        return e.what();
    }
    return "";
}

void ExpectSameDay(const DayFileFields& a, const DayFileFields& b, const std::string& what) {
    EXPECT_EQ(a.title, b.title) << what;
    for (int i = 0; i < kMarkCount; ++i) EXPECT_EQ(a.marks[i], b.marks[i]) << what;
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        EXPECT_EQ(a.attachName[slot], b.attachName[slot]) << what;
        EXPECT_EQ(a.attachNote[slot], b.attachNote[slot]) << what;
    }
    EXPECT_EQ(a.body, b.body) << what;
    EXPECT_EQ(a.unknownPictographs, b.unknownPictographs) << what;
}

TEST(TruncationTest, EveryPrefixOfADayFileIsDamagedInTheFieldItEndsIn) {
    const OldDay day = SampleDay();
    const Bytes good = DayFileBytes(day, kDiaryKey);
    const std::vector<Field> layout = DayFields(day);
    // A layout that disagrees with the writer would shift the field boundaries and make the names
    // below meaningless, so the test stops here.
    ASSERT_EQ(TotalSize(layout), good.size());

    for (std::size_t length = 0; length < good.size(); ++length) {
        DayFileFields fields;
        const std::string damage = DayDamage(good, length, fields);
        const std::string field = FieldAt(layout, length);
        // rfind with position 0 can match only at the start, so a result of 0 means the message
        // begins with the field name and a colon. An undamaged result is an empty string and fails
        // too.
        EXPECT_EQ(damage.rfind(field + ": ", 0), 0u) << "cut at " << length << ": " << damage;
    }
}

TEST(TruncationTest, TheWholeDayFileIsReadWithOrWithoutTrailingBytes) {
    const OldDay day = SampleDay();
    const Bytes good = DayFileBytes(day, kDiaryKey);
    DayFileFields whole;
    ASSERT_EQ(DayDamage(good, good.size(), whole), "");
    EXPECT_EQ(whole.title, day.title);
    EXPECT_EQ(whole.marks[4], 49);
    EXPECT_EQ(whole.attachName[0], u"photo.jpg");
    EXPECT_EQ(whole.attachNote[0], u"写真");
    EXPECT_EQ(whole.attachName[4], u"メモ.txt");
    EXPECT_EQ(whole.attachNote[9], u"a note without a name");
    EXPECT_EQ(whole.unknownPictographs, 1);

    // The tails are a single zero, four bytes of 0xFF and a longer run. None may cause damage or
    // alter a field compared with the file read without a tail.
    for (const Bytes& tail : {Bytes {0}, Bytes {0xFF, 0xFF, 0xFF, 0xFF}, Bytes(100, 0x7F)}) {
        Bytes longer = good;
        longer.insert(longer.end(), tail.begin(), tail.end());
        DayFileFields fields;
        EXPECT_EQ(DayDamage(longer, longer.size(), fields), "") << tail.size();
        ExpectSameDay(fields, whole, std::to_string(tail.size()) + " trailing bytes");
    }
}

TEST(TruncationTest, EveryPrefixOfABookFileIsDamagedInTheFieldItEndsIn) {
    const Bytes good = BookFileBytes(kDiaryKey, kBookKey);
    const std::vector<Field> layout = BookFields(kDiaryKey);
    ASSERT_EQ(TotalSize(layout), good.size());

    // Unlike the day file loop, this one includes the full length. The last round must therefore
    // give no damage and return the diary key, while the shorter ones must name the field they end
    // in.
    for (std::size_t length = 0; length <= good.size(); ++length) {
        const auto copy = ExactCopy(good, length);
        std::string damage;
        std::u16string key;
        try {
            key = ParseBookFile(copy.get(), length, kBookKey);
        } catch (const CDamagedData& e) {
            damage = e.what();
        }
        if (length == good.size()) {
            EXPECT_EQ(damage, "");
            EXPECT_EQ(key, kDiaryKey);
        } else {
            const std::string field = FieldAt(layout, length);
            EXPECT_EQ(damage.rfind(field + ": ", 0), 0u) << "cut at " << length << ": " << damage;
        }
    }
}

}  // namespace
