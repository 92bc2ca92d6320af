/*
 * Checks how ReadBodyText turns the stored body, a count followed by four-byte cells, into UTF-16
 * text. The helpers build such a block and scramble it with a key; ReadBody descrambles it again
 * and also requires the reader to end exactly at the end of the block. Each cell yields its
 * character, if it has one, and then one code unit for its attribute. Further tests cover the key
 * position, the full range of character bytes, counts that do not fit the block, and the table
 * behind MapPictographCode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "oldformat/OldFormatWriter.h"
#include "platform/ByteReader.h"
#include "platform/CodePage.h"
#include "source/BodyText.h"
#include "tests/support/Bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes CellBytes(const std::vector<OldCell>& cells) {
    Bytes out;
    for (const OldCell& cell : cells) {
        // The attribute is stored low byte first, so 355 (0x0163) becomes 0x63, 0x01.
        out.insert(out.end(), {cell.byte1, cell.byte2, static_cast<std::uint8_t>(cell.attribute & 0xFF),
                               static_cast<std::uint8_t>(cell.attribute >> 8)});
    }
    return out;
}

// The body block as stored: count, then the cells scrambled as one block.
Bytes BodyBlock(const std::vector<OldCell>& cells, const std::u16string& key) {
    // The count stays unscrambled. The cells are joined before scrambling because the key runs on
    // from one cell to the next; scrambling them one at a time would restart it.
    Bytes out;
    AppendInt32(out, static_cast<std::int32_t>(cells.size()));
    Append(out, ScrambleBytes(CellBytes(cells), key));
    return out;
}

std::u16string ReadBody(const Bytes& block, const std::u16string& key, int* unknown = nullptr) {
    CByteReader reader(block.data(), block.size());
    std::u16string body;
    ReadBodyText(reader, body, key, unknown);
    // Reading too few or too many bytes would shift whatever follows the body, so the end position
    // is checked along with the text.
    EXPECT_EQ(reader.Remaining(), 0u);
    return body;
}

OldCell Cell(std::uint8_t b1, std::uint8_t b2, std::uint16_t attribute) { return OldCell {b1, b2, attribute}; }

TEST(BodyTextTest, ConvertsEachKindOfCell) {
    struct Case {
        const char* what;
        std::vector<OldCell> cells;
        std::u16string expected;
        int unknownPictographs;
    };
    // The code unit after the character is 'A' plus the attribute: 3 gives D, 26 gives [, and 255
    // gives 0x41 + 0xFF = 0x140. From 256 up the attribute selects a pictograph by attribute minus
    // 256, so 355 is code 99 whatever the character bytes say. An unknown code becomes U+3013
    // followed by A and is counted.
    const Case cases[] = {
        {"count 0", {}, u"", 0},
        {"double-byte character", {Cell(0x88, 0x9F, 0)}, u"\u4E9CA", 0},
        {"wave dash of code page 932", {Cell(0x81, 0x60, 0)}, u"\uFF5EA", 0},
        {"first byte zero", {Cell(0x00, 0x41, 3)}, u"D", 0},
        {"single byte then zero", {Cell('x', 0x00, 1)}, u"xB", 0},
        {"two single-byte characters", {Cell('a', 'b', 0)}, u"abA", 0},
        {"two half-width kana", {Cell(0xB1, 0xB2, 2)}, u"\uFF71\uFF72C", 0},
        {"attribute 25 and 26", {Cell('z', 0, 25), Cell('z', 0, 26)}, u"zZz[", 0},
        {"attribute 255 is text", {Cell('a', 0, 255)}, u"a\u0140", 0},
        {"first pictograph", {PictographCell(0)}, u"\u307EL", 0},
        {"last pictograph", {Cell(0x88, 0x9F, 355)}, u"\u3121L", 0},
        {"unknown pictographs", {PictographCell(100), Cell('a', 0, 0), Cell(0, 0, 0xFFFF)}, u"\u3013AaA\u3013A", 2},
    };
    for (const Case& c : cases) {
        for (const std::u16string key : {u"", u"\u65e5\u8a18\u9375", u"KxWomeraFil"}) {
            int unknown = 0;
            EXPECT_EQ(ReadBody(BodyBlock(c.cells, key), key, &unknown), c.expected) << c.what;
            EXPECT_EQ(unknown, c.unknownPictographs) << c.what;
        }
    }
}

TEST(BodyTextTest, AppendsToTheGivenText) {
    const Bytes block = BodyBlock(TextCells(u"\u65e5\u8a18"), u"k");
    CByteReader reader(block.data(), block.size());
    std::u16string body = u"x";
    ReadBodyText(reader, body, u"k");
    EXPECT_EQ(body, u"x\u65e5A\u8a18A");
}

TEST(BodyTextTest, KeyPositionRunsAcrossCells) {
    // Two cells "a" and "b", attribute 0, scrambled by hand.
    struct Case {
        const char* what;
        std::u16string key;
        Bytes cells;
    };
    const Case cases[] = {
        {"three characters: the second cell starts at key position 1",
         u"\x01\x02\x03",
         {'a' ^ 1, 0 ^ 2, 0 ^ 3, 0 ^ 1, 'b' ^ 2, 0 ^ 3, 0 ^ 1, 0 ^ 2}},
        {"four characters: every cell starts at key position 0",
         u"\x01\x02\x03\x04",
         {'a' ^ 1, 0 ^ 2, 0 ^ 3, 0 ^ 4, 'b' ^ 1, 0 ^ 2, 0 ^ 3, 0 ^ 4}},
    };
    for (const Case& c : cases) {
        Bytes block;
        AppendInt32(block, 2);
        block.insert(block.end(), c.cells.begin(), c.cells.end());
        // The bytes are combined with the key by hand instead of through BodyBlock, so an error
        // shared by the writer and the reader cannot cancel itself out.
        EXPECT_EQ(ReadBody(block, c.key), u"aAbA") << c.what;
    }
}

TEST(BodyTextTest, EveryPairOfCharacterBytesMatchesTheCodePageConversion) {
    std::vector<OldCell> cells;
    std::u16string expected;
    for (int b1 = 0; b1 < 256; ++b1) {
        for (int b2 = 0; b2 < 256; ++b2) {
            cells.push_back(Cell(static_cast<std::uint8_t>(b1), static_cast<std::uint8_t>(b2), 0));
            const char bytes[2] = {static_cast<char>(b1), static_cast<char>(b2)};
            // A zero first byte means no character, and a zero second byte means a single one-byte
            // character. Otherwise both bytes are converted together, which may give one
            // double-byte character or two single ones.
            const std::size_t length = b1 == 0 ? 0 : b2 == 0 ? 1 : 2;
            expected += MultiByteToUtf16(bytes, length);
            expected += u'A';
        }
    }
    const Bytes block = BodyBlock(cells, u"\u65e5\u8a18\u9375");
    // Twice: once while characters are first met, once when they were seen before.
    for (int pass = 0; pass < 2; ++pass) {
        const std::u16string body = ReadBody(block, u"\u65e5\u8a18\u9375");
        // Passing both ends keeps the comparison in bounds when the lengths differ. Only the first
        // difference is reported, since the text covers 65536 cells.
        const auto [got, want] = std::mismatch(body.begin(), body.end(), expected.begin(), expected.end());
        EXPECT_TRUE(got == body.end() && want == expected.end())
            << "pass " << pass << ": first difference at code unit " << (got - body.begin());
    }
}

TEST(BodyTextTest, BadCellCountIsDamage) {
    struct Case {
        const char* what;
        std::int32_t count;
    };
    // The block holds two cells, 8 bytes. A count of 0x40000000 times 4 is 2^32, which is 0 in 32
    // bits and would seem to fit; a count of 3 needs 12 bytes.
    const Case cases[] = {
        {"negative", -1}, {"largest", 0x7FFFFFFF}, {"wraps in 32 bits", 0x40000000}, {"one past the end", 3}};
    for (const Case& c : cases) {
        Bytes block;
        AppendInt32(block, c.count);
        const Bytes cells = CellBytes(TextCells(u"ab"));
        block.insert(block.end(), cells.begin(), cells.end());
        CByteReader reader(block.data(), block.size());
        std::u16string body;
        try {
            ReadBodyText(reader, body, u"k");
            ADD_FAILURE() << c.what << ": no damage reported";
        } catch (const CDamagedData& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test for the field name.
            EXPECT_EQ(std::string(e.what()).rfind("body: ", 0), 0u) << e.what();
        }
        EXPECT_TRUE(body.empty()) << c.what;
    }
}

TEST(PictographTest, TableHoldsOneHundredDistinctNumbers) {
    std::set<int> numbers;
    for (int code = 0; code < 100; ++code) {
        const int number = MapPictographCode(code);
        EXPECT_GE(number, 22) << code;
        EXPECT_LE(number, 224) << code;
        numbers.insert(number);
    }
    // One hundred calls giving one hundred different values means that no two codes share a
    // number.
    EXPECT_EQ(numbers.size(), 100u);
    EXPECT_EQ(*numbers.begin(), 22);
    EXPECT_EQ(*numbers.rbegin(), 224);
    // 65279 is 0xFFFF minus 256, the highest code a 16-bit attribute can carry.
    for (int code : {-1, 100, 65279}) EXPECT_EQ(MapPictographCode(code), -1) << code;
}

}  // namespace
