#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// Bytes of a file that do not hold the fields they promise. The reason names
// the field and its offset.
class CDamagedData : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads little-endian fields from a file held in memory. Every read is checked
// against the bytes that remain, so a damaged count can neither read past the
// end nor ask for more memory than the file holds. A read that does not fit
// throws CDamagedData.
class CByteReader {
public:
    CByteReader(const std::uint8_t* data, std::size_t size) : m_pData(data), m_nSize(size) {}

    // field names the value in the damage report.
    std::uint8_t ReadUInt8(const char* field) { return *Take(1, field); }
    std::uint16_t ReadUInt16(const char* field);
    std::uint32_t ReadUInt32(const char* field);
    std::uint64_t ReadUInt64(const char* field);
    std::int32_t ReadInt32(const char* field) { return static_cast<std::int32_t>(ReadUInt32(field)); }

    // count bytes from the current position; the reader moves past them.
    const std::uint8_t* Take(std::size_t count, const char* field);
    void Skip(std::size_t count, const char* field) { Take(count, field); }
    // units UTF-16LE code units.
    std::u16string ReadUtf16(std::size_t units, const char* field);

    // A signed 32-bit count followed by count units of unitSize bytes. A negative
    // count, or one whose units reach past the end, is damage; nothing is
    // allocated for it.
    struct CountedBytes {
        const std::uint8_t* data = nullptr;
        std::int32_t count = 0;  // in units, never negative
        std::size_t size = 0;    // in bytes
    };
    CountedBytes ReadCounted(std::size_t unitSize, const char* field);

    std::size_t Offset() const { return m_nOffset; }
    std::size_t Remaining() const { return m_nSize - m_nOffset; }

private:
    [[noreturn]] void Fail(const char* field, std::size_t wanted, const char* units = "bytes") const;

    const std::uint8_t* m_pData;
    std::size_t m_nSize;
    std::size_t m_nOffset = 0;
};
