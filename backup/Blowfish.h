#pragma once

#include <cstddef>
#include <cstdint>

// Blowfish (16 rounds) with its published key schedule.
class CBlowfish {
public:
    // Throws std::invalid_argument for an empty key.
    CBlowfish(const std::uint8_t* key, std::size_t keyLength);

    void EncryptBlock(std::uint32_t& left, std::uint32_t& right) const;
    void DecryptBlock(std::uint32_t& left, std::uint32_t& right) const;

    // ECB over whole 8-byte blocks whose two halves are stored little-endian,
    // as the backup format keeps them. Bytes past the last whole block are left.
    void EncryptLittleEndianBlocks(std::uint8_t* data, std::size_t length) const;
    void DecryptLittleEndianBlocks(std::uint8_t* data, std::size_t length) const;

private:
    std::uint32_t m_P[18];
    std::uint32_t m_S[4][256];
};

// The 1042 words of the fractional part of pi that start every key schedule:
// 18 for P, then 4 x 256 for the S-boxes.
extern const std::uint32_t kBlowfishPiWords[1042];
