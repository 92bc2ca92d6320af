#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

std::u16string Decode(const std::string& bytes) { return MultiByteToUtf16(bytes.data(), bytes.size()); }

TEST(CodePageTest, DecodesWindowsShiftJis) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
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
    const Case cases[] = {
        {"lone lead byte at the end", "a\x82", u"a\u30fb"},
        {"lead byte before a byte that cannot trail", "\x82\x20x", u"\u30fb x"},
        {"unmapped pair", "\x85\x40z", u"\u30fbz"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.text) << c.name;
}

TEST(CodePageTest, EncodesAndReplacesWhatItCannotHold) {
    EXPECT_EQ(Utf16ToMultiByte(u"日記～ABC"),
              "\x93\xfa\x8b\x4c\x81\x60"
              "ABC");
    EXPECT_EQ(Utf16ToMultiByte(u"a\u00e9b"), "a?b");
    EXPECT_EQ(Utf16ToMultiByte(u"\U0001F600"), "?");
    EXPECT_EQ(Utf16ToMultiByte(u"ヨルダム２"), "\x83\x88\x83\x8b\x83\x5f\x83\x80\x82\x51");
}

}  // namespace
