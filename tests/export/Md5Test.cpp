/*
 * Compares MD5 digests with known hex strings, for whole texts and for one text fed to CMd5 in
 * pieces of several sizes. Md5Hex gives lower case, while DerivedIdentifier gives the same digest
 * of "abc" in upper case.
 */
#include "export/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5Test, DigestsOfTheStandardsTestSuite) {
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(Md5Hex(c.text), c.digest) << c.text;
}

TEST(Md5Test, PiecesGiveTheDigestOfTheWhole) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += static_cast<char>(i * 31);
    // Pieces shorter than a block, a block, and longer ones that straddle blocks.
    for (const std::size_t piece : {1u, 63u, 64u, 65u, 200u}) {
        // A new CMd5 for each piece size, so no state carries over. The 1000 bytes are 15 blocks
        // of 64 and 40 more, so Final has a partly filled block to finish.
        CMd5 md5;
        for (std::size_t at = 0; at < text.size(); at += piece)
            md5.Update(text.data() + at, std::min<std::size_t>(piece, text.size() - at));
        EXPECT_EQ(Md5Hex(md5.Final()), "bf38fd44dfb382df1a50ee14ad83c46c") << piece;
    }
    EXPECT_EQ(DerivedIdentifier("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

}  // namespace
