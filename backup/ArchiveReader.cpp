#include "backup/ArchiveReader.h"

namespace {

std::string At(std::size_t offset) { return " at offset " + std::to_string(offset); }

std::string Left(std::size_t count) {
    return " (" + std::to_string(count) + (count == 1 ? " byte left)" : " bytes left)");
}

}  // namespace

std::uint64_t CArchiveReader::ReadUnsigned(std::size_t width, const char* item) {
    if (width > Remaining()) {
        throw CArchiveDamage(ArchiveDamage::Truncated, std::string(item) + ": file ends inside a " +
                                                           std::to_string(width) + "-byte field" + At(m_nOffset) +
                                                           Left(Remaining()));
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t(m_pData[m_nOffset + i]) << (8 * i);
    m_nOffset += width;
    return value;
}

void CArchiveReader::NeedCounted(std::uint64_t count, std::size_t unitSize, std::size_t prefixOffset,
                                 const char* item) const {
    // Divided rather than multiplied: a 64-bit length times 2 could wrap.
    if (count > Remaining() / unitSize) {
        throw CArchiveDamage(ArchiveDamage::CountPastEnd, std::string(item) + ": length " + std::to_string(count) +
                                                              At(prefixOffset) + " reaches past the end of the file" +
                                                              Left(Remaining()));
    }
}

std::int32_t CArchiveReader::ReadInt32(const char* item) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadUnsigned(4, item)));
}

std::u16string CArchiveReader::ReadWideString(const char* item) {
    const std::size_t start = m_nOffset;
    if (ReadUnsigned(1, item) != 0xFF || ReadUnsigned(2, item) != 0xFFFE)
        throw CArchiveDamage(ArchiveDamage::BadMarker, std::string(item) + ": no Unicode marker FF FE FF" + At(start));
    // Each escape value of a narrower prefix announces the next wider one.
    std::uint64_t length = ReadUnsigned(1, item);
    if (length == 0xFF) {
        length = ReadUnsigned(2, item);
        if (length == 0xFFFE) {
            throw CArchiveDamage(ArchiveDamage::BadMarker,
                                 std::string(item) + ": a second Unicode marker in the length" + At(start));
        }
        if (length == 0xFFFF) {
            length = ReadUnsigned(4, item);
            if (length == 0xFFFFFFFF) length = ReadUnsigned(8, item);
        }
    }
    NeedCounted(length, 2, start, item);
    const std::uint8_t* units = m_pData + m_nOffset;
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(units[2 * i] | (units[2 * i + 1] << 8));
    m_nOffset += text.size() * 2;
    return text;
}

CByteArray CArchiveReader::ReadByteArray(const char* item) {
    const std::size_t start = m_nOffset;
    std::uint64_t count = ReadUnsigned(2, item);
    if (count == 0xFFFF) count = ReadUnsigned(4, item);
    NeedCounted(count, 1, start, item);
    const std::uint8_t* bytes = m_pData + m_nOffset;
    m_nOffset += static_cast<std::size_t>(count);
    return CByteArray(bytes, bytes + count);
}

const std::uint8_t* CArchiveReader::ReadBytes(std::size_t count, const char* item) {
    NeedCounted(count, 1, m_nOffset, item);
    const std::uint8_t* bytes = m_pData + m_nOffset;
    m_nOffset += count;
    return bytes;
}
