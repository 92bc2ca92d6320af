/*
 * Checks that ASCII text widens to UTF-16 one unit per character, and that a string made only of
 * digits yields its value while the other texts tried yield -1.
 */
#include "platform/Ascii.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiTest, WidensEachCharacterToOneUnit) {
    EXPECT_EQ(AsciiToUtf16("DATE : 2008.01.21(09:05)\n"), u"DATE : 2008.01.21(09:05)\n");
    EXPECT_EQ(AsciiToUtf16(""), u"");
    // The explicit length keeps the NUL and what follows it; a view of the bare literal would end
    // after "a".
    EXPECT_EQ(AsciiToUtf16(std::string_view("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(AsciiTest, DigitsAloneHaveAValue) {
    struct Case {
        std::u16string text;
        int value;
    };
    const Case cases[] = {
        {u"0", 0},    {u"007", 7},         {u"2008", 2008}, {u"123456789", 123456789},
        {u"", -1},    {u"1234567890", -1},  // more than an int may hold
        {u"12a", -1}, {u"-1", -1},         {u" 1", -1},     {u"1 ", -1},
        {u"/", -1},   {u":", -1},          {u"\uFF11", -1},  // the characters around '0'-'9', a wide 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsciiDigitsValue(c.text), c.value) << std::string(c.text.begin(), c.text.end());
}

}  // namespace
