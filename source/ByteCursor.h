#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// A source file that does not hold the fields its counts promise.
class CDamagedData : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the fields of a source file held in memory. Every read is checked
// against the bytes that remain, so a damaged count can neither read past the
// end nor ask for more memory than the file holds.
class CByteCursor {
public:
    CByteCursor(const std::uint8_t* data, std::size_t size) : m_pData(data), m_nSize(size) {}

    // field names the value in the damage report.
    std::int32_t ReadInt32(const char* field);
    // count bytes from the current position; the cursor moves past them.
    const std::uint8_t* Take(std::size_t count, const char* field);
    void Skip(std::size_t count, const char* field);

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
    [[noreturn]] void Fail(const char* field, std::size_t wanted) const;

    const std::uint8_t* m_pData;
    std::size_t m_nSize;
    std::size_t m_nOffset = 0;
};
