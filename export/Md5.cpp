/*
 * Computes MD5 digests of data that arrives in pieces of any size. Update counts the bytes, hands
 * whole 64-byte blocks to Block and holds the remainder in m_abPending until more arrives. Final
 * sends the padding and the length through that same Update, then writes out the state. Since
 * nothing resets the state afterwards, an object serves one message: Update as often as needed,
 * then Final once. The free functions below do this for a whole text and spell the digest in hex.
 */
#include "export/Md5.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/LittleEndian.h"

namespace {

constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr int kShifts[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                             14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                             4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

// bits must lie between 1 and 31, as a shift by 32 would be undefined; kShifts holds 4 to 23.
constexpr std::uint32_t RotateLeft(std::uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

// Step I of the 64, its function, word and shift fixed when it is compiled;
// a, b, c and d are the state's words in the roles step I gives them.
template <int I>
inline void Step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const std::uint32_t* words) {
    std::uint32_t f;
    int g;
    if constexpr (I < 16) {
        f = d ^ (b & (c ^ d));  // (b & c) | (~b & d)
        g = I;
    } else if constexpr (I < 32) {
        f = c ^ (d & (b ^ c));  // (d & b) | (~d & c)
        // The multipliers 5, 3 and 7 are odd, so each group of 16 steps uses every word once: here
        // steps 16, 17 and 18 take words 1, 6 and 11.
        g = (5 * I + 1) % 16;
    } else if constexpr (I < 48) {
        f = b ^ c ^ d;
        g = (3 * I + 5) % 16;
    } else {
        f = c ^ (b | ~d);
        g = (7 * I) % 16;
    }
    // The sums wrap modulo 2^32, as MD5 requires, so the operands must stay unsigned.
    a = b + RotateLeft(a + f + kSines[I] + words[g], kShifts[I]);
}

// The steps written out, the roles turning by one word a step, so that the
// state stays in registers and nothing is decided while the block is hashed.
template <int... I>
inline void Steps(std::uint32_t (&s)[4], const std::uint32_t* words, std::integer_sequence<int, I...>) {
    (Step<I>(s[(64 - I) % 4], s[(65 - I) % 4], s[(66 - I) % 4], s[(67 - I) % 4], words), ...);
}

}  // namespace

CMd5::CMd5() : m_state {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, m_abPending {} {}

void CMd5::Block(const std::uint8_t* block) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) words[i] = LoadLE32(block + 4 * i);
    std::uint32_t s[4] = {m_state[0], m_state[1], m_state[2], m_state[3]};
    // Step 0 writes s[0]; step 1 then has s[3], s[0], s[1], s[2] as a to d, so the word just
    // written becomes its b.
    Steps(s, words, std::make_integer_sequence<int, 64> {});
    for (int i = 0; i < 4; ++i) m_state[i] += s[i];
}

void CMd5::Update(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Taken before m_nLength grows, because the fill of m_abPending is stored nowhere else: after
    // 70 bytes it is 6.
    std::size_t pending = static_cast<std::size_t>(m_nLength % 64);
    m_nLength += size;
    if (pending > 0) {
        // With 60 bytes pending and 10 new ones, 4 complete the block and the other 6 are kept by
        // the last line.
        const std::size_t take = std::min<std::size_t>(64 - pending, size);
        std::memcpy(m_abPending + pending, bytes, take);
        pending += take;
        bytes += take;
        size -= take;
        if (pending < 64) return;
        Block(m_abPending);
    }
    // Whole blocks are hashed where they lie.
    for (; size >= 64; bytes += 64, size -= 64) Block(bytes);
    // m_abPending holds nothing unhashed by now, so the remainder goes to its start.
    if (size > 0) std::memcpy(m_abPending, bytes, size);
}

std::array<std::uint8_t, 16> CMd5::Final() {
    // Taken before the padding, which Update counts too.
    const std::uint64_t bits = m_nLength * 8;
    const std::uint8_t one = 0x80;
    Update(&one, 1);
    // Zeros up to 56 leave room for the 8 length bytes. A 3-byte message gets 52 of them; a
    // 56-byte one gets 63 and runs into a second block.
    const std::uint8_t zero = 0;
    while (m_nLength % 64 != 56) Update(&zero, 1);
    std::uint8_t length[8];
    StoreLE64(length, bits);
    Update(length, 8);
    std::array<std::uint8_t, 16> digest;
    for (int i = 0; i < 4; ++i) StoreLE32(digest.data() + 4 * i, m_state[i]);
    return digest;
}

std::string Md5Hex(const std::array<std::uint8_t, 16>& digest) {
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : digest) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}

std::string Md5Hex(std::string_view bytes) {
    CMd5 md5;
    md5.Update(bytes.data(), bytes.size());
    return Md5Hex(md5.Final());
}

std::string DerivedIdentifier(std::string_view text) {
    std::string hex = Md5Hex(text);
    // Digits sort below 'a' and stay as they are.
    for (char& c : hex) c = static_cast<char>(c >= 'a' ? c - 0x20 : c);
    return hex;
}
