/*
 * Checks the block that EncryptBody appends to an archive: a 32-bit length, low byte first, then
 * that many bytes of Blowfish ciphertext made from the body's UTF-16LE text and zero fill. The
 * fixture runs EncryptBody on a fresh stream and splits the bytes into those two parts. The tests
 * then decrypt the ciphertext with a separate decoder, or compare blocks directly to pin down the
 * block mode and the byte order.
 */
#include "backup/BodyCipher.h"

#include <gtest/gtest.h>

#include <vector>

#include "backup/Blowfish.h"
#include "tests/backup/ArchiveTestBytes.h"
#include "tests/support/BackupDecoder.h"
#include "tests/support/Keys.h"
#include "tests/support/WrittenArchive.h"

namespace {

struct BodyBlock {
    std::int32_t length = 0;
    std::vector<std::uint8_t> ciphertext;
};

class BodyCipherTest : public ::testing::Test {
protected:
    // The block EncryptBody appends to an otherwise empty stream.
    BodyBlock Encrypt(const std::u16string& body, const std::u16string& key = kBackupKey) {
        const std::string bytes = WrittenArchive([&](CArchiveWriter& writer) { EncryptBody(writer, body, key); });
        BodyBlock block;
        // ADD_FAILURE is used because ASSERT macros return without a value and cannot stand in a
        // function that returns a BodyBlock. The early return keeps the reads below inside the
        // string.
        if (bytes.size() < 4) {
            ADD_FAILURE() << "no length in " << bytes.size() << " bytes";
            return block;
        }
        // The bytes go through uint8_t because char may be signed; 0xF8 would otherwise widen to a
        // negative int and set the higher bits too.
        block.length = static_cast<std::int32_t>(
            static_cast<std::uint8_t>(bytes[0]) | (static_cast<std::uint8_t>(bytes[1]) << 8) |
            (static_cast<std::uint8_t>(bytes[2]) << 16) |
            (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[3])) << 24));
        block.ciphertext.assign(bytes.begin() + 4, bytes.end());
        return block;
    }
};

TEST_F(BodyCipherTest, LengthCoversTextAndZeroUnitRoundedToBlocks) {
    struct Case {
        std::size_t units;
        std::int32_t length;
    };
    // The length is 2 * units + 2, rounded up to a multiple of 8: 3 units make exactly 8, 4 units
    // make 10 and so 16, and 3000 units make 6002 and so 6008.
    const Case cases[] = {{0, 8}, {3, 8}, {4, 16}, {7, 16}, {8, 24}, {3000, 6008}};
    for (const Case& c : cases) {
        const std::u16string body = PatternText(c.units);
        const BodyBlock block = Encrypt(body);
        EXPECT_EQ(block.length, c.length) << c.units << " units";
        ASSERT_EQ(block.ciphertext.size(), static_cast<std::size_t>(c.length)) << c.units << " units";

        // The zero unit and the padding together; for 4 units that is 16 - 8 = 8 zero bytes.
        const std::string fill(static_cast<std::size_t>(c.length) - 2 * c.units, '\0');
        EXPECT_EQ(DecryptBodyCiphertext(block.ciphertext, "plumvesterhok"), BytesOf(Utf16Le(body) + fill))
            << c.units << " units";
    }
}

TEST_F(BodyCipherTest, ZeroUnitInsideTheBodyIsEncryptedWithTheRest) {
    // The length is given because a string built from the pointer alone would end at the inner
    // zero.
    const std::u16string body(u"ab\0cd", 5);
    const BodyBlock block = Encrypt(body);
    EXPECT_EQ(block.length, 16);
    EXPECT_EQ(DecryptBodyCiphertext(block.ciphertext, "plumvesterhok"),
              BytesOf(ByteString({0x61, 0, 0x62, 0, 0, 0, 0x63, 0, 0x64, 0, 0, 0, 0, 0, 0, 0})));
}

TEST_F(BodyCipherTest, EqualPlaintextBlocksGiveEqualCiphertextBlocks) {
    // Four UTF-16 units fill a block: blocks 0 and 2 hold the same text, block 1 holds ABCD and
    // block 3 holds just zeros.
    const BodyBlock block = Encrypt(u"日記帳をABCD日記帳を");
    ASSERT_EQ(block.ciphertext.size(), 32u);
    const auto blockAt = [&](std::size_t index) {
        return std::vector<std::uint8_t>(block.ciphertext.begin() + static_cast<std::ptrdiff_t>(8 * index),
                                         block.ciphertext.begin() + static_cast<std::ptrdiff_t>(8 * index + 8));
    };
    EXPECT_EQ(blockAt(0), blockAt(2));
    EXPECT_NE(blockAt(0), blockAt(1));
    EXPECT_NE(blockAt(0), blockAt(3));
}

TEST_F(BodyCipherTest, HalvesAreLittleEndianNotBigEndian) {
    const std::u16string body = u"Diary";
    const BodyBlock block = Encrypt(body);

    // The same plaintext as a byte-oriented Blowfish would encrypt it.
    std::vector<std::uint8_t> plain = BytesOf(Utf16Le(body) + std::string(block.ciphertext.size() - 10, '\0'));
    const std::string key = "plumvesterhok";
    const CBlowfish cipher(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
    for (std::size_t i = 0; i < plain.size(); i += 8) {
        std::uint32_t halves[2];
        for (int h = 0; h < 2; ++h) {
            const std::uint8_t* p = plain.data() + i + 4 * h;
            halves[h] = (std::uint32_t {p[0]} << 24) | (std::uint32_t {p[1]} << 16) | (std::uint32_t {p[2]} << 8) |
                        p[3];
        }
        cipher.EncryptBlock(halves[0], halves[1]);
        for (int h = 0; h < 2; ++h)
            for (int b = 0; b < 4; ++b) plain[i + 4 * h + b] = static_cast<std::uint8_t>(halves[h] >> (24 - 8 * b));
    }
    // Would be equal if EncryptBody read its halves high byte first.
    EXPECT_NE(block.ciphertext, plain);
}

TEST_F(BodyCipherTest, KeyIsTakenAsCodePage932Bytes) {
    // 日記 is 93 FA 8B 4C in code page 932.
    const BodyBlock block = Encrypt(u"abc", u"日記");
    EXPECT_EQ(DecryptBodyCiphertext(block.ciphertext, ByteString({0x93, 0xFA, 0x8B, 0x4C})),
              BytesOf(Utf16Le(u"abc") + std::string(2, '\0')));
}

}  // namespace
