/*
 * Checks how UTF-16 surrogates are classified, how a pair is recognised inside a text, and how
 * code points above U+FFFF are split into two units and joined again.
 */
#include "platform/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf16Test, SurrogatesAreToldApartAtTheEdgesOfTheirRanges) {
    struct Case {
        char16_t unit;
        bool high;
        bool low;
    };
    const Case cases[] = {
        {0xD7FF, false, false}, {0xD800, true, false},  {0xDBFF, true, false}, {0xDC00, false, true},
        {0xDFFF, false, true},  {0xE000, false, false}, {u'a', false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsHighSurrogate(c.unit), c.high) << std::hex << int(c.unit);
        EXPECT_EQ(IsLowSurrogate(c.unit), c.low) << std::hex << int(c.unit);
        EXPECT_EQ(IsSurrogate(c.unit), c.high || c.low) << std::hex << int(c.unit);
    }
}

TEST(Utf16Test, PairsAreFoundOnlyWhereAHighUnitPrecedesALowOne) {
    // The emoji fills indexes 1 and 2, and only index 1 counts as the start of a pair. The last
    // index holds a high unit with nothing after it, which must give false.
    const std::u16string text = u"a\U0001F600\xD800z\xDC00\xD83D";  // a, pair, lone high, z, lone low, high at the end
    const bool expected[] = {false, true, false, false, false, false, false};
    ASSERT_EQ(text.size(), std::size(expected));
    for (std::size_t at = 0; at < text.size(); ++at) EXPECT_EQ(IsSurrogatePairAt(text, at), expected[at]) << at;
}

TEST(Utf16Test, CodePointsPastTheBasicPlaneGoThroughAPairAndBack) {
    // The first and last of these give the extreme pairs, D800 DC00 and DBFF DFFF.
    for (const char32_t cp : {U'\U00010000', U'\U0001F600', U'\U0010FFFF'}) {
        std::u16string text;
        AppendUtf16(text, cp);
        ASSERT_EQ(text.size(), 2u);
        EXPECT_TRUE(IsSurrogatePairAt(text, 0));
        EXPECT_EQ(CodePointOfPair(text[0], text[1]), cp);
    }
    std::u16string text;
    AppendUtf16(text, U'\uFFFF');
    EXPECT_EQ(text, u"\uFFFF");
}

}  // namespace
