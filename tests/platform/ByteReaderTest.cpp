/*
 * Pins how a reader over a byte buffer decodes little-endian values, moves its offset and reports
 * input that is too short. The tests build small files by hand or with WithCount, read them
 * through CByteReader, and compare the values or the text of the CDamagedData thrown, which
 * DamageOf turns into a string. The reader gets a pointer and a size, so each buffer is a named
 * local that outlives its reader. Many reasons are compared whole, so a change of wording in the
 * reader breaks these tests.
 */
#include "platform/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Puts the count before the payload as four bytes, lowest first, and does not check that the two
// agree, so a test can claim more than is there: WithCount(2, {1, 2, 3, 4}) gives 02 00 00 00 01
// 02 03 04.
Bytes WithCount(std::int32_t count, const Bytes& payload) {
    Bytes out;
    // Shifting the count as unsigned keeps the bit pattern of a negative one: -1 becomes FF four
    // times.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(std::uint32_t(count) >> shift));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// The damage reason of reading, or "" when the read went through.
std::string DamageOf(const std::function<void()>& read) {
    // Only CDamagedData becomes a string; an exception of another type passes through and fails
    // the test.
    try {
        read();
    } catch (const CDamagedData& e) {
        return e.what();
    }
    return "";
}

TEST(ByteReaderTest, ReadsLittleEndianIntegersAndReportsShortfall) {
    const Bytes file = {0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0xAA};
    CByteReader reader(file.data(), file.size());
    EXPECT_EQ(reader.ReadInt32("first"), 0x04030201);
    EXPECT_EQ(reader.ReadInt32("second"), -1);
    try {
        // Two integers have used up eight of the nine bytes, so this read finds only 0xAA.
        reader.ReadInt32("mark 3");
        ADD_FAILURE() << "no damage reported";
    } catch (const CDamagedData& e) {
        const std::string reason = e.what();
        EXPECT_NE(reason.find("mark 3"), std::string::npos) << reason;
        EXPECT_NE(reason.find("offset 8"), std::string::npos) << reason;
        EXPECT_NE(reason.find("1 byte left"), std::string::npos) << reason;
        EXPECT_EQ(reason, "mark 3: 4 bytes at offset 8 reach past the end of the file (1 byte left)");
    }
}

TEST(ByteReaderTest, CountedUnitsPastTheEndAreDamageEvenWhenTheyWouldWrap) {
    // 0x40000000 cells of 4 bytes are 2^32 bytes: zero if the size were counted in 32 bits.
    for (std::int32_t count : {-1, 0x40000000, 0x7FFFFFFF, 2}) {
        // Four payload bytes follow the count. A count of 2 is the plain case, needing 8 bytes;
        // 0x7FFFFFFF cells would come to 0xFFFFFFFC bytes if counted in 32 bits.
        const Bytes file = WithCount(count, {1, 2, 3, 4});
        CByteReader reader(file.data(), file.size());
        EXPECT_THROW(reader.ReadCounted(4, "body"), CDamagedData) << count;
    }
}

TEST(ByteReaderTest, EachReadFitsAtTheExactEndAndIsDamageOneByteShort) {
    // Every read starts at offset 1, so that the reported offset is the read's own.
    struct Case {
        const char* what;
        std::size_t size;  // bytes the read takes
        std::function<void(CByteReader&)> read;
    };
    const Case cases[] = {
        {"uint8", 1, [](CByteReader& r) { r.ReadUInt8("field"); }},
        {"uint16", 2, [](CByteReader& r) { r.ReadUInt16("field"); }},
        {"uint32", 4, [](CByteReader& r) { r.ReadUInt32("field"); }},
        {"int32", 4, [](CByteReader& r) { r.ReadInt32("field"); }},
        {"uint64", 8, [](CByteReader& r) { r.ReadUInt64("field"); }},
        {"take", 5, [](CByteReader& r) { r.Take(5, "field"); }},
        {"skip", 3, [](CByteReader& r) { r.Skip(3, "field"); }},
    };
    for (const Case& c : cases) {
        // The lead byte plus just what the read takes: 5 bytes for uint32, so the offset must end
        // at 5 with nothing remaining.
        const Bytes exact(1 + c.size, 0x5A);
        CByteReader fits(exact.data(), exact.size());
        fits.Skip(1, "lead");
        EXPECT_EQ(DamageOf([&] { c.read(fits); }), "") << c.what;
        EXPECT_EQ(fits.Offset(), exact.size()) << c.what;
        EXPECT_EQ(fits.Remaining(), 0u) << c.what;

        // The lead byte now comes out of the read's own share, so uint32 finds 3 of its 4 bytes.
        const Bytes shorter(c.size, 0x5A);
        CByteReader cut(shorter.data(), shorter.size());
        cut.Skip(1, "lead");
        // For uint16 this is 1, which the reason words in the singular; for uint8 it is 0, worded
        // "0 bytes left".
        const std::size_t left = c.size - 1;
        EXPECT_EQ(DamageOf([&] { c.read(cut); }),
                  "field: " + std::to_string(c.size) + " bytes at offset 1 reach past the end of the file (" +
                      std::to_string(left) + (left == 1 ? " byte left)" : " bytes left)"))
            << c.what;
    }
}

TEST(ByteReaderTest, ReadsValuesLeastSignificantByteFirst) {
    // Fields of 1, 2, 8 and 4 bytes follow each other without padding, so the wider reads start at
    // the odd offsets 1, 3 and 11. The last four bytes make 0x80000000, which is INT32_MIN when
    // signed.
    const Bytes file = {0xAB, 0x01, 0x82, 0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0x00, 0x00, 0x00, 0x80};
    CByteReader reader(file.data(), file.size());
    EXPECT_EQ(reader.ReadUInt8("a"), 0xAB);
    EXPECT_EQ(reader.ReadUInt16("b"), 0x8201);
    EXPECT_EQ(reader.ReadUInt64("c"), 0xFEDCBA9876543210u);
    EXPECT_EQ(reader.ReadInt32("d"), INT32_MIN);
}

TEST(ByteReaderTest, TakeAndSkipMoveOnByTheirCountAndZeroAlwaysFits) {
    const Bytes file = {1, 2, 3, 4, 5};
    CByteReader reader(file.data(), file.size());
    reader.Skip(1, "a");
    const std::uint8_t* taken = reader.Take(3, "b");
    // Take hands out a pointer into the caller's buffer, not a copy, so it is good only as long as
    // that buffer.
    EXPECT_EQ(taken, file.data() + 1);
    EXPECT_EQ(reader.Offset(), 4u);
    EXPECT_EQ(reader.ReadUInt8("c"), 5);
    // Taking nothing at the very end is no damage; the pointer is one past the last byte and may
    // be compared but not read.
    EXPECT_EQ(reader.Take(0, "d"), file.data() + file.size());
    reader.Skip(0, "e");
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(ByteReaderTest, ReadsUtf16UnitsAndRefusesUnitsPastTheEnd) {
    // "日", a surrogate pair and U+FFFF, then one byte more than the text needs.
    const Bytes file = {0xE5, 0x65, 0x3D, 0xD8, 0x00, 0xDE, 0xFF, 0xFF, 0x7A};
    CByteReader reader(file.data(), file.size());
    // The count is in units, not characters: 65E5, D83D DE00 and FFFF are four units for three
    // characters, and take 8 of the 9 bytes.
    EXPECT_EQ(reader.ReadUtf16(4, "text"), u"\u65e5\U0001F600\uFFFF");
    EXPECT_EQ(reader.Offset(), 8u);
    EXPECT_EQ(reader.ReadUtf16(0, "none"), u"");

    struct Case {
        const char* what;
        std::size_t units;
        std::string reason;
    };
    const Case cases[] = {
        {"one unit past the end", 5, "text: 5 UTF-16 units at offset 0 reach past the end of the file (9 bytes left)"},
        // Twice this count wraps to 2 in 64 bits: it must not pass for one unit.
        {"a count whose bytes would wrap", SIZE_MAX / 2 + 2,
         "text: " + std::to_string(SIZE_MAX / 2 + 2) +
             " UTF-16 units at offset 0 reach past the end of the file (9 bytes left)"},
    };
    for (const Case& c : cases) {
        // A new reader for each case, so that both reasons report offset 0 and 9 bytes left.
        CByteReader fresh(file.data(), file.size());
        EXPECT_EQ(DamageOf([&] { fresh.ReadUtf16(c.units, "text"); }), c.reason) << c.what;
    }
}

TEST(ByteReaderTest, CountedBytesEndingAtTheEndAreReadWhole) {
    struct Case {
        std::size_t unitSize;
        std::int32_t count;
    };
    for (const Case c : {Case {1, 0}, Case {1, 3}, Case {4, 0}, Case {4, 2}}) {
        Bytes payload(c.unitSize * static_cast<std::size_t>(c.count));
        // Each byte differs from its neighbours, so data starting at the wrong place would not
        // compare equal.
        for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(0xC0 + i);
        const Bytes file = WithCount(c.count, payload);
        CByteReader reader(file.data(), file.size());
        const CByteReader::CountedBytes counted = reader.ReadCounted(c.unitSize, "field");
        EXPECT_EQ(counted.count, c.count);
        // The count is in units and the size in bytes: a count of 2 with units of 4 gives a size
        // of 8.
        EXPECT_EQ(counted.size, payload.size());
        EXPECT_EQ(Bytes(counted.data, counted.data + counted.size), payload);
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(ByteReaderTest, BadCountsAreNamedWithTheOffsetOfTheCount) {
    struct Case {
        const char* what;
        Bytes file;
        std::size_t unitSize;
        std::string reason;
    };
    // The reasons name the offset of the count, 1, though the payload starts at 5, while the bytes
    // left are those after the count. The size in bytes is added only where a unit is larger than
    // one byte. A count that is itself cut short is reported like any other four-byte read.
    const Case cases[] = {
        {"negative", WithCount(-1, {1, 2, 3, 4}), 4, "body: negative count -1 at offset 1"},
        {"the most negative", WithCount(INT32_MIN, {}), 1, "body: negative count -2147483648 at offset 1"},
        {"one byte past the end", WithCount(5, {1, 2, 3, 4}), 1,
         "body: count 5 at offset 1 reaches past the end of the file (4 bytes left)"},
        {"one unit past the end", WithCount(2, {1, 2, 3, 4, 5, 6, 7}), 4,
         "body: count 2 (8 bytes) at offset 1 reaches past the end of the file (7 bytes left)"},
        {"2^32 bytes of units", WithCount(0x40000000, {1}), 4,
         "body: count 1073741824 (4294967296 bytes) at offset 1 reaches past the end of the file (1 byte left)"},
        {"count cut short",
         {0x02, 0x00, 0x00},
         1,
         "body: 4 bytes at offset 1 reach past the end of the file (3 bytes left)"},
    };
    for (const Case& c : cases) {
        Bytes file = {0xEE};  // the count at offset 1
        file.insert(file.end(), c.file.begin(), c.file.end());
        CByteReader reader(file.data(), file.size());
        reader.Skip(1, "lead");
        EXPECT_EQ(DamageOf([&] { reader.ReadCounted(c.unitSize, "body"); }), c.reason) << c.what;
    }
}

}  // namespace
