#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/BinaryFile.h"
#include "platform/ByteSource.h"

// Bytes of a file that do not hold the fields they promise. The reason names
// the field and its offset.
class CDamagedData : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads little-endian fields from bytes in memory or from an open file. Every
// read is checked against the bytes that remain, so a damaged count can neither
// read past the end nor ask for more memory than the file holds. A read that
// does not fit throws CDamagedData.
//
// From a file, only the fields asked for are read, through a small window:
// skipped stretches and whatever follows the last field never leave the disk.
class CByteReader {
public:
    CByteReader(const std::uint8_t* data, std::size_t size) : m_pData(data), m_nSize(size), m_nTotal(size) {}
    // The first length bytes of file (its length when opened). Read errors
    // escape as CFileException; a file shorter than length by the time it is
    // read is damage.
    CByteReader(std::shared_ptr<CBinaryFile> file, std::uint64_t length);

    // field names the value in the damage report.
    std::uint8_t ReadUInt8(const char* field) { return *Take(1, field); }
    std::uint16_t ReadUInt16(const char* field);
    std::uint32_t ReadUInt32(const char* field);
    std::uint64_t ReadUInt64(const char* field);
    std::int32_t ReadInt32(const char* field) { return static_cast<std::int32_t>(ReadUInt32(field)); }

    // count bytes from the current position; the reader moves past them. The
    // pointer is good until the next read.
    const std::uint8_t* Take(std::size_t count, const char* field) {
        if (count > m_nSize - m_nOffset) return Load(count, field);
        const std::uint8_t* p = m_pData + m_nOffset;
        m_nOffset += count;
        return p;
    }
    // Moves past count bytes without reading them from a file.
    void Skip(std::uint64_t count, const char* field);
    // count bytes left where they are: a stretch of the file, or a copy of
    // bytes in memory.
    CByteSource TakeSource(std::uint64_t count, const char* field);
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

    std::uint64_t Offset() const { return m_nWindowStart + m_nOffset; }
    std::uint64_t Remaining() const { return m_nTotal - Offset(); }

private:
    // Take's way when the window does not hold count bytes.
    const std::uint8_t* Load(std::size_t count, const char* field);
    [[noreturn]] void Fail(const char* field, std::uint64_t wanted, const char* units = "bytes") const;

    const std::uint8_t* m_pData;  // the window: all bytes in memory, or what was read of the file
    std::size_t m_nSize;          // bytes in the window
    std::size_t m_nOffset = 0;    // position in the window
    std::uint64_t m_nWindowStart = 0;
    std::uint64_t m_nTotal;
    std::shared_ptr<CBinaryFile> m_pFile;
    std::vector<std::uint8_t> m_window;
};
