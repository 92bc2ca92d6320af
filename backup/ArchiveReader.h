#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "diary/DiaryEntry.h"
#include "platform/ByteReader.h"

// Why bytes are not a complete item of the archive encoding.
enum class ArchiveDamage {
    Truncated,        // an integer, marker or prefix runs past the end
    BadMarker,        // a wide string without its Unicode marker
    CountPastEnd,     // a length or count asks for more bytes than remain
    BadLeadingValue,  // a backup day file that does not start with 100
    BadCipherLength,  // a body block whose length is not a positive multiple of 8
    TrailingBytes,    // bytes after the last attachment slot
};

// Damage that also says which rule of the archive encoding the bytes break.
class CArchiveDamage : public CDamagedData {
public:
    CArchiveDamage(ArchiveDamage kind, const std::string& reason) : CDamagedData(reason), m_kind(kind) {}
    ArchiveDamage Kind() const { return m_kind; }

private:
    ArchiveDamage m_kind;
};

// Reads what CArchiveWriter writes, from bytes held in memory or from a file.
// Every length is checked against the bytes that remain before anything is
// allocated for it. Damage throws CArchiveDamage naming the item and its offset.
class CArchiveReader {
public:
    CArchiveReader(const std::uint8_t* data, std::size_t size) : m_bytes(data, size) {}
    // The first length bytes of an open file; read errors escape as CFileException.
    CArchiveReader(std::shared_ptr<CBinaryFile> file, std::uint64_t length) : m_bytes(std::move(file), length) {}

    std::int32_t ReadInt32(const char* item);
    std::u16string ReadWideString(const char* item);
    CByteArray ReadByteArray(const char* item);
    // A byte array left where it is: from a file, a stretch of it never read here.
    CByteSource ReadByteSource(const char* item);
    // count raw bytes; the pointer stays valid as long as the buffer does.
    const std::uint8_t* ReadBytes(std::size_t count, const char* item);

    std::uint64_t Offset() const { return m_bytes.Offset(); }
    std::uint64_t Remaining() const { return m_bytes.Remaining(); }

private:
    // Fixed-width fields; the archive words a cut-short field its own way.
    std::uint8_t ReadUInt8(const char* item);
    std::uint16_t ReadUInt16(const char* item);
    std::uint32_t ReadUInt32(const char* item);
    std::uint64_t ReadUInt64(const char* item);
    // Throws Truncated unless a field of width bytes remains.
    void NeedField(std::size_t width, const char* item) const;
    // Throws CountPastEnd unless count units of unitSize bytes remain.
    void NeedCounted(std::uint64_t count, std::size_t unitSize, std::uint64_t prefixOffset, const char* item) const;
    // The count of a byte array, checked against the bytes that remain.
    std::uint64_t ReadByteCount(const char* item);

    CByteReader m_bytes;
};
