#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "diary/DiaryEntry.h"

// Why bytes are not a complete item of the archive encoding.
enum class ArchiveDamage {
    Truncated,        // an integer, marker or prefix runs past the end
    BadMarker,        // a wide string without its Unicode marker
    CountPastEnd,     // a length or count asks for more bytes than remain
    BadLeadingValue,  // a backup day file that does not start with 100
    BadCipherLength,  // a body block whose length is not a positive multiple of 8
    TrailingBytes,    // bytes after the last attachment slot
};

class CArchiveDamage : public std::runtime_error {
public:
    CArchiveDamage(ArchiveDamage kind, const std::string& reason) : std::runtime_error(reason), m_kind(kind) {}
    ArchiveDamage Kind() const { return m_kind; }

private:
    ArchiveDamage m_kind;
};

// Reads what CArchiveWriter writes, from bytes held in memory. Every length is
// checked against the bytes that remain before anything is allocated for it.
// Damage throws CArchiveDamage naming the item and its offset.
class CArchiveReader {
public:
    CArchiveReader(const std::uint8_t* data, std::size_t size) : m_pData(data), m_nSize(size) {}

    std::int32_t ReadInt32(const char* item);
    std::u16string ReadWideString(const char* item);
    CByteArray ReadByteArray(const char* item);
    // count raw bytes; the pointer stays valid as long as the buffer does.
    const std::uint8_t* ReadBytes(std::size_t count, const char* item);

    std::size_t Offset() const { return m_nOffset; }
    std::size_t Remaining() const { return m_nSize - m_nOffset; }

private:
    std::uint64_t ReadUnsigned(std::size_t width, const char* item);
    // Throws CountPastEnd unless count units of unitSize bytes remain.
    void NeedCounted(std::uint64_t count, std::size_t unitSize, std::size_t prefixOffset, const char* item) const;

    const std::uint8_t* m_pData;
    std::size_t m_nSize;
    std::size_t m_nOffset = 0;
};
