/*
 * Checks conversion between UTF-16 and UTF-8 in both directions, for valid and malformed text.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, RoundTripsEveryPlane) {
    const std::u16string text = u"a\u00e9\u65e5\U0001F600z";
    EXPECT_EQ(Utf16ToUtf8(text), "a\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80z");
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
}

TEST(Utf8Test, MalformedInputBecomesReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(u"\xd800x"), "\xef\xbf\xbdx");
    // The literal is split because "\xffa" would be read as one hex escape.
    EXPECT_EQ(Utf8ToUtf16("\xff"
                          "a"),
              u"\ufffda");
    // Each of the two bytes gets its own replacement character.
    EXPECT_EQ(Utf8ToUtf16("\xe6\x97"), u"\ufffd\ufffd");  // cut short
    EXPECT_EQ(Utf8ToUtf16("\xc0\xaf"), u"\ufffd\ufffd");  // overlong
}

}  // namespace
