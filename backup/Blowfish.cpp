/*
 * Implements the Blowfish cipher: the constructor derives the subkeys and S-boxes from the key,
 * and the other methods only read them. Single blocks go straight to the word routines. Bulk data
 * goes through ForEachBlock, which converts the byte order, hands groups of four blocks to the
 * side-by-side routines and the rest to the single-block ones, so both paths must give identical
 * results.
 */
#include "backup/Blowfish.h"

#include <cstring>
#include <stdexcept>

#include "platform/LittleEndian.h"

namespace {

using SBoxes = const std::uint32_t (*)[256];

// Each byte of x, highest first, picks a word from its own box. The additions must wrap at 32
// bits, and the parentheses matter, since mixed addition and XOR cannot be regrouped.
inline std::uint32_t Feistel(SBoxes S, std::uint32_t x) {
    return ((S[0][x >> 24] + S[1][(x >> 16) & 0xFF]) ^ S[2][(x >> 8) & 0xFF]) + S[3][x & 0xFF];
}

// Alternating the roles of the halves from round to round replaces the
// exchange after each round; written out so that all sixteen rounds unroll
// with the halves in registers.
inline void Round(SBoxes S, std::uint32_t subkey, std::uint32_t& a, std::uint32_t& b) {
    // The order counts: b is mixed with a after the subkey has gone in. As a is then known to both
    // directions, the same XOR undoes the step.
    a ^= subkey;
    b ^= Feistel(S, a);
}

inline void EncryptWords(const std::uint32_t* P, SBoxes S, std::uint32_t& left, std::uint32_t& right) {
    std::uint32_t l = left;
    std::uint32_t r = right;
    Round(S, P[0], l, r);
    Round(S, P[1], r, l);
    Round(S, P[2], l, r);
    Round(S, P[3], r, l);
    Round(S, P[4], l, r);
    Round(S, P[5], r, l);
    Round(S, P[6], l, r);
    Round(S, P[7], r, l);
    Round(S, P[8], l, r);
    Round(S, P[9], r, l);
    Round(S, P[10], l, r);
    Round(S, P[11], r, l);
    Round(S, P[12], l, r);
    Round(S, P[13], r, l);
    Round(S, P[14], l, r);
    Round(S, P[15], r, l);
    // The halves come out crossed because the cipher cancels its last exchange; with no exchanges
    // made here, left is taken from r and right from l.
    left = r ^ P[17];
    right = l ^ P[16];
}

// The same rounds with the subkeys backwards, 17 down to 2, then 1 and 0 to close. The first XOR
// with P[17] cancels the one that ended EncryptWords, and each round then peels off the matching
// one.
inline void DecryptWords(const std::uint32_t* P, SBoxes S, std::uint32_t& left, std::uint32_t& right) {
    std::uint32_t l = left;
    std::uint32_t r = right;
    Round(S, P[17], l, r);
    Round(S, P[16], r, l);
    Round(S, P[15], l, r);
    Round(S, P[14], r, l);
    Round(S, P[13], l, r);
    Round(S, P[12], r, l);
    Round(S, P[11], l, r);
    Round(S, P[10], r, l);
    Round(S, P[9], l, r);
    Round(S, P[8], r, l);
    Round(S, P[7], l, r);
    Round(S, P[6], r, l);
    Round(S, P[5], l, r);
    Round(S, P[4], r, l);
    Round(S, P[3], l, r);
    Round(S, P[2], r, l);
    left = r ^ P[0];
    right = l ^ P[1];
}

// Each block's sixteen rounds are one long chain of dependent table lookups;
// running several independent blocks of an ECB run side by side lets the
// processor overlap their chains. Same rounds as EncryptWords, block by block.
template <int N>
inline void EncryptWordsSideBySide(const std::uint32_t* P, SBoxes S, std::uint32_t (&l)[N], std::uint32_t (&r)[N]) {
    // Two rounds a pass, so that the halves can trade roles without being moved.
    for (int round = 0; round < 16; round += 2) {
        for (int b = 0; b < N; ++b) Round(S, P[round], l[b], r[b]);
        for (int b = 0; b < N; ++b) Round(S, P[round + 1], r[b], l[b]);
    }
    for (int b = 0; b < N; ++b) {
        // Held aside because r[b] is overwritten before l[b] takes its new value.
        const std::uint32_t left = r[b] ^ P[17];
        r[b] = l[b] ^ P[16];
        l[b] = left;
    }
}

template <int N>
inline void DecryptWordsSideBySide(const std::uint32_t* P, SBoxes S, std::uint32_t (&l)[N], std::uint32_t (&r)[N]) {
    // Runs from 17 to 3 and uses round - 1 as well, so P[2] is the last subkey here and P[1] and
    // P[0] remain for the closing step.
    for (int round = 17; round > 1; round -= 2) {
        for (int b = 0; b < N; ++b) Round(S, P[round], l[b], r[b]);
        for (int b = 0; b < N; ++b) Round(S, P[round - 1], r[b], l[b]);
    }
    for (int b = 0; b < N; ++b) {
        const std::uint32_t left = r[b] ^ P[0];
        r[b] = l[b] ^ P[1];
        l[b] = left;
    }
}

// Blocks with little-endian halves, kSideBySide at a time, then one by one.
template <typename Group, typename Single>
inline void ForEachBlock(std::uint8_t* data, std::size_t length, Group group, Single single) {
    // The lambdas of the bulk methods take arrays of exactly 4, so this number and theirs must
    // change together.
    constexpr std::size_t kSideBySide = 4;
    // Rounds down: 44 bytes make 5 blocks, four as a group and one alone, and the last 4 bytes
    // stay as they are.
    std::size_t blocks = length / 8;
    for (; blocks >= kSideBySide; blocks -= kSideBySide, data += 8 * kSideBySide) {
        std::uint32_t l[kSideBySide];
        std::uint32_t r[kSideBySide];
        for (std::size_t b = 0; b < kSideBySide; ++b) {
            l[b] = LoadLE32(data + 8 * b);
            r[b] = LoadLE32(data + 8 * b + 4);
        }
        group(l, r);
        for (std::size_t b = 0; b < kSideBySide; ++b) {
            StoreLE32(data + 8 * b, l[b]);
            StoreLE32(data + 8 * b + 4, r[b]);
        }
    }
    for (; blocks > 0; --blocks, data += 8) {
        std::uint32_t left = LoadLE32(data);
        std::uint32_t right = LoadLE32(data + 4);
        single(left, right);
        StoreLE32(data, left);
        StoreLE32(data + 4, right);
    }
}

}  // namespace

CBlowfish::CBlowfish(const std::uint8_t* key, std::size_t keyLength) {
    static_assert(sizeof(m_P) + sizeof(m_S) == sizeof(kBlowfishPiWords));
    // Must come before the key loop, whose wrap test would never be met with length 0 and would
    // run past the key.
    if (keyLength == 0) throw std::invalid_argument("Blowfish key is empty");
    std::memcpy(m_P, kBlowfishPiWords, sizeof(m_P));
    std::memcpy(m_S, kBlowfishPiWords + 18, sizeof(m_S));

    // The key is repeated over the 18 subkeys, its bytes joined highest first, unlike the
    // little-endian data blocks. A key of bytes A, B, C gives ABCA, BCAB, CABC and so on. Bytes
    // past the 72nd have no effect.
    std::size_t next = 0;
    for (std::uint32_t& subkey : m_P) {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i) {
            word = (word << 8) | key[next];
            next = (next + 1 == keyLength) ? 0 : next + 1;
        }
        subkey ^= word;
    }

    // These carry over from step to step and into the S-box loop: each encryption takes the
    // previous output and already uses the entries replaced so far. The 9 + 512 steps therefore
    // have to run one after another in this order.
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    for (int i = 0; i < 18; i += 2) {
        EncryptWords(m_P, m_S, left, right);
        m_P[i] = left;
        m_P[i + 1] = right;
    }
    for (auto& box : m_S) {
        for (int i = 0; i < 256; i += 2) {
            EncryptWords(m_P, m_S, left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

void CBlowfish::EncryptBlock(std::uint32_t& left, std::uint32_t& right) const { EncryptWords(m_P, m_S, left, right); }

void CBlowfish::DecryptBlock(std::uint32_t& left, std::uint32_t& right) const { DecryptWords(m_P, m_S, left, right); }

void CBlowfish::EncryptLittleEndianBlocks(std::uint8_t* data, std::size_t length) const {
    ForEachBlock(
        data, length, [this](std::uint32_t(&l)[4], std::uint32_t(&r)[4]) { EncryptWordsSideBySide(m_P, m_S, l, r); },
        [this](std::uint32_t& left, std::uint32_t& right) { EncryptWords(m_P, m_S, left, right); });
}

void CBlowfish::DecryptLittleEndianBlocks(std::uint8_t* data, std::size_t length) const {
    ForEachBlock(
        data, length, [this](std::uint32_t(&l)[4], std::uint32_t(&r)[4]) { DecryptWordsSideBySide(m_P, m_S, l, r); },
        [this](std::uint32_t& left, std::uint32_t& right) { DecryptWords(m_P, m_S, left, right); });
}
