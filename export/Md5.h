#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// MD5 (RFC 1321), fed a piece at a time, for the digests a Day One journal
// names its photos by and the identifiers derived from dates.
class CMd5 {
public:
    CMd5();
    void Update(const void* data, std::size_t size);
    std::array<std::uint8_t, 16> Final();

private:
    void Block(const std::uint8_t* block);

    std::uint32_t m_state[4];
    std::uint64_t m_nLength = 0;  // bytes fed so far
    std::uint8_t m_abPending[64];
};

// The digest in hex digits, lower case.
std::string Md5Hex(const std::array<std::uint8_t, 16>& digest);
std::string Md5Hex(std::string_view bytes);
// Upper-case hex of the digest of text: 32 digits, the same for the same text.
std::string DerivedIdentifier(std::string_view text);
