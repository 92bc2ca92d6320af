/*
 * Checks the two layers under the stored text. DescrambleBlock combines bytes in place with the
 * low bytes of the key, repeating the key as needed; as this is an exclusive or, applying it twice
 * restores the input. ReadScrambledString reads a 32-bit count and that many bytes, descrambles
 * them from key position zero and converts the text before the first zero byte. A count that does
 * not fit is reported as damage under the field's name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "oldformat/OldFormatWriter.h"
#include "platform/ByteReader.h"
#include "source/ScrambledString.h"
#include "tests/support/Bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The count is passed separately from the payload so that the two can disagree.
Bytes WithCount(std::int32_t count, const Bytes& payload) {
    Bytes out;
    AppendInt32(out, count);
    Append(out, payload);
    return out;
}

TEST(ScrambledBlockTest, CombinesEachByteWithTheKeyCyclically) {
    struct Case {
        const char* what;
        std::u16string key;
        Bytes input;
        Bytes expected;
    };
    const Case cases[] = {
        {"one character", u"k", {0x00, 0x6B, 0xFF}, {0x6B, 0x00, 0xFF ^ 0x6B}},
        {"empty key", u"", {0x00, 0x12, 0xFF}, {0x00, 0x12, 0xFF}},
        {"three characters", u"abc", {0, 0, 0, 0, 0, 0, 0}, {'a', 'b', 'c', 'a', 'b', 'c', 'a'}},
        {"only the low byte", u"\u65e5\u0141", {0x10, 0x10, 0x10}, {0x10 ^ 0xE5, 0x10 ^ 0x41, 0x10 ^ 0xE5}},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.input;
        DescrambleBlock(bytes.data(), static_cast<std::int64_t>(bytes.size()), c.key);
        EXPECT_EQ(bytes, c.expected) << c.what;
    }
}

TEST(ScrambledBlockTest, CountOfZeroOrLessChangesNothing) {
    // A negative count must not turn into a huge unsigned one, which would run far past the four
    // bytes.
    for (std::int64_t count : {0, -1, -4}) {
        Bytes bytes = {1, 2, 3, 4};
        DescrambleBlock(bytes.data(), count, u"key");
        EXPECT_EQ(bytes, (Bytes {1, 2, 3, 4})) << count;
    }
}

TEST(ScrambledBlockTest, KeyPositionWrapsAfter65536CodeUnits) {
    // The key has 65537 characters, one more than a 16-bit position can reach. Position 0x10000
    // wraps to 0, so that byte gets 0x01 from the start of the key, not 0x02. The input is zero,
    // so the output shows the key bytes directly.
    std::u16string key(0x10001, u'\0');
    key[0] = 0x01;
    key[0x10000] = 0x02;  // beyond the 16-bit key position: never used
    Bytes bytes(0x10002, 0);
    DescrambleBlock(bytes.data(), static_cast<std::int64_t>(bytes.size()), key);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[0xFFFF], 0x00);
    EXPECT_EQ(bytes[0x10000], 0x01);
    EXPECT_EQ(bytes[0x10001], 0x00);
}

TEST(ScrambledStringTest, DecodesTextBeforeTheFirstZeroAndMovesPastAllCountedBytes) {
    struct Case {
        const char* what;
        std::u16string key;
        Bytes plain;  // descrambled counted bytes
        std::u16string expected;
    };
    const Case cases[] = {
        {"count 0", u"abc", {}, u""},
        {"zero in the middle", u"abc", {'a', 'b', 0, 'c', 'd'}, u"ab"},
        {"no zero byte at all", u"abc", {'x', 'y', 'z'}, u"xyz"},
        {"double-byte character", u"\u65e5\u8a18\u9375", {0x81, 0x60, 0}, u"\uFF5E"},
        {"kanji and kana", u"KxWomeraFil", {0x93, 0xFA, 0x8B, 0x4C, 0xB1, 0}, u"\u65e5\u8a18\uFF71"},
        {"empty key", u"", {'o', 'k', 0}, u"ok"},
    };
    for (const Case& c : cases) {
        Bytes file = WithCount(static_cast<std::int32_t>(c.plain.size()), ScrambleBytes(c.plain, c.key));
        // A non-zero byte right after the string must not leak into its text.
        file.push_back('!');
        CByteReader reader(file.data(), file.size());
        // Existing text is replaced, even by a string of count 0; ReadBodyText, in contrast,
        // appends.
        std::u16string text = u"previous";
        ReadScrambledString(reader, text, c.key);
        EXPECT_EQ(text, c.expected) << c.what;
        // The reader moves past the 4-byte count and all counted bytes, not just up to the zero.
        // For a, b, 0, c, d the text is ab but the offset is 9, where the next field starts.
        EXPECT_EQ(reader.Offset(), 4 + c.plain.size()) << c.what;
    }
}

TEST(ScrambledStringTest, EachStringStartsAtKeyPositionZero) {
    const std::u16string key = u"\u0101\u0202\u0303";  // longer than the texts, so a carried position shows
    Bytes file = ScrambledStringBytes(u"A", key);
    const Bytes second = ScrambledStringBytes(u"B", key);
    file.insert(file.end(), second.begin(), second.end());

    CByteReader reader(file.data(), file.size());
    std::u16string first, next;
    ReadScrambledString(reader, first, key);
    ReadScrambledString(reader, next, key);
    EXPECT_EQ(first, u"A");
    EXPECT_EQ(next, u"B");
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(ScrambledStringTest, BadCountIsDamageNamingTheField) {
    struct Case {
        const char* what;
        Bytes file;
    };
    // The payload is 2 bytes, so a count of 3 is the smallest that does not fit. The last case has
    // only 2 of the 4 bytes of the count itself.
    const Case cases[] = {
        {"negative", WithCount(-1, {'a', 0})},
        {"one past the end", WithCount(3, {'a', 0})},
        {"largest count", WithCount(0x7FFFFFFF, {'a', 0})},
        {"count cut short", {0x02, 0x00}},
    };
    for (const Case& c : cases) {
        CByteReader reader(c.file.data(), c.file.size());
        std::u16string text = u"kept";
        try {
            ReadScrambledString(reader, text, u"k", "title");
            ADD_FAILURE() << c.what << ": no damage reported";
        } catch (const CDamagedData& e) {
            EXPECT_EQ(std::string(e.what()).rfind("title: ", 0), 0u) << c.what << ": " << e.what();
        }
        // The text may be assigned only after the whole string has been read, so a failed read
        // leaves the old value in place.
        EXPECT_EQ(text, u"kept") << c.what;
    }
}

}  // namespace
