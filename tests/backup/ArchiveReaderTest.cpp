/*
 * Checks the archive reader from two sides: output of the archive writer is read back at the sizes
 * where a length prefix changes its form, and byte sequences spelled by hand cover a prefix too
 * wide to produce in a test as well as damaged input. The round trips also require that nothing
 * remains unread, so a reader that takes too few or too many bytes is caught even when the value
 * itself looks right.
 */
#include "backup/ArchiveReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "backup/ArchiveWriter.h"
#include "platform/Utf8.h"
#include "tests/backup/ArchiveTestBytes.h"
#include "tests/support/WrittenArchive.h"

namespace {

TEST(ArchiveReaderTest, ReadsBackEveryStringPrefixFormAtItsThresholds) {
    // 254/255 leave the 1-byte form, 65533/65534 the 16-bit one.
    for (const std::size_t units : {std::size_t {0}, std::size_t {1}, std::size_t {254}, std::size_t {255},
                                    std::size_t {65533}, std::size_t {65534}, std::size_t {70000}}) {
        // 65534 cannot use the 16-bit form: after the escaping 0xFF its bytes would be FE FF,
        // which together spell the Unicode marker again. The units are UTF-16 code units, so 70000
        // of them take 140000 bytes.
        const std::u16string text = PatternText(units);
        const std::vector<std::uint8_t> bytes = BytesOf(WrittenArchive([&](CArchiveWriter& w) {
            w.WriteWideString(text);
            w.WriteInt32(-7);  // the reader must stop exactly at the string's end
        }));
        CArchiveReader reader(bytes.data(), bytes.size());
        EXPECT_EQ(reader.ReadWideString("text"), text) << units;
        EXPECT_EQ(reader.ReadInt32("after"), -7) << units;
        EXPECT_EQ(reader.Remaining(), 0u) << units;
    }
}

// Byte arrays carry no marker, so 65534 still fits the 2-byte count. 65535 is the value that
// announces a 4-byte count and must itself be written that way.
TEST(ArchiveReaderTest, ReadsBackBothByteArrayCountFormsAndIntegers) {
    for (const std::size_t count : {std::size_t {0}, std::size_t {65534}, std::size_t {65535}, std::size_t {70001}}) {
        const CByteArray array = PatternArray(count);
        const std::vector<std::uint8_t> bytes = BytesOf(WrittenArchive([&](CArchiveWriter& w) {
            w.WriteByteArray(array);
            w.WriteInt32(100);
            w.WriteInt32(INT32_MIN);
        }));
        CArchiveReader reader(bytes.data(), bytes.size());
        EXPECT_EQ(reader.ReadByteArray("array"), array) << count;
        EXPECT_EQ(reader.ReadInt32("a"), 100);
        EXPECT_EQ(reader.ReadInt32("b"), INT32_MIN);
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(ArchiveReaderTest, ReadsTheWidestLengthPrefix) {
    // The 64-bit form is only written for 2^32 - 1 units and more; a short text
    // spelled with it must still read.
    const std::vector<std::uint8_t> bytes = BytesOf(
        ByteString({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0}) +
        Utf16Le(u"日記"));
    CArchiveReader reader(bytes.data(), bytes.size());
    // The length counts code units, not bytes: 2 stands for the four bytes that follow. Before it,
    // one, two and four bytes of 0xFF each pass on to the next wider form.
    EXPECT_EQ(reader.ReadWideString("text"), u"日記");
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(ArchiveReaderTest, RejectsEachKindOfDamageWithItsReason) {
    enum class Item { Int32, String, Array };
    struct Case {
        const char* what;
        Item item;
        std::string bytes;
        ArchiveDamage damage;
        // A part of the message that must occur in it; the wording around it is free.
        const char* reason;
    };
    // The counts are chosen to miss narrowly or to overflow. Length 3 needs six bytes of text
    // where five are left. A length of 2^63 units doubled to bytes wraps to 0 in 64 bits, so it
    // has to be refused before such a product is relied on.
    const Case cases[] = {
        {"int32 cut short", Item::Int32, ByteString({1, 2, 3}), ArchiveDamage::Truncated, "ends inside a 4-byte field"},
        {"no marker", Item::String, ByteString({0xFE, 0xFF, 0xFF, 0}), ArchiveDamage::BadMarker, "no Unicode marker"},
        {"marker cut short", Item::String, ByteString({0xFF, 0xFE}), ArchiveDamage::Truncated, "ends inside"},
        {"second marker", Item::String, ByteString({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF}), ArchiveDamage::BadMarker,
         "second Unicode marker"},
        {"16-bit prefix cut", Item::String, ByteString({0xFF, 0xFE, 0xFF, 0xFF, 0x01}), ArchiveDamage::Truncated,
         "ends inside a 2-byte field"},
        {"text past the end", Item::String, ByteString({0xFF, 0xFE, 0xFF, 3, 'a', 0, 'b', 0, 'c'}),
         ArchiveDamage::CountPastEnd, "length 3 at offset 0 reaches past the end"},
        {"64-bit length of 2^63", Item::String,
         ByteString({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x80}),
         ArchiveDamage::CountPastEnd, "reaches past the end"},
        {"count cut short", Item::Array, ByteString({5}), ArchiveDamage::Truncated, "ends inside a 2-byte field"},
        {"bytes past the end", Item::Array, ByteString({4, 0, 1, 2, 3}), ArchiveDamage::CountPastEnd, "length 4"},
        {"32-bit count past the end", Item::Array, ByteString({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1}),
         ArchiveDamage::CountPastEnd, "length 2147483647"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = BytesOf(c.bytes);
        CArchiveReader reader(bytes.data(), bytes.size());
        try {
            switch (c.item) {
            case Item::Int32: reader.ReadInt32("value"); break;
            case Item::String: reader.ReadWideString("value"); break;
            case Item::Array: reader.ReadByteArray("value"); break;
            }
            // Reached only when the read did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CArchiveDamage& damage) {
            EXPECT_EQ(damage.Kind(), c.damage) << c.what << ": " << damage.what();
            EXPECT_NE(std::string(damage.what()).find(c.reason), std::string::npos) << c.what << ": " << damage.what();
            // Each read above passes "value" as the item's name, and the message has to repeat it
            // so that a report tells which field was damaged.
            EXPECT_NE(std::string(damage.what()).find("value"), std::string::npos) << "names the item";
        }
    }
}

}  // namespace
