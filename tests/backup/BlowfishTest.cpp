/*
 * Checks CBlowfish against known answers and against itself. The helpers turn hex text into bytes,
 * bytes into the two 32-bit halves that EncryptBlock and DecryptBlock change in place, and the
 * halves back into upper-case hex, so a block is compared as text. The single-block vectors read
 * their halves high byte first, while the LittleEndianBlocks calls work in place on a byte buffer
 * whose halves are stored low byte first; two of the tests tie that second form to the first. No
 * test shares a cipher with another.
 */
#include "backup/Blowfish.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Takes the digits in pairs, so "01FF" gives the bytes 01 FF and an odd last digit is dropped. A
// pair such as "zz" makes std::stoul throw, which ends the test as a failure.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    // Written as i + 1 < size() because size() - 1 would wrap around to a huge number for an empty
    // string.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The caller must make sure that at + 4 bytes exist, since operator[] does no range check. The
// bytes 01 23 45 67 give 0x01234567.
std::uint32_t BigEndianWord(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a top byte of
    // 0x80 or more shifted by 24 would run into the sign bit.
    return (std::uint32_t {bytes[at]} << 24) | (std::uint32_t {bytes[at + 1]} << 16) |
           (std::uint32_t {bytes[at + 2]} << 8) | std::uint32_t {bytes[at + 3]};
}

std::string BlockHex(std::uint32_t left, std::uint32_t right) {
    // Sixteen digits and the terminating zero. The %08X form keeps leading zeros, so a half of
    // 0x0000000F still fills eight places, and its capitals match the way the vectors are written.
    char text[17];
    std::snprintf(text, sizeof text, "%08X%08X", static_cast<unsigned>(left), static_cast<unsigned>(right));
    return text;
}

// Encrypts one block given as 16 hex digits, halves big-endian as the
// published vectors write them.
std::string EncryptHex(const std::vector<std::uint8_t>& key, const std::string& plainHex) {
    const CBlowfish cipher(key.data(), key.size());
    const std::vector<std::uint8_t> plain = FromHex(plainHex);
    std::uint32_t left = BigEndianWord(plain, 0);
    std::uint32_t right = BigEndianWord(plain, 4);
    // Both halves are passed by reference and hold the ciphertext from here on.
    cipher.EncryptBlock(left, right);
    return BlockHex(left, right);
}

// The table is one flat run of words: 18 for P, then four S-boxes of 256 words. S-box s therefore
// starts at 18 + 256 * s, and the last word is at 18 + 3 * 256 + 255 = 1041. Checking both ends of
// P, the first S word and the last one catches a table that has slipped by a word.
TEST(BlowfishPiWords, StartWithThePublishedInitialValues) {
    EXPECT_EQ(kBlowfishPiWords[0], 0x243F6A88u);     // P[0]
    EXPECT_EQ(kBlowfishPiWords[17], 0x8979FB1Bu);    // P[17]
    EXPECT_EQ(kBlowfishPiWords[18], 0xD1310BA6u);    // S0[0]
    EXPECT_EQ(kBlowfishPiWords[1041], 0x3AC372E6u);  // S3[255]
}

// Key, plaintext and ciphertext as 16 hex digits each. The plaintext and ciphertext must be in
// capitals, because they are compared as text with what BlockHex returns.
struct EcbVector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Adds nothing to the base class; it gives the parameterized test its name and its EcbVector, so a
// failing vector is reported as a test of its own.
class BlowfishEcbVector : public ::testing::TestWithParam<EcbVector> {};

TEST_P(BlowfishEcbVector, EncryptsAndDecrypts) {
    const std::vector<std::uint8_t> key = FromHex(GetParam().key);
    EXPECT_EQ(EncryptHex(key, GetParam().plain), GetParam().cipher);

    // Decryption starts from the listed ciphertext and not from the result above, so a fault in
    // EncryptBlock cannot cancel out one in DecryptBlock.
    const CBlowfish cipher(key.data(), key.size());
    const std::vector<std::uint8_t> block = FromHex(GetParam().cipher);
    std::uint32_t left = BigEndianWord(block, 0);
    std::uint32_t right = BigEndianWord(block, 4);
    cipher.DecryptBlock(left, right);
    EXPECT_EQ(BlockHex(left, right), GetParam().plain);
}

// Eric Young's ECB test vectors.
INSTANTIATE_TEST_SUITE_P(PublishedVectors, BlowfishEcbVector,
                         ::testing::Values(EcbVector {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
                                           EcbVector {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
                                           EcbVector {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
                                           EcbVector {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
                                           EcbVector {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
                                           EcbVector {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
                                           EcbVector {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
                                           EcbVector {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
                                           EcbVector {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
                                           EcbVector {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
                                           EcbVector {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
                                           EcbVector {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
                                           EcbVector {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
                                           EcbVector {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
                                           EcbVector {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
                                           EcbVector {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
                                           EcbVector {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
                                           EcbVector {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
                                           EcbVector {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
                                           EcbVector {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
                                           EcbVector {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
                                           EcbVector {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
                                           EcbVector {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
                                           EcbVector {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
                                           EcbVector {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
                                           EcbVector {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
                                           EcbVector {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
                                           EcbVector {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
                                           EcbVector {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
                                           EcbVector {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
                                           EcbVector {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
                                           EcbVector {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
                                           EcbVector {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"}));

TEST(Blowfish, VariableKeyLengthVectors) {
    // Eric Young's set_key vectors: the first 1 to 24 bytes of one key, one
    // plaintext. Keys past 4 bytes wrap around P differently, and past 18 the
    // key no longer wraps at all.
    const std::vector<std::uint8_t> key = FromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    // Entry n - 1 belongs to the key made of the first n bytes.
    const char* const expected[24] = {
        "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05", "B39E44481BDB1E6E",
        "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82", "15750E7A4F4EC577", "122BA70B3AB64AE0",
        "3A833C9AFFC537F6", "9409DA87A90F6BF2", "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F",
        "93142887EE3BE15C", "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
        "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
    };
    // Starts at 1 because a key of length 0 is refused with an exception.
    for (std::size_t length = 1; length <= 24; ++length) {
        const std::vector<std::uint8_t> prefix(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(EncryptHex(prefix, "FEDCBA9876543210"), expected[length - 1]) << length << "-byte key";
    }
}

TEST(Blowfish, TextKeyVector) {
    const std::string key = "abcdefghijklmnopqrstuvwxyz";
    // Copied from the string's own range, so the key is 26 bytes long and has no terminating zero.
    // As 26 is not a multiple of 4, the seventh key word runs over the end of the key and takes
    // the letters y, z, a, b.
    const std::vector<std::uint8_t> keyBytes(key.begin(), key.end());
    EXPECT_EQ(EncryptHex(keyBytes, "424C4F5746495348"), "324ED0FEF413A203");  // "BLOWFISH"
}

TEST(Blowfish, LittleEndianBlocksStoreEachHalfLowByteFirst) {
    // The published vector for key FEDCBA9876543210 with the halves stored
    // the other way round: L = 01234567 is the bytes 67 45 23 01.
    const std::vector<std::uint8_t> key = FromHex("FEDCBA9876543210");
    const CBlowfish cipher(key.data(), key.size());
    // Two equal blocks show that the call goes on past the first 8 bytes and that a block does not
    // depend on the one before it.
    std::vector<std::uint8_t> data = FromHex(
        "67452301EFCDAB89"
        "67452301EFCDAB89");
    cipher.EncryptLittleEndianBlocks(data.data(), data.size());
    // The vector's ciphertext is 0ACEAB0F C6A0A28D; with each half stored low byte first it
    // becomes 0F AB CE 0A and 8D A2 A0 C6.
    EXPECT_EQ(data, FromHex("0FABCE0A8DA2A0C6"
                            "0FABCE0A8DA2A0C6"));
    cipher.DecryptLittleEndianBlocks(data.data(), data.size());
    EXPECT_EQ(data, FromHex("67452301EFCDAB89"
                            "67452301EFCDAB89"));
}

TEST(Blowfish, DecryptUndoesEncryptForManyBlocks) {
    const std::string key = "plumvesterhok";
    const CBlowfish cipher(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
    std::vector<std::uint8_t> data(4096);
    // Gives 2, 18, 34 for the first three bytes; neighbouring bytes differ, so swapped or skipped
    // bytes would show. The 4096 bytes make 512 whole blocks.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 131 + 17) >> 3);
    const std::vector<std::uint8_t> original = data;
    cipher.EncryptLittleEndianBlocks(data.data(), data.size());
    // Without this check, two calls that both did nothing would pass the round trip.
    EXPECT_NE(data, original);
    cipher.DecryptLittleEndianBlocks(data.data(), data.size());
    EXPECT_EQ(data, original);
}

TEST(Blowfish, RunsOfEveryLengthMatchTheBlocksOneByOne) {
    // Runs are encrypted several blocks side by side; each block must still be
    // exactly its own single-block encryption, halves read low byte first.
    const std::string key = "plumvesterhok";
    const CBlowfish cipher(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
    // Runs of 0 to 9 blocks include the empty one. For a group size from 2 to 8 they also include
    // a run that fills whole groups and one that leaves blocks over.
    for (std::size_t blocks = 0; blocks <= 9; ++blocks) {
        std::vector<std::uint8_t> data(8 * blocks + 3);  // three bytes past the last block stay
        // Adding the block count gives each run length different data.
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37 + blocks);
        // Begins as a copy of data, so the three odd bytes keep their values here and a write to
        // them by the run would show. With 3 blocks the call gets 27 bytes and may change the
        // first 24.
        std::vector<std::uint8_t> expected = data;
        for (std::size_t b = 0; b < blocks; ++b) {
            std::uint8_t* p = expected.data() + 8 * b;
            std::uint32_t halves[2];
            // The lower three bytes can be shifted as int, but the top one is made unsigned first
            // because a shift by 24 can reach the sign bit.
            for (int h = 0; h < 2; ++h)
                halves[h] = p[4 * h] | p[4 * h + 1] << 8 | p[4 * h + 2] << 16 | std::uint32_t(p[4 * h + 3]) << 24;
            cipher.EncryptBlock(halves[0], halves[1]);
            for (int h = 0; h < 2; ++h)
                for (int i = 0; i < 4; ++i) p[4 * h + i] = static_cast<std::uint8_t>(halves[h] >> (8 * i));
        }
        // A separate copy, so data stays untouched for the comparison after decryption.
        std::vector<std::uint8_t> encrypted = data;
        cipher.EncryptLittleEndianBlocks(encrypted.data(), encrypted.size());
        EXPECT_EQ(encrypted, expected) << blocks << " blocks";
        cipher.DecryptLittleEndianBlocks(encrypted.data(), encrypted.size());
        EXPECT_EQ(encrypted, data) << blocks << " blocks";
    }
}

TEST(Blowfish, EmptyKeyIsRefused) {
    // A real address goes with the length of 0, so the refusal has to come from the length and not
    // from a null pointer.
    const std::uint8_t none = 0;
    EXPECT_THROW(CBlowfish(&none, 0), std::invalid_argument);
}

}  // namespace
