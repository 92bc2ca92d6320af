/*
 * Checks how attachment names become file names that Windows and Linux both accept. SafeFileName
 * treats one name by itself, replacing or shortening what a system would refuse. CSafeFileNames
 * also remembers the names it has given out and numbers those that would collide.
 */
#include "export/SafeFileNames.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

namespace {

TEST(SafeFileNamesTest, MakesNamesSafeOnBothSystems) {
    struct Case {
        std::u16string original;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"写真.jpg", u"写真.jpg"},
        {u"a*b?c\"d<e>f|g:h\\i/j.txt", u"a_b_c_d_e_f_g_h_i_j.txt"},
        {u"tab\there\x01.txt", u"tab_here_.txt"},
        {u"CON", u"_CON"},
        {u"con.txt", u"_con.txt"},
        {u"Lpt9.tar.gz", u"_Lpt9.tar.gz"},
        {u"COM0x.txt", u"COM0x.txt"},
        {u"CONSOLE.txt", u"CONSOLE.txt"},
        {u"nul .txt", u"_nul .txt"},
        {u"memo.", u"memo_"},
        {u"memo. .", u"memo___"},
        {u"..", u"__"},
        {u"", u"_"},
        {u"lone\xD800surrogate", u"lone_surrogate"},
        {u"pair\U0001F600.png", u"pair\U0001F600.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeFileName(c.original), c.expected) << Utf16ToUtf8(c.original);
}

TEST(SafeFileNamesTest, LongNamesKeepTheirExtensionAndFitLinux) {
    const std::u16string name = std::u16string(200, u'\u5199') + u".jpeg";  // 605 bytes of UTF-8
    const std::u16string safe = SafeFileName(name);
    // The limit counts bytes of UTF-8, not characters. At three bytes each, 78 characters and
    // ".jpeg" make 239, so no more of them fit.
    EXPECT_LE(Utf16ToUtf8(safe).size(), 240u);
    EXPECT_EQ(safe.substr(safe.size() - 5), u".jpeg");
    EXPECT_EQ(safe.substr(0, 10), name.substr(0, 10));
}

TEST(SafeFileNamesTest, NamesDifferingOnlyInCaseGetNumbers) {
    // One object serves all the claims below, so their order decides which name stays unnumbered.
    CSafeFileNames names;
    EXPECT_EQ(names.Claim(u"Photo.JPG"), u"Photo.JPG");
    EXPECT_EQ(names.Claim(u"photo.jpg"), u"photo (2).jpg");
    EXPECT_EQ(names.Claim(u"PHOTO.jpg"), u"PHOTO (3).jpg");
    EXPECT_EQ(names.Claim(u"ＡＢ.txt"), u"ＡＢ.txt");
    EXPECT_EQ(names.Claim(u"ａｂ.txt"), u"ａｂ (2).txt");
    // A safe name that takes the place of another one is numbered too.
    EXPECT_EQ(names.Claim(u"a_b"), u"a_b");
    EXPECT_EQ(names.Claim(u"a*b"), u"a_b (2)");
    // A leading dot starts no extension, so the number goes at the end and not before the dot.
    EXPECT_EQ(names.Claim(u".hidden"), u".hidden");
    EXPECT_EQ(names.Claim(u".HIDDEN"), u".HIDDEN (2)");
}

}  // namespace
