/*
 * Decodes archive items one after another from m_bytes, whose position moves on with each read.
 * Each public read first checks its width or count against the bytes that remain, then lets
 * m_bytes take them. Variable-length items start with a prefix that widens in steps, and the
 * offset noted before the prefix is the one reported when the count is too large.
 */
#include "backup/ArchiveReader.h"

#include <cstdint>
#include <new>

namespace {

std::string At(std::uint64_t offset) { return " at offset " + std::to_string(offset); }

std::string Left(std::uint64_t count) {
    return " (" + std::to_string(count) + (count == 1 ? " byte left)" : " bytes left)");
}

}  // namespace

// Checked before m_bytes is asked, so a short field is reported as archive damage with the item's
// name, its width and what is left.
void CArchiveReader::NeedField(std::size_t width, const char* item) const {
    if (width > Remaining()) {
        throw CArchiveDamage(ArchiveDamage::Truncated, std::string(item) + ": file ends inside a " +
                                                           std::to_string(width) + "-byte field" + At(Offset()) +
                                                           Left(Remaining()));
    }
}

// With 5 bytes left and 2-byte units, 5 / 2 gives 2: a count of 2 passes and 3 throws. unitSize
// must not be zero.
void CArchiveReader::NeedCounted(std::uint64_t count, std::size_t unitSize, std::uint64_t prefixOffset,
                                 const char* item) const {
    // Divided rather than multiplied: a 64-bit length times 2 could wrap.
    if (count > Remaining() / unitSize) {
        throw CArchiveDamage(ArchiveDamage::CountPastEnd, std::string(item) + ": length " + std::to_string(count) +
                                                              At(prefixOffset) + " reaches past the end of the file" +
                                                              Left(Remaining()));
    }
}

std::uint8_t CArchiveReader::ReadUInt8(const char* item) {
    NeedField(1, item);
    return m_bytes.ReadUInt8(item);
}

std::uint16_t CArchiveReader::ReadUInt16(const char* item) {
    NeedField(2, item);
    return m_bytes.ReadUInt16(item);
}

std::uint32_t CArchiveReader::ReadUInt32(const char* item) {
    NeedField(4, item);
    return m_bytes.ReadUInt32(item);
}

std::uint64_t CArchiveReader::ReadUInt64(const char* item) {
    NeedField(8, item);
    return m_bytes.ReadUInt64(item);
}

// Read unsigned and reinterpreted, so the bytes FF FF FF FF give -1.
std::int32_t CArchiveReader::ReadInt32(const char* item) { return static_cast<std::int32_t>(ReadUInt32(item)); }

std::u16string CArchiveReader::ReadWideString(const char* item) {
    const std::uint64_t start = Offset();
    // The 16-bit value is little-endian, so 0xFFFE stands in the file as FE FF. A file that ends
    // within the marker throws Truncated from the reads, not BadMarker.
    if (ReadUInt8(item) != 0xFF || ReadUInt16(item) != 0xFFFE)
        throw CArchiveDamage(ArchiveDamage::BadMarker, std::string(item) + ": no Unicode marker FF FE FF" + At(start));
    // Each escape value of a narrower prefix announces the next wider one.
    std::uint64_t length = ReadUInt8(item);
    // A length of 300 follows the marker as FF 2C 01: the byte 0xFF only says that two more bytes
    // hold the length.
    if (length == 0xFF) {
        length = ReadUInt16(item);
        if (length == 0xFFFE) {
            throw CArchiveDamage(ArchiveDamage::BadMarker,
                                 std::string(item) + ": a second Unicode marker in the length" + At(start));
        }
        // 0xFFFE is taken by the marker, so two bytes hold lengths up to 0xFFFD; 65534 itself
        // comes in the four-byte form.
        if (length == 0xFFFF) {
            length = ReadUInt32(item);
            if (length == 0xFFFFFFFF) length = ReadUInt64(item);
        }
    }
    NeedCounted(length, 2, start, item);
    // The string's size in bytes must fit size_t; where that has 32 bits, a large file can pass
    // the check above and still fail here.
    if (length > SIZE_MAX / 2) throw std::bad_alloc();
    return m_bytes.ReadUtf16(static_cast<std::size_t>(length), item);
}

std::uint64_t CArchiveReader::ReadByteCount(const char* item) {
    const std::uint64_t start = Offset();
    std::uint64_t count = ReadUInt16(item);
    // Unlike a string's length, 0xFFFE is an ordinary count here. 70000 is read from FF FF 70 11
    // 01 00.
    if (count == 0xFFFF) count = ReadUInt32(item);
    NeedCounted(count, 1, start, item);
    return count;
}

CByteArray CArchiveReader::ReadByteArray(const char* item) {
    const std::uint64_t count = ReadByteCount(item);
    if (count > SIZE_MAX) throw std::bad_alloc();
    const std::uint8_t* bytes = m_bytes.Take(static_cast<std::size_t>(count), item);
    return CByteArray(bytes, bytes + count);
}

// Only the count is read here; the bytes are handed on as a source, so a large attachment needs no
// buffer.
CByteSource CArchiveReader::ReadByteSource(const char* item) {
    const std::uint64_t count = ReadByteCount(item);
    return m_bytes.TakeSource(count, item);
}

// There is no prefix, so the current offset is reported; too few bytes throw CountPastEnd rather
// than Truncated.
const std::uint8_t* CArchiveReader::ReadBytes(std::size_t count, const char* item) {
    NeedCounted(count, 1, Offset(), item);
    return m_bytes.Take(count, item);
}
