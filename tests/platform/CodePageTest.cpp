/*
 * Checks the conversion between code page 932 bytes and UTF-16 in both directions. Small tables
 * cover chosen characters and broken input; one larger test then decodes the single bytes and
 * lead-trail pairs and compares them with a table file whose path the build supplies as a macro.
 * Encoding is checked on its own, including what becomes of characters the code page lacks.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The length is passed along, so a zero byte is decoded like any other; the table test relies on
// that for its first entry.
std::u16string Decode(const std::string& bytes) { return MultiByteToUtf16(bytes.data(), bytes.size()); }

TEST(CodePageTest, DecodesWindowsShiftJis) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    // Windows' own choices matter here: 81 60 gives U+FF5E, where other Shift-JIS tables give
    // U+301C, and 5C remains a backslash instead of turning into a yen sign.
    const Case cases[] = {
        {"ascii", "abc 123", u"abc 123"},
        {"kanji", "\x93\xfa\x8b\x4c", u"日記"},
        {"wave dash is the full-width tilde", "\x81\x60", u"\uff5e"},
        {"minus sign", "\x81\x7c", u"\uff0d"},
        {"circled digit (NEC row 13)", "\x87\x40", u"\u2460"},
        {"IBM extension", "\xfa\x40", u"\u2170"},
        {"half-width katakana", "\xb1\xdf", u"\uff71\uff9f"},
        {"backslash stays a backslash", "\x5c", u"\\"},
        {"user-defined area", "\xf0\x40", u"\ue000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.text) << c.name;
}

TEST(CodePageTest, InvalidSequencesBecomeAMiddleDotAndDecodingGoesOn) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    // A byte that cannot trail is kept: 82 20 78 gives the dot, a space and x. An unmapped pair is
    // used up whole: 85 40 7A gives one dot and z.
    const Case cases[] = {
        {"lone lead byte at the end", "a\x82", u"a\u30fb"},
        {"lead byte before a byte that cannot trail", "\x82\x20x", u"\u30fb x"},
        {"unmapped pair", "\x85\x40z", u"\u30fbz"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.text) << c.name;
}

TEST(CodePageTest, EncodesAndReplacesWhatItCannotHold) {
    // ABC stands in a literal of its own because A, B and C are hex digits and would be read as
    // part of the \x60 escape.
    EXPECT_EQ(Utf16ToMultiByte(u"日記～ABC"),
              "\x93\xfa\x8b\x4c\x81\x60"
              "ABC");
    EXPECT_EQ(Utf16ToMultiByte(u"a\u00e9b"), "a?b");
    // The emoji is two UTF-16 units, but one character, and so gives one question mark.
    EXPECT_EQ(Utf16ToMultiByte(u"\U0001F600"), "?");
    // Some trail bytes here, such as 5F and 51, are ASCII codes by themselves.
    EXPECT_EQ(Utf16ToMultiByte(u"ヨルダム２"), "\x83\x88\x83\x8b\x83\x5f\x83\x80\x82\x51");
}

// Every single byte and every pair of a lead and a trail byte, against the
// table Windows itself decodes with (checked in, with its origin in its header).
TEST(CodePageTest, DecodesEveryByteAndPairAsWindowsDoes) {
    std::ifstream table(PELORIN_CODEPAGE932_TABLE);
    ASSERT_TRUE(table) << PELORIN_CODEPAGE932_TABLE;
    int rows = 0;
    int differences = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string label;
        fields >> label;
        const bool single = label == "single:";
        const int lead = single ? 0 : std::stoi(label.substr(0, 2), nullptr, 16);
        std::vector<std::string> bytes;
        if (single) {
            for (int b = 0; b < 256; ++b) bytes.push_back(std::string(1, static_cast<char>(b)));
        } else {
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                // 7F is not a trail byte, which leaves 188 pairs for each lead byte.
                if (trail != 0x7F) bytes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
            }
        }
        for (const std::string& in : bytes) {
            std::string expected;
            // Fields have no keys: the n-th one belongs to the n-th sequence built above, so both
            // must keep the same order. A row that is too short stops the test.
            ASSERT_TRUE(fields >> expected) << label;
            if (expected == "----") continue;  // a lead byte alone: decoded with what follows it
            const std::u16string want(1, static_cast<char16_t>(std::stoi(expected, nullptr, 16)));
            // The counter goes up only on a mismatch. The first ten are reported in full, the
            // others only counted.
            if (Decode(in) != want && ++differences <= 10)
                ADD_FAILURE() << "bytes " << std::hex
                              << (static_cast<unsigned char>(in[0]) << 8 |
                                  (in.size() > 1 ? static_cast<unsigned char>(in[1]) : 0))
                              << " decode to " << static_cast<unsigned>(Decode(in)[0]) << ", Windows gives "
                              << expected;
        }
        ++rows;
    }
    // Without this count an empty or shortened table would pass with no differences.
    EXPECT_EQ(rows, 1 + 31 + 29);  // the single bytes, lead bytes 81..9F and E0..FC
    EXPECT_EQ(differences, 0);
}

// The characters Windows alone gives those single bytes go back to them.
TEST(CodePageTest, EncodesWindowsOwnSingleBytesBack) {
    EXPECT_EQ(Utf16ToMultiByte(u"\u0080\uf8f0\uf8f1\uf8f2\uf8f3"), "\x80\xa0\xfd\xfe\xff");
}

}  // namespace
